// Conversions of the dispatch variant.
#include "platform/controls/Dispatch.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Converts dispatch variants from one type to another, for reading arguments, for changing a value
// in place and for writing results back. The readers first follow a reference to another variant
// and then switch on the tag. VariantToDouble covers the widest set of tags, so VariantToLong,
// VariantToBool and the text form lean on it for what they do not handle themselves.
// COleVariant::ChangeType and VariantWriteBack are built on those readers, and a value with no
// reading in the wanted type ends in Mismatch, which throws instead of returning.
[[noreturn]] void Mismatch() { throw COleDispatchException(DISP_E_TYPEMISMATCH, "type mismatch"); }

// A whole text that is a number (blanks around it allowed).
bool ParseNumberText(const CString& text, double& value)
{
    // strtod skips leading blanks itself; the loop below skips trailing ones, so "12 " passes,
    // while "12x" and an empty text fail.
    const char* begin = text.GetString();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

// Clamps before the cast, because converting a double outside the range of LONG has no dependable
// result. In between, halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
LONG SaturatedLong(double value)
{
    // NaN fails both range comparisons below, so it has to be caught first.
    if (std::isnan(value))
        Mismatch();
    if (value >= 2147483647.0)
        return std::numeric_limits<LONG>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<LONG>::min();
    return (LONG)std::llround(value);
}

} // namespace

VARIANT& VariantTarget(VARIANT& value)
{
    // One level of reference is followed; a null pvarVal yields the variant itself.
    return value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? *value.pvarVal : value;
}

static const VARIANT& Resolved(const VARIANT& value)
{
    return value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? *value.pvarVal : value;
}

// The pointer behind a by-reference tag is followed unchecked, so it must not be null. True reads
// as -1.0, matching VARIANT_TRUE, and an empty variant as zero.
double VariantToDouble(const VARIANT& given)
{
    const VARIANT& value = Resolved(given);
    switch (value.vt) {
    case VT_EMPTY: return 0.0;
    case VT_I2: return value.iVal;
    case VT_I4: return value.lVal;
    case VT_R4: return value.fltVal;
    case VT_R8: return value.dblVal;
    case VT_BOOL: return value.boolVal ? -1.0 : 0.0;
    case VT_BYREF | VT_I2: return *value.piVal;
    case VT_BYREF | VT_I4: return *value.plVal;
    case VT_BYREF | VT_R8: return *value.pdblVal;
    case VT_BYREF | VT_BOOL: return *value.pboolVal ? -1.0 : 0.0;
    case VT_BSTR:
    case VT_BYREF | VT_BSTR: {
        double number = 0.0;
        if (!ParseNumberText(value.vt == VT_BSTR ? value.bstrVal : *value.pbstrVal, number))
            Mismatch();
        return number;
    }
    default: Mismatch();
    }
}

LONG VariantToLong(const VARIANT& given)
{
    const VARIANT& value = Resolved(given);
    switch (value.vt) {
    case VT_I2: return value.iVal;
    case VT_I4: return value.lVal;
    case VT_BOOL: return value.boolVal ? -1 : 0;
    case VT_BYREF | VT_I2: return *value.piVal;
    case VT_BYREF | VT_I4: return *value.plVal;
    // Reals, texts and an empty variant take the way through double, so the text "2.5" becomes 3.
    default: return SaturatedLong(VariantToDouble(value));
    }
}

BOOL VariantToBool(const VARIANT& value) { return VariantToDouble(value) != 0.0; }

CString VariantToString(const VARIANT& given)
{
    const VARIANT& value = Resolved(given);
    switch (value.vt) {
    case VT_EMPTY: return CString();
    case VT_BSTR: return value.bstrVal;
    case VT_BYREF | VT_BSTR: return *value.pbstrVal;
    case VT_BOOL: return value.boolVal ? "-1" : "0";   // as the platform writes a true boolean
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    case VT_R4:
    case VT_R8: return CString(FormatString("%.15g", VariantToDouble(value)).c_str());
    case VT_DISPATCH:
    case VT_UNKNOWN: Mismatch();
    default: return CString(FormatString("%ld", (long)VariantToLong(value)).c_str());
    }
}

IDispatch* VariantToDispatch(const VARIANT& given)
{
    const VARIANT& value = Resolved(given);
    // Both tags share the pdispVal field. The pointer is handed out as stored, with no reference
    // added here.
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN)
        return value.pdispVal;
    // An empty variant means no object, so callers must be ready for null.
    if (value.vt == VT_EMPTY)
        return nullptr;
    Mismatch();
}

void VariantWriteBack(VARIANT& argument, const VARIANT& value)
{
    switch (argument.vt) {
    case VT_BYREF | VT_VARIANT: {
        // The variant pointed at keeps its type where it has one.
        VARIANT& target = *argument.pvarVal;
        VARTYPE type = target.vt;
        if (type == VT_EMPTY || type == VT_VARIANT) {
            target = value;
        } else {
            // Converting a copy first leaves the target untouched when ChangeType throws.
            COleVariant converted(value);
            converted.ChangeType(type);
            target = converted;
        }
        break;
    }
    case VT_BYREF | VT_I2: *argument.piVal = (short)VariantToLong(value); break;
    case VT_BYREF | VT_I4: *argument.plVal = VariantToLong(value); break;
    case VT_BYREF | VT_R8: *argument.pdblVal = VariantToDouble(value); break;
    case VT_BYREF | VT_BOOL: *argument.pboolVal = VariantToBool(value) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_BYREF | VT_BSTR: *argument.pbstrVal = VariantToString(value); break;
    // An argument passed by value has nowhere to write to and is skipped silently.
    default: break;
    }
}

VARIANT MakeVariant(short value)
{
    VARIANT result;
    result.vt = VT_I2;
    result.iVal = value;
    return result;
}

VARIANT MakeVariantLong(LONG value)
{
    VARIANT result;
    result.vt = VT_I4;
    result.lVal = value;
    return result;
}

VARIANT MakeVariantBool(BOOL value)
{
    VARIANT result;
    result.vt = VT_BOOL;
    // Any nonzero value is stored as VARIANT_TRUE, which is -1 and not 1.
    result.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

VARIANT MakeVariant(double value)
{
    VARIANT result;
    result.vt = VT_R8;
    result.dblVal = value;
    return result;
}

VARIANT MakeVariant(const CString& value)
{
    VARIANT result;
    result.vt = VT_BSTR;
    result.bstrVal = value;
    return result;
}

// The value is first tagged with its natural type and then converted, so the short 1 with VT_BOOL
// becomes VARIANT_TRUE.
COleVariant::COleVariant(short value, VARTYPE type) : VARIANT(MakeVariant(value)) { ChangeType(type); }
COleVariant::COleVariant(LONG value, VARTYPE type) : VARIANT(MakeVariantLong(value)) { ChangeType(type); }
COleVariant::COleVariant(double value) : VARIANT(MakeVariant(value)) {}

void COleVariant::ChangeType(VARTYPE type)
{
    if (type == vt)
        return;
    // The result is built apart, since the readers still need the old value; a throw leaves this
    // variant unchanged.
    VARIANT converted;
    switch (type) {
    case VT_EMPTY: break;
    case VT_I2: converted = MakeVariant((short)VariantToLong(*this)); break;
    case VT_I4: converted = MakeVariantLong(VariantToLong(*this)); break;
    case VT_BOOL: converted = MakeVariantBool(VariantToBool(*this)); break;
    case VT_R4:
    // fltVal and dblVal share storage, so the double is read before the float overwrites it.
    case VT_R8: converted = MakeVariant(VariantToDouble(*this)); if (type == VT_R4) { converted.vt = VT_R4; converted.fltVal = (float)converted.dblVal; } break;
    case VT_BSTR: converted = MakeVariant(VariantToString(*this)); break;
    default: Mismatch();
    }
    static_cast<VARIANT&>(*this) = converted;
}
