// Small value types that every entity shares: the entity kind, the property index, the choice of an
// operation's entities, the DXF reading context and the common properties of one DWG/DXF output entity.
#pragma once

#include "core/draw/DrawModes.h"    // DrawMode, how Draw shows an entity
#include "core/dxf/DxfLTypes.h"     // dxfLTypes, the reading context of every DXF reader
#include "platform/base/String.h"
#include "platform/base/Types.h"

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

// The properties that SetProperty and GetProperty address (passed as unsigned int).
enum PropertyIndex : UINT {
    kPropLineType = 0,
    kPropLayer = 1,
    kPropScale = 2,
    kPropGroup = 3,
};

// Which entities a document operation applies to: the cond of IsAreaKangaeruka and of the entity
// list's GetInvalidateArea (passed as int), each with the value it is compared with.
enum AreaCondition : int {
    kAreaEvery = 0,         // every entity
    kAreaSelected = 1,      // selected at level value, or at any level for value 0
    kAreaAddedBy = 2,       // added by operation value
    kAreaDeletedBy = 3,     // deleted by operation value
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
