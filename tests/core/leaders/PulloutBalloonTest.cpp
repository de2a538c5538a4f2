// Tests of the balloon leader: the balloon's radius, where the polyline stops at each shape, a tip inside
// the balloon, the fitted last segment, the conversion into plain entities, picking, the leader that
// stops at the circle, the numbered balloon without a leg and the record at the versions that differ.
#include "core/leaders/PulloutBalloon.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveRecords.h"
#include "tests/support/DrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

using namespace archive_bytes;

// R of a three-byte label of 2.5 mm characters: 0.7 x max(3.75, 2.5).
constexpr double kR = 2.625;
const CDPoint kCentre(100.0, 50.0);

std::unique_ptr<CLine> Polyline(std::initializer_list<CDPoint> points)
{
    auto line = std::make_unique<CLine>(0, 0, 1, 0);
    for (CDPoint p : points)
        line->AddPt(p.x, p.y);
    return line;
}

std::unique_ptr<CPulloutBalloon> Balloon(std::initializer_list<CDPoint> points, const char* main = "",
                                         const char* label = "ABC", int type = kBalloonCircle)
{
    auto line = Polyline(points);
    // As the balloon command makes them: texts set afterwards, without fitting.
    auto balloon = std::make_unique<CPulloutBalloon>(line.get(), 1, CString(), CString(), CString());
    balloon->GetSubText()->SetString("x");
    balloon->SetPulloutStr(main, label, 0);
    balloon->SetBalloonType(type);
    return balloon;
}

// A balloon at kCentre approached from the direction angle (degrees), its tip 50 mm away.
std::unique_ptr<CPulloutBalloon> Approached(double degrees, int type)
{
    const double t = degrees / 180.0 * kPi;
    return Balloon({{kCentre.x + 50.0 * std::cos(t), kCentre.y + 50.0 * std::sin(t)}, kCentre}, "", "ABC", type);
}

struct Converted {
    explicit Converted(CMyObList* list) : list(list) {}
    ~Converted()
    {
        list->DeleteAll();
        delete list;
    }
    std::vector<CStroke*> All() const
    {
        std::vector<CStroke*> all;
        for (POSITION pos = list->GetHeadPosition(); pos;)
            all.push_back(static_cast<CStroke*>(list->GetNext(pos)));
        return all;
    }
    CMyObList* list;
};

double Length(const CDPoint& a, const CDPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

TEST(PulloutBalloonTest, RadiusFollowsTheTrimmedLabel)
{
    struct Case {
        const char* label;
        double radius;
    };
    const Case cases[] = {
        {"ABC", kR},               // 0.7 x max(3 x 2.5 / 2, 2.5)
        {"  ABC", kR},             // leading blanks do not count
        {"1", 0.7 * 2.5},          // narrower than high: the height decides
        {"ABCDEF", 0.7 * 7.5},
        {"   ", 0.0},
        {"", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(Balloon({{0, 0}, kCentre}, "", c.label)->GetBalloonRadius(), c.radius, 1e-12);
    }
    // Characters too wide for any balloon (a damaged record) give none rather than an infinite one.
    auto huge = Balloon({{0, 0}, kCentre});
    huge->GetCircleText()->SetCharWidth(1.7e308);
    EXPECT_EQ(huge->GetBalloonRadius(), 0.0);
    EXPECT_EQ(huge->MakeBalloonStroke(nullptr), nullptr);
}

TEST(PulloutBalloonTest, BlankReachesTheOutlineOfEachShape)
{
    struct Case {
        int type;
        double degrees;     // direction from the centre to the previous vertex
        double blank;
    };
    const Case cases[] = {
        {kBalloonCircle, 0.0, kR},
        {kBalloonCircle, 130.0, kR},
        {kBalloonSquare, 0.0, kR},
        {kBalloonSquare, 45.0, kR * std::sqrt(2.0)},
        {kBalloonSquare, -135.0, kR * std::sqrt(2.0)},
        {kBalloonTriangle, -90.0, 0.8 * kR},                       // through the base
        {kBalloonTriangle, 90.0, 1.6 * kR},                        // at the apex
        {kBalloonTriangle, 0.0, 1.6 * kR / 1.7320508},             // the right edge, level
        {kBalloonTriangle, 180.0, 1.6 * kR / 1.7320508},           // the left edge, level
        {7, 45.0, kR},                                             // no shape: as a circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.degrees);
        auto balloon = Approached(c.degrees, c.type);
        EXPECT_NEAR(balloon->GetBalloonBlank(balloon->m_pLine), c.blank, 1e-6);
        std::unique_ptr<CLine> blanked(balloon->CreateBalloonBlankedLine(balloon->m_pLine));
        ASSERT_NE(blanked, nullptr);
        EXPECT_NEAR(Length(*blanked->GetPt(1), kCentre), c.blank, 1e-6);
        EXPECT_NEAR(Length(*blanked->GetPt(0), *balloon->m_pLine->GetPt(0)), 0.0, 1e-12);
    }
}

TEST(PulloutBalloonTest, OutlinesOfTheShapes)
{
    std::unique_ptr<CStroke> circle(Approached(0, kBalloonCircle)->MakeBalloonStroke(nullptr));
    auto* arc = dynamic_cast<CArc*>(circle.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetRad(), kR, 1e-12);
    EXPECT_NEAR(Length(arc->GetOri(), kCentre), 0.0, 1e-12);

    std::unique_ptr<CStroke> square(Approached(0, kBalloonSquare)->MakeBalloonStroke(nullptr));
    auto* box = dynamic_cast<CLine*>(square.get());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetSize(), 5);
    EXPECT_NEAR(box->GetPt(0)->x, kCentre.x - kR, 1e-12);
    EXPECT_NEAR(box->GetPt(2)->y, kCentre.y + kR, 1e-12);

    std::unique_ptr<CStroke> triangle(Approached(0, kBalloonTriangle)->MakeBalloonStroke(nullptr));
    auto* three = dynamic_cast<CLine*>(triangle.get());
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->GetSize(), 4);
    EXPECT_NEAR(three->GetPt(0)->y, kCentre.y + 1.6 * kR, 1e-12);
    EXPECT_NEAR(three->GetPt(1)->y, kCentre.y - 0.8 * kR, 1e-12);
    EXPECT_NEAR(three->GetPt(2)->x, kCentre.x + 0.8 * kR * 1.7320508, 1e-12);

    EXPECT_EQ(Approached(0, 3)->MakeBalloonStroke(nullptr), nullptr);
    EXPECT_EQ(Balloon({{0, 0}, kCentre}, "", "")->MakeBalloonStroke(nullptr), nullptr);
}

TEST(PulloutBalloonTest, FitMakesRoomForArrowTextAndBalloon)
{
    // "AB" is 2.5 mm wide; the arrow 3.1 mm long.
    auto balloon = Balloon({{0, 0}, {10, 0}, {11, 0}}, "AB");
    const CDPoint before = *balloon->m_pLine->GetPt(2);
    balloon->SetPulloutStr("AB", "ABC", 0);
    EXPECT_NEAR(Length(*balloon->m_pLine->GetPt(2), before), 0.0, 1e-12);

    balloon->SetPulloutStr("AB", "ABC", 1);
    EXPECT_NEAR(Length(*balloon->m_pLine->GetPt(1), *balloon->m_pLine->GetPt(2)),
                2.5 + 2 * kR + CMarkPoint::defMarkLengthArrow, 1e-9);
    EXPECT_NEAR(balloon->m_pLine->GetPt(2)->y, 0.0, 1e-12);
    // The label stands centred on the last vertex, level.
    CText* label = balloon->GetCircleText();
    EXPECT_NEAR(Length(label->GetOrg(), *balloon->m_pLine->GetPt(2)), 0.0, 1e-12);
    EXPECT_EQ(label->GetPosition(), (unsigned)(kTextCentre + kTextMiddle));
    EXPECT_EQ(label->GetAngle(), 0.0);
    EXPECT_EQ(balloon->GetSubText()->GetString(), CString(""));
}

TEST(PulloutBalloonTest, ConversionHoldsBlankedLineMarksOutlineLabelAndText)
{
    auto balloon = Balloon({{0, 0}, {0, 50}, kCentre}, "AB", "ABC", kBalloonSquare);
    balloon->SetMarkCount(2);
    balloon->SetGroupID(7);
    Converted converted(balloon->TransformIntoLines());
    const std::vector<CStroke*> all = converted.All();
    ASSERT_GE(all.size(), 4u);
    // First the blanked line, stopping on the square's left side.
    auto* line = dynamic_cast<CLine*>(all[0]);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetSize(), 3);
    EXPECT_NEAR(line->GetPt(2)->x, kCentre.x - kR, 1e-9);

    // Then the marks of both legs, each beginning with the leader's group; the square and the label.
    CMarkPoint mark(balloon->m_pMark->m_type, 0, 0, 0);
    Converted oneMark(mark.TransformIntoLines());
    const size_t markStrokes = (size_t)oneMark.list->GetCount();
    EXPECT_EQ(all[1]->GetGroupID(), 7);
    EXPECT_EQ(all[1 + markStrokes]->GetGroupID(), 7);
    auto* square = dynamic_cast<CLine*>(all[1 + 2 * markStrokes]);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetSize(), 5);
    auto* label = dynamic_cast<CText*>(all[2 + 2 * markStrokes]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetString(), CString("ABC"));
    // The rest is the main text's strokes.
    CText main(balloon->m_pText);
    Converted mainStrokes(main.TransformIntoLines());
    EXPECT_EQ(all.size(), 3 + 2 * markStrokes + (size_t)mainStrokes.list->GetCount());
}

TEST(PulloutBalloonTest, ATipInsideTheBalloonShowsOnlyTheBalloon)
{
    // The tip 1 mm from the centre: inside the circle (R 2.625).
    auto balloon = Balloon({{kCentre.x - 1.0, kCentre.y}, kCentre});
    EXPECT_EQ(balloon->GetBalloonBlank(balloon->m_pLine), -1.0);
    EXPECT_EQ(balloon->CreateBalloonBlankedLine(balloon->m_pLine), nullptr);

    Converted converted(balloon->TransformIntoLines());
    const std::vector<CStroke*> all = converted.All();
    ASSERT_EQ(all.size(), 2u);   // the circle and the label
    EXPECT_NE(dynamic_cast<CArc*>(all[0]), nullptr);
    EXPECT_NE(dynamic_cast<CText*>(all[1]), nullptr);

    std::unique_ptr<CPulloutLine> plain(balloon->GetPulloutLine_NoBattingCircle());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetPulloutType(), (UINT)kPulloutLine);
    EXPECT_EQ(plain->m_pLine->GetSize(), 0);
    ASSERT_NE(plain->m_pMark, nullptr);
    EXPECT_EQ(plain->m_pMark->m_type, kMarkNone);
}

TEST(PulloutBalloonTest, TheLeaderWithoutBalloonStopsWhereItFirstMeetsTheCircle)
{
    auto balloon = Balloon({{0, 0}, {50, 0}, {100, 0}}, "", "ABC", kBalloonTriangle);
    std::unique_ptr<CPulloutLine> plain(balloon->GetPulloutLine_NoBattingCircle());
    ASSERT_EQ(plain->m_pLine->GetSize(), 3);
    EXPECT_NEAR(plain->m_pLine->GetPt(2)->x, 100.0 - kR, 1e-9);   // the circle, whatever the shape
    EXPECT_EQ(plain->m_pMark->m_type, balloon->m_pMark->m_type);

    // A leg that passes through the circle before the last one ends the walk there.
    auto through = Balloon({{100, -20}, {100, 20}, {120, 20}, {100, 0}});
    std::unique_ptr<CPulloutLine> stopped(through->GetPulloutLine_NoBattingCircle());
    ASSERT_EQ(stopped->m_pLine->GetSize(), 2);
    EXPECT_NEAR(stopped->m_pLine->GetPt(1)->y, -kR, 1e-9);
}

TEST(PulloutBalloonTest, ANumberedBalloonHasNoLeg)
{
    CPulloutBalloon numbered(kCentre, "12", nullptr);
    EXPECT_EQ(numbered.GetMainTextDrawing(), 0);
    ASSERT_EQ(numbered.m_pLine->GetSize(), 2);
    EXPECT_NEAR(Length(*numbered.m_pLine->GetPt(0), kCentre), 0.0, 1e-12);
    EXPECT_NEAR(Length(*numbered.m_pLine->GetPt(1), kCentre), 0.0, 1e-12);
    EXPECT_EQ(numbered.GetCircleText()->GetString(), CString("12"));
    EXPECT_EQ(numbered.m_pText->GetString(), CString(""));
    EXPECT_EQ(numbered.GetBalloonType(), kBalloonCircle);

    // Only the balloon's centre can be edited.
    CDPoint near(kCentre.x + 1, kCentre.y);
    int index = 0;
    double dist = 0;
    const CDPoint found = numbered.GetOldPoint(&near, index, dist);
    EXPECT_EQ(index, 3);
    EXPECT_NEAR(dist, 1.0, 1e-12);
    EXPECT_NEAR(Length(found, kCentre), 0.0, 1e-12);
}

TEST(PulloutBalloonTest, BoxTakesInTheBalloon)
{
    struct Case {
        int type;
        double reach;
    };
    for (const Case& c : {Case{kBalloonCircle, kR}, Case{kBalloonSquare, kR}, Case{kBalloonTriangle, 1.6 * kR}}) {
        SCOPED_TRACE(c.type);
        auto balloon = Balloon({{0, 0}, kCentre}, "", "ABC", c.type);
        const CVect box = balloon->GetMinMax();
        EXPECT_NEAR(box.end.x, kCentre.x + c.reach, 1e-9);
        EXPECT_NEAR(box.end.y, kCentre.y + c.reach, 1e-9);
        EXPECT_NEAR(box.start.x, 0.0, 1e-9);
    }
}

class PulloutBalloonDrawTest : public DrawFixture {};

TEST_F(PulloutBalloonDrawTest, DrawingLearnsWhetherTheLegShowsAndPickingFollows)
{
    auto outside = Balloon({{0, 50}, kCentre});
    auto inside = Balloon({{kCentre.x - 1.0, kCentre.y}, kCentre});
    CDPoint none(0, 0);
    for (CPulloutBalloon* balloon : {outside.get(), inside.get()}) {
        balloon->SetMainTextDrawing(1 - (balloon == outside.get()));
        balloon->Draw(&m_dc, &m_window, 0, &none, 1);
    }
    EXPECT_EQ(outside->GetMainTextDrawing(), 1);
    EXPECT_EQ(inside->GetMainTextDrawing(), 0);

    // A point on the leg's line: the shown leg answers it; the hidden one leaves only the circle.
    CDPoint onLeg(40, 50);
    int found = 0, inSegment = 0, index = 0;
    double dist = 0;
    CVect seg;
    CDPoint picked = outside->GetOnlineNear(&onLeg, found, dist, inSegment, &seg, index);
    EXPECT_NEAR(dist, 0.0, 1e-9);
    EXPECT_NEAR(Length(picked, onLeg), 0.0, 1e-9);
    picked = inside->GetOnlineNear(&onLeg, found, dist, inSegment, &seg, index);
    EXPECT_NEAR(dist, 60.0 - kR, 1e-9);
    EXPECT_NEAR(Length(picked, CDPoint(kCentre.x - kR, kCentre.y)), 0.0, 1e-9);
    // Inside the label: its origin, at distance 0.
    CDPoint onLabel = kCentre;
    picked = inside->GetOnlineNear(&onLabel, found, dist, inSegment, &seg, index);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(dist, 0.0);
}

TEST(PulloutBalloonTest, RecordFromVersion400AndPlainEntitiesBelow)
{
    auto balloon = Balloon({{0, 0}, {0, 50}, kCentre}, "AB", "ABC", kBalloonTriangle);
    for (int version : {400, 500}) {
        SCOPED_TRACE(version);
        const Bytes bytes = WriteRecord(*balloon, version);
        const Bytes base = [&] {
            StaticGuard<int> guard(g_archiveVersionForOcx, version);
            return Stored([&](CArchive& ar) { balloon->CPulloutIron::Serialize(ar); });
        }();
        EXPECT_EQ(bytes, Le32(kBalloonTriangle) + base);
        auto read = ReadRecord<CPulloutBalloon>(bytes, version);
        EXPECT_EQ(read->GetBalloonType(), kBalloonTriangle);
        EXPECT_EQ(read->GetCircleText()->GetString(), CString("ABC"));
        EXPECT_EQ(WriteRecord(*read, version), bytes);
    }
    for (int version : {100, 300, 399}) {
        SCOPED_TRACE(version);
        Converted lines(balloon->TransformIntoLines());
        EXPECT_EQ(WriteRecord(*balloon, version), WriteRecord(*lines.list, version));
    }
}
