#include "windows/PictureFile.h"

#include "plot/PlotCommand.h"
#include "raster/PngWriter.h"
#include "raster/Utf16.h"
#include "windows/ErrorBox.h"
#include "windows/Handles.h"
#include "windows/Win32Error.h"

#include <commdlg.h>

#include <string>

namespace graph2d {

namespace {

// Room for a long path; the dialog says when a name does not fit.
constexpr std::size_t kPathRoom = 32768;

} // namespace

void SavePicture(HWND owner, const Bitmap& picture) {
    std::wstring path(kPathRoom, L'\0');
    path.replace(0, 8, L"plot.png");
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"PNG pictures (*.png)\0*.png\0";
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = L"Save Picture As";
    // Added to a name typed without a suffix.
    dialog.lpstrDefExt = L"png";
    dialog.Flags =
        OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog))
        return;
    path.resize(path.find(L'\0'));
    try {
        WritePng(picture, Utf8(path));
    } catch (const PngWriteError& fault) {
        ShowErrorBox(owner, kApplicationTitle, fault.what());
    }
}

namespace {

// The clipboard opened for the scope; closed on every way out.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND owner) {
        if (OpenClipboard(owner) == 0)
            ThrowLastError();
    }
    ~OpenedClipboard() { CloseClipboard(); }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

} // namespace

void CopyPicture(HWND owner, const PaletteDib& dib, const Bitmap& picture) {
    GlobalMemory packed = dib.PackedDib(picture);
    if (!packed)
        ThrowLastError();
    const OpenedClipboard clipboard(owner);
    if (EmptyClipboard() == 0)
        ThrowLastError();
    if (SetClipboardData(CF_DIB, packed.get()) == nullptr)
        ThrowLastError();
    // The clipboard owns the memory once it has taken it.
    static_cast<void>(packed.release());
}

} // namespace graph2d
