// Tests of the entity base class without a host: property rules, stamps, selection, the DXF/DWG
// conventions (line data, linetype names, layer and line-type lookup while reading) and the defaults
// of the virtual slots.
#include "core/entities/MyObList.h"
#include "core/entities/Line.h"
#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/ObjectPins.h"
#include "platform/dwg/OdDbDatabase.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A base entity with the hooks the tests watch and the protected helpers opened up.
class ProbeStroke : public CStroke {
public:
    ProbeStroke() = default;
    ProbeStroke(int lineType, int layer, int scale, int group) : CStroke(lineType, layer, scale, group) {}

    // One record for each call of Draw. The offset is held by value, because the caller's pointer
    // need not outlive the call, and snapAtDraw keeps the selection level at that moment, since a
    // later cancel changes the level on the entity itself.
    struct DrawCall {
        CDC* dc;
        CWnd* view;
        int mode;
        CDPoint offset;
        int all;
        int snapAtDraw;
    };

    // Lets a test choose whether the entity counts as closed. Set it before SetFillColor: an open
    // entity drops the colour, so a later change of this field would come too late.
    int IsPolygon() override { return closed; }
    void ResetPointCapture() override { ++captureResets; }
    void Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all) override
    {
        // A null offset is recorded as (-1, -1), which keeps it apart from a real offset of (0,
        // 0); the highlight test relies on that difference.
        draws.push_back({dc, view, mode, offset ? *offset : CDPoint(-1, -1), all, GetSnap()});
    }

    using CStroke::SetDxfLayer;
    using CStroke::SetLineType;
    using CStroke::WriteDxfLayerAndLinetype;
    // Writes the member directly and so gets past the limit of 1 that SetScale applies. The tests
    // need this to produce the bad scales that Correct repairs and that copying from a source
    // passes on.
    void ForceScale(int scale) { m_scale = scale; }

    int closed = 0;
    int captureResets = 0;
    std::vector<DrawCall> draws;
};

// The line type of the DWG/DXF cases: black on white, width index 5 unless told otherwise.
std::unique_ptr<CLineType2> MakeLineType(int style, std::vector<double> segments, int width = 5,
                                         COLORREF colour = RGB(0, 0, 0), COLORREF reverse = RGB(255, 255, 255))
{
    // Starts as all zeros, so the entries behind the given segments are defined whatever the
    // length of the list.
    double pattern[kMaxSegments] = {};
    for (size_t i = 0; i < segments.size() && i < (size_t)kMaxSegments; ++i)
        pattern[i] = segments[i];
    // The width is an index counted from 1, while GetLogWidth is asked with one counted from 0:
    // index 5 becomes GetLogWidth(4). The name is left empty; tests that need one set m_name
    // afterwards.
    return std::make_unique<CLineType2>("", style, width, CLineType2::GetLogWidth(width - 1), colour, reverse,
                                        (int)segments.size(), pattern, 0);
}

} // namespace

// ---- Construction and property rules -------------------------------------------------------------

TEST(StrokeTest, DefaultConstructorGivesTheDocumentedStart)
{
    ProbeStroke stroke;
    EXPECT_EQ(stroke.GetLineType(), 0);
    EXPECT_EQ(stroke.GetProperty(kPropLayer), 0);
    EXPECT_EQ(stroke.GetScale(), 100);
    EXPECT_EQ(stroke.GetGroupID(), 0);
    EXPECT_EQ(stroke.GetAddID(), 0);
    EXPECT_EQ(stroke.GetDelID(), 0);
    EXPECT_EQ(stroke.GetSnap(), 0);
    EXPECT_EQ(stroke.GetFillColor(), kNoColor);
    EXPECT_TRUE(stroke.GetEntName().IsEmpty());
}

// Entities share blocks of their size: an entity deleted while an archive is open keeps its address
// from every new entity until the archive closes, as any object does, and entities of every size,
// deleted through the base class, free what they took.
TEST(StrokeTest, EntityStorageKeepsTheAddressOfOneDeletedWhileAnArchiveIsOpen)
{
    // The pin has to be open before the delete, since it is the deletion during an open pin that
    // keeps the address reserved.
    const std::uint64_t pin = ObjectPins::Open();
    CObject* deleted = new CLine(0, 0, 100, 0);
    delete deleted;
    EXPECT_TRUE(ObjectPins::IsDeleted(deleted));
    std::vector<std::unique_ptr<CStroke>> made;
    // Many allocations of two classes give the allocator ample chance to hand the address out
    // again. Odd rounds make a CLine, even rounds a ProbeStroke, and all stay alive in the vector,
    // so each round has to find new storage.
    for (int i = 0; i < 200; ++i) {
        made.emplace_back(i % 2 ? static_cast<CStroke*>(new CLine(0, 0, 100, 0)) : new ProbeStroke(0, 0, 100, 0));
        // The old pointer is compared as an address and never dereferenced; the object behind it
        // is gone.
        EXPECT_NE(static_cast<void*>(made.back().get()), static_cast<void*>(deleted));
    }
    // With the pin closed the address is no longer reported as deleted, and the allocator may use
    // it again.
    ObjectPins::Close(pin);
    EXPECT_FALSE(ObjectPins::IsDeleted(deleted));
    // Destroys the entities through CStroke pointers, though their real classes differ in size.
    made.clear();
}

TEST(StrokeTest, FourPropertyConstructorClampsLayerAndScale)
{
    struct Case {
        int lineType, layer, scale, group;
        int wantLineType, wantLayer, wantScale, wantGroup;
    };
    // Layer and scale are limited from below only: in the first row layer -3 becomes 0 and scale 0
    // becomes 1, while layer 255 and scale 250 pass unchanged. Line type and group take negative
    // values as they are, as group -9 shows.
    const Case cases[] = {
        {5, -3, 0, 7, 5, 0, 1, 7},
        {-1, 4, -20, 0, -1, 4, 1, 0},        // a negative line type stays: it means "by layer"
        {2, 255, 250, -9, 2, 255, 250, -9},
        {0, 0, 1, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        ProbeStroke stroke(c.lineType, c.layer, c.scale, c.group);
        EXPECT_EQ(stroke.GetProperty(kPropLineType), c.wantLineType) << c.lineType;
        EXPECT_EQ(stroke.GetProperty(kPropLayer), c.wantLayer) << c.layer;
        EXPECT_EQ(stroke.GetProperty(kPropScale), c.wantScale) << c.scale;
        EXPECT_EQ(stroke.GetProperty(kPropGroup), c.wantGroup) << c.group;
    }
}

TEST(StrokeTest, SetPropertyByIndexFollowsTheRules)
{
    // Each row names one property to set and all four values expected afterwards, so a write that
    // reaches a neighbouring property fails as well. For example, layer -4 must give 1, 0, 50, 3:
    // the layer is limited to 0 and the rest keeps its start values.
    struct Case {
        UINT index;
        int value;
        int wantLineType, wantLayer, wantScale, wantGroup;
    };
    // Start: line type 1, layer 2, scale 50, group 3.
    const Case cases[] = {
        {kPropLineType, -1, -1, 2, 50, 3},
        {kPropLayer, -4, 1, 0, 50, 3},
        {kPropLayer, 9, 1, 9, 50, 3},
        {kPropScale, -5, 1, 2, 1, 3},
        {kPropScale, 0, 1, 2, 1, 3},
        {kPropScale, 200, 1, 2, 200, 3},
        {kPropGroup, -8, 1, 2, 50, -8},
        {4, 77, 1, 2, 50, 3},              // no such property: ignored
    };
    for (const Case& c : cases) {
        // A new entity for each row, so that the start values hold and no row depends on the one
        // before it.
        ProbeStroke stroke(1, 2, 50, 3);
        stroke.SetProperty(c.index, c.value);
        EXPECT_EQ(stroke.GetLineType(), c.wantLineType) << c.index << " " << c.value;
        EXPECT_EQ(stroke.GetProperty(kPropLayer), c.wantLayer) << c.index << " " << c.value;
        EXPECT_EQ(stroke.GetScale(), c.wantScale) << c.index << " " << c.value;
        EXPECT_EQ(stroke.GetGroupID(), c.wantGroup) << c.index << " " << c.value;
    }
    ProbeStroke stroke(1, 2, 50, 3);
    // Reading an unknown index gives 0, which a caller cannot tell from a real value of 0.
    EXPECT_EQ(stroke.GetProperty(4), 0);
}

TEST(StrokeTest, ScaleIsNeverStoredAsZeroOrLess)
{
    ProbeStroke stroke;
    // INT32_MIN is the value that a change of sign cannot make positive, so a rule built on the
    // absolute value would fail here while passing for -1 and -5.
    for (int scale : {0, -1, -5, INT32_MIN}) {
        stroke.SetScale(scale);
        EXPECT_EQ(stroke.GetScale(), 1) << scale;
    }
    stroke.SetScale(300);
    EXPECT_EQ(stroke.GetScale(), 300);
}

TEST(StrokeTest, SetPropertyWithoutAViewTakesTheFallback)
{
    // The test program has no host: no main window, so no view.
    ProbeStroke stroke(4, 5, 60, 7);
    // Must come before SetFillColor. Otherwise the colour would be refused, the entity would hold
    // kNoColor from the start, and the check of the fill below would prove nothing.
    stroke.closed = 1;
    stroke.SetFillColor(RGB(1, 2, 3));
    stroke.SetProperty();
    EXPECT_EQ(stroke.GetLineType(), 0);
    EXPECT_EQ(stroke.GetProperty(kPropLayer), 0);
    // The fallback scale is 1, not the 100 that the default constructor gives.
    EXPECT_EQ(stroke.GetScale(), 1);
    EXPECT_EQ(stroke.GetFillColor(), kNoColor);
    EXPECT_EQ(stroke.GetGroupID(), 7);   // not one of the view's properties
}

TEST(StrokeTest, SetPropertyFromSourceCopiesTheSixPropertiesOnly)
{
    ProbeStroke source(3, 4, 250, 9);
    // Only the source is closed. The target stays open and still receives the colour, so the copy
    // does not go through the rule that SetFillColor applies.
    source.closed = 1;
    source.SetFillColor(RGB(10, 20, 30));
    source.SetEntName("name");
    source.SetAddID(12);
    source.SetSnap(2);
    // The target must end up with exactly 0. Had the copy used SetScale, it would show 1.
    source.ForceScale(0);                 // copied without checks

    ProbeStroke target;
    target.SetProperty(&source);
    EXPECT_EQ(target.GetLineType(), 3);
    EXPECT_EQ(target.GetProperty(kPropLayer), 4);
    EXPECT_EQ(target.GetScale(), 0);
    EXPECT_EQ(target.GetGroupID(), 9);
    EXPECT_EQ(target.GetFillColor(), RGB(10, 20, 30));
    EXPECT_EQ(target.GetEntName(), "name");
    EXPECT_EQ(target.GetAddID(), 0);
    EXPECT_EQ(target.GetSnap(), 0);

    // A null source is accepted and leaves the entity as it was; line type 3 is still the one
    // copied above.
    target.SetProperty(static_cast<CStroke*>(nullptr));   // nothing to copy from
    EXPECT_EQ(target.GetLineType(), 3);
}

TEST(StrokeTest, CorrectRaisesABadScaleToOne)
{
    ProbeStroke stroke;
    stroke.ForceScale(-3);
    // The result is 1 here and also below, where the scale 40 needs no repair, so it does not tell
    // whether anything was changed.
    EXPECT_EQ(stroke.Correct(), 1);
    EXPECT_EQ(stroke.GetScale(), 1);
    stroke.ForceScale(40);
    EXPECT_EQ(stroke.Correct(), 1);
    EXPECT_EQ(stroke.GetScale(), 40);
}

// ---- Stamps, fill and selection ---------------------------------------------------------------------

TEST(StrokeTest, StampHalvesKeepSixteenBitsEachAndLeaveTheOtherHalf)
{
    // Each row sets one half and checks both. Values are cut to their low sixteen bits: 0x12345
    // reads back as 0x2345, and 0x10000 as 0. A negative value comes back positive: -1 reads as
    // 0xFFFF.
    struct Case {
        bool adding;
        int value;
        int wantAdd, wantDel;
    };
    // Start: adding 0x1111, deleting 0x2222.
    const Case cases[] = {
        {true, 0x12345, 0x2345, 0x2222},
        {true, -1, 0xFFFF, 0x2222},
        {true, 0, 0, 0x2222},
        {false, 0x12345, 0x1111, 0x2345},
        {false, 0x10000, 0x1111, 0},
        {false, -2, 0x1111, 0xFFFE},
    };
    for (const Case& c : cases) {
        ProbeStroke stroke;
        // Both halves start non-zero, so a write that clears the other half, or carries bits into
        // it, is seen.
        stroke.SetAddID(0x1111);
        stroke.SetDelID(0x2222);
        if (c.adding)
            stroke.SetAddID(c.value);
        else
            stroke.SetDelID(c.value);
        EXPECT_EQ(stroke.GetAddID(), c.wantAdd) << std::hex << c.value;
        EXPECT_EQ(stroke.GetDelID(), c.wantDel) << std::hex << c.value;
    }
}

TEST(StrokeTest, FillColourIsKeptOnlyByClosedEntities)
{
    struct Case {
        int closed;
        COLORREF colour;
        COLORREF want;
    };
    // The last row separates black from no fill: colour 0 is a real colour and must not be read as
    // kNoColor.
    const Case cases[] = {
        {0, 0x0000FF, kNoColor},
        {1, 0x0000FF, 0x0000FF},
        {1, kNoColor, kNoColor},
        {1, 0, 0},
    };
    for (const Case& c : cases) {
        ProbeStroke stroke;
        // Set before the colour, because SetFillColor decides at the moment of the call whether to
        // keep it.
        stroke.closed = c.closed;
        stroke.SetFillColor(c.colour);
        EXPECT_EQ(stroke.GetFillColor(), c.want) << c.closed << " " << std::hex << c.colour;
    }
}

TEST(StrokeTest, IsAreaKangaerukaChoosesBySelectionAndStamps)
{
    struct Case {
        int snap, addId, delId;
        int cond, value;
        int want;
    };
    // Condition 0 accepts regardless of the value, 1 looks at the selection, 2 at the adding stamp
    // and 3 at the deleting stamp; other conditions match nothing. Value 0 means any level for the
    // selection alone. For a stamp it is compared like any other number, so an entity deleted by
    // operation 7 does not match value 0.
    const Case cases[] = {
        {0, 0, 0, 0, 99, 1},       // every entity
        {3, 0, 0, 1, 0, 1},        // selected at any level
        {0, 0, 0, 1, 0, 0},
        {3, 0, 0, 1, 2, 0},        // selected, but at another level
        {2, 0, 0, 1, 2, 1},
        {0, 5, 0, 2, 5, 1},        // added by operation 5
        {0, 5, 0, 2, 6, 0},
        {0, 0, 7, 3, 7, 1},        // deleted by operation 7
        {0, 0, 7, 3, 0, 0},
        {3, 5, 7, 4, 0, 0},        // no such condition
        {3, 5, 7, -1, 0, 0},
    };
    for (const Case& c : cases) {
        ProbeStroke stroke;
        stroke.SetSnap(c.snap);
        stroke.SetAddID(c.addId);
        stroke.SetDelID(c.delId);
        EXPECT_EQ(stroke.IsAreaKangaeruka(c.cond, c.value), c.want)
            << "snap " << c.snap << " cond " << c.cond << " value " << c.value;
    }
}

TEST(StrokeTest, ClearingTheSelectionReleasesCapturedPoints)
{
    // Selecting must not release the points: the counter stays at 0 after SetSnap(2) and goes to 1
    // with SetSnap(0).
    ProbeStroke stroke;
    stroke.SetSnap(2);
    EXPECT_EQ(stroke.captureResets, 0);
    stroke.SetSnap(0);
    EXPECT_EQ(stroke.captureResets, 1);
    EXPECT_EQ(stroke.GetSnap(), 0);
}

TEST(StrokeTest, HilightAndCancelRedrawAtTheEntitysOwnPlace)
{
    ProbeStroke stroke;
    // Null device and view are fine here because the probe's Draw just stores them. Hilight has to
    // set the level before it draws and CancelHilight has to clear it before it draws, which
    // snapAtDraw shows as 2 and then 0.
    stroke.Hilight(nullptr, nullptr, 2);
    stroke.CancelHilight(nullptr, nullptr);
    ASSERT_EQ(stroke.draws.size(), 2u);

    EXPECT_EQ(stroke.draws[0].mode, kDrawHilight);
    EXPECT_EQ(stroke.draws[0].snapAtDraw, 2);
    EXPECT_EQ(stroke.draws[1].mode, kDrawNormal);
    EXPECT_EQ(stroke.draws[1].snapAtDraw, 0);
    for (const auto& draw : stroke.draws) {
        // Zero also proves that a point was passed at all, since the probe records a null offset
        // as -1.
        EXPECT_EQ(draw.offset.x, 0.0);
        EXPECT_EQ(draw.offset.y, 0.0);
        EXPECT_EQ(draw.all, 1);
    }
    EXPECT_EQ(stroke.captureResets, 1);   // the cancel cleared the captured points
}

TEST(StrokeTest, StaticSwitches)
{
    // Both guards are made before the first change, so Saved() gives the values in force when the
    // test began. The switches are static and shared by all entities.
    StaticGuard<int> vertexGuard(CStroke::bShowVertex);
    StaticGuard<int> snapGuard(CStroke::bAbleSnap);
    EXPECT_EQ(vertexGuard.Saved(), 0);
    EXPECT_EQ(snapGuard.Saved(), 1);

    CStroke::SetShowVertex(1);
    EXPECT_EQ(CStroke::IsShowVertex(), 1);
    ProbeStroke stroke;
    EXPECT_EQ(stroke.SnapFilter(), 1);
    CStroke::bAbleSnap = 0;
    EXPECT_EQ(stroke.SnapFilter(), 0);
}

// ---- Defaults of the virtual slots --------------------------------------------------------------------

TEST(StrokeTest, BaseClassDefaultsAnswerNeutrally)
{
    ProbeStroke stroke;
    CDPoint p(3.0, 4.0, 5);
    // The start values differ from each other and from 0, so a default that writes to an output,
    // or mixes two of them up, is noticed. The base class hands back the point it was given and
    // leaves these as they are.
    int found = 7, inSegment = 8, index = 9;
    double dist = 1.5;
    CVect seg(1, 2, 3, 4);

    CDPoint near = stroke.GetOnlineNear(&p, found, dist, inSegment, &seg, index);
    EXPECT_EQ(near.x, 3.0);
    EXPECT_EQ(near.y, 4.0);
    EXPECT_EQ(found, 7);
    EXPECT_EQ(dist, 1.5);
    EXPECT_EQ(inSegment, 8);
    EXPECT_EQ(index, 9);
    CDPoint cutable = stroke.GetCutableNear(&p, found, dist, inSegment, &seg, index);
    EXPECT_EQ(cutable.x, 3.0);
    CDPoint old = stroke.GetOldPoint(&p, index, dist);
    EXPECT_EQ(old.y, 4.0);
    EXPECT_EQ(index, 9);
    CDPoint division = stroke.BunkatuP(4.0, &p);
    EXPECT_EQ(division.x, 3.0);
    // Without a point to hand back, the answer is a point at zero, so null is accepted here.
    CDPoint fromNull = stroke.GetOldPoint(nullptr, index, dist);
    EXPECT_EQ(fromNull.x, 0.0);

    CVect box = stroke.GetMinMax();
    EXPECT_EQ(box.start.x, -kFarDistance);
    EXPECT_EQ(box.start.y, -kFarDistance);
    EXPECT_EQ(box.end.x, kFarDistance);
    EXPECT_EQ(box.end.y, kFarDistance);

    // Both start as non-null so that the nulls checked below must have been written by MakeCut.
    CStroke* first = &stroke;
    CStroke* second = &stroke;
    stroke.MakeCut(1, first, second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);

    EXPECT_EQ(stroke.GetStrokeType(), (UINT)kStrokeBase);
    EXPECT_EQ(stroke.MakeCrossPointArray(&stroke), nullptr);
    EXPECT_EQ(stroke.Copy(&p), nullptr);
    EXPECT_EQ(stroke.CopyMagnify(CDPoint(2, 2), &p, 1), nullptr);
    EXPECT_EQ(stroke.Cut(nullptr), nullptr);
    EXPECT_EQ(stroke.SectionPicup(&p), nullptr);
    EXPECT_EQ(stroke.GetVect(0, 1), nullptr);
    EXPECT_EQ(stroke.GetEdgeLine(), nullptr);
    EXPECT_EQ(stroke.CreateHari(2.0), nullptr);
    EXPECT_EQ(stroke.SetPointCapture(&p), 0);
    EXPECT_EQ(stroke.IsStrokeCross(&seg, 0.1), 0);
    EXPECT_EQ(stroke.IsStrokeRgnRect(&seg, 1), 0);
    EXPECT_EQ(stroke.IsStrokeRgnPoly(nullptr, 0), 0);
    // No position is reported as -1, whereas the length at a point, checked next, defaults to 0.
    EXPECT_EQ(stroke.GetOnlineAtDistance(1.0, &p), -1);
    EXPECT_EQ(stroke.GetLengthAtPoint(&p), 0.0);
    EXPECT_EQ(stroke.Get2ndProperty(0), -1);
    EXPECT_TRUE(stroke.GetFontName().IsEmpty());
    CString value = "LINE";
    EXPECT_EQ(stroke.SetFromDxf(nullptr, nullptr, value), -1);
    EXPECT_EQ(value, "LINE");
    CDPoint mid = stroke.GetMidPoint();
    EXPECT_EQ(mid.x, 0.0);
    EXPECT_EQ(mid.y, 0.0);
    // Without an edge line there is nothing to turn into lines, and nothing to write.
    EXPECT_EQ(stroke.TransformIntoLines(), nullptr);
    // There is no expectation on this call: it passes by returning. TransformIntoLines gives null
    // here, so the null database pointer, pen and line type must not be needed.
    CDPoint origin(0, 0);
    stroke.WriteDxf(OdSmartPtr<OdDbDatabase>(), 100.0, &origin, &origin, "0", nullptr, nullptr);
}

TEST(StrokeTest, CutableNearAsksTheEntitysOwnNearestPoint)
{
    // Overrides GetOnlineNear alone. GetCutableNear is then called on it, and the values 9, 1, 2.5
    // and 4 can only arrive if the base version goes through the virtual call and passes the
    // output references on.
    class Nearest : public CStroke {
    public:
        CDPoint GetOnlineNear(CDPoint*, int& found, double& dist, int& inSegment, CVect*, int& index) override
        {
            found = 1;
            dist = 2.5;
            inSegment = 1;
            index = 4;
            return CDPoint(9, 9);
        }
    } nearest;
    CDPoint p(0, 0);
    int found = 0, inSegment = 0, index = 0;
    double dist = 0;
    CDPoint result = nearest.GetCutableNear(&p, found, dist, inSegment, nullptr, index);
    EXPECT_EQ(result.x, 9.0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(dist, 2.5);
    EXPECT_EQ(index, 4);
}

TEST(StrokeTest, DefaultTransformIntoLinesHandsOutTheEdgeLineWithTheEntitysProperties)
{
    class Outlined : public CStroke {
    public:
        // These four values, with the fill colour and the name set below, are what the edge line
        // must carry afterwards.
        Outlined() : CStroke(3, 4, 250, 6) {}
        int IsPolygon() override { return 1; }
        CLine* GetEdgeLine() override
        {
            // The edge starts with other properties, such as layer 0 and scale 1, so a match later
            // on means that they were copied from the entity. The last point repeats the first,
            // which is why four points are expected for three corners.
            auto* edge = new CLine(0, 0, 1, 0);
            edge->AddPt(0.0, 0.0);
            edge->AddPt(10.0, 0.0);
            edge->AddPt(10.0, 5.0);
            edge->AddPt(0.0, 0.0);
            return edge;
        }
    } entity;
    entity.SetFillColor(RGB(0, 0, 255));
    entity.SetEntName("outline");

    std::unique_ptr<CMyObList> lines(entity.TransformIntoLines());
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetCount(), 1);
    auto* edge = static_cast<CLine*>(lines->GetFirstStroke());
    ASSERT_TRUE(edge->IsKindOf(RUNTIME_CLASS(CLine)));
    EXPECT_EQ(edge->GetSize(), 4);
    EXPECT_EQ(edge->GetLineType(), 3);
    EXPECT_EQ(edge->GetProperty(kPropLayer), 4);
    EXPECT_EQ(edge->GetScale(), 250);
    EXPECT_EQ(edge->GetGroupID(), 6);
    EXPECT_EQ(edge->GetFillColor(), RGB(0, 0, 255));
    EXPECT_EQ(edge->GetEntName(), "outline");
    // The caller owns the list and the lines in it. The unique_ptr takes care of the list object;
    // the lines are deleted here, while the list is still there.
    lines->DeleteAll();
}

// The default DWG/DXF output writes the entity's lines, each with the entity's line type for the call,
// and deletes them afterwards.
TEST(StrokeTest, DefaultWriteDxfWritesTheLinesWithTheEntitysLineType)
{
    struct Record {
        int lineTypeDuringWrite;
        double scale;
    };
    // Static, because the member functions of a local class cannot use the automatic variables of
    // the function around it. They keep their contents between runs of the test in one process,
    // hence the reset below.
    static std::vector<Record> records;
    static int alive = 0;
    records.clear();
    alive = 0;

    class Piece : public CStroke {
    public:
        // Counts the living pieces, so the test can see that WriteDxf deleted them without holding
        // any pointer to them.
        explicit Piece(int lineType) : CStroke(lineType, 0, 1, 0) { ++alive; }
        ~Piece() override { --alive; }
        void WriteDxf(OdSmartPtr<OdDbDatabase>, double scale, CDPoint*, CDPoint*, CString, CPen*,
                      CLineType2*) override
        {
            // The line type is noted during the write, as the piece no longer exists when the test
            // checks it.
            records.push_back({GetLineType(), scale});
        }
    };
    class Exploding : public CStroke {
    public:
        CMyObList* TransformIntoLines() override
        {
            // The list and its pieces pass to the caller, WriteDxf. Their own line types 11 and 12
            // differ from the entity's 4, so a record of 4 shows that the entity's type was in
            // force during the write.
            auto* lines = new CMyObList;
            lines->AddTail(new Piece(11));
            lines->AddTail(new Piece(12));
            return lines;
        }
    } entity;
    entity.SetLineType(4);

    CDPoint origin(0, 0);
    entity.WriteDxf(OdSmartPtr<OdDbDatabase>(), 250.0, &origin, &origin, "L", nullptr, nullptr);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].lineTypeDuringWrite, 4);
    EXPECT_EQ(records[1].lineTypeDuringWrite, 4);
    // The drawing scale reaches the pieces unchanged; the piece's own scale of 1 plays no part in
    // it.
    EXPECT_EQ(records[0].scale, 250.0);
    EXPECT_EQ(alive, 0);   // the lines and their list are gone
}

// ---- DXF linetype names and line data --------------------------------------------------------------

TEST(StrokeTest, LinetypeNamesOfTheStyles)
{
    struct Case {
        int style, withCode;
        const char* want;
    };
    // A style outside the known range, such as 7 or -1, falls back to CONTINUOUS, but 5 and 6 have
    // no name. With code 1 the name is wrapped as a DXF pair, group code 6 on its own line and
    // then the name. An empty name gets no pair, so nothing is written for it.
    const Case cases[] = {
        {1, 0, "HIDDEN"},
        {2, 0, "DOT"},
        {3, 0, "DASHDOT"},
        {4, 0, "DIVIDE"},
        {0, 0, "CONTINUOUS"},
        {7, 0, "CONTINUOUS"},
        {-1, 0, "CONTINUOUS"},
        {5, 0, ""},
        {6, 0, ""},
        {3, 1, "  6\nDASHDOT\n"},
        {0, 1, "  6\nCONTINUOUS\n"},
        {5, 1, ""},
        {6, 1, ""},
        {1, 2, "HIDDEN"},    // only 1 asks for the group pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStroke::GetLinTypeToDxf(c.style, c.withCode), c.want) << c.style << " " << c.withCode;
}

TEST(StrokeTest, DxfColourMapsAreThoseOfTheLineTypes)
{
    // Black and white share index 7, so the way back is not exact: 7 is read as white, and a black
    // line written to DXF returns as white.
    EXPECT_EQ(CStroke::GetRGBToDxf(RGB(0, 0, 0)), 7);
    EXPECT_EQ(CStroke::GetRGBToDxf(RGB(255, 255, 255)), 7);
    EXPECT_EQ(CStroke::GetRGBToDxf(RGB(255, 0, 0)), 1);
    EXPECT_EQ(CStroke::GetRGBToDxf(0x808080), 8);
    EXPECT_EQ(CStroke::GetLColorFromDxf(1), RGB(255, 0, 0));
    EXPECT_EQ(CStroke::GetLColorFromDxf(7), RGB(255, 255, 255));
    EXPECT_EQ(CStroke::GetLColorFromDxf(250), RGB(0, 0, 0));
}

TEST(StrokeTest, WriteDxfLayerAndLinetypeCases)
{
    // One row describes a line type, the drawing scale and the line data expected from them. In
    // the expected values -1 means not given, for the colour, scale and weight alike.
    struct Case {
        const char* what;
        int entityLineType;
        int style;
        std::vector<double> segments;
        int width;
        COLORREF colour, reverse;
        int colourKind;
        double setScale;          // > 0: the scale set for the style
        double scale;             // the drawing scale argument
        int wantColour;
        double wantScale;
        const char* wantName;
        int wantWeight;
    };
    // The scale follows the pattern's length and the drawing scale: the dash-dot segments 5, 1, 1,
    // 1 add up to 8, and 1:200 doubles the result, so 8 * 0.016 / 8 * 2 gives 0.032. A scale set
    // for the style replaces the calculation: the dotted row expects exactly 0.3, where the
    // pattern alone gives 2 * 0.075 / 6 = 0.025. An entity by layer still gets its scale, 0.048,
    // but no colour, name or weight.
    const Case cases[] = {
        {"dashed 5/1 at 1:100, 0.5 mm", 2, 1, {5, 1}, 5, RGB(0, 0, 0), RGB(255, 255, 255), 0, 0, 100, 7, 0.048,
         "HIDDEN", 50},
        {"by layer: layer name and scale only", -1, 1, {5, 1}, 5, RGB(255, 0, 0), RGB(0, 0, 0), 0, 0, 100, -1,
         0.048, "", -1},
        {"dotted with its own scale", 0, 2, {1, 1}, 1, RGB(255, 0, 0), RGB(0, 0, 0), 0, 0.3, 100, 1, 0.3, "DOT",
         13},
        {"dotted from the pattern", 0, 2, {1, 1}, 3, RGB(255, 0, 0), RGB(0, 0, 0), 0, 0, 100, 1,
         2 * 0.075 / 6, "DOT", 25},
        {"dash-dot at 1:200", 1, 3, {5, 1, 1, 1}, 9, RGB(0, 0, 255), RGB(0, 0, 0), 0, 0, 200, 5, 8 * 0.016 / 8 * 2,
         "DASHDOT", 200},
        {"dash-dot-dot", 3, 4, {5, 1, 1, 1, 1, 1}, 2, RGB(0, 0, 0), RGB(255, 255, 255), 0, 0, 100, 7,
         10 * 0.017 / 10, "DIVIDE", 18},
        {"solid: no scale", 0, 0, {}, 4, RGB(0, 255, 0), RGB(0, 0, 0), 0, 0, 100, 3, -1.0, "CONTINUOUS", 35},
        {"reverse colour for DXF", 0, 0, {}, 1, RGB(0, 0, 0), RGB(255, 0, 0), 1, 0, 100, 1, -1.0, "CONTINUOUS",
         13},
        {"style 5: no name", 0, 5, {}, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0, 0, 100, 7, -1.0, "", 13},
    };
    for (const Case& c : cases) {
        auto lineType = MakeLineType(c.style, c.segments, c.width, c.colour, c.reverse);
        // Kind 1 takes the reverse colour: the row with black and a red reverse expects index 1,
        // where the black would give 7.
        lineType->m_dxfColorKind = c.colourKind;
        if (c.setScale > 0) {
            // The scales are not stored in the order of the styles: 1 uses slot 3, 2 slot 2, 3
            // slot 0, and 4 slot 1.
            const int slot = c.style == 1 ? 3 : c.style == 2 ? 2 : c.style == 3 ? 0 : 1;
            lineType->m_dxfScales[slot] = c.setScale;
        }
        ProbeStroke stroke(c.entityLineType, 0, 100, 0);
        LINE_DATA data;
        data.colorIndex = 99;   // overwritten
        // The line type is only lent to the call; the unique_ptr keeps it and frees it at the end
        // of the round.
        EXPECT_EQ(stroke.WriteDxfLayerAndLinetype(&data, "LAYER1", nullptr, c.scale, lineType.get()), 1);
        EXPECT_EQ(data.layerName, "LAYER1") << c.what;
        EXPECT_EQ(data.colorIndex, c.wantColour) << c.what;
        EXPECT_NEAR(data.ltScale, c.wantScale, 1e-12) << c.what;
        EXPECT_EQ(data.ltName, c.wantName) << c.what;
        EXPECT_EQ(data.lineWeight, c.wantWeight) << c.what;
    }
}

TEST(StrokeTest, WriteDxfLayerAndLinetypeWithoutALineTypeGivesTheLayerOnly)
{
    // Line type 2 is not by layer, yet without the line type object there is nothing to take a
    // colour, scale, name or weight from, so those fields keep the value for not given.
    ProbeStroke stroke(2, 0, 100, 0);
    LINE_DATA data;
    EXPECT_EQ(stroke.WriteDxfLayerAndLinetype(&data, "A", nullptr, 100.0, nullptr), 1);
    EXPECT_EQ(data.layerName, "A");
    EXPECT_EQ(data.colorIndex, -1);
    EXPECT_EQ(data.ltScale, -1.0);
    EXPECT_TRUE(data.ltName.IsEmpty());
    EXPECT_EQ(data.lineWeight, -1);
    // Null line data is accepted too and the result is still 1.
    EXPECT_EQ(stroke.WriteDxfLayerAndLinetype(nullptr, "A", nullptr, 100.0, nullptr), 1);
}

// ---- Layer and line type while reading DXF ---------------------------------------------------------

TEST(StrokeTest, SetDxfLayerByExportName)
{
    CLayerActivation layers;
    dxfLTypes context;
    context.pLayers = &layers;
    struct Case {
        const char* name;
        int want;
    };
    // The export names count from 1 and the layer indexes from 0, so LAYER3 is layer 2.
    const Case cases[] = {
        {"LAYER3", 2},
        {"LAYER1", 0},
        {"NOSUCH", kLayerCount - 1},     // unknown names go to the last layer
        {"layer3", kLayerCount - 1},     // compared exactly
    };
    for (const Case& c : cases) {
        // Starts on layer 7, which no row expects, so the layer found must come from the lookup.
        ProbeStroke stroke(0, 7, 100, 0);
        stroke.SetDxfLayer(&context, c.name);
        EXPECT_EQ(stroke.GetProperty(kPropLayer), c.want) << c.name;
    }
    ProbeStroke stroke(0, 7, 100, 0);
    // Without a context the layer stays as it is, unlike an unknown name, which moves the entity
    // to the last layer.
    stroke.SetDxfLayer(nullptr, "LAYER3");
    EXPECT_EQ(stroke.GetProperty(kPropLayer), 7);
}

// Gives each test its own table and layers, tied together by a context that holds plain pointers
// to them. The tests add to the table through that context, so the indexes they expect count from
// an empty table.
class StrokeDxfLineTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_context.pLTypes = &m_table;
        m_context.pLayers = &m_layers;
    }
    void TearDown() override { m_table.InitLType(); }

    // A named line type in the table; returns its index.
    int AddNamed(const char* name, COLORREF colour)
    {
        auto lineType = MakeLineType(0, {}, 1, colour, colour);
        lineType->m_name = name;
        // The table takes the object over, hence release(): keeping it in the unique_ptr as well
        // would delete it twice.
        return (int)m_table.Add(lineType.release());
    }

    CLTypeArray m_table;
    CLayerActivation m_layers;
    dxfLTypes m_context;
};

TEST_F(StrokeDxfLineTypeTest, NullLineTypeFollowsTheLayer)
{
    ProbeStroke stroke(3, 0, 100, 0);
    stroke.SetLineType(&m_context, nullptr);
    EXPECT_EQ(stroke.GetLineType(), -1);
}

TEST_F(StrokeDxfLineTypeTest, AnEqualLineTypeIsReusedAndTheNewOneDropped)
{
    // Takes index 0, so that the equal line type sits at 1 and a result of 0 could not pass by
    // accident.
    AddNamed("first", RGB(0, 0, 255));
    auto stored = MakeLineType(1, {5, 1}, 1, RGB(255, 0, 0), RGB(255, 0, 0));
    stored->m_name = "red dashes";
    m_table.Add(stored.release());

    ProbeStroke stroke(0, 0, 100, 0);
    // An equal pattern under another (empty) name: reused, and the new object freed here.
    stroke.SetLineType(&m_context, MakeLineType(1, {5, 1}, 1, RGB(255, 0, 0), RGB(255, 0, 0)).release());
    EXPECT_EQ(stroke.GetLineType(), 1);
    // Still two entries, so the passed line type was not added.
    EXPECT_EQ(m_table.GetSize(), 2);
}

TEST_F(StrokeDxfLineTypeTest, NewLineTypesAreNamedAfterTheLayerWithNumberedClashes)
{
    // Layer 4 is shown as "レイヤ5"; the table already holds that name and its first numbered form.
    const CString layerName = m_layers.GetLayer(4)->m_name;
    // A taken name is extended by two spaces and a number counted from 0, and the number rises
    // until the name is free. With the plain name and "  0" in the table, the first new type
    // becomes "  1".
    AddNamed(layerName, RGB(0, 0, 255));
    AddNamed(layerName + "  0", RGB(0, 255, 0));

    struct Case {
        COLORREF colour;
        const char* suffix;
        int wantIndex;
    };
    // The rows build on each other: the second one finds the "  1" that the first one added and
    // goes on to "  2", so their order matters. The colours must differ from those already stored,
    // or the line type would be reused instead of added.
    const Case cases[] = {
        {RGB(255, 0, 0), "  1", 2},          // two clashes: "  0" is taken as well
        {RGB(255, 255, 0), "  2", 3},        // and now "  1" too
    };
    for (const Case& c : cases) {
        // The layer has to be set before the line type, as the new name is taken from the entity's
        // layer at that time.
        ProbeStroke stroke(0, 4, 100, 0);
        // The raw pointer may still be used after the call because the object is new to the table
        // and lives on there. For an equal line type it would be freed inside SetLineType.
        CLineType2* lineType = MakeLineType(0, {}, 1, c.colour, c.colour).release();
        stroke.SetLineType(&m_context, lineType);
        EXPECT_EQ(stroke.GetLineType(), c.wantIndex);
        // Stops the test when the size is wrong, before GetAt is asked for an entry that might not
        // exist.
        ASSERT_EQ(m_table.GetSize(), c.wantIndex + 1);
        EXPECT_EQ(m_table.GetAt(c.wantIndex), lineType);     // the table owns the passed object now
        EXPECT_EQ(lineType->m_name, layerName + c.suffix);
    }
}

TEST_F(StrokeDxfLineTypeTest, WithoutAClashTheLayerNameIsUsedAsItIs)
{
    // The table is empty here, so the new type gets index 0 and nothing clashes with the name.
    // Layer 1 is the one shown as number 2.
    ProbeStroke stroke(0, 1, 100, 0);
    CLineType2* lineType = MakeLineType(0, {}, 1, RGB(255, 0, 0), RGB(255, 0, 0)).release();
    stroke.SetLineType(&m_context, lineType);
    EXPECT_EQ(stroke.GetLineType(), 0);
    EXPECT_EQ(lineType->m_name, m_layers.GetLayer(1)->m_name);
    EXPECT_EQ(lineType->m_name, "レイヤ2");
}

TEST_F(StrokeDxfLineTypeTest, NoTableToKeepItInFollowsTheLayer)
{
    // Only the layers are set in this context. The entity starts with line type 2, so the expected
    // -1 shows that it was switched to by layer and did not just keep its old type.
    dxfLTypes layersOnly;
    layersOnly.pLayers = &m_layers;
    ProbeStroke stroke(2, 0, 100, 0);
    stroke.SetLineType(&layersOnly, MakeLineType(0, {}, 1, RGB(255, 0, 0), RGB(255, 0, 0)).release());
    EXPECT_EQ(stroke.GetLineType(), -1);
}
