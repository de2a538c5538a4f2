// CCom07, the open curve command: the user clicks the fit points of an open spline; while it is
// entered, its last point follows the pointer so that the preview shows the curve the next click makes.
#pragma once

#include "commands/CurveCommand.h"

class CCom07 : public CCurveCommand {
public:
    // The input cursor, paper-point handlers, automatic setting and the two guide texts.
    CCom07();

    CString GetComCaption() override;
};
