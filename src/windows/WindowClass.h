#pragma once
// Each window class has one window procedure, a member function of the
// object behind the window; the object is passed as the creation parameter
// and kept with the window.

#include "plot/PlotSession.h"
#include "windows/ErrorBox.h"
#include "windows/Win32Error.h"

#include <windows.h>

#include <exception>

namespace graph2d {

// The procedure of `Window`'s class: hands every message to the object's
// Procedure, from WM_NCCREATE on, and lets Windows have those before it.
template <typename Window>
LRESULT CALLBACK DispatchToObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* object = static_cast<Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        object->Attach(window);
    }
    auto* object = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (object == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        object->Attach(nullptr);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // No exception may cross Windows' frames; one that escapes a handler
    // (memory) is shown as the application's box and the program goes on.
    try {
        return object->Procedure(message, wParam, lParam);
    } catch (const std::exception& fault) {
        ShowOutcomeBox(window, FaultOutcome(fault));
        return 0;
    }
}

// Registers the class `name` once per process.
template <typename Window>
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, name, &windowClass))
        return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DispatchToObject<Window>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    // The executable's icon at the system dpi's two sizes, each from the
    // image of its own size rather than the large one shrunk. Kept, as the
    // class is, for the life of the process.
    const UINT dpi = GetDpiForSystem();
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, L"GRAPH2D", IMAGE_ICON, GetSystemMetricsForDpi(SM_CXICON, dpi),
                   GetSystemMetricsForDpi(SM_CYICON, dpi), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, L"GRAPH2D", IMAGE_ICON, GetSystemMetricsForDpi(SM_CXSMICON, dpi),
                   GetSystemMetricsForDpi(SM_CYSMICON, dpi), LR_DEFAULTCOLOR));
    if (RegisterClassExW(&windowClass) == 0)
        ThrowLastError();
}

} // namespace graph2d
