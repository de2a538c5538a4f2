// CCom130Setting: one rockfall protection net design (form and size, main ropes and their pitches,
// overhangs, drawing scale) and what is made of it: the net's development drawing in paper millimetres
// centred on the origin (ropes, part blocks, mesh hatches, leaders, dimensions), its schematic preview
// and its quantity table. The per-net-type tables (line types, rope and mesh specs, which parts are drawn,
// their sizes and part files) and their profile strings are statics of the class, and so is the list of
// the part files found in the "RocknetParts" folder.
//
// One instance (LibrarySetting) lives from the library's load to its unload and serves every run of the
// net development command.
//
// Files: Com130Setting.cpp the generator, Com130SettingPreview.cpp the preview, Com130SettingParts.cpp
// the parts library, Com130SettingTables.cpp the tables and profile strings.
#pragma once

#include "core/geometry/DPoint.h"
#include "platform/base/Collections.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CBlock;
class CDC;
class CLine;
class CMyObList;
class CStatic;

// Net types (m_patternId): form x 3 + size.
constexpr int kNetTypes = 6;
// Rope kinds, the columns of the rope tables: hanging, vertical main, horizontal main, vertical auxiliary,
// horizontal auxiliary, mesh.
constexpr int kRopeKinds = 6;
enum NetRopeKind : int {
    kRopeHanging = 0,
    kRopeVerticalMain = 1,
    kRopeHorizontalMain = 2,
    kRopeVerticalSub = 3,
    kRopeHorizontalSub = 4,
    kRopeMesh = 5,
};
// Part kinds, the columns of the part tables and the lists of part files.
constexpr int kPartKinds = 9;
enum NetPartKind : int {
    kPartClipMain = 0,
    kPartClipSub = 1,
    kPartClipEdge = 2,
    kPartGripMain = 3,
    kPartGripSub = 4,
    kPartAnchor = 5,
    kPartCoil = 6,
    kPartPost = 7,
    kPartTurnbuckle = 8,
};
// Entries of the spec texts.
constexpr int kSpecCount = 4;

// Alignment codes of AddPart and CreateParts2: the point of the part's box that lands on the insertion
// point.
constexpr unsigned kAlignLeft = 0x1;
constexpr unsigned kAlignCentre = 0x2;
constexpr unsigned kAlignRight = 0x4;
constexpr unsigned kAlignBottom = 0x100;
constexpr unsigned kAlignMiddle = 0x200;
constexpr unsigned kAlignTop = 0x400;

class CCom130Setting {
public:
    // Defaults of the fields below, then the five tables reset to their defaults.
    CCom130Setting();
    // Frees the part blocks and the drawing list object (not its entities: a list handed out is its
    // caller's).
    ~CCom130Setting();
    CCom130Setting(const CCom130Setting&) = delete;
    CCom130Setting& operator=(const CCom130Setting&) = delete;

    // The library's one design, made at load and freed at unload.
    static CCom130Setting* LibrarySetting();

    // ---- Design ------------------------------------------------------------------------------------
    // A scale below 1 is stored as 1, as an entity stores its scale.
    void SetScale(double scale);
    void SetPatternID(int form, int size);
    int GetPatternID() const { return m_patternId; }
    bool IsPocketType() const { return m_patternId > 2; }
    void RecalcArea();
    double M2mm(double m) const { return m / m_scale * 1000.0; }
    double mm2M(double mm) const { return mm / 1000.0 * m_scale; }
    // The spec text of a rope kind (kRopeMesh: the mesh) for the current net type; "" for a spec index
    // outside the spec texts or a rope kind outside the table.
    CString KikakuName(int rope) const;
    // The line type of a rope kind for the current net type.
    int LinetypeSel(int rope) const;

    // ---- Development drawing -----------------------------------------------------------------------
    // A new two-point polyline named name, scale m_scale, ends in metres converted to paper mm.
    CLine* CreateLine(CString name, double x1, double y1, double x2, double y2) const;
    void AddLine(CString name, double x1, double y1, double x2, double y2);
    // A rope of that kind: "ROPE#" + spec + suffix, with the rope kind's line type.
    void AddLine(int rope, double x1, double y1, double x2, double y2);
    // Places a clone of the part block of kind at pos (metres) so that the box point of align lies there,
    // turned by angleDeg and scaled by size (<= 0: the kind's size factor). Nothing without the block.
    void AddPart(int kind, unsigned align, CDPoint pos, double angleDeg, double size = 0.0);
    // A linear dimension from (x1, y1) to (x2, y2): type 0 horizontal, 1 vertical, 2 aligned; offset in
    // paper mm; text null: the measured value.
    void AddSize(double x1, double y1, double x2, double y2, double offset, int type, const char* text);
    // A leader with its tip at (x, y) metres moved by (dx1, dy1) mm, its elbow (dx2, dy2) mm further.
    void AddPullout(double x, double y, double dx1, double dy1, double dx2, double dy2, CString text);
    // The two mesh patches, upper left and lower right.
    void AddHatch();
    // Most crossings of main ropes (vertical count times horizontal count) a drawing is made for: the
    // drawing holds about four entities per crossing, and this many take a few hundred MB.
    static constexpr int kMaxRopeCrossings = 40000;
    // Whether the drawing of the rope counts is made: at most kMaxRopeCrossings crossings.
    bool IsDrawable() const;
    // The development drawing, a new list the caller owns; null when a part cannot be loaded or the
    // counts are not drawable.
    CMyObList* MakeBlockData();
    // The quantity table of the drawing (of the current run, or of one made for the count); null when no
    // drawing can be made.
    CMyObList* MakeHyouData();

    // ---- Preview -----------------------------------------------------------------------------------
    void ShowPreview(CStatic* pic);
    // Draws the preview on dc within rect (the control's client rectangle); with a null dc the lines go
    // to m_blockData as paper-mm polylines instead.
    void DrawPreview(CDC* dc, const CRect& rect);
    CPoint RealToDevice(double x, double y);
    void DrawLine(CDC* dc, double x1, double y1, double x2, double y2);
    void DrawPoint(CDC* dc, double x, double y);
    void DrawFillRect(CDC* dc, double x1, double y1, double x2, double y2, int halfWidth);

    // ---- Parts library -----------------------------------------------------------------------------
    // The folder of the host program followed by "RocknetParts", no final separator.
    static CString GetPartsPath();
    static void QueryPartsName();
    // Field index of a name whose fields are separated by '#'; the last field without the part extension.
    // Empty when the name has fewer fields.
    static CString SeparatePartsName(CString name, int index);
    // The kind whose type name is the name's first field, -1 for none.
    static int GetPartsTypeFromName(CString name);
    // A new block from file index of the kind's list; null without such a file or when the file holds no
    // block. File and archive exceptions go to the caller, with the version-300 banner sent.
    CBlock* CreateParts(int kind, int index);
    // A new block from the file of that kind and spec, turned, scaled and based at its align point.
    CBlock* CreateParts2(int kind, CString spec, unsigned align, double rotation, double scale);
    int PreparePartsSource();
    void ClearPartsSource();
    double GetPartWd(int kind, int useHeight, double unused = 0.0) const;
    // The entity-name suffix of a part kind ("#MAIN", "#SUB", "#EXT" or "").
    static const char* PartSuffix(int kind);
    // The size factor of a part kind for the current net type (a size code outside 0..2 counts as 1).
    double PartSizeFactor(int kind) const;

    // ---- Tables and profile strings ----------------------------------------------------------------
    // The tables by number (0 line types, 1 rope specs, 2 part files, 3 parts drawn, 4 part sizes) and
    // their widths (6 or 9 columns; 0 for a number outside the tables).
    static constexpr int kProfTables = 5;
    static int ProfTableWidth(int table);
    static void SetProfValue(int table, int row, int col, int value);
    static int GetProfValue(int table, int row, int col);
    static void MakeProfString();
    static void ParseProfString();
    static void ResetNetTables();

    static int c130_ltype[kNetTypes][kRopeKinds];
    static int c130_kikakuId1[kNetTypes][kRopeKinds];
    static int c130_kikakuId2[kNetTypes][kPartKinds];
    static int c130_buhinOn[kNetTypes][kPartKinds];
    static int c130_buhinSize[kNetTypes][kPartKinds];
    static const char* const rope_kikaku[kSpecCount];
    static const char* const net_kikaku[kSpecCount];
    static CString profstr_linetype;
    static CString profstr_rp_id;
    static CString profstr_np_id;
    static CString profstr_buhinOnOff;
    static CString profstr_buhinSize;
    static CStringArray m_parts_name[kPartKinds];

    // ---- Fields ------------------------------------------------------------------------------------
    int m_patternId = 0;
    double m_vPitch = 4.0;
    double m_hPitch = 10.0;
    int m_vCount = 6;
    int m_hCount = 4;
    double m_width = 0.0;
    double m_height = 0.0;
    int m_form = 0;
    int m_size = 0;
    int m_vOverhangOn = 1;
    int m_hOverhangOn = 1;
    int m_topOverhangOn = 1;
    double m_vOverhang = 10.0;
    double m_hOverhang = 5.0;
    double m_topOverhang = 5.0;
    double m_scale = 200.0;
    double m_previewZoom = 1.0;
    CRect m_previewRect;
    CMyObList* m_blockData = nullptr;
    CBlock* m_partSource[kPartKinds] = {};

private:
    // The on/off flag of a part kind for the current net type.
    bool PartOn(int kind) const;
    // The scale as the entities take it.
    int EntityScale() const { return (int)m_scale; }
    // The overhangs as drawn: ov1 vertical, ov2 horizontal, ov3 top rope, ovTop the larger of ov2, ov3.
    struct Overhangs {
        double ov1, ov2, ov3, ovTop;
    };
    Overhangs DrawnOverhangs() const;
    // Reads the part file at path (a Shift-JIS path) into a new block named name; null when its list is
    // empty or does not start with a block.
    CBlock* LoadPartBlock(const CString& path, const CString& name);
};
