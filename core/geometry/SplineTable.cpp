// Natural and periodic cubic spline tables in a chord-length parameter, and their evaluation.
#include "core/geometry/SplineTable.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

// The chord-length parameter of the n points, 0 .. 1. Without any length (all points coincide) the
// points are spread evenly so that the parameter still rises.
void ChordParameter(const double* x, const double* y, int n, double* p)
{
    p[0] = 0.0;
    for (int i = 1; i < n; ++i)
        p[i] = p[i - 1] + std::sqrt((x[i] - x[i - 1]) * (x[i] - x[i - 1]) + (y[i] - y[i - 1]) * (y[i] - y[i - 1]));
    const double total = p[n - 1];
    for (int i = 1; i < n; ++i)
        p[i] = total > 0.0 ? p[i] / total : (double)i / (n - 1);
}

// a / b, or 0 when b is 0: a zero chord or a zero pivot adds nothing.
double Ratio(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// The natural table of one coordinate v over the parameter p with the chords h.
void NaturalTable(const double* v, int n, const double* p, const std::vector<double>& h, double* z)
{
    std::vector<double> d(n);   // slopes, then the diagonal
    z[0] = 0.0;
    z[n - 1] = 0.0;
    for (int i = 0; i < n - 1; ++i)
        d[i + 1] = Ratio(v[i + 1] - v[i], h[i]);
    z[1] = d[2] - d[1] - h[0] * z[0];
    d[1] = 2.0 * (p[2] - p[0]);
    for (int i = 1; i < n - 2; ++i) {
        const double t = Ratio(h[i], d[i]);
        z[i + 1] = d[i + 2] - d[i + 1] - z[i] * t;
        d[i + 1] = 2.0 * (p[i + 2] - p[i]) - h[i] * t;
    }
    z[n - 2] -= h[n - 2] * z[n - 1];
    for (int i = n - 2; i > 0; --i)
        z[i] = Ratio(z[i] - h[i] * z[i + 1], d[i]);
}

// The periodic table of one coordinate v (m = n - 1 spans) with the shared diagonal d.
void PeriodicTable(const double* v, int n, const std::vector<double>& h, std::vector<double> d, double* z)
{
    const int m = n - 1;
    std::vector<double> w(n);   // slopes, then the cyclic coupling column
    for (int i = 0; i < m; ++i)
        w[i] = Ratio(v[i + 1] - v[i], h[i]);
    w[m] = w[0];
    for (int i = 1; i <= m; ++i)
        z[i] = w[i] - w[i - 1];
    w[1] = h[0];
    w[m - 1] = h[m - 1];
    w[m] = d[m];
    for (int i = 2; i < m - 1; ++i)
        w[i] = 0.0;
    for (int i = 1; i < m; ++i) {
        const double t = Ratio(h[i], d[i]);
        z[i + 1] -= z[i] * t;
        d[i + 1] -= h[i] * t;
        w[i + 1] -= w[i] * t;
    }
    w[0] = w[m];
    z[0] = z[m];
    for (int i = m - 2; i >= 0; --i) {
        const double t = Ratio(h[i], d[i + 1]);
        z[i] -= z[i + 1] * t;
        w[i] -= w[i + 1] * t;
    }
    const double z0 = Ratio(z[0], w[0]);
    z[0] = z0;
    z[m] = z0;
    for (int i = 1; i < m; ++i)
        z[i] = Ratio(z[i] - w[i] * z0, d[i]);
}

// The cubic of span i, with the terms that do not depend on the parameter worked out once, so that a
// run of points along one span divides less; At(t) is the point at t (the span's start point for a
// span of length 0).
class SpanCubic {
public:
    SpanCubic(const double* x, const double* y, int i, const double* p, const double* zx, const double* zy)
        : m_span(i), m_start(p[i]), m_h(p[i + 1] - p[i]), m_x(x, i, m_h, zx), m_y(y, i, m_h, zy)
    {
    }

    int Span() const { return m_span; }
    double Start() const { return m_start; }
    double Length() const { return m_h; }

    CDPoint At(double t) const
    {
        if (m_h == 0.0)
            return CDPoint(m_x.start, m_y.start, m_span);
        const double s = t - m_start;
        return CDPoint(m_x.At(s, m_h), m_y.At(s, m_h), m_span);
    }

    // v(s) = v[i] + s * ((v[i+1] - v[i]) / h - h * (2 z[i] + z[i+1]) + s * (3 z[i] + s * (z[i+1] - z[i]) / h)).
    struct Coordinate {
        Coordinate(const double* v, int i, double h, const double* z)
            : start(v[i]), slope(h != 0.0 ? (v[i + 1] - v[i]) / h - h * (2.0 * z[i] + z[i + 1]) : 0.0),
              square(3.0 * z[i]), cube(z[i + 1] - z[i])
        {
        }
        double At(double s, double h) const { return start + s * (slope + s * (square + s * cube / h)); }

        double start, slope, square, cube;
    };
    const Coordinate& X() const { return m_x; }
    const Coordinate& Y() const { return m_y; }

private:

    int m_span;
    double m_start;
    double m_h;
    Coordinate m_x;
    Coordinate m_y;
};

CDPoint Cubic(const double* x, const double* y, int i, double t, const double* p, const double* zx,
              const double* zy)
{
    return SpanCubic(x, y, i, p, zx, zy).At(t);
}

// The span whose end is the first parameter at or above t (span 0 for t at or below the start).
int FindSpan(const double* p, int last, double t)
{
    int lo = 0;
    int hi = last;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (p[mid] < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo > 0 ? lo - 1 : 0;
}

} // namespace

void MakeNaturalSplineTable(const double* x, const double* y, int n, double* p, double* zx, double* zy)
{
    if (n < 3)
        return;
    ChordParameter(x, y, n, p);
    std::vector<double> h(n);
    for (int i = 0; i < n - 1; ++i)
        h[i] = p[i + 1] - p[i];
    NaturalTable(x, n, p, h, zx);
    NaturalTable(y, n, p, h, zy);
}

void MakePeriodicSplineTable(const double* x, const double* y, int n, double* p, double* zx, double* zy)
{
    if (n < 4)
        return;
    const int m = n - 1;
    ChordParameter(x, y, n, p);
    std::vector<double> h(n);
    for (int i = 0; i < m; ++i)
        h[i] = p[i + 1] - p[i];
    std::vector<double> d(n);
    for (int i = 1; i < m; ++i)
        d[i] = 2.0 * (p[i + 1] - p[i - 1]);
    d[m] = 2.0 * (h[m - 1] + h[0]);
    PeriodicTable(x, n, h, d, zx);
    PeriodicTable(y, n, h, d, zy);
}

namespace {

// The parameter of the open curve for t: at most 1.
double NaturalParameter(const double* /*p*/, int /*n*/, double t) { return t > 1.0 ? 1.0 : t; }

// The parameter of the closed curve for t: at most 1, then brought into one period.
double PeriodicParameter(const double* p, int n, double t)
{
    const int m = n - 1;
    if (t > 1.0)
        t = 1.0;
    const double period = p[m] - p[0];
    if (period > 0.0) {
        // One step when t lies within a period of the range; the drawing never asks for more.
        if (t > p[m])
            t -= std::ceil((t - p[m]) / period) * period;
        if (t < p[0])
            t += std::ceil((p[0] - t) / period) * period;
    }
    return t;
}

// True when the parameter never falls (and holds no NaN): the spans can then be found by walking on.
bool Rising(const double* p, int n)
{
    for (int i = 0; i + 1 < n; ++i) {
        if (!(p[i] <= p[i + 1]))
            return false;
    }
    return true;
}

// The spans of rising values of t over a rising parameter, found by walking on from the last one
// instead of searching from the start each time; the answers are FindSpan's.
class SpanWalk {
public:
    SpanWalk(const double* p, int last) : m_p(p), m_last(last), m_rising(Rising(p, last + 1)) {}

    int Find(double t)
    {
        // A value below the last one (or NaN) is searched for from the start.
        if (!m_rising || !(t >= m_lastT))
            return FindSpan(m_p, m_last, t);
        m_lastT = t;
        while (m_lo < m_last && m_p[m_lo] < t)
            ++m_lo;
        return m_lo > 0 ? m_lo - 1 : 0;
    }

private:
    const double* m_p;
    int m_last;
    bool m_rising;
    int m_lo = 0;               // the first parameter at or above the last t (m_last when none)
    double m_lastT = -std::numeric_limits<double>::infinity();
};

double RunT(int r, int count);
int LastAtOrBelow(double limit, int count);
bool RunsOverSpans(const double* p, int n, int count);

// out[r] for r = first .. last at t = r / (count - 1) on the cubic: two points at a time, each through
// the very operations of At (so the same bits), a division of two values costing what one does.
void SpanRun(const SpanCubic& cubic, int first, int last, int count, CDPoint* out)
{
    int r = first;
    if (cubic.Length() != 0.0) {
        const __m128d denominator = _mm_set1_pd((double)(count - 1));
        const __m128d start = _mm_set1_pd(cubic.Start()), h = _mm_set1_pd(cubic.Length());
        const auto coordinate = [&h](const SpanCubic::Coordinate& c, __m128d s) {
            // start + s * (slope + s * (square + s * cube / h))
            __m128d v = _mm_div_pd(_mm_mul_pd(s, _mm_set1_pd(c.cube)), h);
            v = _mm_mul_pd(s, _mm_add_pd(_mm_set1_pd(c.square), v));
            v = _mm_mul_pd(s, _mm_add_pd(_mm_set1_pd(c.slope), v));
            return _mm_add_pd(_mm_set1_pd(c.start), v);
        };
        for (; r + 1 <= last; r += 2) {
            const __m128d t = _mm_div_pd(_mm_set_pd((double)(r + 1), (double)r), denominator);
            const __m128d s = _mm_sub_pd(t, start);
            alignas(16) double xs[2], ys[2];
            _mm_store_pd(xs, coordinate(cubic.X(), s));
            _mm_store_pd(ys, coordinate(cubic.Y(), s));
            out[r] = CDPoint(xs[0], ys[0], cubic.Span());
            out[r + 1] = CDPoint(xs[1], ys[1], cubic.Span());
        }
    }
    for (; r <= last; ++r)
        out[r] = cubic.At(RunT(r, count));
}

// out[r] for r = 1 .. count - 1 at t = r / (count - 1): the point of the span FindSpan gives for the
// curve's parameter, each span's cubic made once for the run of points in it.
template <class Parameter>
void Run(const double* x, const double* y, int n, const double* p, const double* zx, const double* zy, int count,
         CDPoint* out, Parameter parameter)
{
    // Where the parameter rises from at most the first t to at least 1, both curves' parameters are t
    // itself, and the spans take the runs of points that the box of a run walks.
    if (RunsOverSpans(p, n, count)) {
        int first = 1;
        for (int i = 0; i < n - 1 && first < count; ++i) {
            const int end = i == n - 2 ? count - 1 : LastAtOrBelow(p[i + 1], count);
            if (end >= first) {
                SpanRun(SpanCubic(x, y, i, p, zx, zy), first, end, count, out);
                first = end + 1;
            }
        }
        return;
    }
    std::optional<SpanCubic> cubic;
    SpanWalk spans(p, n - 1);
    for (int r = 1; r < count; ++r) {
        const double t = parameter(p, n, (double)r / (count - 1));
        const int span = spans.Find(t);
        if (!cubic || cubic->Span() != span)
            cubic.emplace(x, y, span, p, zx, zy);
        out[r] = cubic->At(t);
    }
}

// ---- The box of a run ----------------------------------------------------------------------------

// t of point r of a run of count points, as Run computes it.
double RunT(int r, int count) { return (double)r / (count - 1); }

// The last point of a run of count points whose t is at or below limit (-1 when none).
int LastAtOrBelow(double limit, int count)
{
    int r = (int)std::clamp(std::floor(limit * (count - 1)), -1.0, (double)(count - 1));
    while (r < count - 1 && RunT(r + 1, count) <= limit)
        ++r;
    while (r >= 0 && RunT(r, count) > limit)
        --r;
    return r;
}

// The highest of value(r) for r = first .. last, where value is a cubic of r rounded a little at each
// point: rounding makes it wobble only where it is flat within the tolerance. The highest lies at an end
// or at the summit between the cubic's turning points: that is climbed to from the points next to the
// turning points (turns). Flat tops, where the climb may stop on a wobble, are then walked along from
// each summit as far as the values stay within the tolerance of the highest. nullopt when a value is no
// finite number.
template <class Value>
std::optional<double> HighestOfRun(const Value& value, int first, int last, const std::vector<int>& turns,
                                   double tolerance)
{
    std::vector<std::pair<int, double>> summits{{first, value(first)}, {last, value(last)}};
    for (int r : turns) {
        double v = value(r);
        for (bool climbed = true; climbed;) {
            climbed = false;
            for (int next : {r + 1, r - 1}) {
                if (next < first || next > last)
                    continue;
                const double w = value(next);
                if (w > v) {
                    r = next;
                    v = w;
                    climbed = true;
                    break;
                }
            }
        }
        summits.push_back({r, v});
    }
    double highest = -std::numeric_limits<double>::infinity();
    for (const auto& [r, v] : summits) {
        if (!std::isfinite(v))
            return std::nullopt;
        highest = std::max(highest, v);
    }
    for (const auto& [summit, v] : summits) {
        for (int step : {1, -1}) {
            for (int r = summit + step; r >= first && r <= last; r += step) {
                const double w = value(r);
                if (!std::isfinite(w))
                    return std::nullopt;
                if (w < highest - tolerance)
                    break;
                highest = std::max(highest, w);
            }
        }
    }
    return highest;
}

// The points of the run first .. last next to the turning points of the coordinate's cubic on the span
// where it is highest (bend below 0) or lowest (above 0), as summits asks.
std::vector<int> TurningPoints(const SpanCubic::Coordinate& c, const SpanCubic& cubic, int first, int last, int count,
                               bool summits)
{
    std::vector<int> points;
    const long double h = cubic.Length();
    // v'(s) = slope + 2 square s + 3 cube / h s^2.
    const long double a = 3.0L * c.cube / h, b = 2.0L * c.square, d = c.slope;
    std::vector<long double> turns;
    if (a == 0.0L) {
        if (b != 0.0L)
            turns.push_back(-d / b);
    } else {
        const long double discriminant = b * b - 4.0L * a * d;
        if (discriminant >= 0.0L) {
            const long double q = -0.5L * (b + std::copysign(std::sqrt(discriminant), b));
            turns.push_back(q / a);
            if (q != 0.0L)
                turns.push_back(d / q);
        }
    }
    for (long double s : turns) {
        // A turn the other way is a valley: a climb from it would only run to an end.
        const long double bend = b + 2.0L * a * s;
        if (summits ? bend > 0.0L : bend < 0.0L)
            continue;
        const long double r = (cubic.Start() + s) * (count - 1);
        if (!(r >= first - 1 && r <= last + 1))
            continue;
        for (long double near : {std::floor(r), std::ceil(r)})
            points.push_back((int)std::clamp(near, (long double)first, (long double)last));
    }
    return points;
}

// Widens the box by the points first .. last of the run on the cubic's span; false when a value is
// no finite number.
bool WidenBySpan(const SpanCubic& cubic, int first, int last, int count, double box[4])
{
    for (int coordinate = 0; coordinate < 2; ++coordinate) {
        const SpanCubic::Coordinate& c = coordinate == 0 ? cubic.X() : cubic.Y();
        // Each term of the formula is at most its coefficient (s stays within the span's length), and
        // each rounds by a few parts in 1e16, so the values wobble by some 1e-15 x size. A climb stops
        // on a wobble only where the cubic rises by less than that from point to point: at most that
        // times the points of the run below the summit. The tolerance is far above both.
        const double size = std::fabs(c.start) + std::fabs(c.slope) + std::fabs(c.square) + std::fabs(c.cube);
        if (!std::isfinite(size))
            return false;
        const double tolerance = size * 1e-12 * count;
        const auto value = [&](int r) {
            const CDPoint point = cubic.At(RunT(r, count));
            return coordinate == 0 ? point.x : point.y;
        };
        const std::optional<double> highest =
            HighestOfRun(value, first, last, TurningPoints(c, cubic, first, last, count, true), tolerance);
        const std::optional<double> lowest = HighestOfRun([&](int r) { return -value(r); }, first, last,
                                                          TurningPoints(c, cubic, first, last, count, false), tolerance);
        if (!highest || !lowest)
            return false;
        box[coordinate] = std::min(box[coordinate], -*lowest);
        box[coordinate + 2] = std::max(box[coordinate + 2], *highest);
    }
    return true;
}

bool AllFinite(const double* v, int n)
{
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i]))
            return false;
    }
    return true;
}

bool RunsOverSpans(const double* p, int n, int count)
{
    // Both curves' parameters are t itself over a run when it rises from at most the first t to at
    // least 1; the spans are then the walk's.
    return n >= 3 && count >= 3 && Rising(p, n) && p[0] <= RunT(1, count) && p[n - 1] >= 1.0;
}

} // namespace

bool SplineRunBox(const double* x, const double* y, int n, const double* p, const double* zx, const double* zy,
                  int count, double box[4])
{
    if (!RunsOverSpans(p, n, count))
        return false;
    for (const double* values : {x, y, p, zx, zy}) {
        if (!AllFinite(values, n))
            return false;
    }
    double widened[4] = {box[0], box[1], box[2], box[3]};
    const int last = n - 1;
    int first = 1;
    for (int i = 0; i < last && first < count; ++i) {
        // Span i takes the points whose t lies above p[i] and at or below p[i + 1]; the last span the rest.
        const int end = i == last - 1 ? count - 1 : LastAtOrBelow(p[i + 1], count);
        if (end >= first) {
            if (!WidenBySpan(SpanCubic(x, y, i, p, zx, zy), first, end, count, widened))
                return false;
            first = end + 1;
        }
    }
    std::copy(widened, widened + 4, box);
    return true;
}

CDPoint EvaluateNaturalSpline(const double* x, const double* y, int n, double t, const double* p,
                              const double* zx, const double* zy)
{
    t = NaturalParameter(p, n, t);
    return Cubic(x, y, FindSpan(p, n - 1, t), t, p, zx, zy);
}

CDPoint EvaluatePeriodicSpline(const double* x, const double* y, int n, double t, const double* p,
                               const double* zx, const double* zy)
{
    t = PeriodicParameter(p, n, t);
    return Cubic(x, y, FindSpan(p, n - 1, t), t, p, zx, zy);
}

void EvaluateNaturalSplineRun(const double* x, const double* y, int n, const double* p, const double* zx,
                              const double* zy, int count, CDPoint* out)
{
    Run(x, y, n, p, zx, zy, count, out, [](const double* q, int k, double t) { return NaturalParameter(q, k, t); });
}

void EvaluatePeriodicSplineRun(const double* x, const double* y, int n, const double* p, const double* zx,
                               const double* zy, int count, CDPoint* out)
{
    // Inside the period (every point of a drawn curve) the parameter is t itself, as PeriodicParameter
    // gives it; only the others take the call.
    Run(x, y, n, p, zx, zy, count, out, [](const double* q, int k, double t) {
        return t <= 1.0 && t >= q[0] && t <= q[k - 1] ? t : PeriodicParameter(q, k, t);
    });
}
