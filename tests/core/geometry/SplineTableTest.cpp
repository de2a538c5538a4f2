// Tests of the cubic spline tables: the natural and periodic systems are solved (checked against the
// equations they come from), the curves pass through their points, spans and flags, and zero chords.
#include "core/geometry/SplineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Points {
    const char* name;
    std::vector<double> x, y;
};

// Open point sets: a wave, an uneven spacing, a turn back, collinear points.
const std::vector<Points> kOpenSets = {
    {"wave", {0, 10, 20, 30, 40}, {0, 10, 0, -10, 0}},
    {"uneven", {0, 1, 50, 52, 100, 101}, {0, 3, -20, 7, 0, 1}},
    {"turn", {0, 10, 10, 0}, {0, 0, 10, 10}},
    {"three", {0, 5, 10}, {0, 8, 0}},
};

// Closed point sets: the last point repeats the first.
const std::vector<Points> kClosedSets = {
    {"square", {0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}},
    {"triangle", {0, 20, 5, 0}, {0, 1, 30, 0}},
    {"uneven", {0, 1, 40, 35, -3, 0}, {0, 0, 2, 30, 25, 0}},
};

// The open and the closed sets, each with whether it is closed.
std::vector<std::pair<Points, bool>> OpenAndClosedSets()
{
    std::vector<std::pair<Points, bool>> sets;
    for (const Points& s : kOpenSets)
        sets.push_back({s, false});
    for (const Points& s : kClosedSets)
        sets.push_back({s, true});
    return sets;
}

struct Table {
    std::vector<double> p, zx, zy;
};

Table Natural(const Points& s)
{
    const int n = (int)s.x.size();
    Table t{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
    MakeNaturalSplineTable(s.x.data(), s.y.data(), n, t.p.data(), t.zx.data(), t.zy.data());
    return t;
}

Table Periodic(const Points& s)
{
    const int n = (int)s.x.size();
    Table t{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
    MakePeriodicSplineTable(s.x.data(), s.y.data(), n, t.p.data(), t.zx.data(), t.zy.data());
    return t;
}

// The residual of row i of the spline system for the values v with the table's z (index i wraps
// around the m spans when closed).
double Residual(const std::vector<double>& v, const std::vector<double>& p, const std::vector<double>& z, int i,
                int m)
{
    const auto wrap = [m](int k) { return ((k % m) + m) % m; };
    const int prev = wrap(i - 1);
    const int next = wrap(i + 1);
    const int at = wrap(i);
    const double hPrev = p[prev + 1] - p[prev];
    const double hNext = p[at + 1] - p[at];
    const double slopePrev = (v[prev + 1] - v[prev]) / hPrev;
    const double slopeNext = (v[at + 1] - v[at]) / hNext;
    return hPrev * z[prev] + 2 * (hPrev + hNext) * z[at] + hNext * z[next] - (slopeNext - slopePrev);
}

} // namespace

TEST(SplineTableTest, NaturalTableSolvesItsSystem)
{
    for (const Points& s : kOpenSets) {
        SCOPED_TRACE(s.name);
        const int n = (int)s.x.size();
        const Table t = Natural(s);
        EXPECT_EQ(t.p.front(), 0.0);
        EXPECT_DOUBLE_EQ(t.p.back(), 1.0);
        EXPECT_EQ(t.zx.front(), 0.0);
        EXPECT_EQ(t.zx.back(), 0.0);
        EXPECT_EQ(t.zy.back(), 0.0);
        for (int i = 1; i < n - 1; ++i) {
            // Interior rows only: z[n-1] is 0, so the open rows never wrap.
            EXPECT_NEAR(Residual(s.x, t.p, t.zx, i, n), 0.0, 1e-9) << "row " << i;
            EXPECT_NEAR(Residual(s.y, t.p, t.zy, i, n), 0.0, 1e-9) << "row " << i;
        }
    }
}

TEST(SplineTableTest, PeriodicTableSolvesItsCyclicSystem)
{
    for (const Points& s : kClosedSets) {
        SCOPED_TRACE(s.name);
        const int m = (int)s.x.size() - 1;
        const Table t = Periodic(s);
        EXPECT_DOUBLE_EQ(t.p.back(), 1.0);
        EXPECT_EQ(t.zx[m], t.zx[0]);
        EXPECT_EQ(t.zy[m], t.zy[0]);
        for (int i = 0; i < m; ++i) {
            EXPECT_NEAR(Residual(s.x, t.p, t.zx, i, m), 0.0, 1e-9) << "row " << i;
            EXPECT_NEAR(Residual(s.y, t.p, t.zy, i, m), 0.0, 1e-9) << "row " << i;
        }
    }
}

TEST(SplineTableTest, CurvesPassThroughTheirPointsAndFlagTheSpan)
{
    struct Kind {
        const std::vector<Points>* sets;
        bool closed;
    };
    for (const Kind& kind : {Kind{&kOpenSets, false}, Kind{&kClosedSets, true}}) {
        for (const Points& s : *kind.sets) {
            SCOPED_TRACE(std::string(s.name) + (kind.closed ? " closed" : " open"));
            const int n = (int)s.x.size();
            const Table t = kind.closed ? Periodic(s) : Natural(s);
            const auto at = [&](double u) {
                return kind.closed ? EvaluatePeriodicSpline(s.x.data(), s.y.data(), n, u, t.p.data(), t.zx.data(),
                                                            t.zy.data())
                                   : EvaluateNaturalSpline(s.x.data(), s.y.data(), n, u, t.p.data(), t.zx.data(),
                                                           t.zy.data());
            };
            for (int i = 0; i < n; ++i) {
                const CDPoint point = at(t.p[i]);
                EXPECT_NEAR(point.x, s.x[i], 1e-9) << "point " << i;
                EXPECT_NEAR(point.y, s.y[i], 1e-9) << "point " << i;
                // A point at the parameter of point i lies in the span that ends there.
                EXPECT_EQ(point.flag, i > 0 ? i - 1 : 0) << "point " << i;
            }
            // Just past a point: the span that starts there.
            EXPECT_EQ(at(t.p[1] + 1e-9).flag, 1);
            // Past the end: limited to the last point.
            const CDPoint beyond = at(1.5);
            EXPECT_NEAR(beyond.x, s.x.back(), 1e-9);
            EXPECT_NEAR(beyond.y, s.y.back(), 1e-9);
        }
    }
}

TEST(SplineTableTest, ClosedCurveWrapsBelowTheStartAndIsSmoothAtTheSeam)
{
    const Points& s = kClosedSets[2];
    const int n = (int)s.x.size();
    const Table t = Periodic(s);
    const auto at = [&](double u) {
        return EvaluatePeriodicSpline(s.x.data(), s.y.data(), n, u, t.p.data(), t.zx.data(), t.zy.data());
    };
    const CDPoint wrapped = at(-0.25);
    const CDPoint same = at(0.75);
    EXPECT_NEAR(wrapped.x, same.x, 1e-9);
    EXPECT_NEAR(wrapped.y, same.y, 1e-9);
    // The tangent leaving the first point equals the tangent arriving at the closing point.
    const double step = 1e-6;
    const CDPoint start = at(0.0), afterStart = at(step), end = at(1.0), beforeEnd = at(1.0 - step);
    // One-sided differences: their error is of the order of step times the curvature.
    EXPECT_NEAR((afterStart.x - start.x) / step, (end.x - beforeEnd.x) / step, 1e-2);
    EXPECT_NEAR((afterStart.y - start.y) / step, (end.y - beforeEnd.y) / step, 1e-2);
}

TEST(SplineTableTest, StraightPointsGiveAStraightCurve)
{
    const Points line{"line", {0, 3, 9, 10}, {0, 6, 18, 20}};
    const Table t = Natural(line);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(t.zx[i], 0.0, 1e-12);
        EXPECT_NEAR(t.zy[i], 0.0, 1e-12);
    }
    const CDPoint mid = EvaluateNaturalSpline(line.x.data(), line.y.data(), 4, 0.5, t.p.data(), t.zx.data(), t.zy.data());
    EXPECT_NEAR(mid.x, 5.0, 1e-9);
    EXPECT_NEAR(mid.y, 10.0, 1e-9);
}

// Coincident consecutive points have a zero chord: the tables stay finite and the curve still passes
// through every point.
TEST(SplineTableTest, CoincidentPointsNeverDivideByAZeroChord)
{
    struct Case {
        Points points;
        bool closed;
    };
    const std::vector<Case> cases = {
        {{"interior pair", {0, 10, 10, 20}, {0, 5, 5, 0}}, false},
        {{"first pair", {0, 0, 10, 20}, {0, 0, 5, 0}}, false},
        {{"triple", {0, 10, 10, 10, 20, 30}, {0, 5, 5, 5, 0, 3}}, false},
        {{"all the same", {4, 4, 4, 4}, {2, 2, 2, 2}}, false},
        {{"closed pair", {0, 10, 10, 0, 0}, {0, 0, 0, 10, 0}}, true},
        {{"closed same", {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}, true},
        {{"closed start repeated", {0, 0, 10, 5, 0}, {0, 0, 0, 9, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.name);
        const Points& s = c.points;
        const int n = (int)s.x.size();
        const Table t = c.closed ? Periodic(s) : Natural(s);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(std::isfinite(t.p[i]) && std::isfinite(t.zx[i]) && std::isfinite(t.zy[i])) << i;
            if (i > 0) {
                EXPECT_GE(t.p[i], t.p[i - 1]);
            }
        }
        for (int r = 0; r <= 200; ++r) {
            const double u = r / 200.0;
            const CDPoint point =
                c.closed ? EvaluatePeriodicSpline(s.x.data(), s.y.data(), n, u, t.p.data(), t.zx.data(), t.zy.data())
                         : EvaluateNaturalSpline(s.x.data(), s.y.data(), n, u, t.p.data(), t.zx.data(), t.zy.data());
            ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << "u " << u;
        }
        for (int i = 0; i < n; ++i) {
            const CDPoint point =
                c.closed ? EvaluatePeriodicSpline(s.x.data(), s.y.data(), n, t.p[i], t.p.data(), t.zx.data(), t.zy.data())
                         : EvaluateNaturalSpline(s.x.data(), s.y.data(), n, t.p[i], t.p.data(), t.zx.data(), t.zy.data());
            EXPECT_NEAR(point.x, s.x[i], 1e-9) << "point " << i;
            EXPECT_NEAR(point.y, s.y[i], 1e-9) << "point " << i;
        }
    }
}

TEST(SplineTableTest, RunsGiveThePointsOfTheCubicFormulaBitForBit)
{
    // The span's cubic as pictures and DXF files were made from it; a run must not round any
    // differently (each span's terms are worked out once there).
    const auto formula = [](const Points& s, const Table& t, int i, double u) {
        const double h = t.p[i + 1] - t.p[i];
        if (h == 0.0)
            return CDPoint(s.x[i], s.y[i], i);
        const double d = u - t.p[i];
        const auto value = [&](const std::vector<double>& v, const std::vector<double>& z) {
            return v[i] + d * ((v[i + 1] - v[i]) / h - h * (2.0 * z[i] + z[i + 1]) +
                               d * (3.0 * z[i] + d * (z[i + 1] - z[i]) / h));
        };
        return CDPoint(value(s.x, t.zx), value(s.y, t.zy), i);
    };
    std::vector<std::pair<Points, bool>> sets = OpenAndClosedSets();
    sets.push_back({{"interior pair", {0, 10, 10, 20}, {0, 5, 5, 0}}, false});
    sets.push_back({{"closed pair", {0, 10, 10, 0, 0}, {0, 0, 0, 10, 0}}, true});
    for (const auto& [s, closed] : sets) {
        SCOPED_TRACE(std::string(s.name) + (closed ? " closed" : " open"));
        const int n = (int)s.x.size();
        const Table t = closed ? Periodic(s) : Natural(s);
        const int count = n * 902;
        std::vector<CDPoint> run(count);
        (closed ? EvaluatePeriodicSplineRun : EvaluateNaturalSplineRun)(s.x.data(), s.y.data(), n, t.p.data(),
                                                                        t.zx.data(), t.zy.data(), count, run.data());
        for (int r = 1; r < count; ++r) {
            const double u = (double)r / (count - 1);
            const CDPoint one = (closed ? EvaluatePeriodicSpline : EvaluateNaturalSpline)(
                s.x.data(), s.y.data(), n, u, t.p.data(), t.zx.data(), t.zy.data());
            const CDPoint expected = formula(s, t, (int)one.flag, u);
            ASSERT_EQ(run[r].x, expected.x) << r;
            ASSERT_EQ(run[r].y, expected.y) << r;
            ASSERT_EQ(run[r].flag, expected.flag) << r;
            ASSERT_EQ(one.x, expected.x) << r;
            ASSERT_EQ(one.y, expected.y) << r;
        }
    }
}

TEST(SplineTableTest, RunsFindTheSpansOfOneByOneEvaluationWhateverTheParameter)
{
    // A run walks on from span to span while the parameter rises; a parameter that falls, is no number
    // or does not reach from 0 to 1 must still give what the evaluation of each point alone gives.
    const std::vector<double> x{0, 10, 20, 30, 40}, y{0, 5, -5, 0, 5}, zx{0, 0.5, -0.5, 0.2, 0},
        zy{0, 1, 1, -1, 0};
    const std::vector<std::pair<const char*, std::vector<double>>> parameters = {
        {"rising", {0, 0.3, 0.5, 0.7, 1}},
        {"a zero chord", {0, 0.3, 0.3, 0.7, 1}},
        {"falling in the middle", {0, 0.8, 0.2, 0.5, 1}},
        {"no number", {0, NAN, 0.3, 0.6, 1}},
        {"ending before 1", {0, 0.3, 0.5, 0.7, 0.9}},
        {"starting after 0", {0.2, 0.3, 0.5, 0.7, 1}},
    };
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const int n = (int)x.size();
    const int count = n * 50;
    for (const auto& [name, p] : parameters) {
        for (const bool closed : {false, true}) {
            SCOPED_TRACE(std::string(name) + (closed ? " closed" : " open"));
            std::vector<CDPoint> run(count);
            (closed ? EvaluatePeriodicSplineRun : EvaluateNaturalSplineRun)(x.data(), y.data(), n, p.data(), zx.data(),
                                                                            zy.data(), count, run.data());
            for (int r = 1; r < count; ++r) {
                const CDPoint one = (closed ? EvaluatePeriodicSpline : EvaluateNaturalSpline)(
                    x.data(), y.data(), n, (double)r / (count - 1), p.data(), zx.data(), zy.data());
                ASSERT_TRUE(same(run[r].x, one.x) && same(run[r].y, one.y)) << r;
                ASSERT_EQ(run[r].flag, one.flag) << r;
            }
        }
    }
}

TEST(SplineTableTest, TheBoxOfARunIsTheBoxOfItsPointsBitForBit)
{
    // Curves of every shape the drawing meets: random fit points at sizes from a millimetre to a
    // kilometre and far from the origin, points almost in a line (coordinates that barely move along
    // a span: their values only wobble by rounding), a horizontal line through equal y values, and a
    // zero chord. The box must be the one of the run's points exactly, or none.
    std::mt19937 random(36);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<std::pair<Points, bool>> sets = OpenAndClosedSets();
    sets.push_back({{"flat", {0, 10, 20, 30}, {5, 5, 5, 5}}, false});
    sets.push_back({{"almost a line", {0, 10, 20, 30.000001}, {0, 1e-9, -1e-9, 0}}, false});
    sets.push_back({{"interior pair", {0, 10, 10, 20}, {0, 5, 5, 0}}, false});
    sets.push_back({{"flat far away", {0, 10, 20, 30}, {1e5, 1e5 + 2e-11, 1e5 - 2e-11, 1e5}}, false});
    for (int k = 0; k < 100; ++k) {
        // Far from the origin and moving by a few units of the last place only: rounding wobbles.
        Points s{"wobbling", {}, {}};
        for (int i = 0; i < 4 + k % 4; ++i) {
            s.x.push_back(i * 10.0);
            s.y.push_back(1e5 + 1e-10 * unit(random));
        }
        sets.push_back({s, false});
    }
    for (int k = 0; k < 100; ++k) {
        // A wide bow whose top is flatter than the rounding of its values.
        const double sag = std::ldexp(1.0, -30 - k % 20);
        sets.push_back({{"flat top", {0, 10, 20, 30}, {1e5, 1e5 + sag * (1 + unit(random)), 1e5 + sag, 1e5}}, false});
    }
    for (int k = 0; k < 400; ++k) {
        const bool closed = k % 2 == 1;
        const int n = 3 + k % 7;
        const double size = std::pow(10.0, k % 7 - 1);
        const double far = k % 3 == 0 ? 1e5 : 0.0;
        Points s{"random", {}, {}};
        for (int i = 0; i < n; ++i) {
            s.x.push_back(far + size * unit(random));
            s.y.push_back(-far + size * unit(random));
        }
        if (closed) {
            s.x.push_back(s.x[0]);
            s.y.push_back(s.y[0]);
        }
        sets.push_back({s, closed});
    }
    int boxed = 0;
    for (const auto& [s, closed] : sets) {
        const int n = (int)s.x.size();
        const Table t = closed ? Periodic(s) : Natural(s);
        for (const int count : {n * 902, n * 27}) {
            SCOPED_TRACE(std::string(s.name) + (closed ? " closed, " : " open, ") + std::to_string(count) + " points");
            std::vector<CDPoint> run(count);
            (closed ? EvaluatePeriodicSplineRun : EvaluateNaturalSplineRun)(s.x.data(), s.y.data(), n, t.p.data(),
                                                                            t.zx.data(), t.zy.data(), count, run.data());
            double expected[4] = {s.x[0], s.y[0], s.x[0], s.y[0]};
            for (int r = 1; r < count; ++r) {
                expected[0] = std::min(expected[0], run[r].x);
                expected[1] = std::min(expected[1], run[r].y);
                expected[2] = std::max(expected[2], run[r].x);
                expected[3] = std::max(expected[3], run[r].y);
            }
            double box[4] = {s.x[0], s.y[0], s.x[0], s.y[0]};
            if (!SplineRunBox(s.x.data(), s.y.data(), n, t.p.data(), t.zx.data(), t.zy.data(), count, box))
                continue;
            ++boxed;
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(box[c], expected[c]) << "side " << c;
        }
    }
    // Only curves without a rising parameter from 0 to 1 are left to the caller; these all have one.
    EXPECT_EQ(boxed, 2 * (int)sets.size());
}

TEST(SplineTableTest, ABoxIsLeftToTheRunWhereItCannotBeToldWithoutThePoints)
{
    const std::vector<double> x{0, 10, 20, 30, 40}, y{0, 5, -5, 0, 5}, zx{0, 0.5, -0.5, 0.2, 0},
        zy{0, 1, 1, -1, 0};
    const std::vector<std::pair<const char*, std::vector<double>>> parameters = {
        {"falling in the middle", {0, 0.8, 0.2, 0.5, 1}},
        {"no number", {0, NAN, 0.3, 0.6, 1}},
        {"ending before 1", {0, 0.3, 0.5, 0.7, 0.9}},
    };
    for (const auto& [name, p] : parameters) {
        SCOPED_TRACE(name);
        double box[4] = {1, 2, 3, 4};
        EXPECT_FALSE(SplineRunBox(x.data(), y.data(), 5, p.data(), zx.data(), zy.data(), 5 * 902, box));
        EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{1, 2, 3, 4}));
    }
    const std::vector<double> infinite{0, 10, INFINITY, 30, 40};
    const std::vector<double> rising{0, 0.3, 0.5, 0.7, 1};
    double box[4] = {1, 2, 3, 4};
    EXPECT_FALSE(SplineRunBox(infinite.data(), y.data(), 5, rising.data(), zx.data(), zy.data(), 5 * 902, box));
}
