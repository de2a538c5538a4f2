// CG_Edit: each member one method call to the hosted edit-field control.
#include "slopeworks/shared/G_Edit.h"

#include "platform/controls/Dispatch.h"

namespace {

// The edit field's methods.
constexpr DISPID kEditGetDouble = 12;
constexpr DISPID kEditGetText = 13;
constexpr DISPID kEditSetDouble = 14;
constexpr DISPID kEditSetText = 15;
constexpr DISPID kEditEnable = 18;
constexpr DISPID kEditGetInt = 19;
constexpr DISPID kEditSetInt = 20;

} // namespace

double CG_Edit::GetDoubleValue()
{
    double value = 0.0;
    InvokeHelper(kEditGetDouble, DISPATCH_METHOD, VT_R8, &value, nullptr);
    return value;
}

CString CG_Edit::GetText()
{
    CString text;
    InvokeHelper(kEditGetText, DISPATCH_METHOD, VT_BSTR, &text, nullptr);
    return text;
}

void CG_Edit::SetDoubleValue(double value)
{
    InvokeHelper(kEditSetDouble, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_R8, value);
}

void CG_Edit::SetText(LPCTSTR text)
{
    InvokeHelper(kEditSetText, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_BSTR, text);
}

void CG_Edit::SetEnabled(BOOL enabled)
{
    InvokeHelper(kEditEnable, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_BOOL, enabled);
}

LONG CG_Edit::GetIntValue()
{
    LONG value = 0;
    InvokeHelper(kEditGetInt, DISPATCH_METHOD, VT_I4, &value, nullptr);
    return value;
}

void CG_Edit::SetIntValue(LONG value)
{
    InvokeHelper(kEditSetInt, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_I4, value);
}
