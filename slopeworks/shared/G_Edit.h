// CG_Edit: the window object that hosts an edit-field control of a dialog (a number, integer or text
// field, as the dialog template configures it) and calls its methods by dispatch id. An empty number
// field reads kNoValueDouble, an empty integer field kNoValueInt (NoValue.h).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/window/Window.h"

class CG_Edit : public CWnd {
public:
    double GetDoubleValue();             // 12
    CString GetText();                   // 13
    void SetDoubleValue(double value);   // 14
    void SetText(LPCTSTR text);          // 15
    void SetEnabled(BOOL enabled);       // 18
    LONG GetIntValue();                  // 19
    void SetIntValue(LONG value);        // 20
};
