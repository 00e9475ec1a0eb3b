#pragma once
// Scoped owners of the Win32 handles the windows make, so that no DeleteObject,
// DeleteDC, DestroyMenu or GlobalFree is forgotten on an early return.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace graph2d {

struct GdiObjectDeleter {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
struct MemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct MenuDeleter {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct GlobalMemoryDeleter {
    void operator()(void* memory) const { GlobalFree(static_cast<HGLOBAL>(memory)); }
};
struct AcceleratorDeleter {
    void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};

// A GDI object of type `Handle` (HBITMAP, HFONT, HBRUSH...), deleted at the end.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
// A memory device context from CreateCompatibleDC.
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;
using Menu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;
// Global memory until the clipboard takes it.
using GlobalMemory = std::unique_ptr<void, GlobalMemoryDeleter>;
using Accelerators = std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorDeleter>;

// Selects `object` into `dc` for the life of the scope, then puts back what was there.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint and EndPaint around one WM_PAINT.
class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return dc_; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

} // namespace graph2d
