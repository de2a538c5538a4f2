// Tests of the radius dimension: where its value text lands and how dragging it sets its placement, the
// value, the scaled copy, the conversion into plain lines of each arrangement, a dimension of no length,
// and its record byte by byte, read back and damaged.
#include "core/dimensions/SizeRadius.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace archive_bytes;

// A radius dimension from s to e at scale 1, without asking a view.
std::unique_ptr<CSizeRadius> Radius(CDPoint s, CDPoint e)
{
    auto dim = std::make_unique<CSizeRadius>(0, 0, 1, 0);
    dim->m_ptSizeS = s;
    dim->m_ptSizeE = e;
    return dim;
}

// The two-point polylines of a converted list, as their point pairs.
std::vector<std::pair<CDPoint, CDPoint>> TwoPointLines(CMyObList* list)
{
    std::vector<std::pair<CDPoint, CDPoint>> lines;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        // GetNext also moves the position on, so it is called once per pass. Entities that are not
        // lines, such as the text, come out of the cast as null.
        auto* line = dynamic_cast<CLine*>(list->GetNext(pos));
        // Lines with another number of points are left out, so the result holds only plain
        // segments.
        if (line != nullptr && line->GetSize() == 2)
            lines.emplace_back(*line->GetPt(0), *line->GetPt(1));
    }
    return lines;
}

// The check is within 1e-9, since the expected points come from sums of lengths that binary
// fractions hold only roughly.
void ExpectNear(const CDPoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

class SizeRadiusDrawTest : public DrawFixture {};

} // namespace

TEST_F(SizeRadiusDrawTest, TheValueTextStandsAboveTheLineAsReadCentredOrBesideAnEnd)
{
    // "100" at 2.5 wide is 3.75 wide; the centre mark (type 7) is 0.3 long, the end arrow 3.1.
    struct Case {
        CDPoint s, e;
        int pos;
        const char* value;
        double x, y, angle;
    };
    // The 0.5 is the text's distance from the line, on the left as the text reads, hence x = -0.5
    // on the vertical line. Beyond an end, the centre lies half a text width plus the mark length
    // away: -(1.875 + 0.3) = -2.175 at the start and 100 + 1.875 + 3.1 = 104.975 at the end.
    const Case cases[] = {
        {{0, 0}, {100, 0}, kDimTextCentred, "100", 50, 0.5, 0},
        {{100, 0}, {0, 0}, kDimTextCentred, "100", 50, 0.5, 0},            // turned to read forwards
        {{0, 10}, {0, 0}, kDimTextCentred, "10", -0.5, 5, kHalfPi},        // vertical downwards
        {{0, 0}, {100, 0}, kDimTextBeyondStart, "100", -(3.75 / 2 + 0.3), 0.5, 0},
        {{0, 0}, {100, 0}, kDimTextBeyondEnd, "100", 100 + 3.75 / 2 + 3.1, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s.x << "," << c.s.y << " code " << c.pos);
        auto dim = Radius(c.s, c.e);
        dim->m_nTextPos = c.pos;
        CDPoint none(0, 0);
        dim->Draw(&m_dc, &m_window, 0, &none, 0);
        EXPECT_EQ(dim->m_pText->GetString(), CString(c.value));
        ExpectNear(dim->m_pText->GetOrg(), c.x, c.y);
        // The remainder brings the difference into minus pi to pi, so angles a full turn apart
        // count as equal.
        EXPECT_NEAR(std::remainder(dim->m_pText->GetAngle() - c.angle, 2 * M_PI), 0.0, 1e-6);
    }
}

TEST_F(SizeRadiusDrawTest, AFreeTextIsDrawnWhereItIsAndKeepsItsOrigin)
{
    auto dim = Radius({0, 0}, {100, 0});
    dim->m_nTextPos = kDimTextFree;
    // With a manual value, drawing leaves the text "R" alone instead of writing the measured 100
    // over it.
    dim->m_nScaleMode = kDimValueManual;
    dim->m_pText->SetString("R");
    dim->m_pText->SetOrg(CDPoint(20, 30));
    CDPoint offset(5, 5);
    dim->Draw(&m_dc, &m_window, 0, &offset, 1);
    ExpectNear(dim->m_pText->GetOrg(), 20, 30);
    EXPECT_FALSE(OfKind(PrimitiveKind::Text).empty());
}

TEST_F(SizeRadiusDrawTest, DraggingTheTextSetsItsPlacementAndAPreviewKeepsIt)
{
    struct Case {
        CDPoint to;
        int pos;
        double dist;
    };
    // Where the text lands along the line selects the placement: 50 lies between 0 and 100, 130
    // past the end, -20 before the start. Its height above the line becomes the distance, with
    // sign, so 3 below gives -3.
    const Case cases[] = {
        {{50, -3}, kDimTextCentred, -3},
        {{130, 2}, kDimTextBeyondEnd, 2},
        {{-20, 1}, kDimTextBeyondStart, 1},
        {{60, 4}, kDimTextCentred, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x);
        auto dim = Radius({0, 0}, {100, 0});
        dim->m_pText->SetOrg(CDPoint(0, 0, 1));

        // The preview of the drag changes nothing stored.
        CDPoint offset = c.to;
        dim->Draw(&m_dc, &m_window, 1, &offset, 0);
        EXPECT_EQ(dim->m_nTextPos, kDimTextCentred);
        EXPECT_EQ(dim->m_dTextDist, 0.5);

        // The move itself (by minus d) does.
        CDPoint d(-c.to.x, -c.to.y);
        dim->Offset(&d, 0);
        EXPECT_EQ(dim->m_nTextPos, c.pos);
        EXPECT_NEAR(dim->m_dTextDist, c.dist, 1e-9);
    }
    // On a vertical line running down the sign turns: right of the line as read is below it.
    auto down = Radius({0, 10}, {0, 0});
    down->m_pText->SetOrg(CDPoint(0, 0, 1));
    // The text goes from the origin to (3, 5). This line is read upwards, so its positive side is
    // x < 0, and 3 to the right counts as -3.
    CDPoint d(-3, -5);
    down->Offset(&d, 0);
    EXPECT_NEAR(down->m_dTextDist, -3, 1e-9);
}

TEST_F(SizeRadiusDrawTest, ADimensionOfNoLengthDrawsNothingHarmfulAndConvertsToNothing)
{
    auto dim = Radius({10, 10}, {10, 10});
    EXPECT_EQ(dim->Correct(), 0);
    // No length gives a null pointer and not an empty list, so a caller has to test the result
    // before walking it.
    EXPECT_EQ(dim->TransformIntoLines(), nullptr);
    // Coincident points have no direction, so the angle is a fixed quarter turn.
    EXPECT_EQ(dim->GetSizeLineAngle(&dim->m_ptSizeS, &dim->m_ptSizeE), kHalfPi);
    for (int arrangement = 0; arrangement < 4; ++arrangement) {
        dim->m_nDirectType = arrangement;
        // A text beyond the end has to be placed along the line's direction, where a division by
        // the zero length would show as NaN.
        dim->m_nTextPos = kDimTextBeyondEnd;
        CDPoint none(0, 0);
        dim->Draw(&m_dc, &m_window, 0, &none, 1);
        const CDPoint ext = dim->GetSizeExtE(nullptr, nullptr);
        EXPECT_TRUE(std::isfinite(ext.x) && std::isfinite(ext.y));
        const CVect box = dim->GetMinMax();
        EXPECT_TRUE(std::isfinite(box.start.x) && std::isfinite(box.end.y));
    }
    EXPECT_TRUE(std::isfinite(dim->m_pText->GetOrg().x) && std::isfinite(dim->m_pText->GetOrg().y));
}

TEST(SizeRadiusTest, TheValueIsTheDistanceOfItsEndsWhateverTheMode)
{
    // The sides 30 and 40 give 50 exactly, so the one decimal in the expected text comes from the
    // digit setting alone.
    auto dim = Radius({0, 0}, {30, 40});
    dim->m_nTextLDigit = 1;
    for (int mode : {0, 1, 2, 3}) {
        dim->m_nScaleMode = mode;
        EXPECT_EQ(dim->GetScaleStr(), CString("50.0"));
        // Asking for the text must leave the stored mode as it was, whatever mode the measuring
        // uses.
        EXPECT_EQ(dim->m_nScaleMode, mode);
    }
    dim->SetIsAuto(0);
    EXPECT_EQ(dim->m_nScaleMode, kDimValueManual);
    dim->SetIsAuto(1);
    EXPECT_EQ(dim->m_nScaleMode, kDimValueTrue);
}

TEST(SizeRadiusTest, AScaledCopyScalesItsPointsButNotItsLengths)
{
    auto dim = Radius({1, 2}, {5, 4});
    dim->m_pText->SetString("R");
    dim->m_pText->SetOrg(CDPoint(3, 3));
    CDPoint base(1, 1);
    // The factors apply to the distance from the base point (1, 1): the end (5, 4) goes to 1 + 4 x
    // 2 = 9 and 1 + 3 x 3 = 10, and the text (3, 3) to (5, 7).
    std::unique_ptr<CStroke> copy(dim->CopyMagnify(CDPoint(2, 3), &base, 0));
    auto* scaled = dynamic_cast<CSizeRadius*>(copy.get());
    ASSERT_NE(scaled, nullptr);
    ExpectNear(scaled->m_ptSizeS, 1, 4);
    ExpectNear(scaled->m_ptSizeE, 9, 10);
    ExpectNear(scaled->m_pText->GetOrg(), 5, 7);
    // The copy needs a text of its own, or scaling it would move the source's text too.
    EXPECT_NE(scaled->m_pText, dim->m_pText);
    EXPECT_EQ(scaled->m_dSizeExt, dim->m_dSizeExt);
    EXPECT_EQ(scaled->m_dSubExt, dim->m_dSubExt);
    EXPECT_EQ(scaled->m_dTextDist, dim->m_dTextDist);
    ExpectNear(dim->m_ptSizeS, 1, 2);
}

TEST(SizeRadiusTest, EachArrangementConvertsToItsDimensionLine)
{
    struct Case {
        int arrangement;
        int textPos;
        std::vector<std::pair<CDPoint, CDPoint>> lines;
    };
    // The default outer extension is 10, which puts the far end at x = 110. The outer piece runs
    // from there back to the end point.
    const Case cases[] = {
        {kDimMarksOnly, kDimTextCentred, {}},
        {kDimLineInside, kDimTextCentred, {{{0, 0}, {100, 0}}}},
        {kDimOuterPieces, kDimTextCentred, {{{110, 0}, {100, 0}}}},
        {kDimLineThrough, kDimTextCentred, {{{0, 0}, {110, 0}}}},
        {kDimLineThrough, kDimTextBeyondEnd, {{{0, 0}, {110, 0}}}},       // empty text and arrow: shorter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        auto dim = Radius({0, 0}, {100, 0});
        dim->m_nDirectType = c.arrangement;
        dim->m_nTextPos = c.textPos;
        // The marks are turned off so that any two-point line found belongs to the dimension line.
        dim->m_pMarkS->m_type = kMarkNone;
        dim->m_pMarkE->m_type = kMarkNone;
        std::unique_ptr<CMyObList> list(dim->TransformIntoLines());
        ASSERT_NE(list, nullptr);
        const auto lines = TwoPointLines(list.get());
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ExpectNear(lines[i].first, c.lines[i].first.x, c.lines[i].first.y);
            ExpectNear(lines[i].second, c.lines[i].second.x, c.lines[i].second.y);
        }
        // The entities are deleted explicitly before the unique_ptr frees the list that held them.
        list->DeleteAll();
    }
    // The text "100" is 3.75 wide: with an outer extension of 5 the text and arrow (6.85) decide.
    auto dim = Radius({0, 0}, {100, 0});
    dim->m_nDirectType = kDimLineThrough;
    dim->m_nTextPos = kDimTextBeyondEnd;
    // The longer of the two lengths wins: 3.75 + 3.1 = 6.85 is more than 5, so the line ends at
    // 106.85. In the table above the extension of 10 was the longer one.
    dim->m_dSizeExt = 5;
    dim->m_pText->SetString("100");
    std::unique_ptr<CMyObList> list(dim->TransformIntoLines());
    const auto lines = TwoPointLines(list.get());
    ASSERT_FALSE(lines.empty());
    // The marks are left on in this part, so the dimension line is looked up as the last two-point
    // line instead of by count.
    ExpectNear(lines.back().second, 100 + 3.75 + 3.1, 0);
    list->DeleteAll();
}

// ---- Record ---------------------------------------------------------------------------------------------

namespace {

class SizeRadiusRecordTest : public ::testing::Test {
protected:
    // The format version is a static that the tests below overwrite. As a fixture member, the
    // guard covers one test at a time.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};

    static std::unique_ptr<CSizeRadius> Sample()
    {
        // The coordinates are exact in binary, so they can be compared byte by byte.
        auto dim = Radius({1.5, -2.0}, {7.25, 3.0});
        dim->SetGroupID(9);
        dim->SetProperty(kPropLineType, 2);
        dim->SetProperty(kPropLayer, 4);
        dim->SetProperty(kPropScale, 250);
        dim->SetEntName("rd");
        dim->m_pText->SetString("R5");
        return dim;
    }
};

} // namespace

TEST_F(SizeRadiusRecordTest, TheRecordIsTheBaseRecordThenTheTwoPointsAtEveryVersion)
{
    for (const int version : {100, 150, 500}) {
        SCOPED_TRACE(version);
        CStroke::current_version_use_for_ocx = version;
        auto dim = Sample();
        // The qualified call goes past the virtual override and stores the base part alone, which
        // gives the expected bytes without spelling out the base format here.
        const Bytes base = Stored([&](CArchive& ar) { dim->CSizeObj::Serialize(ar); });
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
        EXPECT_EQ(bytes, NewClassTag("CSizeRadius") + base + Double(1.5) + Double(-2.0) + Double(7.25) +
                             Double(3.0));

        int failure = 0;
        auto read = LoadObject<CSizeRadius>(bytes, failure);
        // A failure of -1 means that no archive exception was raised.
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        ExpectNear(read->m_ptSizeS, 1.5, -2.0);
        ExpectNear(read->m_ptSizeE, 7.25, 3.0);
        EXPECT_EQ(read->m_pText->GetString(), CString("R5"));
        EXPECT_EQ(read->GetScale(), 250);
        // Storing the object just read must give the same bytes again, which also covers the
        // fields not compared one by one.
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(SizeRadiusRecordTest, ATruncatedRecordOrAPointThatIsNoNumberIsRefused)
{
    CStroke::current_version_use_for_ocx = 500;
    auto dim = Sample();
    const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
    // The cut runs from an empty record to one that lacks only its last byte, and each of them has
    // to fail.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        int failure = 0;
        auto read = LoadObject<CSizeRadius>(Bytes(bytes.begin(), bytes.begin() + (long)cut), failure);
        EXPECT_NE(failure, -1) << "cut at " << cut;
    }
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // The last 32 bytes are the two points, four doubles of 8 bytes each. They are replaced so
        // that the start point's y is the bad number while the record keeps its full length.
        Bytes damaged(bytes.begin(), bytes.end() - 32);
        damaged = damaged + Double(1.0) + Double(bad) + Double(7.25) + Double(3.0);
        int failure = 0;
        auto read = LoadObject<CSizeRadius>(damaged, failure);
        // The bytes do not run out here, so the refusal must come from the check of the
        // coordinates.
        EXPECT_EQ(failure, CArchiveException::genericException);
    }
}
