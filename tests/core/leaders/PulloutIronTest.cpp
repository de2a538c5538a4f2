// Tests of the rebar-mark leader: the circle's radius and the text segment it takes, the reading order of
// circle, label, sub text and main text on both sides, marks on the marked legs, an empty label, the
// circle the SXF writer asks for, and the record byte by byte, read back and damaged.
#include "core/leaders/PulloutIron.h"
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
#include <vector>

namespace {

using namespace archive_bytes;

// R of a label of 2.5 mm characters: sqrt(1.875^2 + 1.25^2).
const double kLabelRadius = std::sqrt(1.875 * 1.875 + 1.25 * 1.25);

// A polyline through the points.
std::unique_ptr<CLine> Polyline(std::initializer_list<CDPoint> points)
{
    auto line = std::make_unique<CLine>(0, 0, 1, 0);
    for (CDPoint p : points)
        line->AddPt(p.x, p.y);
    return line;
}

std::unique_ptr<CPulloutIron> Iron(std::initializer_list<CDPoint> points, int marks, const char* main,
                                   const char* label, const char* sub)
{
    auto line = Polyline(points);
    return std::make_unique<CPulloutIron>(line.get(), marks, CString(main), CString(label), CString(sub));
}

double SegmentLength(CLine* line)
{
    const int n = line->GetSize();
    return std::hypot(line->GetPt(n - 1)->x - line->GetPt(n - 2)->x, line->GetPt(n - 1)->y - line->GetPt(n - 2)->y);
}

// The entities of a converted list, owned.
struct Converted {
    explicit Converted(CMyObList* list) : list(list) {}
    ~Converted()
    {
        if (list) {
            list->DeleteAll();
            delete list;
        }
    }
    template <class T>
    std::vector<T*> Of() const
    {
        std::vector<T*> found;
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (auto* entity = dynamic_cast<T*>(list->GetNext(pos)); entity && typeid(*entity) == typeid(T))
                found.push_back(entity);
        return found;
    }
    CMyObList* list;
};

// The CText entities of a converted list with the given string.
CText* TextOf(const Converted& converted, const char* string)
{
    for (CText* text : converted.Of<CText>())
        if (text->GetString() == CString(string))
            return text;
    return nullptr;
}

} // namespace

TEST(PulloutIronTest, TheCircleTakesTwoRadiiOfTheTextSegment)
{
    // "AB" of 2.5 mm characters is 2.5 mm wide; the label's circle adds 2R = 4.507 mm.
    auto iron = Iron({{0, 0}, {10, 10}, {11, 10}}, 1, "AB", "D13", "");
    EXPECT_NEAR(iron->GetCircleRadius(), 2.2535, 5e-5);
    EXPECT_NEAR(iron->GetTextWidth(), 2.5 + 4.507, 1e-3);
    EXPECT_NEAR(SegmentLength(iron->m_pLine), 2.5 + 2.0 * kLabelRadius, 1e-9);
    // The segment keeps its direction.
    EXPECT_NEAR(iron->m_pLine->GetPt(2)->y, 10.0, 1e-9);

    // Without a label the segment fits the main text alone, and R is 0.
    auto plain = Iron({{0, 0}, {10, 10}, {11, 10}}, 1, "AB", "", "");
    EXPECT_EQ(plain->GetCircleRadius(), 0.0);
    EXPECT_NEAR(SegmentLength(plain->m_pLine), 2.5, 1e-9);
}

TEST(PulloutIronTest, CircleComesFirstInReadingOrderOnEitherSide)
{
    struct Case {
        const char* name;
        CDPoint before, last;
    };
    const Case cases[] = {{"rightwards", {0, 0}, {1, 0}}, {"leftwards", {0, 0}, {-1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto iron = Iron({{0, -20}, c.before, c.last}, 1, "AB", "D13", "S");
        Converted converted(iron->TransformIntoLines());
        // The circle comes as a closed polyline round its centre.
        std::vector<CLine*> circles;
        for (CLine* line : converted.Of<CLine>())
            if (line->GetSize() > 5 && line->GetMinMax().GetWidth() > 2.0 * kLabelRadius - 1e-3)
                circles.push_back(line);
        ASSERT_EQ(circles.size(), 1u);
        CVect circleBox = circles[0]->GetMinMax();
        const CDPoint centre = circleBox.GetMidPoint();
        // The chords of the circle stay within this of the true circle.
        constexpr double kChord = 2e-4;
        EXPECT_NEAR(circleBox.GetWidth(), 2.0 * kLabelRadius, kChord);
        CText* label = TextOf(converted, "D13");
        CText* sub = TextOf(converted, "S");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(sub, nullptr);

        // Upright; the circle stands above the segment and before the label and the main text.
        for (CText* text : {label, sub}) {
            EXPECT_NEAR(std::cos(text->GetAngle()), 1.0, 1e-9);
            EXPECT_NEAR(std::sin(text->GetAngle()), 0.0, 1e-9);
        }
        EXPECT_NEAR(centre.y, 0.5 + kLabelRadius, kChord);
        EXPECT_NEAR(label->GetOrg().x, centre.x - 2.5 / 4, kChord);
        EXPECT_NEAR(label->GetOrg().y, centre.y - 2.5 / 2, kChord);
        EXPECT_NEAR(sub->GetOrg().x, centre.x + 2.5 / 2, kChord);
        EXPECT_NEAR(sub->GetOrg().y, label->GetOrg().y, 1e-9);
        // The main text follows the circle on the same side of the segment, upright.
        CText* main = TextOf(converted, "AB");
        ASSERT_NE(main, nullptr);
        EXPECT_NEAR(main->GetOrg().x - 2.5 / 2, centre.x + kLabelRadius, kChord);
        EXPECT_NEAR(main->GetOrg().y, 0.5, 1e-9);
        EXPECT_NEAR(std::cos(main->GetAngle()), 1.0, 1e-9);
    }
}

TEST(PulloutIronTest, MarksSitOnTheMarkedLegsOnly)
{
    struct Case {
        int count;
        size_t marks;
    };
    // Three legs before the text segment's end: a count past the legs marks every leg once.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {99, 3}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto iron = Iron({{0, 0}, {0, 10}, {10, 10}, {20, 10}}, c.count, "AB", "D13", "");
        Converted converted(iron->TransformIntoLines());
        // The marks are the strokes beyond those of the same leader without marked legs.
        auto none = Iron({{0, 0}, {0, 10}, {10, 10}, {20, 10}}, 0, "AB", "D13", "");
        Converted without(none->TransformIntoLines());
        CMarkPoint mark(iron->m_pMark->m_type, 0, 0, 0);
        Converted oneMark(mark.TransformIntoLines());
        EXPECT_EQ((size_t)converted.list->GetCount(),
                  (size_t)without.list->GetCount() + c.marks * (size_t)oneMark.list->GetCount());
    }
}

TEST(PulloutIronTest, AnEmptyLabelHasNoCircleButItsSquareStillCountsInTheBox)
{
    auto iron = Iron({{0, 0}, {10, 0}, {11, 0}}, 1, "AB", "", "");
    Converted converted(iron->TransformIntoLines());
    EXPECT_TRUE(converted.Of<CArc>().empty());

    // The circle of the stored placement would stand at (10 + R, 0.5 + R).
    const CVect box = iron->GetMinMax();
    EXPECT_NEAR(box.end.y, 0.5 + 2.0 * kLabelRadius, 1e-9);

    CArc arc(nullptr, 7.0);
    iron->GetBalloon(&arc);
    EXPECT_EQ(arc.GetRad(), 7.0);
}

TEST(PulloutIronTest, GetBalloonGivesTheCircleOfTheStoredPlacement)
{
    auto iron = Iron({{0, 0}, {10, 0}, {11, 0}}, 1, "AB", "D13", "");
    CArc arc;
    iron->GetBalloon(&arc);
    EXPECT_NEAR(arc.GetRad(), kLabelRadius, 1e-9);
    EXPECT_NEAR(arc.GetOri().x, 10.0 + kLabelRadius, 1e-9);
    EXPECT_NEAR(arc.GetOri().y, 0.5 + kLabelRadius, 1e-9);
}

class PulloutIronDrawTest : public DrawFixture {};

TEST_F(PulloutIronDrawTest, NoMarkWithoutMarkedLegsAndNoCircleWithoutLabel)
{
    // The same leader drawn with and without marked legs and label: the marks are the primitives a
    // leader with marked legs draws beyond one without, the circle the one ellipse.
    auto primitives = [&](int marks, const char* label) {
        auto iron = Iron({{0, 0}, {0, 10}, {10, 10}, {20, 10}}, marks, "AB", label, "");
        m_surface.Clear();
        CDPoint none(0, 0);
        iron->Draw(&m_dc, &m_window, 0, &none, 1);
        return std::make_pair(m_surface.Primitives().size(), OfKind(PrimitiveKind::Ellipse).size());
    };
    const auto [unmarked, circleUnmarked] = primitives(0, "D13");
    const auto [oneLeg, circleOneLeg] = primitives(1, "D13");
    const auto [threeLegs, circleThreeLegs] = primitives(3, "D13");
    const auto [noLabel, circleNoLabel] = primitives(3, "");
    EXPECT_EQ(circleUnmarked, 1u);
    EXPECT_EQ(circleOneLeg, 1u);
    EXPECT_EQ(circleThreeLegs, 1u);
    EXPECT_EQ(circleNoLabel, 0u);
    ASSERT_GT(oneLeg, unmarked);
    EXPECT_EQ(threeLegs - unmarked, 3 * (oneLeg - unmarked));
    EXPECT_LT(noLabel, threeLegs);
}

TEST(PulloutIronTest, ThePropertiesConstructorMarksOneLeg)
{
    CPulloutIron iron(1, 2, 100, 3);
    EXPECT_EQ(iron.GetMarkCount(), 1);
    ASSERT_NE(iron.GetCircleText(), nullptr);
    ASSERT_NE(iron.GetSubText(), nullptr);
    EXPECT_EQ(iron.GetSubText()->GetCharWidth(), iron.GetCircleText()->GetCharWidth() / 2);
}

TEST(PulloutIronTest, RecordFollowsTheLeaderRecordAndReadsBack)
{
    auto iron = Iron({{0, 0}, {10, 0}, {11, 0}}, 2, "AB", "D13", "S");
    for (int version : {500, 300, 100}) {
        SCOPED_TRACE(version);
        const Bytes bytes = WriteRecord(*iron, version);
        const Bytes base = [&] {
            StaticGuard<int> guard(g_archiveVersionForOcx, version);
            return Stored([&](CArchive& ar) { iron->CPulloutLine::Serialize(ar); });
        }();
        const Bytes tail = Le32(1) + Le32(1) + Le32(2) + WriteRecord(*iron->GetCircleText(), version) +
                           WriteRecord(*iron->GetSubText(), version);
        EXPECT_EQ(bytes, base + tail);

        auto read = ReadRecord<CPulloutIron>(bytes, version);
        EXPECT_EQ(read->GetMarkCount(), 2);
        EXPECT_EQ(read->GetCircleText()->GetString(), CString("D13"));
        EXPECT_EQ(read->GetSubText()->GetString(), CString("S"));
        EXPECT_EQ(WriteRecord(*read, version), bytes);

        // Cut anywhere, the record is refused with the archive's exception.
        for (size_t cut : {bytes.size() - 1, base.size() + 6, base.size() - 1}) {
            Bytes cutShort(bytes.begin(), bytes.begin() + (long)cut);
            CPulloutIron partial;
            StaticGuard<int> guard(g_archiveVersionForOcx, version);
            EXPECT_EQ(LoadFailure(cutShort, [&](CArchive& ar) { partial.Serialize(ar); }),
                      CArchiveException::endOfFile);
        }
    }
}

namespace {
// A rebar-mark leader that has lost its label, as a copy of one without it would be.
struct IronWithoutLabel : CPulloutIron {
    IronWithoutLabel() : CPulloutIron(0, 0, 1, 0)
    {
        delete m_pCircleText;
        m_pCircleText = nullptr;
    }
};
} // namespace

TEST(PulloutIronTest, ARecordWithoutLabelLeavesTheReadersLabelAsConstructed)
{
    IronWithoutLabel source;
    source.GetSubText()->SetString("S");
    const Bytes bytes = WriteRecord(source, 500);
    auto read = ReadRecord<CPulloutIron>(bytes, 500);
    ASSERT_NE(read->GetCircleText(), nullptr);
    EXPECT_EQ(read->GetCircleText()->GetString(), CString(""));
    EXPECT_EQ(read->GetSubText()->GetString(), CString("S"));
    EXPECT_EQ(read->GetCircleRadius(), 0.0);
}
