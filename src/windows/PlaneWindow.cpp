/*
 * Runs the window that holds the picture, between the session, which owns the pixels and palette,
 * and the PictureView that shows them. The constructor makes the window, its picture and the
 * picture's accessible name; LoadPicture then brings in colours and pixels, and Present titles,
 * places and shows the window. Later changes come through PictureChanged and DescribePicture. Keys
 * and the picture's menu both arrive as WM_COMMAND and end in OnCommand. The session and the
 * accessibility object are held by reference and must outlive the window.
 */
#include "windows/PlaneWindow.h"

#include "plot/PictureDescription.h"
#include "windows/Commands.h"
#include "windows/Dpi.h"
#include "windows/PictureFile.h"
#include "windows/Win32Error.h"
#include "windows/WindowClass.h"
#include "windows/WindowStyles.h"

namespace graph2d {

namespace {

constexpr const wchar_t* kClassName = L"Graph2dPlane";

// Design pixels at 96 dpi.
constexpr POINT kStoredPlace{311, 91};
constexpr POINT kPlace{400, 40};

} // namespace

PlaneWindow::PlaneWindow(HINSTANCE instance, TPlotSession& session, Accessibility& accessibility,
                         HWND helper)
    : session_(session), accessibility_(accessibility), helper_(helper) {
    RegisterWindowClass<PlaneWindow>(instance, kClassName,
                                     static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    keys_.reset(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(GRAPH2D_PLANE_KEYS)));
    if (!keys_)
        ThrowLastError();
    const UINT dpi = GetDpiForSystem();
    // Placed by the system's dpi, as there is no window yet to ask for its own: at 144 dpi (311,
    // 91) becomes (467, 137).
    CreateWindowExW(0, kClassName, L"2D Graphic Plane", kFixedWindowStyle,
                    Scaled(kStoredPlace.x, dpi), Scaled(kStoredPlace.y, dpi), CW_USEDEFAULT,
                    CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (window_ == nullptr)
        ThrowLastError();
    picture_ = std::make_unique<PictureView>(instance, window_, kPlaneSize);
    accessibility_.Name(picture_->Handle(), kPictureName);
    accessibility_.Graphic(picture_->Handle());
    accessibility_.Describe(picture_->Handle(), kEmptyPictureDescription);
    FitToDpi(GetDpiForWindow(window_), nullptr);
}

PlaneWindow::~PlaneWindow() {
    // The order matters: the accessibility entry is dropped while the handle is still valid, and
    // the picture goes before its parent, whose destruction would take the child window with it.
    if (picture_ && picture_->Handle() != nullptr)
        accessibility_.Forget(picture_->Handle());
    picture_.reset();
    if (window_ != nullptr)
        DestroyWindow(window_);
}

void PlaneWindow::LoadPicture() {
    // The colours go in before the pixels, because PictureChanged may paint at once.
    // PictureChanged alone does not reload them, so a new palette needs this method again.
    picture_->Dib().LoadColourTable(session_.Picture().ColorTable());
    picture_->PictureChanged(session_.Picture());
}

void PlaneWindow::Present() {
    SetWindowTextW(window_, L"Function y=f(x)");
    const UINT dpi = GetDpiForSystem();
    SetWindowPos(window_, nullptr, Scaled(kPlace.x, dpi), Scaled(kPlace.y, dpi), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window may now stand on a monitor of another dpi.
    FitToDpi(GetDpiForWindow(window_), nullptr);
    Show();
}

void PlaneWindow::Show() {
    ShowWindow(window_, SW_SHOW);
}

void PlaneWindow::Hide() {
    ShowWindow(window_, SW_HIDE);
}

void PlaneWindow::PictureChanged() {
    picture_->PictureChanged(session_.Picture());
}

void PlaneWindow::DescribePicture(std::string_view description) {
    accessibility_.Describe(picture_->Handle(), description);
    // Win32's description change is not read out by Narrator or NVDA; a notification is.
    accessibility_.Announce(picture_->Handle(), description);
}

bool PlaneWindow::TranslateKeys(MSG& message) {
    return keys_ && TranslateAcceleratorW(window_, keys_.get(), &message) != 0;
}

void PlaneWindow::FitToDpi(UINT dpi, const RECT* suggested) {
    // A change of dpi can be reported while the window is being made, before it has a picture.
    if (!picture_)
        return;
    // The size is counted from k, not from the dpi: from 96 to 144 dpi k stays 1 and the client
    // area keeps its pixels, and at 192 dpi k is 2 and both sides double. `suggested` is the
    // rectangle that came with WM_DPICHANGED, or null when the window fits itself.
    const int k = PixelsPerPicturePixel(dpi);
    picture_->SetScale(k);
    const SIZE outer = OuterSize(kPlaneSize * k, kPlaneSize * k, 0, dpi);
    Resize(window_, outer, suggested);
}

LRESULT PlaneWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        focus_.Activate(window_, wParam, Picture());
        return 0;
    case WM_SETFOCUS:
        // The keyboard goes to the picture, which has the context menu.
        focus_.GiveBack(window_, Picture());
        return 0;
    case WM_COMMAND:
        // The high word tells an accelerator (1) from a menu (0); both are handled alike, so only
        // the identifier is passed on.
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_DPICHANGED:
        FitToDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        // The main window: closing it ends the program with exit code 0.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

HWND PlaneWindow::Picture() const {
    // Null while the picture is not yet made or already gone; GiveBack then leaves the focus alone
    // unless it has a kept control.
    return picture_ ? picture_->Handle() : nullptr;
}

void PlaneWindow::OnCommand(WORD command) {
    switch (command) {
    case kSavePicture:
        // Saving takes the session's picture, so the file does not depend on the scale on the
        // screen.
        SavePicture(window_, session_.Picture());
        break;
    case kCopyPicture:
        CopyPicture(window_, picture_->Dib(), session_.Picture());
        break;
    case kShowHelp:
        SendMessageW(helper_, WM_COMMAND, kShowHelp, 0);
        break;
    default:
        break;
    }
}

} // namespace graph2d
