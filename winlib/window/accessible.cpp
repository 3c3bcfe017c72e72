// The accessible object of a library window: the system's standard object for the
// window's client area, with what the control knows answered here. The control is
// looked up by its window on every call, so an object a screen reader still holds
// after the window is gone only ever reaches the system's object.
#include "winlib/window/accessible.h"

#include "platform/code_page.h"
#include "winlib/window/control.h"
#include "winlib/window/system_library.h"

#include <system_error>

namespace {

// The functions of ole32, oleaut32 and oleacc, looked up on the first request: a
// program no screen reader asks loads none of them, and starts as fast as before.
struct TAccessibilityFunctions {
    HRESULT(WINAPI* CoInitializeEx)(LPVOID, DWORD);
    HRESULT(WINAPI* CreateStdAccessibleObject)(HWND, LONG, REFIID, void**);
    LRESULT(WINAPI* LresultFromObject)(REFIID, WPARAM, LPUNKNOWN);
    BSTR(WINAPI* SysAllocStringLen)(const OLECHAR*, UINT);
};

const TAccessibilityFunctions& AccessibilityFunctions()
{
    static const TAccessibilityFunctions functions = [] {
        TAccessibilityFunctions found{};
        found.CoInitializeEx = SystemFunction<decltype(found.CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        found.SysAllocStringLen =
            SystemFunction<decltype(found.SysAllocStringLen)>(L"oleaut32.dll", "SysAllocStringLen");
        found.CreateStdAccessibleObject =
            SystemFunction<decltype(found.CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
        found.LresultFromObject =
            SystemFunction<decltype(found.LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        // The object is handed to the screen reader's process through COM, which this
        // thread joins as a single-threaded apartment, as a window's thread does. A
        // thread that cannot (one in the multithreaded apartment already) leaves the
        // answer to the system, and is asked again at the next request.
        const HRESULT joined = found.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(joined))
            throw std::system_error(joined, std::system_category(), "CoInitializeEx");
        return found;
    }();
    return functions;
}

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT TextReply(const std::wstring& text, BSTR* reply)
{
    if (!reply)
        return E_POINTER;
    *reply = AccessibilityFunctions().SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *reply ? S_OK : E_OUTOFMEMORY;
}

HRESULT ProgramTextReply(const std::string& text, BSTR* reply)
{
    return TextReply(WideFromText(text, ProgramCodePage), reply);
}

class TAccessibleObject final : public IAccessible, public IEnumVARIANT, public IOleWindow {
public:
    TAccessibleObject(HWND window, IAccessible* standard) : Window(window), Standard(standard) {}
    TAccessibleObject(const TAccessibleObject&) = delete;
    TAccessibleObject& operator=(const TAccessibleObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (id == __uuidof(IOleWindow)) {
            *object = static_cast<IOleWindow*>(this);
        } else if (id == __uuidof(IEnumVARIANT) && StandardChildren()) {
            // The children are enumerated as the system's object enumerates them.
            *object = static_cast<IEnumVARIANT*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&References)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&References);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: the system's type information, invoked on this object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return Standard->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return Standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return Standard->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID /*id*/, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override
    {
        ITypeInfo* info = nullptr;
        HRESULT outcome = Standard->GetTypeInfo(0, locale, &info);
        if (FAILED(outcome) || !info)
            return FAILED(outcome) ? outcome : E_NOTIMPL;
        outcome = info->Invoke(static_cast<IAccessible*>(this), member, flags, parameters, result, exception,
                               badArgument);
        info->Release();
        return outcome;
    }

    // IAccessible: the control answers for itself; its parts and everything else
    // are the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return Standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return Standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return Standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        const TControl* control = Control(child);
        if (control && !control->AccessibleName().empty())
            return ProgramTextReply(control->AccessibleName(), name);
        return Standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (const TControl* control = Control(child)) {
            if (const std::optional<std::wstring> own = control->AccessibleFacts().Value)
                return TextReply(*own, value);
        }
        return Standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        const TControl* control = Control(child);
        if (control && !control->AccessibleDescription().empty())
            return ProgramTextReply(control->AccessibleDescription(), description);
        return Standard->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const TControl* control = Control(child);
        if (!control)
            return Standard->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = control->AccessibleFacts().Role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT outcome = Standard->get_accState(child, state);
        const TControl* control = Control(child);
        if (!control || FAILED(outcome) || !state || state->vt != VT_I4)
            return outcome;
        // Focus, checks, read-only and links are told by the control on every system;
        // visibility, availability and the rest are the system's.
        const TAccessibleFacts facts = control->AccessibleFacts();
        LONG bits = state->lVal & ~(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED |
                                    STATE_SYSTEM_READONLY | STATE_SYSTEM_LINKED);
        if (facts.Focusable && IsWindowEnabled(Window))
            bits |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == Window)
            bits |= STATE_SYSTEM_FOCUSED;
        if (facts.Checked)
            bits |= STATE_SYSTEM_CHECKED;
        if (facts.ReadOnly)
            bits |= STATE_SYSTEM_READONLY;
        if (facts.Linked)
            bits |= STATE_SYSTEM_LINKED;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return Standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return Standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        const TControl* control = Control(child);
        if (control && !control->AccessibleShortcut().empty())
            return ProgramTextReply(control->AccessibleShortcut(), shortcut);
        return Standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return Standard->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return Standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        const TControl* control = Control(child);
        if (const char* own = control ? control->AccessibleFacts().DefaultAction : nullptr)
            return ProgramTextReply(own, action);
        return Standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return Standard->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return Standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return Standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override
    {
        return Standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const TControl* control = Control(child);
        if (!control || !control->AccessibleFacts().DefaultAction)
            return Standard->accDoDefaultAction(child);
        // Posted, so that the screen reader is answered at once even when the action
        // opens a modal dialog.
        if (!PostMessageW(GetAncestor(Window, GA_ROOT), DefaultActionMessage, 0, reinterpret_cast<LPARAM>(Window)))
            return HRESULT_FROM_WIN32(GetLastError());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return Standard->put_accName(child, name); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return Standard->put_accValue(child, value);
    }

    // IEnumVARIANT, only offered when the system's object enumerates its children.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* children, ULONG* fetched) override
    {
        return StandardChildren()->Next(count, children, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return StandardChildren()->Skip(count); }
    HRESULT STDMETHODCALLTYPE Reset() override { return StandardChildren()->Reset(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override { return StandardChildren()->Clone(copy); }

    // IOleWindow: the window, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = Window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    ~TAccessibleObject()
    {
        if (Enumerator)
            Enumerator->Release();
        Standard->Release();
    }

    // The control when the question is about the window itself and the window is
    // still the control's.
    const TControl* Control(const VARIANT& child) const
    {
        return IsSelf(child) ? TControl::FromHandle(Window) : nullptr;
    }

    IEnumVARIANT* StandardChildren()
    {
        if (!Enumerator && !EnumeratorAsked) {
            EnumeratorAsked = true;
            if (FAILED(Standard->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&Enumerator))))
                Enumerator = nullptr;
        }
        return Enumerator;
    }

    LONG References = 1;
    HWND Window;
    IAccessible* Standard;
    IEnumVARIANT* Enumerator = nullptr;
    bool EnumeratorAsked = false;
};

}  // namespace

LRESULT AccessibleObjectReply(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT) || !TControl::FromHandle(window))
        return 0;
    const TAccessibilityFunctions* functions = nullptr;
    try {
        functions = &AccessibilityFunctions();
    } catch (const std::system_error&) {
        // Without the system's accessibility libraries the system answers as it can.
        return 0;
    }
    IAccessible* standard = nullptr;
    if (FAILED(functions->CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* object = new TAccessibleObject(window, standard);
    const LRESULT reply = functions->LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return reply > 0 ? reply : 0;
}
