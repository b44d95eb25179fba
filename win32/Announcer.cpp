#include "Announcer.h"

#include <oleacc.h>

namespace tassula {
namespace {

// UI Automation's LiveSetting property, which Windows 10's SDK names
// LiveSetting_Property_GUID and MinGW's headers do not have yet.
constexpr GUID LiveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG Polite = 1;

// Marks a control as a polite live region through Dynamic Annotation, the
// way Windows documents for Win32 controls; Narrator reads a live region's
// changes only when it is marked so. Where annotation is not available (an
// older Windows, Wine), the control is announced all the same: NVDA needs no
// mark.
void MakePoliteLiveRegion(HWND control) {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services)))) {
        return;
    }
    VARIANT setting{};
    setting.vt = VT_I4;
    setting.lVal = Polite;
    services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty,
                          setting);
    services->Release();
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void AnnounceLiveRegion(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

Announcer::Announcer(HWND picture, HWND button) : picture_(picture), button_(button) {
    MakePoliteLiveRegion(picture_);
    MakePoliteLiveRegion(button_);
}

std::wstring Announcer::TakeNews() {
    std::wstring news;
    if (pictureNews_) {
        news = TextOf(picture_);
    }
    if (captionNews_) {
        news += (news.empty() ? L"" : L" ") + TextOf(button_);
    }
    pictureNews_ = captionNews_ = false;
    return news;
}

void Announcer::Announce() {
    if (pictureNews_) {
        AnnounceLiveRegion(picture_);
    }
    if (captionNews_) {
        AnnounceLiveRegion(button_);
    }
    pictureNews_ = captionNews_ = false;
}

}  // namespace tassula
