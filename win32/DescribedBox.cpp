/*
 * Gives a dialog window an accessible object that carries a description set by the program, while
 * everything else comes from the window's standard client object. ServeDescribedBox creates the
 * standard object, wraps it in DescribedAccessible together with the description, and turns the
 * wrapper into the LRESULT a window returns when a client asks for its object. The wrapper holds
 * one reference to the standard object and forwards all IAccessible and IDispatch calls to it,
 * except the description of the box itself. That description it answers from its own copy, whether
 * asked directly or through IDispatch::Invoke. The wrapper's lifetime follows its COM reference
 * count.
 */
#include "DescribedBox.h"

#include <oleacc.h>

#include <atomic>
#include <utility>

namespace tassula {
namespace {

// The standard object of a window, with a description of its own. Every
// other property, the children and the navigation come from the standard
// object, so the box stays the dialog that Windows describes.
class DescribedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to standard, which only the destructor releases.
    DescribedAccessible(IAccessible* standard, std::wstring description)
        : standard_(standard), description_(std::move(description)) {}
    DescribedAccessible(const DescribedAccessible&) = delete;
    DescribedAccessible& operator=(const DescribedAccessible&) = delete;
    DescribedAccessible(DescribedAccessible&&) = delete;
    DescribedAccessible& operator=(DescribedAccessible&&) = delete;

    // IUnknown. Only this object's own interfaces: handing out the standard
    // object's IMarshal would marshal that object instead of this one.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // COM requires E_POINTER, not a crash, when there is nowhere to put the interface.
        if (object == nullptr) {
            return E_POINTER;
        }
        // All three identities resolve to the same vtable, since IAccessible derives from
        // IDispatch and IUnknown. The AddRef gives the caller the reference it must later release.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The children's enumeration and the window behind the object are
        // the standard object's.
        if (iid == __uuidof(IEnumVARIANT) || iid == __uuidof(IOleWindow)) {
            // The standard object's own QueryInterface adds the caller's reference, on the
            // standard object rather than on this wrapper.
            return standard_->QueryInterface(iid, object);
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Atomic, so that calls from different threads cannot lose a count.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local because no member may be read once delete has
        // run.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch, for clients that ask by name; a request for the description
    // by its dispatch id is answered here, not by the standard object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        // Only property reads of the description that have a result slot are handled here. With no
        // arguments the child is CHILDID_SELF, meaning the box itself; with exactly one argument,
        // that argument is taken as the child id.
        if (id == DISPID_ACC_DESCRIPTION && (flags & DISPATCH_PROPERTYGET) != 0 && result != nullptr) {
            VARIANT child{};
            child.vt = VT_I4;
            child.lVal = CHILDID_SELF;
            if (parameters != nullptr && parameters->cArgs == 1) {
                // A shallow copy: the VARIANT stays owned by the caller's DISPPARAMS.
                child = *parameters->rgvarg;
            }
            BSTR description = nullptr;
            const HRESULT status = get_accDescription(child, &description);
            if (SUCCEEDED(status)) {
                // The BSTR's ownership passes to the caller through result.
                VariantInit(result);
                result->vt = VT_BSTR;
                result->bstrVal = description;
            }
            return status;
        }
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        // Only the box itself gets the program's description. A child id such as 1 falls through
        // to the standard object, so the children keep their own descriptions.
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF && description != nullptr) {
            *description = SysAllocStringLen(description_.data(), static_cast<UINT>(description_.size()));
            // A null BSTR here can only mean the allocation failed.
            return *description != nullptr ? S_OK : E_OUTOFMEMORY;
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

    // Called by Release alone, as the last reference goes; virtual entries
    // after the interface's leave its layout as COM reads it.
    virtual ~DescribedAccessible() { standard_->Release(); }

private:
    IAccessible* standard_;
    std::wstring description_;
    // Starts at 1 for the reference ServeDescribedBox holds right after new.
    std::atomic<ULONG> references_{1};
};

}  // namespace

LRESULT ServeDescribedBox(HWND box, WPARAM flags, const std::wstring& description) {
    IAccessible* standard = nullptr;
    // On failure this returns 0, and no object is served from here.
    if (FAILED(CreateStdAccessibleObject(box, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* described = new DescribedAccessible(standard, description);
    // LresultFromObject takes its own reference when it succeeds. Releasing the creation reference
    // afterwards leaves the client's reference as the only one, or deletes the wrapper at once if
    // serving failed.
    const LRESULT served = LresultFromObject(__uuidof(IAccessible), flags, described);
    described->Release();
    return served;
}

}  // namespace tassula
