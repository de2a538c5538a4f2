// CCom130Setting: the design's fields, the entity makers and the net's development drawing: ropes as
// lines, parts as block clones, the mesh as two hatched corner patches, leaders naming the elements and
// the dimensions of the net, in paper millimetres centred on the origin.
#include "slopeworks/nets/Com130Setting.h"

#include "core/dimensions/SizeLine.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/leaders/PulloutLine.h"
#include "core/operations/Hatch.h"
#include "slopeworks/nets/RocknetSuuryouData.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Degrees to radians as the net's parts are turned.
constexpr double kDegreesToRadians = 3.141592654 / 180.0;
// The inset of a grip from a rope end: 1.5 mm on paper, in metres per unit of scale.
constexpr double kGripInset = 0.0015;

// The wavy outline of one mesh patch, metres, before it is scaled and mirrored into its corner.
constexpr double kPatchOutline[][2] = {{0, 0},           {5.5, 0},         {5.027, -1.107}, {4.276, -2.012},
                                       {3.32, -2.422},   {2.432, -3.395},  {2.073, -4.351}, {1.366, -5.538},
                                       {0.635, -6.226},  {0, -6.5},        {0, 0}};
// Below this net height the patches shrink by H / 10.
constexpr double kPatchFullHeight = 6.5;

// The dimension's gap between a measured point and its extension line, paper mm.
constexpr double kSizeGap = 5.0;

// The library's design, made at load and freed at unload.
CCom130Setting g_librarySetting;

} // namespace

CCom130Setting* CCom130Setting::LibrarySetting()
{
    return &g_librarySetting;
}

// The tables being reset are statics, so constructing another instance also resets what the
// existing ones read.
CCom130Setting::CCom130Setting()
{
    ResetNetTables();
}

CCom130Setting::~CCom130Setting()
{
    ClearPartsSource();
    delete m_blockData;
}

// Keeps m_scale at 1 or more, because M2mm divides by it.
void CCom130Setting::SetScale(double scale)
{
    m_scale = scale >= 1.0 ? scale : 1.0;
}

// Form 1 with size 2 gives id 5. The size has to stay within 0..2 for ids to be distinct, and
// nothing here checks the range.
void CCom130Setting::SetPatternID(int form, int size)
{
    m_form = form;
    m_size = size;
    m_patternId = form * 3 + size;
}

// N ropes enclose N - 1 bays: 6 vertical ropes at 4 m give a width of 20 m, and 4 horizontal ropes
// at 10 m a height of 30 m. A count of 0 gives 0, not a negative size.
void CCom130Setting::RecalcArea()
{
    m_width = std::max(0, m_vCount - 1) * m_vPitch;
    m_height = std::max(0, m_hCount - 1) * m_hPitch;
}

// An overhang that is switched off counts as 0 while its stored length stays untouched.
CCom130Setting::Overhangs CCom130Setting::DrawnOverhangs() const
{
    Overhangs o;
    o.ov1 = m_vOverhangOn ? m_vOverhang : 0.0;
    o.ov2 = m_hOverhangOn ? m_hOverhang : 0.0;
    o.ov3 = m_topOverhangOn ? m_topOverhang : 0.0;
    o.ovTop = std::max(o.ov2, o.ov3);
    return o;
}

// ---- Entity makers ------------------------------------------------------------------------------------

CLine* CCom130Setting::CreateLine(CString name, double x1, double y1, double x2, double y2) const
{
    auto* line = new CLine();
    line->SetScale(EntityScale());
    line->SetEntName(name);
    // At scale 200 a distance of 4 m becomes 20 mm on paper.
    line->AddPt(M2mm(x1), M2mm(y1));
    line->AddPt(M2mm(x2), M2mm(y2));
    return line;
}

void CCom130Setting::AddLine(CString name, double x1, double y1, double x2, double y2)
{
    // The entity makers append to m_blockData without testing it, so a list must be in place
    // first, as MakeBlockData arranges.
    m_blockData->AddTail(CreateLine(name, x1, y1, x2, y2));
}

void CCom130Setting::AddLine(int rope, double x1, double y1, double x2, double y2)
{
    // Both main ropes share one suffix and so do both auxiliary ropes; the mesh and kinds out of
    // range get none.
    static const char* const kSuffixes[kRopeKinds] = {"#HUNG", "#MAIN", "#MAIN", "#SUB", "#SUB", ""};
    const char* suffix = rope >= 0 && rope < kRopeKinds ? kSuffixes[rope] : "";
    CLine* line = CreateLine(CString("ROPE#") + KikakuName(rope) + suffix, x1, y1, x2, y2);
    line->SetLineType(LinetypeSel(rope));
    m_blockData->AddTail(line);
}

void CCom130Setting::AddPart(int kind, unsigned align, CDPoint pos, double angleDeg, double size)
{
    if (kind < 0 || kind >= kPartKinds || m_partSource[kind] == nullptr)
        return;
    if (size <= 0.0)
        size = PartSizeFactor(kind);
    CDPoint at(0.0, 0.0);
    // The alignment point is found in the block's own box: x from -2 to 6 with kAlignCentre gives
    // 2. Without a flag for an axis, or with an empty source, the coordinate stays 0, the block's
    // own origin.
    CMyObList* source = m_partSource[kind]->GetSourceList();
    if (source != nullptr && !source->IsEmpty()) {
        CDPoint low, high;
        source->GetMinMax(&low, &high);
        at.x = (align & kAlignLeft) ? low.x : (align & kAlignCentre) ? (low.x + high.x) / 2.0 : (align & kAlignRight) ? high.x : 0.0;
        at.y = (align & kAlignBottom) ? low.y : (align & kAlignMiddle) ? (low.y + high.y) / 2.0 : (align & kAlignTop) ? high.y : 0.0;
    }
    CBlock* part = m_partSource[kind]->Clone(at * -1.0, CDPoint(-M2mm(pos.x), -M2mm(pos.y)), angleDeg * kDegreesToRadians, size);
    // Parts take the line type of the vertical main rope whatever rope they sit on.
    part->SetLineType(LinetypeSel(kRopeVerticalMain));
    m_blockData->AddTail(part);
}

void CCom130Setting::AddSize(double x1, double y1, double x2, double y2, double offset, int type, const char* text)
{
    auto* size = new CSizeLine();
    size->SetScale(EntityScale());
    const CDPoint p1(M2mm(x1), M2mm(y1));
    const CDPoint p2(M2mm(x2), M2mm(y2));
    size->m_ptSubS = p1;
    size->m_ptSubE = p2;
    // Types 0 and 1 take the offset from the first point alone, so the dimension line stays
    // horizontal or vertical even when the two points are not level or plumb. MakeBlockData relies
    // on this to keep dimensions in one column.
    if (type == 0) {
        size->m_ptSizeS = CDPoint(p1.x, p1.y + offset);
        size->m_ptSizeE = CDPoint(p2.x, p1.y + offset);
        size->m_nScaleMode = 3;
    } else if (type == 1) {
        size->m_ptSizeS = CDPoint(p1.x + offset, p1.y);
        size->m_ptSizeE = CDPoint(p1.x + offset, p2.y);
        size->m_nScaleMode = 3;
    } else {
        // Adding a quarter turn gives the normal of the measured line: for a direction of 0 the
        // shift is (0, offset).
        const double a = MyAtan(&p1, &p2) + 1.570796327;
        const CDPoint shift(offset * std::cos(a), offset * std::sin(a));
        size->m_ptSizeS = p1 + shift;
        size->m_ptSizeE = p2 + shift;
        size->m_nScaleMode = 2;
    }
    size->m_dSubBlk = kSizeGap;
    size->m_nTextLBUnit = 1;
    size->m_nTextLUnit = 2;
    size->m_nTextLDigit = 1;
    // A given text replaces the measured value, so the mode set above is overridden as well.
    if (text != nullptr) {
        size->m_nScaleMode = 1;
        if (size->m_pText != nullptr)
            size->m_pText->SetString(text);
    }
    size->MarkRefresh();
    m_blockData->AddTail(size);
}

void CCom130Setting::AddPullout(double x, double y, double dx1, double dy1, double dx2, double dy2, CString text)
{
    auto* leader = new CPulloutLine(nullptr, "");
    leader->SetScale(EntityScale());
    leader->SetPulloutStr(text);
    // Only the measured position follows the scale; the shifts are paper millimetres, so leaders
    // keep their shape at any scale.
    const CDPoint tip(M2mm(x) + dx1, M2mm(y) + dy1);
    const CDPoint elbow(tip.x + dx2, tip.y + dy2);
    // The last stretch runs under the text, away from the tip. With the tip at 0, dx2 of -10 and a
    // text 12 wide, x runs 0, -10, -22. The text is set earlier because its width is needed here.
    const double side = dx2 < 0.0 ? -1.0 : 1.0;
    leader->m_pLine->AddPt(tip.x, tip.y);
    leader->m_pLine->AddPt(elbow.x, elbow.y);
    leader->m_pLine->AddPt(elbow.x + side * leader->GetTextWidth(), elbow.y);
    leader->SetPulloutTextPosAngle(leader->m_dTextDist);
    m_blockData->AddTail(leader);
}

void CCom130Setting::AddHatch()
{
    const double height = m_height;
    const double width = m_width;
    // A net 5 m high gives 0.5, so the 6.5 m deep outline becomes 3.25 m deep.
    const double k = height < kPatchFullHeight ? height / 10.0 : 1.0;
    // Patch 0 hangs from the corner (0, height). Patch 1 is mirrored on both axes from (width, 0),
    // so the outline point (0, -6.5) lands at (width, 6.5) at full size.
    for (int patch = 0; patch < 2; ++patch) {
        CLine outline(LinetypeSel(kRopeMesh), 0, EntityScale(), 0);
        for (const auto& uv : kPatchOutline) {
            if (patch == 0)
                outline.AddPt(M2mm(k * uv[0]), M2mm(height + k * uv[1]));
            else
                outline.AddPt(M2mm(width - k * uv[0]), M2mm(-k * uv[1]));
        }
        auto* hatch = new CHatch();
        hatch->SetEntName(CString("NET#") + KikakuName(kRopeMesh));
        hatch->Create(&outline, kHatchDiamondCross, 45.0, 2.0, 0.0);
        hatch->SetProperty(kPropLineType, LinetypeSel(kRopeMesh));
        hatch->SetProperty(kPropScale, EntityScale());
        m_blockData->AddTail(hatch);
    }
}

// ---- The development drawing --------------------------------------------------------------------------

bool CCom130Setting::IsDrawable() const
{
    // Widening before the multiplication keeps large counts from overflowing, and negative counts
    // become 0 so that two of them cannot make a positive product. 200 x 200 passes, 201 x 200
    // does not.
    return (long long)std::max(0, m_vCount) * std::max(0, m_hCount) <= kMaxRopeCrossings;
}

// Works in metres with the net's lower left corner at (0, 0); the makers convert to paper, and the
// finished list is centred last. m_blockData still points at the returned list afterwards and
// MakeHyouData reads it, so the owner must keep the list alive for that call.
CMyObList* CCom130Setting::MakeBlockData()
{
    // 1. A list handed out before is its caller's; the parts of the current net type are loaded.
    m_blockData = nullptr;
    // The counts are tested first, so an oversized net loads no part files. On failure m_blockData
    // stays null.
    if (!IsDrawable() || !PreparePartsSource())
        return nullptr;
    // 2.
    m_blockData = new CMyObList;

    // 3. The quantities of the drawing.
    const Overhangs o = DrawnOverhangs();
    // Pitches or counts may have changed since the last call; the size is refreshed before it is
    // read here and in AddHatch.
    RecalcArea();
    const double W = m_width, H = m_height;
    const int nV = m_vCount, nH = m_hCount;
    // Pocket types have no horizontal auxiliary ropes, so 0 also drops the clips halfway up the
    // bays. With no horizontal ropes the value is -1 and the loops do not run.
    const int nHa = IsPocketType() ? 0 : nH - 1;
    const double sv = m_vPitch, sh = m_hPitch;
    // At scale 200 and size factor 1 this is 0.3 m, which M2mm turns back into 1.5 mm on paper.
    const double g3 = kGripInset * m_scale * PartSizeFactor(kPartGripMain);
    const double g4 = kGripInset * m_scale * PartSizeFactor(kPartGripSub);
    // Part heights are turned from paper millimetres into metres: 4 mm at scale 200 is 0.8 m. A
    // part switched off takes no room, so whatever is stacked on it moves down.
    const double w7 = PartOn(kPartPost) ? GetPartWd(kPartPost, 1) * m_scale / 1000.0 : 0.0;
    const double w8 = PartOn(kPartTurnbuckle) ? GetPartWd(kPartTurnbuckle, 1) * m_scale / 1000.0 : 0.0;
    // Bay dimensions are offset from x = -ov2; this moves them to count from the outer end of the
    // top rope. With ov3 7, ov2 5, w8 0 and scale 200 it is -10 mm.
    const double vOff = m_topOverhangOn ? -(o.ov3 - o.ov2 + w8) * 1000.0 / m_scale : 0.0;
    const bool on0 = PartOn(0), on1 = PartOn(1), on2 = PartOn(2), on3 = PartOn(3), on4 = PartOn(4),
               on5 = PartOn(5), on7 = PartOn(7), on8 = PartOn(8);

    // 4. Hanging ropes, anchors, posts and turnbuckles at the top of the vertical main ropes.
    for (int i = 0; i < nV; ++i) {
        const double x = i * sv;
        // Post, turnbuckle and hanging rope are stacked above the net: H 30, w7 0.8, w8 0.6 and
        // ov1 10 put the rope between 31.4 and 41.4.
        const double hb = H + w7 + w8;
        const double ht = hb + o.ov1;
        const bool last = i == nV - 1;
        if (on8) {
            AddLine(kRopeHanging, x, ht, x, hb);
            if (i == 0)
                AddPullout(0.0, (hb + ht) / 2.0, 0, 0, -10, 10, "吊りロープ");
            if (on3) {
                AddPart(3, kAlignCentre | kAlignTop, CDPoint(x, ht - g3), 0);
                AddPart(3, kAlignCentre | kAlignBottom, CDPoint(x, hb + g3), 0);
            }
        }
        if (on5) {
            AddPart(5, kAlignCentre | kAlignBottom, CDPoint(x, ht), 0);
            if (last)
                AddPullout(x, ht, 2, 0, 10, -10, "アンカー");
        }
        if (on7) {
            AddPart(7, kAlignCentre | kAlignBottom, CDPoint(x, H), 0);
            if (last)
                AddPullout(x, H, 2, 4, 10, 10, "ポケット式支柱");
        }
        if (on8) {
            AddPart(8, kAlignCentre | kAlignBottom, CDPoint(x, H + w7), 0);
            if (last)
                AddPullout(x, H, 2, 10, 10, 10, "ターンバックル");
        }
    }

    // 5. Vertical main ropes.
    for (int i = 0; i < nV; ++i) {
        const double x = i * sv;
        // With turnbuckles the hanging rope covers the overhang and the main rope ends at H;
        // without them the main rope runs on through it.
        const double top = on8 ? H : H + o.ov1;
        const bool last = i == nV - 1;
        AddLine(kRopeVerticalMain, x, top, x, 0);
        // The overall dimensions are added once, on the first rope, while the part leaders go to
        // the last rope on the other side of the net.
        if (i == 0) {
            AddPullout(0.0, sh * 1.25, 0, 0, -15, 10, "縦主ロープ");
            AddSize(-o.ovTop - w8, H, -o.ov2 - w8, 0, -40, 1, nullptr);
            // The measured span includes the post and turnbuckle, so the bare overhang is written
            // as text: ov1 10 with w7 0.8 and w8 0.6 spans 11.4 m but reads "10.0m".
            if (w7 + w8 != 0.0) {
                CString t;
                t.Format("%.1lfm", o.ov1);
                AddSize(-o.ovTop - w8, H, 0, H + o.ov1 + w7 + w8, -40, 1, t);
            } else {
                AddSize(-o.ov2 - w8, H, 0, H + o.ov1 + w7 + w8, -40, 1, nullptr);
            }
            AddSize(-o.ov2, 0, 0, 0, -30, 0, nullptr);
            AddSize(0, 0, W, 0, -30, 0, nullptr);
            AddSize(W, 0, W + o.ov2, 0, -30, 0, nullptr);
        }
        if (on3) {
            AddPart(3, kAlignCentre | kAlignBottom, CDPoint(x, g3), 0);
            AddPart(3, kAlignCentre | kAlignTop, CDPoint(x, top - g3), 0);
            if (last)
                AddPullout(x, g3, 2, 2, 10, 10, "ワイヤグリップ");
        }
        if (on2)
            AddPart(2, kAlignCentre | kAlignMiddle, CDPoint(x, 0), 0);
        if (on0) {
            for (int j = 0; j < nH; ++j) {
                // Edge clips take the bottom crossing and turnbuckles the top one. With 4
                // horizontal ropes and both kinds on, clips remain at j 1 and 2.
                if ((j == 0 && on2) || (j == nH - 1 && on8))
                    continue;
                AddPart(0, kAlignCentre | kAlignMiddle, CDPoint(x, j * sh), 0);
            }
            for (int j = 0; j < nHa; ++j)
                AddPart(0, kAlignCentre | kAlignMiddle, CDPoint(x, (j + 0.5) * sh), 0);
            if (last)
                AddPullout(x, sh, 1, 1, 10, 10, "クロスクリップ");
        }
    }

    // 6. Vertical auxiliary ropes.
    for (int i = 0; i + 1 < nV; ++i) {
        // Auxiliary ropes run mid-bay, one fewer than the main ropes: a 4 m pitch puts them at 2,
        // 6, 10 and so on. They end at the net's edges without an overhang.
        const double x = (i + 0.5) * sv;
        AddLine(kRopeVerticalSub, x, H, x, 0);
        if (i == 0) {
            AddPullout(x, sh * 0.25, 0, 0, -25, 6, "縦補助ロープ");
            AddSize(0, 0, sv / 2.0, 0, -20, 0, nullptr);
            AddSize(sv / 2.0, 0, sv, 0, -20, 0, nullptr);
        }
        if (on4) {
            AddPart(4, kAlignCentre | kAlignTop, CDPoint(x, H - g4), 0);
            AddPart(4, kAlignCentre | kAlignBottom, CDPoint(x, g4), 0);
        }
        if (on2) {
            AddPart(2, kAlignCentre | kAlignMiddle, CDPoint(x, 0), 0);
            AddPart(2, kAlignCentre | kAlignMiddle, CDPoint(x, H), 0);
        }
        if (on1) {
            for (int j = 0; j < nH; ++j) {
                // Both ends already carry edge clips when on2 is set.
                if ((j == 0 || j == nH - 1) && on2)
                    continue;
                AddPart(0, kAlignCentre | kAlignMiddle, CDPoint(x, j * sh), 0);
            }
            for (int j = 0; j < nHa; ++j)
                AddPart(1, kAlignCentre | kAlignMiddle, CDPoint(x, (j + 0.5) * sh), 0);
        }
    }

    // 7. Horizontal main ropes.
    for (int j = 0; j < nH; ++j) {
        const double y = j * sh;
        const bool topRope = j == nH - 1;
        // Just the top rope reaches out to ovTop. With W 20, ov2 5 and ov3 7 it runs from -7 to
        // 27, the others from -5 to 25.
        const double xl = topRope ? -o.ovTop : -o.ov2;
        const double xr = topRope ? W + o.ovTop : W + o.ov2;
        AddLine(kRopeHorizontalMain, xl, y, xr, y);
        if (j == 1)
            AddPullout(sv * 0.25, y, 0, 0, -20, 10, "横主ロープ");
        // The bay under the top rope is measured to that rope's outer end, yet its dimension line
        // stays in the column of the lower bays because the offset counts from the first point.
        if (j == nH - 2)
            AddSize(-o.ov2, y, -o.ovTop - w8, y + sh, vOff - 30, 1, nullptr);
        else if (j < nH - 1)
            AddSize(-o.ov2, y, -o.ov2, y + sh, vOff - 30, 1, nullptr);
        if (topRope) {
            if (on8) {
                AddPart(8, kAlignCentre | kAlignBottom, CDPoint(xl, y), 90);
                AddPart(8, kAlignCentre | kAlignBottom, CDPoint(xr, y), 270);
            }
            if (on5) {
                // Anchors move out by the turnbuckle's length to start where it ends; w8 is 0 when
                // turnbuckles are off, leaving them on the rope ends.
                AddPart(5, kAlignCentre | kAlignBottom, CDPoint(xl - w8, y), 90);
                AddPart(5, kAlignCentre | kAlignBottom, CDPoint(xr + w8, y), 270);
                AddPullout(xr + w8, y, 4, 3, 10, 10, "アンカー");
            }
        } else if (on5) {
            AddPart(5, kAlignCentre | kAlignBottom, CDPoint(xl, y), 90);
            AddPart(5, kAlignCentre | kAlignBottom, CDPoint(xr, y), 270);
        }
        if (on3) {
            // Both grips are turned the same way, so opposite alignments are needed to make each
            // extend inward from its rope end.
            AddPart(3, kAlignCentre | kAlignTop, CDPoint(xl + g3, y), 90);
            AddPart(3, kAlignCentre | kAlignBottom, CDPoint(xr - g3, y), 90);
        }
    }

    // 8. Horizontal auxiliary ropes.
    for (int j = 0; j < nHa; ++j) {
        const double y = (j + 0.5) * sh;
        AddLine(kRopeHorizontalSub, 0, y, W, y);
        if (j == 0) {
            AddPullout(sv * 0.25, y, 0, 0, -20, 15, "横補助ロープ");
            // The halves of the lowest bay are dimensioned 10 mm nearer the net than the full
            // bays.
            AddSize(-o.ov2, 0, 0, sh / 2.0, vOff - 20, 1, nullptr);
            AddSize(-o.ov2, sh, 0, sh / 2.0, vOff - 20, 1, nullptr);
        }
        if (on4) {
            AddPart(4, kAlignCentre | kAlignTop, CDPoint(g4, y), 90);
            AddPart(4, kAlignCentre | kAlignBottom, CDPoint(W - g4, y), 90);
        }
    }

    // 9. The mesh.
    AddHatch();
    // At full patch size the tip falls inside the upper left patch, which reaches more than 5 m
    // down at 1 m from the edge.
    AddPullout(1.0, H - 3.0, 0, 0, -15, 5, "金網");

    // 10. Centred on the origin.
    m_blockData->SetMinMax();
    CDPoint low, high;
    m_blockData->GetMinMax(&low, &high);
    CDPoint middle((low.x + high.x) / 2.0, (low.y + high.y) / 2.0);
    m_blockData->Offset(&middle, 1);
    m_blockData->SetMinMax();
    return m_blockData;
}

// Counts the drawing m_blockData points at, or else builds a temporary one that is freed on
// return.
CMyObList* CCom130Setting::MakeHyouData()
{
    CMyObList* drawing = m_blockData;
    OwnedList made;
    if (drawing == nullptr) {
        made.reset(MakeBlockData());
        // MakeBlockData left the member pointing at the temporary list, which made now owns;
        // without this reset it would dangle after the return.
        m_blockData = nullptr;
        drawing = made.get();
    }
    // Without a drawing there is nothing to count.
    if (drawing == nullptr)
        return nullptr;
    CRocknetSuuryouData list;
    list.LoadSetting();
    list.Calc(drawing, 1);
    return list.MakeHyou();
}
