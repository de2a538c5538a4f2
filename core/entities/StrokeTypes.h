// Small value types that every entity shares: the entity kind, the draw mode, the property index,
// the DXF reading context and the common properties of one DWG/DXF output entity.
#pragma once

#include "core/linetypes/DxfLTypes.h"     // dxfLTypes, the reading context of every DXF reader
#include "platform/String.h"
#include "platform/Types.h"

// The kind of an entity, the answer of GetStrokeType (returned as UINT).
enum StrokeType : UINT {
    kStrokeBase = 0,        // CStroke, CVect, CMarkPoint
    kStrokeLine = 1,        // CLine
    kStrokeArc = 2,         // CArc
    kStrokeEllipse = 3,     // CEllipse
    kStrokeSpline = 4,      // CSpline, CClosedSpline
    kStrokeText = 5,        // CText
    kStrokePullout = 6,     // leaders
    kStrokeSize = 7,        // dimensions
    kStrokeHatch = 8,       // CHatch
    kStrokePointMark = 9,   // CPointMark
    kStrokeBlock = 10,      // CBlock
    kStrokeImage = 11,      // CImageObject
};

// How Draw shows an entity (passed as int).
enum DrawMode : int {
    kDrawNormal = 0,
    kDrawRubber = 1,        // rubber band and drag preview: flagged points are shown moved
    kDrawHilight = 2,       // selected
};

// The properties that SetProperty and GetProperty address (passed as unsigned int).
enum PropertyIndex : UINT {
    kPropLineType = 0,
    kPropLayer = 1,
    kPropScale = 2,
    kPropGroup = 3,
};

// The common properties of one entity written to DWG/DXF; a field left at its "not set" value is not
// applied to the database entity.
struct LINE_DATA {
    CString layerName;          // empty: not set
    int colorIndex = -1;        // DXF colour number
    double ltScale = -1.0;      // line-type scale
    CString ltName;             // empty: not set
    int lineWeight = -1;        // 1/100 mm
};
