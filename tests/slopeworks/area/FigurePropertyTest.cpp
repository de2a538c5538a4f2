// The figure command on a few hundred figures made at random, each drawn in several orders and
// directions: simple polygons, rings, figures divided by lines that cross or end on sides or inside,
// rings with lines to their holes, figures drawn as loose lines beside outlines, and copies slipped within
// and just beyond the tolerance. Every run either refuses with the exclamation mark and adds nothing, or
// gives a total that is the area the outlines cover, counted here as the union of the outlines by
// Boost.Geometry, within what rounding the sides and areas can change it.
// The drawing's scale is 100: 100 paper mm are 10 m, and an area of x paper mm² is x / 100 m².
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "host/HostCommandDriver.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/Triangle.h"
#include "tests/slopeworks/area/AreaSamples.h"
#include "tests/support/DriverFixture.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

namespace bg = boost::geometry;
using RefPoint = bg::model::d2::point_xy<double>;
using RefPolygon = bg::model::polygon<RefPoint>;
using RefArea = bg::model::multi_polygon<RefPolygon>;

using Points = std::vector<CDPoint>;

// How many figures are made: fewer in the sanitizer build, whose runs are many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFigureCount = 60;
#else
constexpr int kFigureCount = 300;
#endif

// A drawing: what is drawn (polylines and lines, in the order drawn) and the closed outlines whose union
// is the area its figures cover.
struct Drawing {
    std::string kind;
    std::vector<Points> strokes;
    std::vector<Points> outlines;
};

Points Closed(Points corners)
{
    corners.push_back(corners.front());
    return corners;
}

Points Rectangle(double x0, double y0, double x1, double y1)
{
    return Closed({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// The four sides of a rectangle as lines of their own.
std::vector<Points> RectangleLines(double x0, double y0, double x1, double y1)
{
    const Points r = Rectangle(x0, y0, x1, y1);
    std::vector<Points> lines;
    for (int k = 0; k < 4; ++k)
        lines.push_back({r[k], r[k + 1]});
    return lines;
}

class FigureMaker {
public:
    explicit FigureMaker(unsigned seed) : m_random(seed) {}

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // A simple polygon round centre: corners at rising angles, each between half and all of radius away.
    Points Star(CDPoint centre, double radius, int corners)
    {
        std::vector<double> angles;
        for (int i = 0; i < corners; ++i)
            angles.push_back((i + Uniform(0.15, 0.85)) * 2 * M_PI / corners);
        Points points;
        for (double angle : angles) {
            const double r = radius * Uniform(0.5, 1.0);
            points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
        }
        return Closed(points);
    }

    // A convex-ish polygon round centre: corners between 0.8 and 1 of radius away.
    Points Round(CDPoint centre, double radius, int corners)
    {
        Points points;
        for (int i = 0; i < corners; ++i) {
            const double angle = (i + Uniform(0.15, 0.85)) * 2 * M_PI / corners;
            const double r = radius * Uniform(0.8, 1.0);
            points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
        }
        return Closed(points);
    }

    Drawing Make(int index)
    {
        Drawing d;
        const double w = Uniform(60, 160), h = Uniform(40, 120);
        switch (index % 7) {
        case 0: {
            d.kind = "a simple polygon";
            d.outlines.push_back(Star({Uniform(-50, 50), Uniform(-50, 50)}, Uniform(40, 120), Between(3, 16)));
            d.strokes = d.outlines;
            break;
        }
        case 1: {
            if (Between(0, 1) == 1) {
                // The hole well inside: the outer outline's sides stay at least 60 mm from the centre.
                d.kind = "a ring";
                const Points outer = Round({0, 0}, 120, Between(6, 12));
                d.outlines.push_back(outer);
                d.strokes = {outer, Star({Uniform(-10, 10), Uniform(-10, 10)}, Uniform(20, 40), Between(3, 8))};
            } else {
                // Two stars that cross: the inner one round a point near a corner of the outer, its spikes
                // beyond the outer outline faces too.
                d.kind = "a ring whose inner outline crosses the outer";
                const Points outer = Star({0, 0}, 120, Between(3, 12));
                const double towards = Uniform(0.6, 0.9);
                d.outlines = {outer, Star({outer[0].x * towards, outer[0].y * towards}, Uniform(20, 45), Between(3, 8))};
                d.strokes = d.outlines;
            }
            break;
        }
        case 2: {
            d.kind = "a rectangle with lines that cross it and each other";
            d.outlines.push_back(Rectangle(0, 0, w, h));
            d.strokes = d.outlines;
            for (int i = Between(1, 3); i > 0; --i) {
                const bool upright = Between(0, 1) == 1;
                if (upright)
                    d.strokes.push_back({{Uniform(5, w - 5), -10}, {Uniform(5, w - 5), h + 10}});
                else
                    d.strokes.push_back({{-10, Uniform(5, h - 5)}, {w + 10, Uniform(5, h - 5)}});
            }
            break;
        }
        case 3: {
            d.kind = "a rectangle with lines that end on its sides or inside";
            d.outlines.push_back(Rectangle(0, 0, w, h));
            d.strokes = d.outlines;
            const double x = Uniform(10, w - 10);
            d.strokes.push_back({{x, 0}, {x, Between(0, 1) == 1 ? h : Uniform(10, h - 10)}});
            const double y = Uniform(10, h - 10);
            d.strokes.push_back({{0, y}, {Between(0, 1) == 1 ? x : Uniform(10, w - 10), y}});
            break;
        }
        case 4: {
            d.kind = "a ring with lines to its hole";
            d.outlines.push_back(Rectangle(0, 0, w, h));
            const double x0 = Uniform(10, w / 2 - 5), x1 = Uniform(w / 2 + 5, w - 10);
            const double y0 = Uniform(10, h / 2 - 5), y1 = Uniform(h / 2 + 5, h - 10);
            d.strokes = {Rectangle(0, 0, w, h), Rectangle(x0, y0, x1, y1)};
            const double y = Uniform(y0 + 2, y1 - 2);
            d.strokes.push_back(Between(0, 1) == 1 ? Points{{0, y}, {x0, y}} : Points{{x1, y}, {w, y}});
            if (Between(0, 1) == 1) {
                const double x = Uniform(x0 + 2, x1 - 2);
                d.strokes.push_back({{x, y1}, {x, h}});
            }
            break;
        }
        case 5: {
            d.kind = "a rectangle of lines beside outlines";
            for (const Points& line : RectangleLines(0, 0, w, h))
                d.strokes.push_back(line);
            d.outlines.push_back(Rectangle(0, 0, w, h));
            for (double y : {-60.0, h + 30}) {
                if (Between(0, 2) > 0) {
                    const Points bar = Rectangle(-50, y, w + 50, y + 30);
                    d.strokes.push_back(bar);
                    d.outlines.push_back(bar);
                }
            }
            break;
        }
        default: {
            const bool within = Between(0, 1) == 1;
            d.kind = within ? "copies slipped within the tolerance" : "copies slipped just beyond the tolerance";
            const Points first = Star({0, 0}, Uniform(50, 120), Between(3, 10));
            Points copy = first;
            const double slip = within ? 0.004 : 0.02;
            for (size_t i = 0; i + 1 < copy.size(); ++i)
                copy[i] = CDPoint(copy[i].x + Uniform(-slip, slip), copy[i].y + Uniform(-slip, slip));
            copy.back() = copy.front();
            d.strokes = {first, copy};
            d.outlines = {first, copy};
            break;
        }
        }
        return d;
    }

    // The drawing drawn another way: variant 0 as made, 1 the strokes in the other order, 2 each stroke the
    // other way round, 3 closed outlines from another corner and the strokes shuffled.
    std::vector<Points> Variant(const Drawing& d, int variant)
    {
        std::vector<Points> strokes = d.strokes;
        if (variant == 1)
            std::reverse(strokes.begin(), strokes.end());
        if (variant == 2) {
            for (Points& s : strokes)
                std::reverse(s.begin(), s.end());
        }
        if (variant == 3) {
            for (Points& s : strokes) {
                if (s.size() > 3 && s.front() == s.back()) {
                    Points corners(s.begin(), s.end() - 1);
                    std::rotate(corners.begin(), corners.begin() + Between(1, (int)corners.size() - 1), corners.end());
                    s = Closed(corners);
                }
            }
            std::shuffle(strokes.begin(), strokes.end(), m_random);
        }
        return strokes;
    }

private:
    std::mt19937 m_random;
};

// The area the outlines cover together, in m² at 1:100.
double CoveredArea(const std::vector<Points>& outlines)
{
    RefArea covered;
    for (const Points& outline : outlines) {
        RefPolygon polygon;
        for (const CDPoint& p : outline)
            bg::append(polygon.outer(), RefPoint(p.x, p.y));
        bg::correct(polygon);
        RefArea joined;
        bg::union_(covered, polygon, joined);
        covered = joined;
    }
    return bg::area(covered) / 100.0;
}

// How far the table's total may lie from the area covered. A side is measured to 3 decimals of a metre
// half up and then rounded up to the 2 decimals the table keeps: it grows by at most kSideRounding. A
// triangle's area changes with side a by (a / 2) cot(alpha) per metre (alpha the angle opposite a), so
// by at most kSideRounding * sum (a / 2) |cot(alpha)| to first order, taken twice for what comes after
// the first order; each row's area is rounded up to 2 decimals, and so is the total.
constexpr double kSideRounding = 0.0105;
constexpr double kAreaRounding = 0.01;

double RoundingBound(const CBlockArray& site, bool& degenerate)
{
    double bound = kAreaRounding;
    degenerate = false;
    for (int b = 0; b < site.GetSize(); ++b) {
        const CTriangleBlock* block = site.GetBlock(b);
        for (int i = 0; i < block->GetSize(); ++i) {
            const CTriangle* t = block->GetTriangle(i);
            const double sides[3] = {t->m_A, t->m_B, t->m_C};
            const double s = (sides[0] + sides[1] + sides[2]) / 2;
            const double area = std::sqrt(std::max(0.0, s * (s - sides[0]) * (s - sides[1]) * (s - sides[2])));
            if (!(area > 0.0)) {
                // A needle whose rounded sides just meet reads 0: the triangle it stands for is at most
                // what the sides give with the longest shorter by what the rounding may have added to
                // all three.
                degenerate = true;
                const double longest = std::max({sides[0], sides[1], sides[2]});
                const double shorter = longest - 3 * kSideRounding;
                const double t = (sides[0] + sides[1] + sides[2] - longest + shorter) / 2;
                const double rest = sides[0] + sides[1] + sides[2] - longest;
                bound += std::sqrt(std::max(0.0, t * (t - shorter) * (t - rest / 2) * (t - rest / 2))) + kAreaRounding;
                continue;
            }
            double change = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double a = sides[k], other1 = sides[(k + 1) % 3], other2 = sides[(k + 2) % 3];
                change += a * std::fabs(other1 * other1 + other2 * other2 - a * a) / (8 * area);
            }
            bound += 2 * kSideRounding * change + kAreaRounding;
        }
    }
    return bound;
}

class FigurePropertyTest : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        Site().RemoveAllBlocks();
        Site().m_CurBlock = 0;
    }
    void TearDown() override
    {
        Site().RemoveAllBlocks();
        Site().m_CurBlock = 0;
        RasterDriverBase::TearDown();
    }
    static CBlockArray& Site() { return CCom100::trBlockArray; }
    // The rounding in force, which each run sets, is put back after the test.
    RoundingGuard m_rounding{AreaRoundingInForce()};

    // The outcome of the command on the strokes drawn on a cleared drawing and all selected.
    struct Outcome {
        bool refused = false;
        std::string total;   // the table's total as shown
        std::string message;
    };
    Outcome Run(const std::vector<Points>& strokes)
    {
        Manage().GetStrokeList()->DeleteAll();
        Site().RemoveAllBlocks();
        Site().m_CurBlock = 0;
        ClearMessageBoxLog();
        for (const Points& points : strokes) {
            auto* line = new CLine;
            for (const CDPoint& p : points)
                line->AddPt(p.x, p.y);
            line->SetSnap(1);
            Manage().AddTail(line, 0);
            Manage().CountOneUp();
        }
        const size_t before = Driver().Entities().size();
        EXPECT_TRUE(Driver().Start("CCom108"));
        const std::vector<CStroke*> all = Driver().Entities();
        Outcome outcome;
        for (const MessageBoxRecord& box : GetMessageBoxLog()) {
            outcome.message += std::string(box.text.GetString()) + "; ";
            outcome.refused = outcome.refused || (box.type & MB_ICONMASK) == MB_ICONEXCLAMATION;
        }
        if (outcome.refused) {
            EXPECT_EQ(all.size(), before) << "a refusal adds nothing";
            EXPECT_EQ(Site().GetSize(), 0);
            return outcome;
        }
        EXPECT_EQ(outcome.message, "") << "a message without the exclamation mark";
        // The total: the rightmost text on the row of the label 合計.
        CText* label = nullptr;
        std::vector<CText*> texts;
        for (size_t i = before; i < all.size(); ++i) {
            if (auto* text = dynamic_cast<CText*>(all[i])) {
                texts.push_back(text);
                if (std::string(text->GetString()) == "合計")
                    label = text;
            }
        }
        CText* total = nullptr;
        for (CText* t : texts) {
            if (label != nullptr && t != label && std::fabs(t->GetOrg().y - label->GetOrg().y) < 1e-9 &&
                (total == nullptr || t->GetOrg().x > total->GetOrg().x))
                total = t;
        }
        outcome.total = total != nullptr ? std::string(total->GetString()) : "";
        return outcome;
    }
};

TEST_F(FigurePropertyTest, EveryTotalIsTheCoveredAreaOrTheRunIsRefused)
{
    int measured = 0;
    for (int index = 0; index < kFigureCount; ++index) {
        FigureMaker maker(1000 + index);
        const Drawing drawing = maker.Make(index);
        const double covered = CoveredArea(drawing.outlines);
        SCOPED_TRACE("figure " + std::to_string(index) + ": " + drawing.kind);
        Outcome first;
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE("variant " + std::to_string(variant));
            const Outcome outcome = Run(maker.Variant(drawing, variant));
            // One figure, one outcome: whatever order and direction it was drawn in.
            if (variant == 0) {
                first = outcome;
            } else {
                EXPECT_EQ(outcome.refused, first.refused);
                EXPECT_EQ(outcome.total, first.total);
            }
            if (outcome.refused)
                continue;
            ++measured;
            ASSERT_NE(outcome.total, "") << "no total";
            ASSERT_NE(outcome.total, kAreaNotANumber) << "計算不能 without a refusal";
            bool flat = false;
            const double bound = RoundingBound(Site(), flat);
            EXPECT_NEAR(std::atof(outcome.total.c_str()), covered, bound);
        }
    }
    // Most figures are measured: the refusals are the slivers between copies just beyond the tolerance.
    EXPECT_GT(measured, kFigureCount * 4 * 3 / 4);
}

}  // namespace
