// Prints how many GDI and USER objects the program owning the window titled
// by the argument holds, for the end-to-end test's long session:
//   <GDI objects> <USER objects> <GDI handles in its table>
// The first two are the system's counts (GetGuiResources); wine answers 0 for
// both, so the third counts the live entries of the process's GDI handle
// table (the PEB's GdiSharedHandleTable), which wine keeps per process and
// Windows for the whole session, where each entry names its owner.

#include <windows.h>

#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

// An entry of the GDI handle table, as Windows and wine lay it out on x64.
struct HandleEntry {
    std::uint64_t Object;
    std::uint16_t ProcessId;
    std::uint16_t Count;
    std::uint16_t Unique;
    std::uint8_t Type;
    std::uint8_t Flags;
    std::uint64_t UserPointer;
};
static_assert(sizeof(HandleEntry) == 24);
constexpr std::size_t kTableEntries = 0x10000;
// Where the PEB keeps the table's address on x64.
constexpr std::size_t kTableOffset = 0xF8;

using QueryProcess = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);

// Live entries of the table of `process` (id `id`): those it owns, or every
// live one when no entry names an owner (wine's table is the process's own).
long TableCount(HANDLE process, DWORD id) {
    auto query = reinterpret_cast<QueryProcess>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess"));
    PROCESS_BASIC_INFORMATION basic{};
    if (query == nullptr ||
        query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return -1;
    std::uint64_t table = 0;
    const auto* peb = static_cast<const std::uint8_t*>(static_cast<void*>(basic.PebBaseAddress));
    if (ReadProcessMemory(process, peb + kTableOffset, &table, sizeof table, nullptr) == 0 ||
        table == 0)
        return -1;
    std::vector<HandleEntry> entries(kTableEntries);
    SIZE_T read = 0;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an address in the other process
    if (ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                          entries.size() * sizeof(HandleEntry), &read) == 0)
        return -1;
    long owned = 0;
    long live = 0;
    bool owners = false;
    for (const HandleEntry& entry : entries) {
        if (entry.Type == 0 || entry.Object == 0)
            continue;
        ++live;
        owners = owners || entry.ProcessId != 0;
        if (entry.ProcessId == static_cast<std::uint16_t>(id))
            ++owned;
    }
    return owners ? owned : live;
}

} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the runtime's name for the wide entry
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputws(L"usage: graph2d-gui-objects WINDOW_TITLE\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    DWORD id = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &id) == 0) {
        std::fwprintf(stderr, L"no window titled %ls\n", argv[1]);
        return 1;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
    if (process == nullptr) {
        std::fwprintf(stderr, L"cannot open process %lu\n", id);
        return 1;
    }
    std::printf("%lu %lu %ld\n", GetGuiResources(process, GR_GDIOBJECTS),
                GetGuiResources(process, GR_USEROBJECTS), TableCount(process, id));
    CloseHandle(process);
    return 0;
}
