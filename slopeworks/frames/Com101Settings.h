// The settings of the slope frames from centre lines that outlive the command: kept by the library for
// the life of the process and shared by every run (not exported). The frame quantity setting reads the
// anchor diameter to recognise anchor marks.
#pragma once

#include "platform/base/String.h"

struct Com101Settings {
    CString width = "300";          // frame width as typed, full-size mm
    int anchor = 0;                 // anchor marks at the crossings
    int hanti = 0;                  // haunches at the square corners
    int gridMark = 0;               // grid-point marks at the crossings
    int mizukiri = 0;               // drip-concrete lines in the openings
    double ancDiameter = 200.0;     // full-size mm
    double hantiSize = 141.0;       // full-size mm
    int subAnc = 0;                 // auxiliary anchors along the near-horizontal spans
    double mizukiriHeight = 200.0;  // full-size mm
    int ancLType = 1;               // line-type index, -1 by layer
    int gridLType = 6;
    int mizukiriLType = 1;
    int gridLayer = 15;             // layer index 0..255
};

// The one instance of the settings.
Com101Settings& TheCom101Settings();
