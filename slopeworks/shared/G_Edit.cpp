// CG_Edit: each member one method call to the hosted edit-field control.
#include "slopeworks/shared/G_Edit.h"

#include "platform/controls/Dispatch.h"
#include "platform/controls/EditField.h"

double CG_Edit::GetDoubleValue()
{
    // The starting 0 is what the caller gets if the call leaves the result unwritten.
    double value = 0.0;
    InvokeHelper(kEditFieldGetDouble, DISPATCH_METHOD, VT_R8, &value, nullptr);
    return value;
}

CString CG_Edit::GetText()
{
    CString text;
    // With VT_BSTR the result pointer is a CString, which takes the text over from the call.
    InvokeHelper(kEditFieldGetText, DISPATCH_METHOD, VT_BSTR, &text, nullptr);
    return text;
}

void CG_Edit::SetDoubleValue(double value)
{
    // The VTS_ string describes the variadic argument after it; the two must match in type, or the
    // value is read wrongly.
    InvokeHelper(kEditFieldSetDouble, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_R8, value);
}

void CG_Edit::SetText(LPCTSTR text)
{
    InvokeHelper(kEditFieldSetText, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_BSTR, text);
}

void CG_Edit::SetEnabled(BOOL enabled)
{
    InvokeHelper(kEditFieldEnable, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_BOOL, enabled);
}

LONG CG_Edit::GetIntValue()
{
    LONG value = 0;
    // VT_I4 writes 32 bits through the pointer, hence a LONG.
    InvokeHelper(kEditFieldGetInt, DISPATCH_METHOD, VT_I4, &value, nullptr);
    return value;
}

void CG_Edit::SetIntValue(LONG value)
{
    InvokeHelper(kEditFieldSetInt, DISPATCH_METHOD, VT_EMPTY, nullptr, (const BYTE*)VTS_I4, value);
}
