// CHatch, the hatch entity: a closed polyline outline filled with line entities, either one of four
// built-in line patterns (parallel scan lines clipped to the outline) or a pattern file whose entities
// are tiled over the outline and clipped to it. The hatch keeps what it generated and stores it in its
// record, so a hatch read back is drawn without being generated again.
//
// It stands on the operations floor because tiling clips the tiles with the entity list's MakeClipList,
// which is built there.
#pragma once

#include "core/entities/Stroke.h"
#include "core/geometry/DPoint.h"
#include "platform/base/String.h"

class CArchive;
class CDC;
class CLine;
class CMyObList;
class CVect;
class CWnd;

// Pattern names of the built-in patterns. Any other name beginning with "_" draws as the first.
inline constexpr char kHatchNormalCross[] = "_NORMAL_CROSS";
inline constexpr char kHatchRectCross[] = "_RECT_CROSS";
inline constexpr char kHatchDiamondCross[] = "_DIAMOND_CROSS";
inline constexpr char kHatchDoubleCross[] = "_DOUBLE_CROSS";

// Bounds of one generation, so that a pitch or a pattern extent far too small for the outline (a damaged
// file or record, a slip of the user) cannot run for ever or fill the memory. A generation that would
// pass them generates nothing.
// - One family of scan lines holds at most this many lines: a pitch of 0.01 mm across a metre of paper.
constexpr int kMaxHatchScanLines = 100000;
// - A tiling visits at most this many cells (a 2 mm tile over a whole A0 sheet is about 250,000).
constexpr double kMaxHatchTileCells = 250000.0;
// - One family of scan lines makes at most this many pieces, and a tiling at most this many copies: its
//   cells times the entities one copy of the tile makes, with a polyline or spline counted as its
//   points and what blocks and hatches hold counted as well. Some 30 MB of drawing file, far more than
//   a drawing shows.
constexpr int kMaxHatchEntities = 500000;

class CHatch : public CStroke {
    ZV_DECLARE_SERIAL(CHatch)
public:
    // Largest number of generated entities that the rotation and mirror previews draw one by one (200).
    static int ViewRectCount;
    // Snap switch of the class, answered by SnapFilter (1 at load).
    static int bAbleSnap;

    // Defaults, an empty outline and list, the view's current line type, layer and scale.
    CHatch();
    // Defaults, a copy of outline (the caller keeps its own) and the outline's properties; nothing is
    // generated.
    explicit CHatch(CLine* outline);
    // Copies of other's outline and generated entities, its show-edge flag and properties; the pattern
    // name and numbers are the defaults, not other's.
    explicit CHatch(CHatch* other);
    // The four properties on the hatch and on its new empty outline; no view query.
    CHatch(int lineType, int layer, int scale, int group);
    // Deletes the outline and the generated entities with their list.
    ~CHatch() override;

    // ---- Generation -------------------------------------------------------------------------------
    // Empties the generated list, stores pattern, pitch and gap, takes a copy of outline when one is
    // given, then generates: a name beginning with "_" takes angleOrScale as the angle of a built-in
    // pattern, any other name is a pattern file scaled by angleOrScale. 1 when generated; 0 without a
    // usable outline (at least 3 points), when a built-in pattern cannot be drawn at that pitch (see
    // GenerateCross; then none of its families stays), or when the tiling was cancelled or refused. A
    // pattern file that cannot be opened or read throws the class library's exception.
    int Create(CLine* outline, CString pattern, double angleOrScale, double pitch, double gap);
    // Create again from the stored pattern name and numbers.
    int ReCreate();
    // Appends one family of scan lines clipped to the outline: lines at angleDegrees, pitch apart,
    // shifted by offset. Nothing for an outline of fewer than 3 points, a pitch that is not a positive
    // number, a family of more than kMaxHatchScanLines lines or of more than kMaxHatchEntities pieces.
    void GenerateCross(double angleDegrees, double pitch, double offset);
    // Appends the pieces of the line (x1, y1)-(x2, y2) inside the outline, pairing its crossings with
    // the outline along the line; they take the hatch's line type, layer and scale.
    void AddScanLine(double x1, double y1, double x2, double y2);
    // Takes outline as the hatch's outline (that very object, owned from now on; null keeps the current
    // one) and tiles copies of pattern (moved by the offsets, scaled by scale) over it in cells of
    // pitchX by pitchY, scaled, clipping the cells that cross it; appends what it made to the generated
    // list. With showProgress a progress dialog shows the cells and can cancel: then every generated
    // entity goes, also those of earlier generations, and the result is 0. 0 also when nothing can be
    // tiled: no usable outline or pattern, a cell that is not a positive size, or more cells or copies
    // than the bounds above. The pattern list stays the caller's.
    int GeneratePatFromBlock(CLine* outline, CMyObList* pattern, double pitchX, double pitchY,
                             double offsetX, double offsetY, double scale, int showProgress);

    // ---- Outline and settings ---------------------------------------------------------------------
    void AddPt(CDPoint* p);
    CDPoint* GetPt(int i);
    void SetPt(int i, double x, double y);
    int GetSize();
    // 1 when p lies inside the outline.
    int PolyRgn(CDPoint* p);
    void SetShowEdge(int show) { m_bShowEdge = show; }
    int GetShowEdge() const { return m_bShowEdge; }
    int GetRectCount() const { return ViewRectCount; }
    CString GetPatternName() const { return m_strPattern; }
    double GetPitch() const { return m_dPitch; }
    double GetGap() const { return m_dGap; }
    double GetAngle() const { return m_dAngle; }
    double GetPatternScale() const { return m_dPatScale; }

    // ---- Virtual interface ------------------------------------------------------------------------
    // The common header, show-edge flag, pattern name, pitch, gap, angle, pattern scale, the outline
    // as an object and the generated list's record. Reading refuses an outline that is missing, not a
    // polyline or an object read before, and generated entries that are not new entities.
    void Serialize(CArchive& ar) override;
    // Mode 1 draws the outline only; other modes the generated list (generated entries on a layer outside
    // the layer table are deleted first), and the outline too while vertex marks are shown.
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override;
    // Previews: the generated list, or the outline alone above GetRectCount() generated entities.
    void DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn) override;
    void DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn) override;
    // Picking, extents and region tests are the outline's.
    CDPoint GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg,
                          int& index) override;
    CDPoint GetOldPoint(CDPoint* p, int& index, double& dist) override;
    CVect GetMinMax() override;
    // The outline's crossing test with the tolerance kEpsilon, whatever tol is given.
    int IsStrokeCross(CVect* seg, double tol) override;
    int IsStrokeRgnRect(CVect* rect, int all) override;
    int IsStrokeRgnPoly(CLine* polygon, int all) override;
    // A new hatch moved by minus d with the pattern name and numbers and this hatch's properties.
    CStroke* Copy(CDPoint* d) override;
    // A new hatch magnified about base; pitch, gap and pattern scale follow the x factor, the angle stays.
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    // Outline and generated entities turn or mirror; the pattern values stay.
    void Rot(CDPoint* centre, double angle) override;
    void Mirror(CVect* axis) override;
    UINT GetStrokeType() override;
    // all non-zero moves everything by minus d; all 0 moves the flagged outline vertices and generates
    // the hatch again.
    void Offset(CDPoint* d, int all) override;
    int SetPointCapture(CDPoint* p) override;
    void ResetPointCapture() override;
    // A copy of the outline; the caller owns it.
    CLine* GetEdgeLine() override;
    int SnapFilter() override;
    // Copies of the generated entities (not the outline) in a new list; the caller owns it.
    CMyObList* TransformIntoLines() override;
    // Each setter reaches the hatch, its outline and every generated entity.
    void SetProperty(CStroke* source) override;
    void SetProperty(UINT index, int value) override;
    void SetProperty() override;

    CLine* m_pOutline = nullptr;      // owned; never null
    CMyObList* m_pHatchList = nullptr; // owned with its entities; never null

private:
    // The line families of a built-in pattern, appended in the order of the pattern; false when a
    // family cannot be drawn (see GenerateCross).
    bool GenerateBuiltIn(const CString& pattern);
    // GenerateCross, false when the family cannot be drawn and nothing was added.
    bool ScanFamily(double angleDegrees, double pitch, double offset);
    // Reads the pattern file and tiles it over the outline; the result of the tiling.
    int GeneratePat(CString fileName, double scale);
    // A tile cell against the polygon: 0 outside, 1 crossing, 2 inside. box is the polygon's bounding
    // box, taken from the polygon when null.
    int CrossCheckRectToPoly(CVect* cell, CLine* polygon, CVect* box);
    // A new hatch that takes outline and list, with this hatch's show-edge flag, pattern name, angle and
    // properties, and its pitch, gap and pattern scale times sizeFactor.
    CHatch* CopyWith(CLine* outline, CMyObList* list, double sizeFactor);
    // Deletes the generated entries that break the entity list's invariant (null, or a layer outside the
    // layer table), as the document deletes its own: the list's drawing would otherwise give up on the
    // whole list and let go of every entity in it.
    void DropDamagedEntries();
    // Line type, layer and scale of the hatch on every generated entity.
    void PassPropertiesOn();

    int m_bShowEdge = 0;
    CString m_strPattern;
    double m_dPitch = 2.0;
    double m_dGap = 0.0;
    double m_dAngle = -30.0;          // degrees
    double m_dPatScale = 1.0;
};
