// The variant of the dispatch interfaces of ActiveX controls: a tagged value (16- and 32-bit integers, a
// boolean, a double, a string, an interface pointer, a variant by reference) and the parameter codes with
// which callers describe the arguments of a dispatch call. Strings are Shift-JIS CStrings here.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdint>

using VARTYPE = WORD;
using DISPID = LONG;
using VARIANT_BOOL = short;
using SCODE = LONG;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_BYREF = 0x4000,
};

// Kinds of a dispatch call.
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;

// The standard dispatch ids of controls that the system names.
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_BACKCOLOR = -501;
constexpr DISPID DISPID_FORECOLOR = -513;
constexpr DISPID DISPID_TEXT = -517;
constexpr DISPID DISPID_REFRESH = -550;
constexpr DISPID DISPID_KEYDOWN = -602;
constexpr DISPID DISPID_KEYPRESS = -603;

// The parameter codes of a call's parameter list: one byte per argument, concatenated as string literals
// ("VTS_I4 VTS_I4"), the by-reference forms with the by-reference bit in the byte's high half.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_NONE ""

// The type a parameter code stands for (VT_BYREF added for the by-reference codes).
inline VARTYPE ParamCodeType(BYTE code)
{
    return (code & 0x40) ? (VARTYPE)(VT_BYREF | (code & 0x3F)) : (VARTYPE)code;
}

struct IDispatch;

// A value of the dispatch interfaces. A by-reference variant (VT_BYREF | type) points at the caller's
// value of that type: a short, a LONG, a double, a CString, a VARIANT_BOOL or a VARIANT.
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        short iVal;
        LONG lVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        IDispatch* pdispVal;
        short* piVal;
        LONG* plVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        CString* pbstrVal;
        VARIANT* pvarVal;
    };
    CString bstrVal;    // the text of VT_BSTR

    VARIANT() : dblVal(0.0) {}
};

// A variant with the constructors the system writes values with.
class COleVariant : public VARIANT {
public:
    COleVariant() = default;
    COleVariant(const VARIANT& other) : VARIANT(other) {}
    COleVariant(LPCTSTR text) { SetString(text); }
    COleVariant(const CString& text) { SetString(text); }
    COleVariant(short value, VARTYPE type = VT_I2);
    COleVariant(LONG value, VARTYPE type = VT_I4);
    COleVariant(double value);

    void Clear() { *this = COleVariant(); }
    void SetString(LPCTSTR text)
    {
        vt = VT_BSTR;
        dblVal = 0.0;
        bstrVal = text ? text : "";
    }
    // Converts the value in place to the type (VT_I2, VT_I4, VT_BOOL, VT_R8, VT_BSTR); the dispatch
    // exception (type mismatch) when it cannot.
    void ChangeType(VARTYPE type);
};

// Conversions of a variant's value (a by-reference one is read through its pointer); each throws the
// dispatch exception with a type mismatch when the value has no such reading (an interface pointer as a
// number, a text that is no number).
LONG VariantToLong(const VARIANT& value);
double VariantToDouble(const VARIANT& value);
BOOL VariantToBool(const VARIANT& value);
CString VariantToString(const VARIANT& value);
IDispatch* VariantToDispatch(const VARIANT& value);
// The variant a by-reference variant points at through a VT_BYREF | VT_VARIANT; the variant itself
// otherwise.
VARIANT& VariantTarget(VARIANT& value);
// Writes a value back into a by-reference argument, converted to the type it points at; nothing for a
// variant passed by value.
void VariantWriteBack(VARIANT& argument, const VARIANT& value);

// Variants of the basic types.
VARIANT MakeVariant(short value);
VARIANT MakeVariantLong(LONG value);
VARIANT MakeVariantBool(BOOL value);
VARIANT MakeVariant(double value);
VARIANT MakeVariant(const CString& value);
