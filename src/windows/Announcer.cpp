#include "windows/Announcer.h"

#include "raster/Utf16.h"

#include <oleauto.h>
#include <uiautomationcore.h>

namespace graph2d {

namespace {

// Windows' values of NotificationKind_ActionCompleted and
// NotificationProcessing_MostRecent, which MinGW's headers lack.
constexpr int kActionCompleted = 2;
constexpr int kMostRecent = 3;

// A BSTR freed at the end of the scope.
class Bstr {
  public:
    explicit Bstr(std::wstring_view text)
        : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR Get() const { return text_; }

  private:
    BSTR text_;
};

} // namespace

Announcer::~Announcer() {
    if (library_ != nullptr)
        FreeLibrary(library_);
}

void Announcer::Announce(HWND window, std::string_view text) {
    if (!lookedUp_) {
        lookedUp_ = true;
        // From the system folder alone, never from the program's.
        library_ = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library_ != nullptr) {
            hostProvider_ = reinterpret_cast<HostProvider>(
                reinterpret_cast<void*>(GetProcAddress(library_, "UiaHostProviderFromHwnd")));
            raise_ = reinterpret_cast<RaiseNotification>(
                reinterpret_cast<void*>(GetProcAddress(library_, "UiaRaiseNotificationEvent")));
        }
    }
    if (hostProvider_ == nullptr || raise_ == nullptr)
        return;
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(hostProvider_(window, &provider)) || provider == nullptr)
        return;
    const Bstr said(Wide(text));
    // One activity: a newer Draw's outcome replaces one not yet read.
    const Bstr activity(L"graph2d.draw");
    raise_(provider, kActionCompleted, kMostRecent, said.Get(), activity.Get());
    provider->Release();
}

} // namespace graph2d
