// Prints what another program's windows show, one line each, tab-separated,
// for the end-to-end tests of graph2d.exe, which read it instead of pixels:
//   top    <title>  <1 if it is the foreground window>  <client width>x<height>  <left>,<top>
//   child  <owner's title>  <class>  <text>  <left>,<top>,<right>,<bottom>  <accessible name>
//          <1 if it has the keyboard focus>  <1 if it is a default push button>
// for every visible top-level window and each of its visible children, the
// children's rectangles in the owner's client coordinates, and
//   tip    <owner's title>  <the tool's control: left,top,right,bottom>  <text>
// for every tool of every tooltip window, shown or not, that a titled window
// owns. UTF-8 throughout.

#include "raster/Utf16.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// `wide` as UTF-8 on one field of a line.
std::string Utf8(const std::wstring& wide) {
    std::string text = graph2d::Utf8(wide);
    // Line breaks and tabs would split the line.
    for (char& character : text)
        if (character == '\n' || character == '\r' || character == '\t')
            character = ' ';
    return text;
}

std::string TextOf(HWND window) {
    std::wstring text(32768, L'\0');
    // WM_GETTEXT reaches another process's controls, as GetWindowText does not.
    const LRESULT length =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return Utf8(text);
}

std::string ClassOf(HWND window) {
    std::wstring name(256, L'\0');
    name.resize(static_cast<std::size_t>(GetClassNameW(window, name.data(), 256)));
    return Utf8(name);
}

std::string AccessibleName(HWND window) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        accessible == nullptr)
        return "-";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result = "-";
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
        result = Utf8(name);
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

BOOL CALLBACK CollectTop(HWND window, LPARAM list) {
    if (IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectTips(HWND window, LPARAM list) {
    // Its name may carry the common controls version before a "!".
    const std::string name = ClassOf(window);
    const std::string kTips = "tooltips_class32";
    if (name.size() >= kTips.size() &&
        name.compare(name.size() - kTips.size(), kTips.size(), kTips) == 0)
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The tools of the tooltip window `tips`, which another process may own: the
// messages carry pointers, so the tool's record and its text are read through
// memory lent in the owning process.
void PrintTips(HWND tips) {
    HWND owner = GetWindow(tips, GW_OWNER);
    const std::string title = owner != nullptr ? TextOf(owner) : std::string();
    DWORD processId = 0;
    GetWindowThreadProcessId(tips, &processId);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (title.empty() || process == nullptr) {
        if (process != nullptr)
            CloseHandle(process);
        return;
    }
    constexpr std::size_t kTextChars = 1024;
    constexpr std::size_t kSize = sizeof(TOOLINFOW) + kTextChars * sizeof(wchar_t);
    void* lent = VirtualAllocEx(process, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (lent == nullptr) {
        CloseHandle(process);
        return;
    }
    auto* lentText = reinterpret_cast<wchar_t*>(static_cast<char*>(lent) + sizeof(TOOLINFOW));
    const auto count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = lentText;
        std::wstring text(kTextChars, L'\0');
        if (!WriteProcessMemory(process, lent, &tool, sizeof tool, nullptr) ||
            !WriteProcessMemory(process, lentText, text.data(), kTextChars * sizeof(wchar_t),
                                nullptr) ||
            SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(lent)) == FALSE ||
            !ReadProcessMemory(process, lent, &tool, sizeof tool, nullptr) ||
            !ReadProcessMemory(process, lentText, text.data(), kTextChars * sizeof(wchar_t),
                               nullptr))
            continue;
        text.resize(wcsnlen(text.c_str(), kTextChars));
        RECT box{};
        if ((tool.uFlags & TTF_IDISHWND) != 0) {
            GetWindowRect(reinterpret_cast<HWND>(tool.uId), &box);
            MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&box), 2);
        }
        std::printf("tip\t%s\t%ld,%ld,%ld,%ld\t%s\n", title.c_str(), box.left, box.top, box.right,
                    box.bottom, Utf8(text).c_str());
    }
    VirtualFreeEx(process, lent, 0, MEM_RELEASE);
    CloseHandle(process);
}

BOOL CALLBACK CollectChild(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

} // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<HWND> tops;
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&tops));
    auto* const foreground = GetForegroundWindow();
    for (HWND top : tops) {
        const std::string title = TextOf(top);
        if (title.empty())
            continue;
        RECT client{};
        GetClientRect(top, &client);
        RECT outer{};
        GetWindowRect(top, &outer);
        std::printf("top\t%s\t%d\t%ldx%ld\t%ld,%ld\n", title.c_str(), top == foreground ? 1 : 0,
                    client.right, client.bottom, outer.left, outer.top);
        std::vector<HWND> children;
        EnumChildWindows(top, CollectChild, reinterpret_cast<LPARAM>(&children));
        // The focus of the window's thread, which need not be this one's.
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &thread);
        for (HWND child : children) {
            if (!IsWindowVisible(child))
                continue;
            RECT box{};
            GetWindowRect(child, &box);
            MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&box), 2);
            const std::string className = ClassOf(child);
            // The border Return's button has; BS_TYPEMASK holds the button's kind.
            const bool isDefault =
                className == "Button" && (static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) &
                                          BS_TYPEMASK) == BS_DEFPUSHBUTTON;
            std::printf("child\t%s\t%s\t%s\t%ld,%ld,%ld,%ld\t%s\t%d\t%d\n", title.c_str(),
                        className.c_str(), TextOf(child).c_str(), box.left, box.top, box.right,
                        box.bottom, AccessibleName(child).c_str(),
                        child == thread.hwndFocus ? 1 : 0, isDefault ? 1 : 0);
        }
    }
    std::vector<HWND> tips;
    EnumWindows(CollectTips, reinterpret_cast<LPARAM>(&tips));
    for (HWND tip : tips)
        PrintTips(tip);
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
