// Tests of the text as an entity: extents with and without a symbol, picking and region tests through the
// outline, moving, scaling, turning and mirroring, and the conversion to plain lines.
#include "core/entities/Arc.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace point_checks;

// Checks what a text entity does as a piece of geometry, using the closed five-point outline that
// surrounds its characters. The helper lays out two half-width characters as a 10 x 10 box, so the
// expected corners, distances and mirrored places can be worked out by hand. The tests apply an
// operation and read back origin, angle and outline, since these have to agree afterwards.
// Entities returned by pointer belong to the caller, so they go straight into owning holders.
// Coordinates are compared within 1e-6, because turning and scaling round.
constexpr PointsNear ExpectPoints{1e-6};
constexpr PointNear ExpectPoint{1e-6};

// "ab": 10 wide and 10 high at (x, y), left and bottom unless told.
std::unique_ptr<CText> MakeText(const char* text, double x, double y, unsigned int position = 8,
                                double angle = 0.0)
{
    // The width of 10 is that of a double-byte character. A single byte takes half of it, so "ab"
    // measures 2 x 10 / 2 = 10 with spacing 0.
    auto made = std::make_unique<CText>(text, CDPoint(x, y), 10.0, 10.0, 0.0, angle, position);
    // Distinctive values that the tests look for on copies and symbol frames; an entity that
    // failed to take over the properties would not show them.
    made->SetProperty(kPropLayer, 5);
    made->SetProperty(kPropScale, 200);
    return made;
}

} // namespace

TEST(TextGeometryTest, ExtentsAreTheOutlinesOrTheSymbols)
{
    auto plain = MakeText("ab", 0, 0);
    CVect box = plain->GetMinMax();
    ExpectPoint(box.start, 0, 0);
    ExpectPoint(box.end, 10, 10);

    // The symbol's characters "ab" fill (0, 0) - (10, 10): centre (5, 5), half diagonal r.
    const double r = std::sqrt(50.0);
    struct Case {
        const char* text;
        double left, bottom, right, top;
    };
    // The circle has radius r = 7.07 and the square has r as half its side. The triangle is the
    // equilateral one around that circle: its base lies r below the centre, its apex 2r above, and
    // its base corners sqrt(3) x r to either side, which gives about (-7.25, -2.07) to (17.25,
    // 19.14).
    const Case cases[] = {
        {"\\cab", 5 - r, 5 - r, 5 + r, 5 + r},
        {"\\rab", 5 - r, 5 - r, 5 + r, 5 + r},
        {"\\tab", 5 - kSqrt3 * r, 5 - r, 5 + kSqrt3 * r, 5 + 2 * r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto symbol = MakeText(c.text, 0, 0);
        box = symbol->GetMinMax();
        ExpectPoint(box.start, c.left, c.bottom);
        ExpectPoint(box.end, c.right, c.top);
    }
}

TEST(TextGeometryTest, PickingGoesThroughTheOutline)
{
    auto text = MakeText("ab", 0, 0);
    CDPoint p(3, -2);
    // Starting values that a successful pick does not give, so a call that left its outputs
    // untouched would fail the checks below.
    int found = -1;
    double dist = -1;
    // The corner pick: (3, -2) is sqrt(9 + 4) away from outline point 0 at (0, 0), the nearest of
    // the corners.
    EXPECT_EQ(text->GetOldPoint(&p, found, dist), CDPoint(0, 0));
    EXPECT_EQ(found, 0);
    EXPECT_NEAR(dist, std::sqrt(13.0), 1e-12);

    int inSegment = 0;
    int index = 0;
    CVect seg;
    // This pick measures to the edges instead of the corners. The foot on the bottom edge is (3,
    // 0), so dist is overwritten with 2.
    const CDPoint near = text->GetOnlineNear(&p, found, dist, inSegment, &seg, index);
    ExpectPoint(near, 3, 0);
    EXPECT_NEAR(dist, 2.0, 1e-12);

    // The first stroke meets the bottom edge at (5, 0). The second runs at x = 20, 10 clear of the
    // right edge and so well within the 100 passed.
    CVect crossing(5, -5, 5, 5);
    EXPECT_EQ(text->IsStrokeCross(&crossing, 100.0), 1);
    CVect beside(20, -5, 20, 5);
    EXPECT_EQ(text->IsStrokeCross(&beside, 100.0), 0);   // the caller's tolerance is not used
}

TEST(TextGeometryTest, RegionTestsTakeOnlyTheWholeOutline)
{
    struct Case {
        CVect rect;
        int want;
    };
    const Case cases[] = {
        {CVect(-1, -1, 11, 11), 1},
        {CVect(-1, -1, 5, 11), 0},    // half inside is outside, whatever the caller asks for
        {CVect(20, 20, 30, 30), 0},
    };
    for (const Case& c : cases) {
        auto text = MakeText("ab", 0, 0);
        // The table is const while the region test takes a non-const pointer, hence the local
        // copy.
        CVect rect = c.rect;
        EXPECT_EQ(text->IsStrokeRgnRect(&rect, 0), c.want);
        // Asking must leave no marks behind: the outline's points, including the fifth that closes
        // it, still have flag 0.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(text->GetRect()->GetPt(i)->flag, 0);
        // The polygon runs round the same rectangle and returns to its first corner, so both
        // region tests have to give the same answer.
        auto polygon = MakeLine({{rect.start.x, rect.start.y}, {rect.end.x, rect.start.y}, {rect.end.x, rect.end.y},
                                 {rect.start.x, rect.end.y}, {rect.start.x, rect.start.y}});
        EXPECT_EQ(text->IsStrokeRgnPoly(polygon.get(), 0), c.want);
    }
}

TEST(TextGeometryTest, CopyAndOffsetMoveOriginAndOutlineByMinusD)
{
    auto text = MakeText("ab", 0, 0);
    text->GetRect()->GetPt(1)->flag = 0;
    CDPoint d(3, -4);
    // Copy subtracts d: (0, 0) - (3, -4) = (-3, 4). The source must stay where it was, or the
    // Offset below would end at (-6, 8).
    std::unique_ptr<CStroke> copied(text->Copy(&d));
    auto* copy = static_cast<CText*>(copied.get());
    EXPECT_EQ(copy->GetOrg(), CDPoint(-3, 4));
    ExpectPoints(*copy->GetRect(), {{-3, 4}, {7, 4}, {7, 14}, {-3, 14}, {-3, 4}});
    EXPECT_EQ(copy->GetProperty(kPropLayer), 5);

    text->Offset(&d, 0);   // moved whole whatever all says
    EXPECT_EQ(text->GetOrg(), CDPoint(-3, 4));
    ExpectPoints(*text->GetRect(), {{-3, 4}, {7, 4}, {7, 14}, {-3, 14}, {-3, 4}});

    std::unique_ptr<CLine> edge(text->GetEdgeLine());
    ExpectPoints(*edge, {{-3, 4}, {7, 4}, {7, 14}, {-3, 14}, {-3, 4}});
}

TEST(TextGeometryTest, CopyMagnifyScalesAlongAndAcrossTheText)
{
    struct Case {
        const char* what;
        double angle;
        CDPoint factors;
        int withSizes;
        double width, height, spacing, angleAfter;
    };
    // The factors act along the paper's axes, so the angle decides what they change. An upright
    // text has its width along y, so an x factor of 2 doubles the height to 20 and leaves width
    // and spacing alone. A factor of -1 keeps the sizes positive and turns the direction from 0 to
    // pi instead.
    const Case cases[] = {
        {"both ways, sizes", 0.0, CDPoint(2, 2), 1, 20, 20, 2, 0.0},
        {"both ways, origin only", 0.0, CDPoint(2, 2), 0, 10, 10, 1, 0.0},
        {"x only, along a horizontal text", 0.0, CDPoint(2, 1), 1, 20, 10, 2, 0.0},
        {"x only, across an upright text", kHalfPi, CDPoint(2, 1), 1, 10, 20, 1, kHalfPi},
        {"mirrored in x", 0.0, CDPoint(-1, 1), 1, 10, 10, 1, kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CText text("ab", CDPoint(4, 6), 10, 10, 1, c.angle, 8);
        CDPoint base(1, 1);
        std::unique_ptr<CStroke> scaled(text.CopyMagnify(c.factors, &base, c.withSizes));
        auto* copy = static_cast<CText*>(scaled.get());
        // The origin is scaled about base with or without the sizes: (4, 6) lies (3, 5) from (1,
        // 1), so factors (2, 2) put it at (7, 11).
        ExpectPoint(copy->GetOrg(), 1 + 3 * c.factors.x, 1 + 5 * c.factors.y);
        EXPECT_NEAR(copy->GetCharWidth(), c.width, 1e-6);
        EXPECT_NEAR(copy->GetCharHeight(), c.height, 1e-6);
        EXPECT_NEAR(copy->GetSpace(), c.spacing, 1e-6);
        EXPECT_NEAR(copy->GetAngle(), c.angleAfter, 1e-6);
        // The outline follows the copy.
        ExpectPoint(*copy->GetRect()->GetPt(0), copy->GetOrg().x, copy->GetOrg().y);
        EXPECT_EQ(text.GetOrg(), CDPoint(4, 6));
    }
}

TEST(TextGeometryTest, RotTurnsOriginAndAngle)
{
    auto text = MakeText("ab", 10, 0, 8, 5.0);
    CDPoint centre(0, 0);
    text->Rot(&centre, kPi);
    ExpectPoint(text->GetOrg(), -10, 0);
    // 5 + pi = 8.14 is more than a full turn, so 2 pi comes off and 1.86 remains.
    EXPECT_NEAR(text->GetAngle(), 5.0 + kPi - kTwoPi, 1e-9);
}

TEST(TextGeometryTest, MirrorKeepsTheTextReadable)
{
    struct Case {
        const char* what;
        unsigned int position;
        CVect axis;
        unsigned int wantPosition;
        double wantX, wantY, wantAngle;
    };
    // Position modulo 8 is the horizontal place: 0 left, 2 right, 6 centre. Mirroring exchanges 0
    // and 2 and keeps the vertical part, so 18 = 16 + 2 becomes 16. The angle is compared as
    // stored, hence 2 pi and not 0. In the last case the box x 5 to 15, y -7 to 3 becomes y -3 to
    // 7, which is where a right, top text at (5, -3) turned by pi lies.
    const Case cases[] = {
        {"left about a vertical axis", 8, CVect(0, 0, 0, 10), 10, -5, 3, kTwoPi},
        {"right about a vertical axis", 2 + 16, CVect(0, 0, 0, 10), 0 + 16, -5, 3, kTwoPi},
        {"centre stays", 30, CVect(0, 0, 0, 10), 30, -5, 3, kTwoPi},
        {"another horizontal value stays", 5 + 8, CVect(0, 0, 0, 10), 5 + 8, -5, 3, kTwoPi},
        {"left about a horizontal axis", 0, CVect(0, 0, 10, 0), 2, 5, -3, kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = MakeText("ab", 5, 3, c.position);
        CVect axis = c.axis;
        text->Mirror(&axis);
        EXPECT_EQ(text->GetPosition(), c.wantPosition);
        ExpectPoint(text->GetOrg(), c.wantX, c.wantY);
        EXPECT_NEAR(text->GetAngle(), c.wantAngle, 1e-6);
    }
    // The left-aligned text mirrored about x = 0 now ends at the mirrored origin and stays horizontal.
    auto text = MakeText("ab", 5, 3, 8);
    CVect axis(0, 0, 0, 10);
    text->Mirror(&axis);
    ExpectPoints(*text->GetRect(), {{-15, 3}, {-5, 3}, {-5, 13}, {-15, 13}, {-15, 3}});
}

TEST(TextGeometryTest, TransformIntoLinesGivesTheTextAndItsSymbol)
{
    auto plain = MakeText("ab", 0, 0, 8, 0.5);
    const OwnedList only(plain->TransformIntoLines());
    ASSERT_EQ(only->GetCount(), 1);
    // A plain text is not broken into strokes: it comes back as one text entity that keeps its
    // angle.
    auto* copy = static_cast<CText*>(ListEntities(*only)[0]);
    EXPECT_EQ(copy->GetString(), CString("ab"));
    EXPECT_EQ(copy->GetAngle(), 0.5);

    // A symbol text: the characters horizontal, then the frame with the text's properties.
    const double r = std::sqrt(50.0);
    for (const char* code : {"\\c", "\\r", "\\t"}) {
        SCOPED_TRACE(code);
        auto symbol = MakeText((std::string(code) + "ab").c_str(), 0, 0, 8, 0.5);
        const OwnedList lines(symbol->TransformIntoLines());
        const std::vector<CStroke*> entities = ListEntities(*lines);
        ASSERT_EQ(entities.size(), 2u);
        auto* characters = static_cast<CText*>(entities[0]);
        EXPECT_EQ(characters->GetString(), CString("ab"));
        EXPECT_EQ(characters->GetAngle(), 0.0);
        // Only the new characters are set horizontal; the source keeps its own angle.
        EXPECT_EQ(symbol->GetAngle(), 0.5);
        EXPECT_EQ(entities[1]->GetProperty(kPropLayer), 5);
        EXPECT_EQ(entities[1]->GetScale(), 200);
        if (std::string(code) == "\\c") {
            // The class of the frame is itself under test, so the cast is checked, and the
            // assertion stops the test before a null pointer is used.
            auto* circle = dynamic_cast<CArc*>(entities[1]);
            ASSERT_NE(circle, nullptr);
            ExpectPoint(circle->GetOri(), 5, 5);
            EXPECT_NEAR(circle->GetRad(), r, 1e-9);
            EXPECT_EQ(circle->GetType(), 0);
        } else if (std::string(code) == "\\r") {
            auto* square = dynamic_cast<CLine*>(entities[1]);
            ASSERT_NE(square, nullptr);
            ExpectPoints(*square, {{5 - r, 5 - r}, {5 + r, 5 - r}, {5 + r, 5 + r}, {5 - r, 5 + r}, {5 - r, 5 - r}});
        } else {
            auto* triangle = dynamic_cast<CLine*>(entities[1]);
            ASSERT_NE(triangle, nullptr);
            // Apex first, then the two base corners, then the apex again, because the line closes
            // only through a repeated point.
            ExpectPoints(*triangle,
                         {{5, 5 + 2 * r}, {5 - kSqrt3 * r, 5 - r}, {5 + kSqrt3 * r, 5 - r}, {5, 5 + 2 * r}});
        }
    }
}
