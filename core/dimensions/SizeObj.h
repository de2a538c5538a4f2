// CSizeObj, the base of every dimension entity: the settings that decide how dimension line, extension
// lines, end marks and value text look, the two end marks and the value text it owns, the composition of
// the value text, the extension-line rule and the record every dimension's record starts with.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"

class CArchive;
class CDC;
class CLTypeArray;
class CMarkPoint;
class CMyObList;
class CStdioFile;
class CText;
class CVect;
class CViewInfo;
class CWnd;
struct dxfLTypes;

// The dimension arrangement (m_nDirectType): where the dimension line and the arrow heads go.
enum DimensionArrangement : int {
    kDimMarksOnly = 0,          // no dimension line; arrows inside, tips on the end points
    kDimLineInside = 1,         // dimension line between the end points; arrows inside
    kDimOuterPieces = 2,        // only the two outer pieces; arrows outside (marks turned by pi)
    kDimLineThrough = 3,        // line from extension point to extension point; arrows outside
};

// The text position code (m_nTextPos).
enum DimensionTextPosition : int {
    kDimTextCentred = 0,        // centred between the ends of the dimension line
    kDimTextBeyondStart = -1,   // outside, beyond the start end
    kDimTextBeyondEnd = -2,     // outside, beyond the end end
    kDimTextFree = -3,          // keeps the origin it has
};

// The value mode (m_nScaleMode).
enum DimensionValueMode : int {
    kDimValueNone = 0,          // no value text is drawn
    kDimValueManual = 1,        // the stored string as it stands
    kDimValueTrue = 2,          // true distance of the measured points
    kDimValueProjected = 3,     // that distance projected onto the dimension line
    kDimValueAngle = 4,         // an angle
};

class CSizeObj : public CStroke {
    ZV_DECLARE_SERIAL(CSizeObj)
public:
    // ---- Class defaults, read by the constructors ---------------------------------------------------
    static int defDirectType;           // 1
    static double defSizeExt;           // 10.0
    static double defSubExt;            // 1.0
    static double defSubBlk;            // 2.0
    static int defMarkSType;            // 1
    static int defMarkEType;            // 1
    static int defMarkCType;            // 7: centre mark of radius dimensions
    static double defTextXSize;         // 2.5
    static double defTextYSize;         // 2.5
    static double defTextBlank;         // 0.0
    static CString defTextFont;         // "ＭＳ ゴシック"
    static int defTextCharset;          // 1
    static int defTextPos;              // 0
    static double defTextDist;          // 0.5
    static CString defTextHeader;       // ""
    static int defTextLBUnit;           // 0
    static int defTextLUnit;            // 0
    static int defTextLDigit;           // 0
    static int defTextABUnit;           // 1: label flag of angle dimensions
    static int defTextAUnit;            // 0
    static int defTextADigit;           // 0
    static int defSizeLTypeL;           // -1, kept for the host
    static int defSizeLTypeM;           // -1, kept for the host
    static CString defSizeLineStr;      // "レイヤ基本線種": line type of dimension lines, profile string
    static CString defMarkLineStr;      // "レイヤ基本線種": line type of marks and texts, profile string
    static int bAbleSnap;               // 1: snap switch of the whole family

    // ---- Construction ---------------------------------------------------------------------------------
    // The class defaults, the view's current properties, then the dimension line types the view hands
    // out (WM_CAD_GET_DIM_LTYPE for the own line type, WM_CAD_GET_DIM_LTYPE2 for marks and text).
    CSizeObj();
    // The four properties as given and the class defaults; no message to the view.
    CSizeObj(int lineType, int layer, int scale, int group);
    // Every member of src except the two extension-line flags; new copies of its marks and text.
    explicit CSizeObj(CSizeObj* src);
    ~CSizeObj() override;
    CSizeObj(const CSizeObj&) = delete;
    CSizeObj& operator=(const CSizeObj&) = delete;

    // ---- Virtual operations the family adds, in their order ------------------------------------------
    virtual UINT GetSizeType();
    // The base switches the value text off (mode 0) whatever the argument.
    virtual void SetIsAuto(int on);
    // The value text as the measured geometry gives it; the base answers the empty string. A subclass
    // that overrides it brings the protected two-argument form back into view with
    // `using CSizeObj::GetScaleStr;`.
    virtual CString GetScaleStr();
    virtual CSizeObj* Divide(CDPoint* at);
    virtual void DrawSizeLine(CDC* dc, CViewInfo* view, CDPoint* start, CDPoint* end);
    virtual void MarkRefresh();

protected:
    virtual double GetScaleReal(CStroke* measured);
    virtual double GetScaleShadow(CStroke* measured, CStroke* dimLine);
    virtual double GetScaleAngle(CStroke* dimLine);
    // Turns a one-sided arrow head (types 3, -3, 4, -4) so that its barb lies on the same side for
    // every direction of the dimension line; a and b are not used.
    virtual void WhichTypeUorD(CMarkPoint* mark, CDPoint* a, CDPoint* b, double angle);

public:
    // The ends of the extension line from the measured point towards and past the point on the
    // dimension line: from lies m_dSubBlk from measured, to m_dSubExt beyond onLine. 0 (outputs left
    // alone) when the two points are not more than m_dSubBlk apart. The third point is not used.
    virtual int GetSubLinePoints(CDPoint onLine, CDPoint measured, CDPoint unused, CDPoint* from,
                                 CDPoint* to);

    // ---- CStroke operations -----------------------------------------------------------------------
    // The common header, then the dimension's settings, then the records of the marks and text it has.
    void Serialize(CArchive& ar) override;
    UINT GetStrokeType() override;
    int SnapFilter() override;
    // The start mark, the end mark and the value text as plain entities; a new list the caller owns.
    CMyObList* TransformIntoLines() override;
    // Property index on the value text and both marks.
    void Set2ndProperty(UINT index, int value) override;
    // The value text's property; -1 without a text.
    int Get2ndProperty(UINT index) override;
    // The value text's font; empty without a text.
    CString GetFontName() override;
    // The dimension's own property and, for every index but the line type, the same on text and marks.
    void SetProperty(UINT index, int value) override;
    using CStroke::SetProperty;

    // ---- Drawing helpers ------------------------------------------------------------------------------
    // One extension line with the selected pen; nothing when flag is 0 or the rule gives no line. The
    // last point is not used.
    void DrawSubLine(CDC* dc, CViewInfo* view, int flag, CDPoint* onLine, CDPoint* measured,
                     CDPoint* unused);
    // Places mark at `at` and turns it along the dimension line (angle, from start to end): the start
    // mark along angle, the end mark against it, both turned round by the outside arrangements. Nothing
    // for a null mark.
    void PlaceMark(CMarkPoint* mark, const CDPoint& at, double angle);
    // Moves both marks by minus d, as a move of the whole dimension moves its points: what is written of
    // it before it is drawn again (a DXF or SXF file) finds them where they were drawn.
    void OffsetMarks(const CDPoint& d);
    // Places mark (PlaceMark) and draws it. Nothing for a null mark; a and b are passed on to
    // WhichTypeUorD.
    void DrawMark(CDC* dc, CWnd* view, int mode, CMarkPoint* mark, CDPoint* at, CDPoint* a, CDPoint* b,
                  double angle);
    // 1 for the inside arrangements 0 and 1, 2 for the outside ones 2 and 3; 0 for any other.
    int GetStepArrowDirection();
    void SetFontName(CString name);
    // Turns a second line type held as an index into types into that line type's id.
    void Set2ndLineType(CLTypeArray* types);

    // ---- Class settings for the host --------------------------------------------------------------------
    // index -1 stores "レイヤ基本線種", any other the profile string of types' line type at index (an
    // index the table does not hold leaves the setting as it was).
    static void UpdateSizeLTypeStr(CLTypeArray* types, int index);
    static void UpdateMarkLTypeStr(CLTypeArray* types, int index);

    // ---- DXF input ----------------------------------------------------------------------------------
    // The DXF DIMENSION reader, called after "0" / "DIMENSION": reads the pairs up to the next group 0
    // and leaves that group's value in value; a new dimension with *result 1, 2 or 3, or null with
    // *result -1 for a kind it does not make. The caller owns the dimension.
    static CSizeObj* GetSizeObjFromDxf(CStdioFile* file, dxfLTypes* types, CString& value, int* result);
    // The same reader; builtType tells whether the entity's type is one a dimension is built for (false
    // for the ordinate type and the rest), so that a null result of such a type can be told from a
    // dimension whose points give none.
    static CSizeObj* ReadDxfDimension(CStdioFile* file, dxfLTypes* types, CString& value, int* result,
                                      bool* builtType);

    // ---- Fields, read and set directly by commands, readers and writers ----------------------------
    int m_nDirectType = 1;          // DimensionArrangement
    double m_dSizeExt = 10.0;       // outer extension of the dimension line in arrangements 2 and 3
    int m_bSubLineS = 0;            // extension line at the start end (linear and arc families)
    int m_bSubLineE = 0;            // extension line at the end end
    double m_dSubExt = 1.0;         // overrun of an extension line past the dimension line
    double m_dSubBlk = 2.0;         // gap between a measured point and its extension line
    CMarkPoint* m_pMarkS = nullptr; // owned
    CMarkPoint* m_pMarkE = nullptr; // owned
    CText* m_pText = nullptr;       // owned: the value text
    int m_nTextPos = 0;             // DimensionTextPosition
    double m_dTextDist = 0.5;       // signed distance of the value text from the dimension line
    CString m_strTextHeader;        // written before the value
    int m_nTextLBUnit = 0;          // 1: the unit label follows the value
    int m_nTextLUnit = 0;           // lengths 0 mm, 1 cm, 2 m, 3 km; angles 0 degrees, 1 radians
    int m_nTextLDigit = 0;          // decimals of the value
    int m_nScaleMode = 3;           // DimensionValueMode

protected:
    // The value text for the measured segment and the dimension line (both CVect for the lengths),
    // after m_nScaleMode, the scale, unit, decimals, label and header.
    CString GetScaleStr(CStroke* measured, CStroke* dimLine);
    // MyAtan(p, q), but exactly pi or 0 for points level within 1e-8.
    double GetSizeAtan(CDPoint* p, CDPoint* q);
    // The first step of every dimension's pick: with a value text, found = 1; when p lies inside the
    // text's outline, dist and inSegment 0, at the text's origin, and true (the pick ends there).
    bool PickInsideValueText(CDPoint* p, int& found, double& dist, int& inSegment, CDPoint& at);
    // One candidate segment a-b of a pick: keeps the nearer of best and the foot from p (or a).
    void GetOnlineNear2(CDPoint& best, CDPoint* a, CDPoint* b, CDPoint* p, int& found, double& dist,
                        int& inSegment, CVect* seg, int& index);
    // The end extension line onLine-measured as a candidate of a pick (GetOnlineNear2), and then the
    // measured point it ends at on its own: nearer, it becomes best with inSegment 0 (index unchanged).
    void PickEndExtensionLine(CDPoint& best, CDPoint* onLine, CDPoint* measured, CDPoint* p, int& found,
                              double& dist, int& inSegment, CVect* seg, int& index);
    // Widens box (lower-left first) to hold p.
    void GetMinMax2(CVect& box, CDPoint* p);
    // The box of the value text, which every dimension's box starts from; an empty box when there is no
    // text or it is empty (it draws nothing, and an empty text stands at the paper origin).
    CVect ValueTextBox();
    // Scales the overrun of the extension lines; the point is not used.
    void Magnify(double factor, CDPoint* unused);
    // Appends the extension line from onLine past the dimension line to the gap at measured as a new
    // two-point polyline with the dimension's properties; nothing when the rule gives no line.
    void TransformIntoLinesSub(CMyObList* list, CDPoint onLine, CDPoint measured);
    // The two types a one-sided arrow head (3, -3, 4, -4) takes: the one for a dimension line running
    // rightwards (or, on an arc, with its middle in the lower half) and the other. false, outputs left
    // alone, for every other mark type.
    bool OneSidedHeadTypes(CMarkPoint* mark, int& rightwardType, int& leftwardType);
    // The length of the outer extension at the start (code -1, start mark) or end (code -2, end mark):
    // m_dSizeExt, or the text's width plus that end's mark length when the text stands there and is the
    // longer. A length that is no number (a damaged record) gives no outer extension rather than a line
    // to nowhere.
    double OuterExtension(int textCode, CMarkPoint* mark);
    // The nearest of count candidates to p, its index and distance (from kFarDistance); p when none.
    static CDPoint NearestOf(CDPoint* p, const CDPoint* candidates, int count, int& index, double& dist);
    // The value text's origin with its flag (whether it is captured); (0, 0) without a text.
    CDPoint TextOrigin() const;
    void SetTextOriginFlag(INT_PTR flag);
    // The stored text placement, kept across a preview that drags the text.
    struct TextPlacement {
        int pos;
        double dist;
        CDPoint origin;
    };
    TextPlacement SaveTextPlacement() const;
    void RestoreTextPlacement(const TextPlacement& saved);
    // Reads a point of a subclass's record; one that is no finite number refuses the record, since it
    // would give NaN to every drawing, pick and conversion of the dimension.
    static void LoadPoint(CArchive& ar, CDPoint& p);

private:
    // The members every constructor sets from the class defaults, with new marks and text.
    void InitFromDefaults();
};
