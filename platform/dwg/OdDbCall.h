// OdDbCall: one call that a drawing database or one of its objects received, as the database keeps it:
// the object, the name it is shown under, the call and its arguments in text form.
#pragma once

#include "platform/dwg/OdDbObject.h"

#include <string>

struct OdDbCall {
    OdDbObjectPtr object;       // null for a call on the database itself
    std::string target;         // "OdDbDatabase", "OdDbPolyline#1", "OdDbBlockTableRecord(*Model_Space)"
    std::string method;         // "setLayer"
    std::string arguments;      // "\"A\"": strings quoted in Shift-JIS, numbers in their shortest form

    std::string ToString() const { return target + "." + method + "(" + arguments + ")"; }
};
