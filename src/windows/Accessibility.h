#pragma once
// What screen readers read for graph2d's windows beyond the standard
// controls' own texts: the names of the edits, and the picture's role, name
// and description. Set as annotations of Windows' accessibility proxies
// (IAccPropServices), so the standard controls keep everything else.

#include "windows/Announcer.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct IAccPropServices;

namespace graph2d {

class Accessibility {
  public:
    // The annotation service is made by Start, after the first paint, which
    // does not need it; what is asked before is kept and set then. Without
    // the service (COM not started, or an old system) the calls do nothing.
    Accessibility();
    ~Accessibility();
    void Start();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // The name read for `window`; UTF-8.
    void Name(HWND window, std::string_view name);
    // The picture's role: an image.
    void Graphic(HWND window);
    // The description read for `window`, announced as a change; UTF-8.
    void Describe(HWND window, std::string_view description);
    // Has the screen reader say `text` (UTF-8) for `window` now.
    void Announce(HWND window, std::string_view text) { announcer_.Announce(window, text); }
    // Drops the annotations of `window` before it is destroyed.
    void Forget(HWND window);

  private:
    struct Release {
        void operator()(IAccPropServices* services) const;
    };
    enum class Kind { Name, Graphic, Description };
    struct Annotation {
        HWND Window;
        Kind What;
        std::string Text; // UTF-8; none for the role
    };
    // Sets `annotation` now, or keeps it for Start.
    void Annotate(Annotation annotation);
    void Set(const Annotation& annotation);

    bool started_ = false;
    std::vector<Annotation> pending_;
    std::unique_ptr<IAccPropServices, Release> services_;
    Announcer announcer_;
};

} // namespace graph2d
