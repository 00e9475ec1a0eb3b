// Prints what another program's windows show, one line each, tab-separated,
// for the end-to-end tests of graph2d.exe, which read it instead of pixels:
//   top    <title>  <1 if it is the foreground window>  <client width>x<height>  <left>,<top>
//   child  <owner's title>  <class>  <text>  <left>,<top>,<right>,<bottom>  <accessible name>
//          <1 if it has the keyboard focus>  <1 if it is a default push button>
// for every visible top-level window and each of its visible children, the
// children's rectangles in the owner's client coordinates. UTF-8 throughout.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                        nullptr, nullptr);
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
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
