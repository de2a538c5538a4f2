// The dispatch interfaces of ActiveX controls: a control answers property reads, property writes and
// method calls by dispatch id (CDispatchTarget), its container's window object calls them through
// CWnd::InvokeHelper, GetProperty and SetProperty, and the control's events reach the container's event
// sink map (ZV_BEGIN_EVENTSINK_MAP ... ZV_END_EVENTSINK_MAP). A call the control does not know, or an
// argument of a type it cannot take, raises COleDispatchException.
#pragma once

#include "platform/base/Exception.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/Variant.h"
#include "platform/window/Window.h"

#include <cstddef>
#include <deque>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The error codes of the dispatch exception.
constexpr SCODE DISP_E_MEMBERNOTFOUND = (SCODE)0x80020003;
constexpr SCODE DISP_E_TYPEMISMATCH = (SCODE)0x80020005;
constexpr SCODE DISP_E_BADPARAMCOUNT = (SCODE)0x8002000E;
constexpr SCODE DISP_E_EXCEPTION = (SCODE)0x80020009;

class COleDispatchException : public CException {
public:
    COleDispatchException(SCODE error, LPCTSTR description, WORD code = 0)
        : m_wCode(code), m_strDescription(description ? description : ""), m_scError(error) {}
    std::string Describe() const override;

    WORD m_wCode;
    CString m_strDescription;
    SCODE m_scError;
};

// What an ActiveX control answers: one call by dispatch id. args are the call's arguments in order (for a
// property write the value is the last one); by-reference arguments point at the caller's values and are
// written with VariantWriteBack. result receives a get's or a method's value (VT_EMPTY for none).
class CDispatchTarget {
public:
    virtual ~CDispatchTarget() = default;
    virtual void Invoke(DISPID id, WORD flags, std::vector<VARIANT>& args, VARIANT& result) = 0;
};

// The control behind a window: its first receiver when that answers dispatch calls; null otherwise.
CDispatchTarget* DispatchTargetOf(HWND hWnd);

// The dispatch exceptions the controls raise.
[[noreturn]] void ThrowMemberNotFound(DISPID id, WORD flags);
[[noreturn]] void ThrowTypeMismatch(DISPID id);
[[noreturn]] void ThrowBadParamCount(DISPID id);

// Sends a control's event to its container (the parent window): the container's OnControlEvent, that
// is its event sink map, with the control's id. By-reference arguments carry the handlers' writes back.
// FALSE when no handler took it.
BOOL FireControlEvent(HWND control, DISPID id, std::vector<VARIANT>& args);

// The saved state of a control in a dialog template (DialogItemTemplate::state) reaches the control
// window right after it is made, with lParam a const CString*.
constexpr UINT WM_CONTROL_LOADSTATE = 0x03FC;

// The window messages an ActiveX control of a dialog template answers alike: its saved state
// (control.LoadState), the dialog code it wants, and its painting (control.Paint); FALSE for the rest.
template <class Control>
BOOL HandleActiveXControlMessage(Control& control, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT dlgCode, LRESULT& result)
{
    switch (message) {
    case WM_CONTROL_LOADSTATE:
        if (lParam)
            control.LoadState(*reinterpret_cast<const CString*>(lParam));
        result = 0;
        return TRUE;
    case WM_GETDLGCODE:
        result = dlgCode;
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        result = 0;
        return PaintSelf(hWnd, message, wParam, [&control](CDC& dc) { control.Paint(dc); });
    default:
        return FALSE;
    }
}

// ---- Arguments of a call ------------------------------------------------------------------------------

namespace dispatch_detail {

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
constexpr bool IsText = std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*> ||
                        std::is_same_v<Bare<T>, CString>;

// The arguments of one call, built from the caller's values by the call's parameter codes. A
// by-reference argument points at a variant of its own; WriteBack copies those back to the caller.
class Arguments {
public:
    std::vector<VARIANT> values;

    template <class T>
    void Add(BYTE code, T&& argument)
    {
        const VARTYPE type = ParamCodeType(code);
        if (type & VT_BYREF) {
            if constexpr (std::is_pointer_v<Bare<T>> && !IsText<T>)
                AddByReference((VARTYPE)(type & ~VT_BYREF), argument);
            else
                Mismatch();
            return;
        }
        VARIANT value;
        value.vt = type;
        if constexpr (std::is_base_of_v<VARIANT, Bare<T>>) {
            if (type != VT_VARIANT)
                Mismatch();
            value = argument;
        } else if constexpr (IsText<T>) {
            if (type != VT_BSTR)
                Mismatch();
            value.bstrVal = CString(argument);
        } else if constexpr (std::is_pointer_v<Bare<T>>) {
            if (type != VT_DISPATCH && type != VT_UNKNOWN)
                Mismatch();
            value.pdispVal = reinterpret_cast<IDispatch*>(argument);
        } else if constexpr (std::is_arithmetic_v<Bare<T>>) {
            switch (type) {
            case VT_I2: value.iVal = (short)argument; break;
            case VT_I4: value.lVal = (LONG)argument; break;
            case VT_R4: value.fltVal = (float)argument; break;
            case VT_R8: value.dblVal = (double)argument; break;
            case VT_BOOL: value.boolVal = argument ? VARIANT_TRUE : VARIANT_FALSE; break;
            default: Mismatch();
            }
        } else {
            Mismatch();
        }
        values.push_back(value);
    }

    // Copies the by-reference arguments back to the caller's values.
    void WriteBack();

    Arguments() = default;
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

private:
    // A by-reference argument: the caller's value, of one of the kinds below, and the variant of its own
    // that the call sees (through VT_BYREF | VT_VARIANT).
    enum class Kind { Variant, Text, Integer, Floating };
    struct Reference {
        void* target;
        Kind kind;
        int size;               // bytes of the caller's integer or floating value
        bool isSigned;
        VARIANT* cell;
    };
    std::vector<Reference> m_references;
    std::deque<VARIANT> m_cells;

    template <class P>
    void AddByReference(VARTYPE type, P* pointer)
    {
        using Target = std::remove_cv_t<P>;
        VARIANT value;
        Kind kind = Kind::Integer;
        if constexpr (std::is_base_of_v<VARIANT, Target>) {
            kind = Kind::Variant;
            value = *pointer;
        } else if constexpr (std::is_same_v<Target, CString>) {
            kind = Kind::Text;
            value = MakeVariant(*pointer);
        } else if constexpr (std::is_floating_point_v<Target>) {
            kind = Kind::Floating;
            value = MakeVariant((double)*pointer);
        } else if constexpr (std::is_arithmetic_v<Target>) {
            value = MakeVariantLong((LONG)*pointer);
        } else {
            Mismatch();
        }
        AddReference(Reference{(void*)pointer, kind, (int)sizeof(Target), std::is_signed_v<Target>, nullptr}, type,
                     value);
    }
    void AddReference(Reference reference, VARTYPE type, const VARIANT& value);
    [[noreturn]] static void Mismatch();
};

template <class... Args>
void Pack(Arguments& arguments, const BYTE* paramInfo, Args&&... args)
{
    const size_t codes = paramInfo ? std::char_traits<char>::length((const char*)paramInfo) : 0;
    if (codes != sizeof...(Args))
        ThrowBadParamCount(DISPID_UNKNOWN);
    size_t index = 0;
    (arguments.Add(paramInfo[index++], std::forward<Args>(args)), ...);
}

// A call's result converted to the caller's type.
template <class R>
void StoreResult(const VARIANT& result, VARTYPE vtRet, R* target)
{
    if (!target || vtRet == VT_EMPTY)
        return;
    if constexpr (std::is_base_of_v<VARIANT, R>)
        *target = result;
    else if constexpr (std::is_same_v<R, CString>)
        *target = VariantToString(result);
    else if constexpr (std::is_same_v<R, IDispatch*>)
        *target = VariantToDispatch(result);
    else if constexpr (std::is_floating_point_v<R>)
        *target = (R)VariantToDouble(result);
    else if constexpr (std::is_arithmetic_v<R>)
        *target = (R)(vtRet == VT_BOOL ? VariantToBool(result) : VariantToLong(result));
    else
        static_assert(std::is_same_v<R, void>, "no reading of a dispatch result into this type");
}
// The untyped form: the type vtRet names (VT_I2 short, VT_I4 LONG, VT_BOOL BOOL, VT_R8 double, VT_BSTR
// CString, VT_VARIANT VARIANT, VT_DISPATCH IDispatch*).
void StoreResultUntyped(const VARIANT& result, VARTYPE vtRet, void* target);

} // namespace dispatch_detail

// ---- CWnd's dispatch calls ---------------------------------------------------------------------------

namespace dispatch_detail {

// One call: the arguments packed by their codes, the call, the by-reference ones copied back; the result.
template <class... Args>
VARIANT Call(CWnd& wnd, DISPID id, WORD flags, const BYTE* paramInfo, Args&&... args)
{
    Arguments arguments;
    Pack(arguments, paramInfo, std::forward<Args>(args)...);
    VARIANT result;
    wnd.InvokeDispatch(id, flags, arguments.values, result);
    arguments.WriteBack();
    return result;
}

} // namespace dispatch_detail

template <class... Args>
void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                        Args&&... args)
{
    const VARIANT result = dispatch_detail::Call(*this, dwDispID, wFlags, pbParamInfo, std::forward<Args>(args)...);
    dispatch_detail::StoreResultUntyped(result, vtRet, pvRet);
}

template <class R, class... Args>
void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, R* pvRet, const BYTE* pbParamInfo,
                        Args&&... args)
{
    const VARIANT result = dispatch_detail::Call(*this, dwDispID, wFlags, pbParamInfo, std::forward<Args>(args)...);
    dispatch_detail::StoreResult(result, vtRet, pvRet);
}

template <class R>
void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, R* pvProp) const
{
    std::vector<VARIANT> none;
    VARIANT result;
    const_cast<CWnd*>(this)->InvokeDispatch(dwDispID, DISPATCH_PROPERTYGET, none, result);
    if constexpr (std::is_void_v<R>)
        dispatch_detail::StoreResultUntyped(result, vtProp, pvProp);
    else
        dispatch_detail::StoreResult(result, vtProp, pvProp);
}

template <class T>
void CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, T&& value)
{
    const BYTE code[2] = {(BYTE)(vtProp & 0xFF), 0};
    dispatch_detail::Call(*this, dwDispID, DISPATCH_PROPERTYPUT, code, std::forward<T>(value));
}

// ---- Event sink maps ---------------------------------------------------------------------------------
// In the container's class:   ZV_DECLARE_EVENTSINK_MAP()
// In its source:              ZV_BEGIN_EVENTSINK_MAP(CMyDlg, CDialog)
//                                 ZV_ON_EVENT(CMyDlg, IDC_GRID, 4, OnChangeGrid, VTS_I4 VTS_I4)
//                             ZV_END_EVENTSINK_MAP()
// A handler takes the event's arguments in order, by value (LONG, long, short, BOOL, double, CString,
// VARIANT, IDispatch*) or, for a by-reference argument, by pointer (short*, LONG*, BOOL*, ...): what the
// handler writes there goes back to the control. The parameter codes are kept for the reader: the
// handler's own parameter types convert the arguments. Events no entry names go to the base class's map.

namespace dispatch_detail {

// A handler's by-reference parameter: a pointer to a number, a text or a variant (an interface pointer
// is passed by value).
template <class T>
constexpr bool IsByReference = std::is_pointer_v<T> && (std::is_arithmetic_v<std::remove_pointer_t<T>> ||
                                                        std::is_same_v<std::remove_pointer_t<T>, CString> ||
                                                        std::is_same_v<std::remove_pointer_t<T>, VARIANT>);

template <class T>
class EventArgument {
public:
    explicit EventArgument(VARIANT& argument) : m_argument(argument)
    {
        if constexpr (IsByReference<T>) {
            using Target = std::remove_pointer_t<T>;
            if constexpr (std::is_same_v<Target, VARIANT>)
                m_value = VariantTarget(argument);
            else
                StoreResult(VariantTarget(argument), ResultType<Target>(), &m_value);
        } else {
            StoreResult(argument, ResultType<T>(), &m_value);
        }
    }
    auto Get()
    {
        if constexpr (IsByReference<T>)
            return &m_value;
        else
            return m_value;
    }
    void WriteBack()
    {
        if constexpr (IsByReference<T>) {
            using Target = std::remove_pointer_t<T>;
            VARIANT value;
            if constexpr (std::is_same_v<Target, VARIANT>)
                value = m_value;
            else if constexpr (std::is_same_v<Target, CString>)
                value = MakeVariant(m_value);
            else if constexpr (std::is_floating_point_v<Target>)
                value = MakeVariant((double)m_value);
            else
                value = MakeVariantLong((LONG)m_value);
            VariantWriteBack(m_argument, value);
        }
    }

private:
    template <class U>
    static VARTYPE ResultType()
    {
        if constexpr (std::is_same_v<U, CString>)
            return VT_BSTR;
        else if constexpr (std::is_same_v<U, VARIANT>)
            return VT_VARIANT;
        else if constexpr (std::is_floating_point_v<U>)
            return VT_R8;
        else if constexpr (std::is_same_v<U, IDispatch*>)
            return VT_DISPATCH;
        else
            return VT_I4;
    }
    VARIANT& m_argument;
    std::conditional_t<IsByReference<T>, std::remove_pointer_t<T>, T> m_value{};
};

template <class F>
struct EventCall;

template <class C, class R, class... Ps>
struct EventCall<R (C::*)(Ps...)> {
    static constexpr size_t kCount = sizeof...(Ps);
    template <auto Fn, size_t... I>
    static void Call(CCmdTarget* target, std::vector<VARIANT>& args, std::index_sequence<I...>)
    {
        if (args.size() < sizeof...(Ps))
            args.resize(sizeof...(Ps));
        std::tuple<EventArgument<Ps>...> holders{EventArgument<Ps>(args[I])...};
        (static_cast<C*>(target)->*Fn)(std::get<I>(holders).Get()...);
        (std::get<I>(holders).WriteBack(), ...);
    }
};

template <auto Fn>
void CallEventHandler(CCmdTarget* target, std::vector<VARIANT>& args)
{
    using Call = EventCall<decltype(Fn)>;
    Call::template Call<Fn>(target, args, std::make_index_sequence<Call::kCount>{});
}

struct EventSinkEntry {
    UINT id;
    DISPID dispid;
    void (*call)(CCmdTarget*, std::vector<VARIANT>&);
};

} // namespace dispatch_detail

#define ZV_DECLARE_EVENTSINK_MAP() \
public:                            \
    BOOL OnControlEvent(UINT nCtrlID, DISPID dispid, std::vector<VARIANT>& args) override;

#define ZV_BEGIN_EVENTSINK_MAP(theClass, baseClass)                                          \
    BOOL theClass::OnControlEvent(UINT nCtrlID, DISPID dispid, std::vector<VARIANT>& args) \
    {                                                                                        \
        using ZvSinkBase = baseClass;                                                        \
        static const dispatch_detail::EventSinkEntry entries[] = {

#define ZV_ON_EVENT(theClass, id, dispid, memberFxn, paramInfo) \
    {(UINT)(id), (DISPID)(dispid), &dispatch_detail::CallEventHandler<&theClass::memberFxn>},

#define ZV_END_EVENTSINK_MAP()                                   \
    }                                                            \
    ;                                                            \
    for (const dispatch_detail::EventSinkEntry& entry : entries) { \
        if (entry.id == nCtrlID && entry.dispid == dispid) {     \
            entry.call(this, args);                              \
            return TRUE;                                         \
        }                                                        \
    }                                                            \
    return ZvSinkBase::OnControlEvent(nCtrlID, dispid, args);    \
    }
