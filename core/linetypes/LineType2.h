// CLineType2, a complete line type: colours and their two pens, width, the dash pattern in paper
// millimetres and its DXF settings; its profile-string text form; and the drawing of a point chain
// with its dash pattern.
#pragma once

#include "core/geometry/DPoint.h"
#include "core/linetypes/LineType.h"
#include "platform/base/Collections.h"
#include "platform/gdi/GdiObjects.h"

#include <span>

class CDC;
class CViewInfo;

// Most dash and space lengths a pattern holds.
constexpr int kMaxSegments = 8;

class CLineType2 : public CLineType {
public:
    // Black on white, width index 1, solid; the pens have no drawing objects yet.
    CLineType2();
    // Width from the width table; the default pattern of the style; cosmetic pens.
    CLineType2(CString name, int style, int width, COLORREF colour, COLORREF reverse, int id);
    // Every field from the arguments; segments must hold kMaxSegments values (all are copied).
    CLineType2(CString name, int style, int width, double widthMm, COLORREF colour, COLORREF reverse,
               int segmentCount, const double* segments, int id);
    // A copy with cosmetic pens (through operator=); a null source gives the default line type.
    explicit CLineType2(const CLineType2* other);
    CLineType2(const CLineType2& other);
    // Parses a profile string in either form (see MakeProfileString).
    explicit CLineType2(CString profile);
    // The line type a DXF entity reader builds from the style (group 6) and colour (group 62) it read:
    // the colour both ways, or black on white when the colour is black or white (or was not given).
    static CLineType2* FromDxf(int style, int widthIndex, COLORREF colour);
    ~CLineType2() override;

    // Copies every field but the pens, then makes cosmetic pens.
    CLineType2& operator=(const CLineType2& other);
    // Equal name, style, width index and width, colours, DXF scales and colour kind, and the used
    // part of the dash pattern; ids, in-use flags and pens are not compared.
    int operator==(const CLineType2& other) const;

    // The profile string in its comma-separated form: colour, reverse colour, width index, width,
    // style, segment count, the eight segments, then the name to the end of the text.
    CString MakeProfileString();

    // The width table at a zero-based position; positions outside 0..8 give 0.13.
    static double GetLogWidth(int position);
    // Style, segment count and all eight segments from the default pattern of the style.
    void SetDefaultSegment(int style);
    // Style and segment count (1, 2: 2; 3: 4; 4: 6; others 0); the segments are kept.
    void SetType(int style);
    // Width index and the width in millimetres of the width table.
    void SetWidth(int index);
    // DXF linetype scales in the order dash-dot, dash-dot-dot, dotted, dashed.
    void SetSenSyakudo(double dashDot, double dashDotDot, double dotted, double dashed);
    void SetDXFColorKind(int kind);
    // Remakes both pens: null pens without a colour, else cosmetic ones (geometric 0) or geometric
    // ones with flat ends and mitred joins.
    void CreatePenDirect(int geometric);
    // 1 when every used segment is longer than 0.
    int IsValidSectionSetting();
    // The default reverse colour: black and white swap, blue and cyan swap, others stay.
    static COLORREF AutoReverseColor(COLORREF colour);

    // Draws a chain of paper points (CDPoint*) with the dash pattern, continued over the vertices.
    void _DrawChainLine(CPtrArray* points, CDC* dc, CViewInfo* view);
    // The same for the points themselves, as curves evaluate them.
    void DrawChain(std::span<const CDPoint> chain, CDC* dc, CViewInfo* view);

    // The number of segments in use, held to 0..kMaxSegments.
    int UsedSegmentCount() const;

    CPen m_stdPen;                    // drawn in the standard colour
    CPen m_revPen;                    // drawn in the reverse colour
    double m_widthMm = 0.13;
    int m_segCount = 0;               // 0 solid; 2, 4 or 6 as a rule
    double m_segments[kMaxSegments] = {};   // dash, space, dash, space, ... in paper millimetres
    int m_dxfColorKind = 0;           // 0 exports the standard colour to DXF, others the reverse one
    // The DXF linetype name a layer's line type was read under ("DASHED"), written back while the
    // style is still that name's; empty: the style's own name. Not kept in documents.
    CString m_dxfName;
    COLORREF m_stdColor = 0;          // kNoColor: invisible
    COLORREF m_revColor = 0xFFFFFF;
    int m_geometricPen = 0;           // 1 when the pens were last made geometric
    // DXF linetype scales of dash-dot, dash-dot-dot, dotted and dashed; 0 or less: not set.
    double m_dxfScales[4] = {-1.0, -1.0, -1.0, -1.0};

private:
    void ParseProfile(const CString& profile);
};
