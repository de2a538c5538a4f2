// CLineType, the name, style and width of a line type, with the conversions between line types and
// DXF: linetype names, lineweights and colour numbers, and the fixed reverse-colour table.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"

// Line style codes.
constexpr int kStyleSolid = 0;
constexpr int kStyleDashed = 1;
constexpr int kStyleDotted = 2;
constexpr int kStyleDashDot = 3;
constexpr int kStyleDashDotDot = 4;

class CLineType : public CObject {
public:
    CLineType();
    // The colour is not kept here: CLineType2 holds the colours.
    CLineType(CString name, int style, int width, COLORREF colour, int id);
    CLineType(const CLineType& other) = default;
    CLineType& operator=(const CLineType& other) = default;
    ~CLineType() override;

    void AutoNaming();
    // true: every '~' of the name becomes a blank; false: every blank becomes '~' (the old
    // blank-separated profile form carries names this way).
    void NameCnv(bool toBlank);

    // Style of a DXF linetype name (-1 for BYBLOCK, 0 for any name not known).
    static int GetLTypeFromDxf(CString name);
    // Width index 1..9 of a DXF lineweight text in 1/100 mm.
    static int GetLWeightFromDxf(CString value);
    // The colour of a DXF colour number.
    static COLORREF GetLColorFromDxf(int aci);
    // The DXF colour number nearest to a colour.
    LONG GetRGBToDxf(UINT colour);
    // The reverse colour of the fixed table; black for colours it does not hold.
    static COLORREF GetReverseColor(COLORREF colour);

    int m_id = 0;           // index in the table after CLTypeArray::SetSequentialID; -1 for new entries
    CString m_name;         // Shift-JIS, may be empty
    int m_style = kStyleSolid;
    int m_width = 1;        // line width index 1..9
    int m_inUse = 0;        // 1 while the drawing refers to this line type
};
