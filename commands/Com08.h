// CCom08, the closed curve command: the user clicks the fit points of a closed spline; while it is
// entered, the point after the last entered one follows the pointer and a copy of the first point
// closes the curve.
#pragma once

#include "commands/CurveCommand.h"

class CCom08 : public CCurveCommand {
public:
    // The input cursor, paper-point handlers, automatic setting and the curve guide texts.
    CCom08();

    CString GetComCaption() override;
};
