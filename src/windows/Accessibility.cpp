#include "windows/Accessibility.h"

#include "raster/Utf16.h"

// The property identifiers are defined here, once.
#include <initguid.h>

#include <oleacc.h>

#include <array>

namespace graph2d {

namespace {

// The class of the system's annotation service.
constexpr GUID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

} // namespace

void Accessibility::Release::operator()(IAccPropServices* services) const {
    services->Release();
}

Accessibility::Accessibility() {
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services)) &&
        services != nullptr)
        services_.reset(static_cast<IAccPropServices*>(services));
}

Accessibility::~Accessibility() = default;

void Accessibility::Name(HWND window, std::string_view name) {
    if (services_)
        services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_NAME, Wide(name).c_str());
}

void Accessibility::Graphic(HWND window) {
    if (!services_)
        return;
    VARIANT role;
    VariantInit(&role);
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_GRAPHIC;
    services_->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                           role);
}

void Accessibility::Describe(HWND window, std::string_view description) {
    if (services_)
        services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_DESCRIPTION, Wide(description).c_str());
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void Accessibility::Forget(HWND window) {
    if (!services_)
        return;
    std::array<MSAAPROPID, 3> properties{PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_DESCRIPTION};
    services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              properties.data(), static_cast<int>(properties.size()));
}

} // namespace graph2d
