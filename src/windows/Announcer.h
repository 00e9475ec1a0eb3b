#pragma once
// Says a text aloud through the screen reader, as Narrator and NVDA read a
// UI Automation notification. The function is Windows 10 version 1709's and
// is looked up at the first announcement; where it is absent (an older
// Windows, or wine) nothing is said, and the description set through
// Accessibility remains for the reader to find.

#include <windows.h>

#include <string_view>

struct IRawElementProviderSimple;

namespace graph2d {

class Announcer {
  public:
    Announcer() = default;
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // Announces `text` (UTF-8) for `window`, in place of any earlier
    // announcement not yet read.
    void Announce(HWND window, std::string_view text);

  private:
    // UiaHostProviderFromHwnd and UiaRaiseNotificationEvent (its texts are BSTRs).
    using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
    using RaiseNotification = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, wchar_t*,
                                               wchar_t*);

    bool lookedUp_ = false;
    HMODULE library_ = nullptr;
    HostProvider hostProvider_ = nullptr;
    RaiseNotification raise_ = nullptr;
};

} // namespace graph2d
