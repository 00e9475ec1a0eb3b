#include "windows/ControlPanel.h"

#include "plot/PictureDescription.h"
#include "raster/Utf16.h"
#include "windows/Commands.h"
#include "windows/Dpi.h"
#include "windows/ErrorBox.h"
#include "windows/Win32Error.h"
#include "windows/WindowClass.h"
#include "windows/WindowStyles.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <string>

namespace graph2d {

namespace {

constexpr const wchar_t* kClassName = L"Graph2dControlPanel";

// The window face; characters 10 design pixels high for the buttons and the
// edits, and for each static text and the check box the largest height up to
// 15 at which its text shows whole in its box.
constexpr const wchar_t* kFaceName = L"Microsoft Sans Serif";
constexpr int kWindowFontPixels = 10;
constexpr int kLargeFontPixels = 15;

// The window's outer size and place as designed, and the least client area
// that still holds every control with the margin the layout keeps at its left
// and top; design pixels at 96 dpi.
constexpr SIZE kOuterSize{277, 237};
constexpr POINT kPlace{115, 42};
constexpr SIZE kControlsExtent{248 + 7, 196 + 7};

enum class Kind { Button, DefaultButton, Text, Edit, CheckBox };

struct Placement {
    const char* Name;
    Kind ControlKind;
    WORD Id;
    RECT Box; // left, top, width, height in design pixels
    const wchar_t* Text;
    bool Large;
    // What a screen reader says for an edit; null for the others, which say their text.
    const char* AccessibleName;
};

// In the order of creation, which is the Tab order (Draw, Exit, x1, x2, y1,
// y2, Show Axes, f(x), Number of Segments: the formula edit comes late
// although it sits at the top), each edit preceded by the static text that
// labels it.
constexpr std::array<Placement, 14> kLayout{{
    {"Button1", Kind::DefaultButton, kDraw, {7, 7, 65, 26}, L"Draw", false, nullptr},
    {"Button2", Kind::Button, kExit, {85, 7, 59, 26}, L"Exit", false, nullptr},
    {"StaticText5", Kind::Text, kStaticText, {33, 85, 39, 20}, L"Scale", true, nullptr},
    {"StaticText2", Kind::Text, kStaticText, {20, 111, 10, 20}, L"x", true, nullptr},
    {"EditX1", Kind::Edit, kEditX1, {33, 111, 39, 21}, L"-2", false, "x1"},
    {"EditX2", Kind::Edit, kEditX2, {85, 111, 39, 21}, L"2", false, "x2"},
    {"StaticText7", Kind::Text, kStaticText, {143, 110, 11, 20}, L"y", true, nullptr},
    {"EditY1", Kind::Edit, kEditY1, {156, 110, 40, 21}, L"-0.5", false, "y1"},
    {"EditY2", Kind::Edit, kEditY2, {208, 110, 40, 21}, L"2.5", false, "y2"},
    {"CheckBox1", Kind::CheckBox, kShowAxes, {33, 176, 163, 20}, L"Show Axes", true, nullptr},
    {"StaticText1", Kind::Text, kStaticText, {13, 52, 28, 20}, L"f(x)=", true, nullptr},
    {"EditFunction",
     Kind::Edit,
     kEditFunction,
     {46, 52, 202, 21},
     L"sqrt(4.1-x^2)*abs(sin(15*x))",
     false,
     "f(x)"},
    {"StaticText3",
     Kind::Text,
     kStaticText,
     {52, 143, 130, 20},
     L"Number of Segments",
     true,
     nullptr},
    {"EditSeg", Kind::Edit, kEditSeg, {208, 143, 40, 21}, L"500", false, "Number of Segments"},
}};

// The timer after which what the first paint does not need is made.
constexpr UINT_PTR kAfterFirstPaint = 1;

// What each edit takes, shown when the pointer rests on it.
struct EditTip {
    WORD Id;
    const wchar_t* Text;
};
constexpr const wchar_t* kNumberTip = L"a number; ',' or '.' as the decimal point";
constexpr std::array<EditTip, 6> kTips{{
    {kEditFunction, L"a formula in x, such as sin(x)*x; no spaces"},
    {kEditX1, kNumberTip},
    {kEditX2, kNumberTip},
    {kEditY1, kNumberTip},
    {kEditY2, kNumberTip},
    {kEditSeg, L"a whole number of segments, 1 to 800"},
}};

struct ControlClass {
    const wchar_t* ClassName;
    DWORD Style;
    DWORD ExStyle;
};

ControlClass ClassOf(Kind kind) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    switch (kind) {
    case Kind::DefaultButton:
        return {L"BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0};
    case Kind::Button:
        return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case Kind::Edit:
        return {L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::CheckBox:
        return {L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case Kind::Text:
    default:
        // No "&" prefixes: the texts are shown as they are.
        return {L"STATIC", kChild | SS_LEFT | SS_NOPREFIX, 0};
    }
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The size `text` takes in `font` at the present dpi.
SIZE TextExtent(HFONT font, const std::wstring& text) {
    SIZE extent{};
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        ThrowLastError();
    {
        const Selection selected(screen, font);
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent);
    }
    ReleaseDC(nullptr, screen);
    return extent;
}

// Gives `button` the push button look `style` (BS_PUSHBUTTON or BS_DEFPUSHBUTTON).
void SetPushStyle(HWND button, DWORD style) {
    if (button != nullptr &&
        (static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK) != style)
        SendMessageW(button, BM_SETSTYLE, style, TRUE);
}

} // namespace

TControl_Panel::TControl_Panel(HINSTANCE instance) : instance_(instance) {
    RegisterWindowClass<TControl_Panel>(instance, kClassName,
                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    keys_.reset(LoadAcceleratorsW(instance, MAKEINTRESOURCEW(GRAPH2D_PANEL_KEYS)));
    if (!keys_)
        ThrowLastError();
    const UINT dpi = GetDpiForSystem();
    // WS_EX_CONTROLPARENT: Tab moves through the controls.
    CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"y=f(x) control panel", kFixedWindowStyle,
                    Scaled(kPlace.x, dpi), Scaled(kPlace.y, dpi), CW_USEDEFAULT, CW_USEDEFAULT,
                    nullptr, nullptr, instance, this);
    if (window_ == nullptr)
        ThrowLastError();
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        const Placement& placement = kLayout[i];
        const ControlClass control = ClassOf(placement.ControlKind);
        controls_[i] = CreateWindowExW(
            control.ExStyle, control.ClassName, placement.Text, control.Style, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(placement.Id)), instance, nullptr);
        // A missing edit would read as "" and Draw would blame the number.
        if (controls_[i] == nullptr)
            ThrowLastError();
        if (placement.AccessibleName != nullptr)
            accessibility_.Name(controls_[i], placement.AccessibleName);
        if (placement.ControlKind == Kind::CheckBox)
            SendMessageW(controls_[i], BM_SETCHECK, BST_CHECKED, 0);
    }
    // The tips and the accessibility annotations are made after the first
    // paint: a timer's message is the last that the queue gives out, after
    // the windows' paints. A fault making the tips is then shown in the
    // application box, and the program goes on.
    if (SetTimer(window_, kAfterFirstPaint, USER_TIMER_MINIMUM, nullptr) == 0)
        ThrowLastError();
    Layout(GetDpiForWindow(window_), nullptr);
    SetDraw2D();
    // Shown once it is built and the plane window is set up.
    ShowWindow(window_, SW_SHOW);
    SetFocus(controls_[0]);
}

void TControl_Panel::AddTips(HINSTANCE instance) {
    // Owned by the panel, which destroys it with itself.
    HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                                nullptr, instance, nullptr);
    if (tips == nullptr)
        ThrowLastError();
    for (const EditTip& tip : kTips) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window_, tip.Id));
        // The control copies the text.
        std::wstring text(tip.Text);
        tool.lpszText = text.data();
        SetLastError(ERROR_SUCCESS);
        if (SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE)
            ThrowLastError();
    }
}

TControl_Panel::~TControl_Panel() {
    draw2D_.reset();
    help_.reset();
    for (HWND control : controls_)
        if (control != nullptr)
            accessibility_.Forget(control);
    if (window_ != nullptr)
        DestroyWindow(window_);
}

int TControl_Panel::RunMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TranslateKeys(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

bool TControl_Panel::TranslateKeys(MSG& message) {
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root == nullptr)
        return false;
    if (draw2D_ && root == draw2D_->Handle())
        return draw2D_->TranslateKeys(message);
    if (help_ && root == help_->Handle())
        return help_->TranslateKeys(message);
    if (root == window_) {
        if (keys_ && TranslateAcceleratorW(window_, keys_.get(), &message) != 0)
            return true;
        if (IsDialogMessageW(window_, &message) == 0)
            return false;
        // The dialog manager's Tab leaves no default button when it moves off Exit.
        ShowDefaultButton();
        return true;
    }
    return false;
}

void TControl_Panel::SetDraw2D() {
    try {
        draw2D_ = std::make_unique<PlaneWindow>(instance_, session_, accessibility_, window_);
        if (const TPlotOutcome start = session_.Start(); start.Kind != TPlotOutcome::TKind::Drawn) {
            draw2D_->Show();
            ShowOutcomeBox(window_, start);
            return;
        }
        draw2D_->LoadPicture();
        draw2D_->Present();
    } catch (const std::exception& fault) {
        // The rest of the set-up is skipped; start-up goes on with the plane
        // window as far as it got.
        if (draw2D_)
            draw2D_->Show();
        ShowOutcomeBox(window_, FaultOutcome(fault));
    }
}

TPanelTexts TControl_Panel::ReadPanel() const {
    const auto text = [this](WORD id) { return Utf8(TextOf(GetDlgItem(window_, id))); };
    TPanelTexts texts;
    texts.Function = text(kEditFunction);
    texts.X1 = text(kEditX1);
    texts.X2 = text(kEditX2);
    texts.Y1 = text(kEditY1);
    texts.Y2 = text(kEditY2);
    texts.Seg = text(kEditSeg);
    texts.ShowAxes = IsDlgButtonChecked(window_, kShowAxes) == BST_CHECKED;
    return texts;
}

void TControl_Panel::Explicit_Curve() {
    if (!draw2D_)
        return;
    const TPanelTexts texts = ReadPanel();
    // The session never throws: nothing leaves a handler through the message loop.
    const TPlotOutcome outcome = session_.Draw(texts);
    // The window shows the plane as the command left it, error or not, and
    // says so before any box takes the focus.
    draw2D_->PictureChanged();
    draw2D_->DescribePicture(PictureDescription(texts, outcome));
    if (outcome.Kind != TPlotOutcome::TKind::Drawn)
        ShowOutcomeBox(window_, outcome);
}

void TControl_Panel::Finish() {
    if (draw2D_)
        draw2D_->Hide();
    // The loop ends at once; the program returns 0 after destroying both windows.
    PostQuitMessage(0);
}

void TControl_Panel::ShowHelp() {
    try {
        if (!help_)
            help_ = std::make_unique<HelpWindow>(instance_);
        help_->Show();
    } catch (const std::exception& fault) {
        ShowOutcomeBox(window_, FaultOutcome(fault));
    }
}

HFONT TControl_Panel::Font(int pixels) {
    auto& font = fonts_.at(static_cast<std::size_t>(pixels));
    if (!font)
        font.reset(CreateFontW(-Scaled(pixels, dpi_), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kFaceName));
    if (!font)
        ThrowLastError();
    return font.get();
}

void TControl_Panel::Layout(UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    // The controls keep their old fonts until they are given the new ones.
    const std::array<GdiObject<HFONT>, 16> previous = std::move(fonts_);
    fonts_ = {};
    // Room for the check box's mark before its text.
    const int checkMark = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + Scaled(4, dpi);
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        const Placement& placement = kLayout[i];
        const RECT& box = placement.Box;
        const int width = Scaled(box.right, dpi);
        const int height = Scaled(box.bottom, dpi);
        SetWindowPos(controls_[i], nullptr, Scaled(box.left, dpi), Scaled(box.top, dpi), width,
                     height, SWP_NOZORDER | SWP_NOACTIVATE);
        int pixels = kWindowFontPixels;
        if (placement.Large) {
            const std::wstring text = TextOf(controls_[i]);
            const int room = placement.ControlKind == Kind::CheckBox ? width - checkMark : width;
            pixels = kLargeFontPixels;
            for (; pixels > kWindowFontPixels; --pixels) {
                const SIZE extent = TextExtent(Font(pixels), text);
                if (extent.cx <= room && extent.cy <= height)
                    break;
            }
        }
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(Font(pixels)), TRUE);
    }
    // The stored outer size, with room for every control whatever the frame.
    const SIZE frame = OuterSize(0, 0, WS_EX_CONTROLPARENT, dpi);
    const int clientWidth = std::max(Scaled(kControlsExtent.cx, dpi),
                                     Scaled(kOuterSize.cx, dpi) - static_cast<int>(frame.cx));
    const int clientHeight = std::max(Scaled(kControlsExtent.cy, dpi),
                                      Scaled(kOuterSize.cy, dpi) - static_cast<int>(frame.cy));
    const SIZE outer = OuterSize(clientWidth, clientHeight, WS_EX_CONTROLPARENT, dpi);
    Resize(window_, outer, suggested);
}

LRESULT TControl_Panel::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(DefaultId(), DC_HASDEFID);
    case WM_ACTIVATE:
        focus_.Activate(window_, wParam, controls_[0]);
        ShowDefaultButton();
        return 0;
    case WM_SETFOCUS:
        focus_.GiveBack(window_, controls_[0]);
        ShowDefaultButton();
        return 0;
    case WM_CLOSE:
        // Closing the panel only hides it; the plane window decides when the program ends.
        ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_DPICHANGED:
        Layout(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_TIMER:
        if (wParam == kAfterFirstPaint) {
            KillTimer(window_, kAfterFirstPaint);
            accessibility_.Start();
            AddTips(instance_);
        }
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

WORD TControl_Panel::DefaultId() const {
    // Return presses the focused button, and "Draw" everywhere else.
    HWND focus = GetFocus();
    return focus != nullptr && focus == GetDlgItem(window_, kExit) ? kExit : kDraw;
}

void TControl_Panel::ShowDefaultButton() const {
    const bool onExit = DefaultId() == kExit;
    SetPushStyle(GetDlgItem(window_, kDraw), onExit ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON);
    SetPushStyle(GetDlgItem(window_, kExit), onExit ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TControl_Panel::OnCommand(WORD command, WORD notification) {
    switch (command) {
    case kDraw:
        if (notification == BN_CLICKED)
            Explicit_Curve();
        break;
    case kExit:
        if (notification == BN_CLICKED)
            Finish();
        break;
    case kSavePicture:
        if (draw2D_)
            SendMessageW(draw2D_->Handle(), WM_COMMAND, kSavePicture, 0);
        break;
    case kShowHelp:
        ShowHelp();
        break;
    default:
        break;
    }
}

} // namespace graph2d
