// The yardstick for graph2d.exe's start-up: what its first paint cannot do
// without, and nothing more. The same manifest (common controls 6, per-monitor
// dpi, the UTF-8 code page), the same common controls set up, a white window
// with a 500 x 500 client area, and the control panel's fourteen controls
// with their texts, in graph2d's face at its two sizes. No plot, no picture,
// no COM, no accessibility, no tooltips, no keys, no help.

#include <windows.h>

#include <commctrl.h>

#include <array>

namespace {

// Both strings point to literals, so entries can be copied or kept without owning them. Large
// picks the 15-pixel font over the 10-pixel one.
struct Control {
    const wchar_t* ClassName;
    DWORD Style;
    DWORD ExStyle;
    RECT Box; // left, top, width, height in design pixels
    const wchar_t* Text;
    bool Large;
};

// WS_VISIBLE on a child of a hidden parent takes effect when the parent is shown, so the controls
// need no ShowWindow of their own.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kText = kChild | SS_LEFT | SS_NOPREFIX;
// Array order is creation order, which the dialog keyboard handling follows for Tab: Draw, Exit,
// the x and y edits, the check box, the formula, then the segments. Moving a row changes that
// order even if its box stays put.
constexpr std::array<Control, 14> kControls{{
    {L"BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, {7, 7, 65, 26}, L"Draw", false},
    {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, {85, 7, 59, 26}, L"Exit", false},
    {L"STATIC", kText, 0, {33, 85, 39, 20}, L"Scale", true},
    {L"STATIC", kText, 0, {20, 111, 10, 20}, L"x", true},
    {L"EDIT", kEdit, WS_EX_CLIENTEDGE, {33, 111, 39, 21}, L"-2", false},
    {L"EDIT", kEdit, WS_EX_CLIENTEDGE, {85, 111, 39, 21}, L"2", false},
    {L"STATIC", kText, 0, {143, 110, 11, 20}, L"y", true},
    {L"EDIT", kEdit, WS_EX_CLIENTEDGE, {156, 110, 40, 21}, L"-0.5", false},
    {L"EDIT", kEdit, WS_EX_CLIENTEDGE, {208, 110, 40, 21}, L"2.5", false},
    {L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, {33, 176, 163, 20}, L"Show Axes", true},
    {L"STATIC", kText, 0, {13, 52, 28, 20}, L"f(x)=", true},
    {L"EDIT", kEdit, WS_EX_CLIENTEDGE, {46, 52, 202, 21}, L"sqrt(4.1-x^2)*abs(sin(15*x))", false},
    {L"STATIC", kText, 0, {52, 143, 130, 20}, L"Number of Segments", true},
    {L"EDIT", kEdit, WS_EX_CLIENTEDGE, {208, 143, 40, 21}, L"500", false},
}};

// MulDiv rounds to the nearest integer: at 96 dpi a length is unchanged, and at 144 dpi 65 becomes
// 97.5 and then 98.
int Scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// Serves both top-level windows, so destroying either one ends the message loop. Button clicks
// reach DefWindowProcW and have no effect.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Registers a class of its own for each window, so className must differ between calls. The window
// comes back hidden, leaving time to add children before it is shown.
HWND MakeWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* title, HBRUSH brush,
                SIZE client, DWORD exStyle, UINT dpi) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = brush;
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
    constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The client size grows by the caption and borders for this dpi. The adjustment makes left and
    // top negative, so the outer size must be taken as differences, not from right and bottom
    // alone.
    RECT outer{0, 0, Scaled(client.cx, dpi), Scaled(client.cy, dpi)};
    AdjustWindowRectExForDpi(&outer, kStyle, FALSE, exStyle, dpi);
    return CreateWindowExW(exStyle, className, title, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                           instance, nullptr);
}

} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the system's name for the entry
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // One value scales windows, controls and fonts alike, which keeps them in proportion.
    const UINT dpi = GetDpiForSystem();
    HWND panel =
        MakeWindow(instance, L"FloorPanel", L"floor panel", GetSysColorBrush(COLOR_BTNFACE),
                   SIZE{271, 212}, WS_EX_CONTROLPARENT, dpi);
    const auto font = [dpi](int pixels) {
        // A negative height asks for the character height without internal leading; 10 pixels at
        // 144 dpi is passed as -15.
        return CreateFontW(-Scaled(pixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
    };
    HFONT small = font(10);
    HFONT large = font(15);
    for (const Control& control : kControls) {
        HWND made = CreateWindowExW(control.ExStyle, control.ClassName, control.Text, control.Style,
                                    Scaled(control.Box.left, dpi), Scaled(control.Box.top, dpi),
                                    Scaled(control.Box.right, dpi), Scaled(control.Box.bottom, dpi),
                                    panel, nullptr, instance, nullptr);
        // No redraw is requested, since the panel is still hidden. The control does not take
        // ownership of the font, so both are deleted at the end.
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(control.Large ? large : small),
                     FALSE);
    }
    HWND plane =
        MakeWindow(instance, L"FloorPlane", L"floor plane",
                   static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), SIZE{500, 500}, 0, dpi);
    ShowWindow(plane, SW_SHOW);
    ShowWindow(panel, SW_SHOW);
    MSG message{};
    // Zero means WM_QUIT and -1 an error; comparing with 0 ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A nonzero result means the message, such as a Tab key in the panel, has already been
        // processed; dispatching it again would handle it twice.
        if (IsDialogMessageW(panel, &message) != 0)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(small);
    DeleteObject(large);
    return static_cast<int>(message.wParam);
}
