// Dispatch calls from a window object to its ActiveX control, the arguments they carry, and the events
// that go back to the container's event sink map.
#include "platform/controls/Dispatch.h"

#include "platform/controls/ControlWindow.h"

#include <cmath>

std::string COleDispatchException::Describe() const
{
    return FormatString("dispatch exception 0x%08X: %s", (unsigned)m_scError, m_strDescription.GetString());
}

void ThrowMemberNotFound(DISPID id, WORD flags)
{
    // The method flag is tested first, so a call flagged both DISPATCH_METHOD and
    // DISPATCH_PROPERTYGET is reported as a method.
    const char* kind = (flags & DISPATCH_METHOD) ? "method" : (flags & DISPATCH_PROPERTYPUT) ? "property write" : "property read";
    throw COleDispatchException(DISP_E_MEMBERNOTFOUND, FormatString("no %s of dispatch id %ld", kind, (long)id).c_str());
}

void ThrowTypeMismatch(DISPID id)
{
    throw COleDispatchException(DISP_E_TYPEMISMATCH, FormatString("type mismatch at dispatch id %ld", (long)id).c_str());
}

void ThrowBadParamCount(DISPID id)
{
    throw COleDispatchException(DISP_E_BADPARAMCOUNT, FormatString("wrong count of arguments at dispatch id %ld", (long)id).c_str());
}

CDispatchTarget* DispatchTargetOf(HWND hWnd)
{
    // The cast goes across from the window class to the dispatch interface, and gives null both
    // for a window without a class object and for a control that does not implement
    // CDispatchTarget.
    return dynamic_cast<CDispatchTarget*>(CControlWindow::FromHandle(hWnd));
}

// The end of the event sink chain: each map passes events it has no entry for to its base class,
// and the FALSE from here becomes FireControlEvent's answer.
BOOL CCmdTarget::OnControlEvent(UINT, DISPID, std::vector<VARIANT>&) { return FALSE; }

void CWnd::InvokeDispatch(DISPID dwDispID, WORD wFlags, std::vector<VARIANT>& args, VARIANT& result)
{
    CDispatchTarget* target = m_hWnd ? DispatchTargetOf(m_hWnd) : nullptr;
    if (!target)
        throw COleDispatchException(DISP_E_MEMBERNOTFOUND, "the window holds no control");
    // Cleared first, so a call that produces no value cannot leave an earlier one in the caller's
    // variant.
    result = VARIANT();
    target->Invoke(dwDispID, wFlags, args, result);
}

BOOL FireControlEvent(HWND control, DISPID id, std::vector<VARIANT>& args)
{
    HWND parent = ::GetParent(control);
    CWnd* container = parent ? CWnd::FromHandle(parent) : nullptr;
    return container ? container->OnControlEvent((UINT)::GetDlgCtrlID(control), id, args) : FALSE;
}

namespace dispatch_detail {

// The arguments do not know which call they belong to, so the exception carries DISPID_UNKNOWN.
void Arguments::Mismatch() { ThrowTypeMismatch(DISPID_UNKNOWN); }

void Arguments::AddReference(Reference reference, VARTYPE type, const VARIANT& value)
{
    // Cells live in a deque because push_back there leaves the addresses of existing elements
    // valid; m_references and values both keep pointers to them while further arguments are added.
    m_cells.push_back(value);
    VARIANT& cell = m_cells.back();
    // Numbers arrive as a long or a double and are converted to the declared type, so a short
    // passed under VT_I2 ends up as VT_I2. Under VT_VARIANT the cell keeps the type it has.
    if (reference.kind == Kind::Integer || reference.kind == Kind::Floating) {
        COleVariant typed(cell);
        typed.ChangeType(type == VT_VARIANT ? cell.vt : type);
        cell = typed;
    }
    reference.cell = &cell;
    m_references.push_back(reference);
    VARIANT pointer;
    pointer.vt = VT_BYREF | VT_VARIANT;
    pointer.pvarVal = &cell;
    values.push_back(pointer);
}

void Arguments::WriteBack()
{
    // Call reaches this only after InvokeDispatch returns; if the control throws, the caller's
    // variables keep their old values.
    for (const Reference& reference : m_references) {
        const VARIANT& cell = *reference.cell;
        switch (reference.kind) {
        case Kind::Variant: *static_cast<VARIANT*>(reference.target) = cell; break;
        case Kind::Text: *static_cast<CString*>(reference.target) = VariantToString(cell); break;
        case Kind::Floating:
            if (reference.size == (int)sizeof(float))
                *static_cast<float*>(reference.target) = (float)VariantToDouble(cell);
            else
                *static_cast<double*>(reference.target) = VariantToDouble(cell);
            break;
        case Kind::Integer: {
            const LONG number = VariantToLong(cell);
            // The size of the caller's variable selects the width of the store, so a 2-byte target
            // gets exactly two bytes and its neighbours stay untouched.
            switch (reference.size) {
            case 1: *static_cast<char*>(reference.target) = (char)number; break;
            case 2: *static_cast<short*>(reference.target) = (short)number; break;
            case 4: *static_cast<int32_t*>(reference.target) = number; break;
            default: *static_cast<int64_t*>(reference.target) = number; break;
            }
            break;
        }
        }
    }
}

void StoreResultUntyped(const VARIANT& result, VARTYPE vtRet, void* target)
{
    // A null target means the caller drops the result, whatever vtRet says.
    if (!target)
        return;
    // Nothing checks the void pointer, so vtRet must match the variable behind it: VT_I2 writes a
    // short, while VT_BOOL writes a whole BOOL.
    switch (vtRet) {
    case VT_EMPTY: break;
    case VT_I2: StoreResult(result, vtRet, static_cast<short*>(target)); break;
    case VT_I4: StoreResult(result, vtRet, static_cast<LONG*>(target)); break;
    case VT_BOOL: StoreResult(result, vtRet, static_cast<BOOL*>(target)); break;
    case VT_R4: StoreResult(result, vtRet, static_cast<float*>(target)); break;
    case VT_R8: StoreResult(result, vtRet, static_cast<double*>(target)); break;
    case VT_BSTR: StoreResult(result, vtRet, static_cast<CString*>(target)); break;
    case VT_VARIANT: StoreResult(result, vtRet, static_cast<VARIANT*>(target)); break;
    case VT_DISPATCH:
    case VT_UNKNOWN: StoreResult(result, vtRet, static_cast<IDispatch**>(target)); break;
    // InvokeHelper stores the result after the call, so the control has already acted when this
    // throws.
    default: ThrowTypeMismatch(DISPID_UNKNOWN);
    }
}

} // namespace dispatch_detail
