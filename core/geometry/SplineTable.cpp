// Natural and periodic cubic spline tables in a chord-length parameter, and their evaluation.
#include "core/geometry/SplineTable.h"

#include <cmath>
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

    CDPoint At(double t) const
    {
        if (m_h == 0.0)
            return CDPoint(m_x.start, m_y.start, m_span);
        const double s = t - m_start;
        return CDPoint(m_x.At(s, m_h), m_y.At(s, m_h), m_span);
    }

private:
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

// out[r] for r = 1 .. count - 1 at t = r / (count - 1): the point of the span FindSpan gives for the
// curve's parameter, each span's cubic made once for the run of points in it.
template <class Parameter>
void Run(const double* x, const double* y, int n, const double* p, const double* zx, const double* zy, int count,
         CDPoint* out, Parameter parameter)
{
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

} // namespace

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
