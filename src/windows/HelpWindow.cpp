/*
 * Shows the help text in a read-only edit control that fills a window of its own. The constructor
 * makes the window without showing it, and Layout gives the edit its font and size for the
 * monitor's dpi. Show brings the window up; closing it only hides it, so one window and one text
 * last until the destructor. TranslateKeys turns a key into a WM_COMMAND, which Procedure then
 * handles.
 */
#include "windows/HelpWindow.h"

#include "raster/Utf16.h"
#include "windows/Commands.h"
#include "windows/Dpi.h"
#include "windows/HelpText.h"
#include "windows/Win32Error.h"
#include "windows/WindowClass.h"

#include <string>
#include <utility>

namespace graph2d {

namespace {

constexpr const wchar_t* kClassName = L"Graph2dHelp";
// Design pixels at 96 dpi: the window's size and the text's height. The
// tables, padded into columns at build time, line up in a fixed-width face.
constexpr SIZE kSize{640, 600};
constexpr int kFontPixels = 13;

// The README's sections with the line breaks an edit control shows.
std::wstring HelpText() {
    const std::wstring text = Wide(kHelpPlainText);
    std::wstring shown;
    // Room for one added return per 16 characters: 1600 characters reserve 1700. With more line
    // breaks than that the string just grows again.
    shown.reserve(text.size() + text.size() / 16);
    for (const wchar_t character : text) {
        // A multiline edit breaks a line at \r\n, so "a\nb" becomes "a\r\nb".
        if (character == L'\n')
            shown += L'\r';
        shown += character;
    }
    return shown;
}

} // namespace

HelpWindow::HelpWindow(HINSTANCE instance) {
    RegisterWindowClass<HelpWindow>(instance, kClassName,
                                    reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    keys_.reset(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(GRAPH2D_HELP_KEYS)));
    if (!keys_)
        ThrowLastError();
    const UINT dpi = GetDpiForSystem();
    // The handle is not taken from the return value: `this` goes along as the creation parameter
    // and window_ is filled through Attach, so window_ is what is tested below.
    CreateWindowExW(0, kClassName, L"graph2d help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                    CW_USEDEFAULT, Scaled(kSize.cx, dpi), Scaled(kSize.cy, dpi), nullptr, nullptr,
                    instance, this);
    if (window_ == nullptr)
        ThrowLastError();
    text_ = CreateWindowExW(0, L"EDIT", HelpText().c_str(),
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                            0, 0, 0, 0, window_, nullptr, instance, nullptr);
    if (text_ == nullptr)
        ThrowLastError();
    Layout(GetDpiForWindow(window_));
}

HelpWindow::~HelpWindow() {
    if (window_ != nullptr)
        DestroyWindow(window_);
}

void HelpWindow::Show() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(text_);
}

bool HelpWindow::TranslateKeys(MSG& message) {
    // The command is sent, and so carried out, before this returns true; the caller must not
    // dispatch the message again.
    return keys_ && TranslateAcceleratorW(window_, keys_.get(), &message) != 0;
}

void HelpWindow::Layout(UINT dpi) {
    // A negative height asks for the height of the characters, without internal leading: 13 at 144
    // dpi is 19.5, rounded to 20 and passed as -20.
    GdiObject<HFONT> font(CreateFontW(-Scaled(kFontPixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                      FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                      FIXED_PITCH | FF_MODERN, L"Consolas"));
    if (!font)
        ThrowLastError();
    // The old font is deleted only once the edit no longer uses it.
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font);
    RECT client{};
    GetClientRect(window_, &client);
    MoveWindow(text_, 0, 0, client.right, client.bottom, TRUE);
}

LRESULT HelpWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // Messages can arrive while the window is being made, before there is an edit.
        if (text_ != nullptr)
            MoveWindow(text_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_ACTIVATE:
        focus_.Activate(window_, wParam, text_);
        return 0;
    case WM_SETFOCUS:
        focus_.GiveBack(window_, text_);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kCloseHelp)
            ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_CLOSE:
        // Closed, it is only hidden, to be shown again by the next F1.
        ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // The resize sends WM_SIZE, which fits the edit while it still has the old font; Layout
        // then sets the font for the new dpi.
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(HIWORD(wParam));
        return 0;
    }
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

} // namespace graph2d
