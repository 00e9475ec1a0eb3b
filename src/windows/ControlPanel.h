#pragma once
// The control panel, `Control_Panel`: the formula, the x and y
// ranges, the number of segments, "Show Axes" and the buttons "Draw" and
// "Exit". Creating it creates and prepares the plane window. The edits are
// read only when "Draw" is pressed.

#include "plot/PlotSession.h"
#include "windows/Accessibility.h"
#include "windows/Handles.h"
#include "windows/HelpWindow.h"
#include "windows/KeptFocus.h"
#include "windows/PlaneWindow.h"

#include <windows.h>

#include <array>
#include <memory>

namespace graph2d {

class TControl_Panel {
  public:
    // Builds the panel with its controls, runs SetDraw2D, then shows the panel.
    explicit TControl_Panel(HINSTANCE instance);
    ~TControl_Panel();
    TControl_Panel(const TControl_Panel&) = delete;
    TControl_Panel& operator=(const TControl_Panel&) = delete;

    // Runs the message loop until the program is told to end; returns its exit code.
    int RunMessageLoop();

    // "Draw": the plot command on the plane, then its outcome shown.
    void Explicit_Curve();
    // "Exit": hides the plane window and ends the program with exit code 0.
    void Finish();
    // Run once as the panel is built: creates the plane window, gives it its white
    // 500 x 500 picture, retitles it, moves it to left 400, top 40, shows it.
    void SetDraw2D();
    // F1 in either window.
    void ShowHelp();

    void Attach(HWND window) { window_ = window; }
    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    TPanelTexts ReadPanel() const;
    // Each edit's tooltip, saying what it takes.
    void AddTips(HINSTANCE instance);
    // Places the controls, their fonts and the window's size for `dpi`.
    void Layout(UINT dpi, const RECT* suggested);
    // The font of `pixels` design pixels at the present dpi, made at its first use.
    HFONT Font(int pixels);
    // True when the keys of `message` were the panel's (accelerators, Tab, Return).
    bool TranslateKeys(MSG& message);
    void OnCommand(WORD command, WORD notification);
    // The button Return presses: the focused Exit, else Draw.
    WORD DefaultId() const;
    // That button alone has the default button's border, as in a dialog.
    void ShowDefaultButton() const;

    HINSTANCE instance_;
    Accessibility accessibility_;
    TPlotSession session_;
    HWND window_ = nullptr;
    // The controls in the order of the layout's table.
    std::array<HWND, 14> controls_{};
    KeptFocus focus_;
    UINT dpi_ = 96;
    std::array<GdiObject<HFONT>, 16> fonts_;
    Accelerators keys_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<PlaneWindow> draw2D_;
};

} // namespace graph2d
