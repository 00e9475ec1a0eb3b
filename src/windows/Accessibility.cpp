/*
 * Attaches names, descriptions and an image role to window handles through the COM annotation
 * service. Name, Graphic and Describe each build one Annotation and pass it to Annotate, which
 * queues it until Start has run and hands it to Set afterwards. Start replays the queue through
 * the same Set, so early and late requests are treated alike. Forget undoes both the queued and
 * the applied ones.
 */
#include "windows/Accessibility.h"

#include "raster/Utf16.h"

// The property identifiers are defined here, once.
#include <initguid.h>

#include <oleacc.h>

#include <array>
#include <utility>

namespace graph2d {

namespace {

// The class of Windows' annotation service.
constexpr GUID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

} // namespace

// Run by the unique_ptr for a non-null pointer only; it gives back the one reference
// CoCreateInstance returned.
void Accessibility::Release::operator()(IAccPropServices* services) const {
    services->Release();
}

Accessibility::Accessibility() = default;

Accessibility::~Accessibility() = default;

void Accessibility::Start() {
    if (started_)
        return;
    // Set even if creation fails below: later requests then reach Set, which copes without the
    // service, and don't pile up in the queue.
    started_ = true;
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services)) &&
        services != nullptr)
        services_.reset(static_cast<IAccPropServices*>(services));
    // Replayed in the order asked, so of two names queued for one window the later one stands.
    for (const Annotation& annotation : pending_)
        Set(annotation);
    pending_ = {};
}

void Accessibility::Name(HWND window, std::string_view name) {
    Annotate({window, Kind::Name, std::string(name)});
}

void Accessibility::Graphic(HWND window) {
    Annotate({window, Kind::Graphic, {}});
}

void Accessibility::Describe(HWND window, std::string_view description) {
    Annotate({window, Kind::Description, std::string(description)});
}

void Accessibility::Annotate(Annotation annotation) {
    if (started_)
        Set(annotation);
    else
        pending_.push_back(std::move(annotation));
}

void Accessibility::Set(const Annotation& annotation) {
    if (annotation.What == Kind::Description)
        // Announced as a change, whether or not the service is there.
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, annotation.Window, OBJID_CLIENT,
                       CHILDID_SELF);
    if (!services_)
        return;
    // The role is a number and goes in a VARIANT; the name and description go as strings.
    if (annotation.What == Kind::Graphic) {
        VARIANT role;
        VariantInit(&role);
        role.vt = VT_I4;
        role.lVal = ROLE_SYSTEM_GRAPHIC;
        services_->SetHwndProp(annotation.Window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                               PROPID_ACC_ROLE, role);
        return;
    }
    const MSAAPROPID property =
        annotation.What == Kind::Name ? PROPID_ACC_NAME : PROPID_ACC_DESCRIPTION;
    services_->SetHwndPropStr(annotation.Window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              property, Wide(annotation.Text).c_str());
}

void Accessibility::Forget(HWND window) {
    // A request still queued would otherwise be applied by Start to a destroyed window.
    std::erase_if(pending_,
                  [window](const Annotation& annotation) { return annotation.Window == window; });
    if (!services_)
        return;
    // Must list each property Set can write; one left out would stay attached to the window.
    std::array<MSAAPROPID, 3> properties{PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_DESCRIPTION};
    services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              properties.data(), static_cast<int>(properties.size()));
}

} // namespace graph2d
