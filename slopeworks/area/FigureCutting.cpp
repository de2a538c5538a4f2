// Cutting a figure into triangles: the network of its outline and dividing lines is walked face by face,
// each face inside the outline is cut by ear clipping on the corners of its walk, and the cuts are
// flipped until every triangle is locally Delaunay, so that no triangle is thinner than its face makes it.
#include "slopeworks/area/FigureCutting.h"

#include "core/geometry/Area.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/BoxIndex.h"
#include "core/geometry/FaceNetwork.h"
#include "core/geometry/Intersections.h"
#include "core/geometry/PairKey.h"
#include "core/geometry/PointGrid.h"
#include "core/geometry/PointOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace {

// A determinant smaller than this share of the sum of its products' sizes is taken as zero: well above
// the rounding of the products, far below any turn a drawing makes.
constexpr double kRelativeZero = 1e-12;

// Twice the signed area of a, b, c: positive when they turn anticlockwise, 0 within rounding of a line.
double Turn(const CDPoint& a, const CDPoint& b, const CDPoint& c)
{
    const double left = (b.x - a.x) * (c.y - a.y);
    const double right = (b.y - a.y) * (c.x - a.x);
    const double turn = left - right;
    return std::fabs(turn) <= kRelativeZero * (std::fabs(left) + std::fabs(right)) ? 0.0 : turn;
}

// Positive when d lies inside the circle through the anticlockwise a, b, c, 0 within rounding of it.
double InCircle(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d)
{
    const double adx = a.x - d.x, ady = a.y - d.y;
    const double bdx = b.x - d.x, bdy = b.y - d.y;
    const double cdx = c.x - d.x, cdy = c.y - d.y;
    const double aLift = adx * adx + ady * ady;
    const double bLift = bdx * bdx + bdy * bdy;
    const double cLift = cdx * cdx + cdy * cdy;
    const double det = aLift * (bdx * cdy - bdy * cdx) + bLift * (cdx * ady - cdy * adx) + cLift * (adx * bdy - ady * bdx);
    const double size = aLift * (std::fabs(bdx * cdy) + std::fabs(bdy * cdx)) +
                        bLift * (std::fabs(cdx * ady) + std::fabs(cdy * adx)) +
                        cLift * (std::fabs(adx * bdy) + std::fabs(ady * bdx));
    return std::fabs(det) <= kRelativeZero * size ? 0.0 : det;
}

// Twice the signed area of the polygon through the corners (from its first corner), 0 within rounding
// of none.
double DoubleArea(const std::vector<CDPoint>& corners)
{
    double size = 0.0;
    const double twice = TwiceAreaFromFirst(corners, &size);
    return std::fabs(twice) <= kRelativeZero * size ? 0.0 : twice;
}

// The network of the outline's sides and the dividing lines, each stretch between two corners once. A
// half is outside when the outline runs the other way along it only: the figure lies to the left of the
// outline (a bridge the outline runs both ways has the figure on both sides).
class CFigureNetwork {
public:
    // False when the outline bounds nothing.
    bool Build(const std::vector<CDPoint>& outline, const std::vector<std::pair<CDPoint, CDPoint>>& dividers)
    {
        std::vector<int> walk;
        for (const CDPoint& corner : outline) {
            const int number = m_net.PointOf(corner);
            if (walk.empty() || walk.back() != number)
                walk.push_back(number);
        }
        while (walk.size() > 1 && walk.back() == walk.front())
            walk.pop_back();
        if (walk.size() < 3)
            return false;
        // The figure lies to the left of an anticlockwise outline; one given clockwise is taken backwards.
        std::vector<CDPoint> corners;
        for (int number : walk)
            corners.push_back(m_net.Point(number) - m_net.Point(walk[0]));
        if (DoubleArea(corners) < 0.0)
            std::reverse(walk.begin(), walk.end());
        std::vector<int> walked;
        for (size_t k = 0; k < walk.size(); ++k)
            walked.push_back(m_net.AddStretch(walk[k], walk[(k + 1) % walk.size()], 0));
        for (const auto& [start, end] : dividers)
            m_net.AddStretch(m_net.PointOf(start), m_net.PointOf(end), 0);
        std::vector<char> along(m_net.HalfCount(), 0);
        for (int half : walked)
            along[half] = 1;
        m_outside.assign(m_net.HalfCount(), 0);
        for (int half = 0; half < m_net.HalfCount(); ++half)
            m_outside[half] = along[half ^ 1] && !along[half];
        m_net.Finish();
        return true;
    }

    int HalfCount() const { return m_net.HalfCount(); }
    bool IsAlive(int half) const { return m_net.Alive(half); }
    bool IsOutside(int half) const { return m_outside[half]; }
    int From(int half) const { return m_net.From(half); }
    const CDPoint& Point(int corner) const { return m_net.Point(corner); }
    int Next(int half) const { return m_net.Next(half); }

private:
    CFaceNetwork m_net;
    std::vector<char> m_outside;   // per half
};

// One face cut into triangles. The corners are the face's walk in order, relative to its first corner;
// a corner the walk passes twice (a bridge, a pinch) is two places with one number, and the triangles
// join places, so the two sides of a bridge stay apart.
class CFaceCutter {
public:
    CFaceCutter(std::vector<CDPoint> corners, std::vector<int> numbers)
        : m_corners(std::move(corners)), m_numbers(std::move(numbers))
    {
    }

    // False when no ear is left although the rest still holds area. The points of inner (relative to the
    // face's first corner) that lie inside a triangle of the face become corners of its cutting.
    bool Cut(const std::vector<CDPoint>& inner)
    {
        if (!ClipEars())
            return false;
        InsertPoints(inner);
        FlipToDelaunay();
        return true;
    }

    const std::vector<std::array<int, 3>>& Triangles() const { return m_triangles; }
    // The face's corner number at a place; -1 - k for the k-th point of inner placed.
    int Number(int place) const { return m_numbers[place]; }

private:
    // 1. Ear clipping on the places of the walk: a corner whose turn is strictly anticlockwise and whose
    // triangle holds no other corner and is entered by no side from another pass of its own corners is
    // cut off. A corner repeated next to itself, and the tip of a spike (out and back along one
    // stretch), go without a triangle.
    bool ClipEars()
    {
        const int count = (int)m_corners.size();
        m_previous.resize(count);
        m_next.resize(count);
        for (int k = 0; k < count; ++k) {
            m_previous[k] = (k + count - 1) % count;
            m_next[k] = (k + 1) % count;
        }
        m_removed.assign(count, 0);
        m_left = count;
        FindRepeats();
        int place = 0;
        int tried = 0;
        while (m_left >= 3) {
            const int before = m_previous[place];
            const int after = m_next[place];
            if (m_numbers[before] == m_numbers[place]) {
                Remove(place);
                place = after;
                tried = 0;
            } else if (m_numbers[before] == m_numbers[after]) {
                Remove(place);
                Remove(after);
                place = before;
                tried = 0;
            } else if (IsEar(before, place, after)) {
                m_triangles.push_back({before, place, after});
                Remove(place);
                // The next ear is sought on either side in turn: ears taken on one side only would fan
                // out of one corner, which the flips then undo one cut at a time.
                place = (m_triangles.size() % 2 == 0) ? after : before;
                tried = 0;
            } else if (++tried > m_left) {
                // No ear: what is left must be a line, or a straight corner can go without changing it.
                if (RestIsFlat(place))
                    return true;
                place = StraightCorner(place);
                if (place < 0)
                    return false;
                const int next = m_next[place];
                Remove(place);
                place = next;
                tried = 0;
            } else {
                place = after;
            }
        }
        return true;
    }

    void FindRepeats()
    {
        std::vector<std::pair<int, int>> byNumber;
        for (int k = 0; k < (int)m_numbers.size(); ++k)
            byNumber.emplace_back(m_numbers[k], k);
        std::sort(byNumber.begin(), byNumber.end());
        for (size_t k = 0; k + 1 < byNumber.size(); ++k) {
            if (byNumber[k].first == byNumber[k + 1].first) {
                std::vector<int>& places = m_repeats[byNumber[k].first];
                if (places.empty())
                    places.push_back(byNumber[k].second);
                places.push_back(byNumber[k + 1].second);
            }
        }
    }

    void Remove(int place)
    {
        m_next[m_previous[place]] = m_next[place];
        m_previous[m_next[place]] = m_previous[place];
        m_removed[place] = 1;
        --m_left;
    }

    bool IsEar(int before, int place, int after) const
    {
        const CDPoint& a = m_corners[before];
        const CDPoint& b = m_corners[place];
        const CDPoint& c = m_corners[after];
        if (Turn(a, b, c) <= 0.0)
            return false;
        const int ends[3] = {before, place, after};
        for (int other = m_next[after]; other != before; other = m_next[other]) {
            const int number = m_numbers[other];
            if (number == m_numbers[before] || number == m_numbers[place] || number == m_numbers[after])
                continue;
            const CDPoint& p = m_corners[other];
            if (Turn(a, b, p) >= 0.0 && Turn(b, c, p) >= 0.0 && Turn(c, a, p) >= 0.0)
                return false;
        }
        // Another pass of a corner of the ear: none of its sides may run into the ear.
        for (int k = 0; k < 3; ++k) {
            const auto found = m_repeats.find(m_numbers[ends[k]]);
            if (found == m_repeats.end())
                continue;
            const CDPoint& corner = m_corners[ends[k]];
            const CDPoint& nextCorner = m_corners[ends[(k + 1) % 3]];
            const CDPoint& previousCorner = m_corners[ends[(k + 2) % 3]];
            for (int pass : found->second) {
                if (pass == ends[k] || m_removed[pass])
                    continue;
                for (int side : {m_previous[pass], m_next[pass]}) {
                    const CDPoint& p = m_corners[side];
                    if (Turn(corner, nextCorner, p) > 0.0 && Turn(corner, p, previousCorner) > 0.0)
                        return false;
                }
            }
        }
        return true;
    }

    // The corners left, from place on, bound no area.
    bool RestIsFlat(int place) const
    {
        std::vector<CDPoint> rest;
        for (int k = 0; k < m_left; ++k, place = m_next[place])
            rest.push_back(m_corners[place]);
        return DoubleArea(rest) == 0.0;
    }

    // A corner of the rest on the line through its neighbours, -1 when none.
    int StraightCorner(int start) const
    {
        int place = start;
        for (int k = 0; k < m_left; ++k, place = m_next[place]) {
            if (Turn(m_corners[m_previous[place]], m_corners[place], m_corners[m_next[place]]) == 0.0)
                return place;
        }
        return -1;
    }

    // 2. Each point inside a triangle cuts it in three (a point on a side of one, or outside them all, is
    // passed over). The triangles are found by the boxes of those ear clipping made, which hold every
    // triangle cut from them.
    void InsertPoints(const std::vector<CDPoint>& inner)
    {
        if (inner.empty() || m_triangles.empty())
            return;
        std::vector<IndexedBox> boxes;
        for (const auto& t : m_triangles) {
            const CDPoint &a = m_corners[t[0]], &b = m_corners[t[1]], &c = m_corners[t[2]];
            boxes.push_back({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                             std::max({a.y, b.y, c.y})});
        }
        const CBoxIndex index(std::move(boxes));
        std::vector<std::vector<int>> cutFrom(m_triangles.size());
        for (size_t t = 0; t < m_triangles.size(); ++t)
            cutFrom[t].push_back((int)t);
        std::vector<int> found;
        for (size_t k = 0; k < inner.size(); ++k) {
            const CDPoint& p = inner[k];
            index.Containing(p.x, p.y, found);
            int holder = -1;
            for (int first : found) {
                for (int t : cutFrom[first]) {
                    const auto& corners = m_triangles[t];
                    const CDPoint &a = m_corners[corners[0]], &b = m_corners[corners[1]], &c = m_corners[corners[2]];
                    if (Turn(a, b, p) > 0.0 && Turn(b, c, p) > 0.0 && Turn(c, a, p) > 0.0) {
                        holder = t;
                        break;
                    }
                }
                if (holder >= 0) {
                    const int place = (int)m_corners.size();
                    m_corners.push_back(p);
                    m_numbers.push_back(-1 - (int)k);
                    const auto [a, b, c] = m_triangles[holder];
                    m_triangles[holder] = {a, b, place};
                    m_triangles.push_back({b, c, place});
                    m_triangles.push_back({c, a, place});
                    cutFrom[first].push_back((int)m_triangles.size() - 2);
                    cutFrom[first].push_back((int)m_triangles.size() - 1);
                    break;
                }
            }
        }
    }

    // 3. Lawson's flips: a cut between two triangles (a side of the face has one) whose far corner lies
    // inside the circle of the other triangle is flipped where the four corners make a strictly convex
    // quadrilateral, until none is left. The number of flips is bounded, so that rounding cannot cycle.
    void FlipToDelaunay()
    {
        std::unordered_map<std::uint64_t, std::array<int, 2>> sharing;
        for (int t = 0; t < (int)m_triangles.size(); ++t) {
            for (int k = 0; k < 3; ++k) {
                auto [found, added] = sharing.try_emplace(PairKey(m_triangles[t][k], m_triangles[t][(k + 1) % 3]),
                                                          std::array<int, 2>{t, -1});
                if (!added)
                    found->second[1] = found->second[1] == -1 ? t : -2;
            }
        }
        std::vector<std::pair<int, int>> pending;
        for (const auto& [key, triangles] : sharing) {
            if (triangles[1] >= 0)
                pending.emplace_back((int)(key >> 32), (int)(key & 0xFFFFFFFFu));
        }
        const size_t flipLimit = m_corners.size() * m_corners.size() + 16;
        size_t flips = 0;
        while (!pending.empty() && flips < flipLimit) {
            const auto [first, second] = pending.back();
            pending.pop_back();
            const auto found = sharing.find(PairKey(first, second));
            if (found == sharing.end() || found->second[1] < 0)
                continue;
            // one = (a, b, c) and two = (b, a, d), both anticlockwise.
            const int one = found->second[0];
            const int two = found->second[1];
            const int oneStart = SideStart(m_triangles[one], first, second);
            if (oneStart < 0)
                continue;
            const int a = m_triangles[one][oneStart];
            const int b = m_triangles[one][(oneStart + 1) % 3];
            const int c = m_triangles[one][(oneStart + 2) % 3];
            const int twoStart = SideStart(m_triangles[two], b, a);
            if (twoStart < 0 || m_triangles[two][twoStart] != b)
                continue;
            const int d = m_triangles[two][(twoStart + 2) % 3];
            const CDPoint &pa = m_corners[a], &pb = m_corners[b], &pc = m_corners[c], &pd = m_corners[d];
            if (InCircle(pa, pb, pc, pd) <= 0.0 || Turn(pc, pa, pd) <= 0.0 || Turn(pd, pb, pc) <= 0.0)
                continue;
            m_triangles[one] = {c, a, d};
            m_triangles[two] = {d, b, c};
            sharing.erase(found);
            Replace(sharing, PairKey(a, d), two, one);
            Replace(sharing, PairKey(b, c), one, two);
            sharing[PairKey(c, d)] = {one, two};
            pending.insert(pending.end(), {{c, a}, {a, d}, {d, b}, {b, c}});
            ++flips;
        }
    }

    // Where the side between first and second starts in the triangle, -1 when it has no such side.
    static int SideStart(const std::array<int, 3>& triangle, int first, int second)
    {
        for (int k = 0; k < 3; ++k) {
            const int next = triangle[(k + 1) % 3];
            if ((triangle[k] == first && next == second) || (triangle[k] == second && next == first))
                return k;
        }
        return -1;
    }

    static void Replace(std::unordered_map<std::uint64_t, std::array<int, 2>>& sharing, std::uint64_t key, int from,
                        int to)
    {
        const auto found = sharing.find(key);
        if (found == sharing.end())
            return;
        for (int& triangle : found->second) {
            if (triangle == from)
                triangle = to;
        }
    }

    std::vector<CDPoint> m_corners;
    std::vector<int> m_numbers;
    std::unordered_map<int, std::vector<int>> m_repeats;   // the places of each corner passed twice or more
    std::vector<int> m_previous;
    std::vector<int> m_next;
    std::vector<char> m_removed;
    int m_left = 0;
    std::vector<std::array<int, 3>> m_triangles;
};

}  // namespace

std::vector<FigureTriangle> CutFigure(const std::vector<CDPoint>& outline,
                                      const std::vector<std::pair<CDPoint, CDPoint>>& dividers,
                                      const std::vector<CDPoint>& inner)
{
    CFigureNetwork network;
    if (!network.Build(outline, dividers))
        return {};
    std::vector<FigureTriangle> triangles;
    std::vector<char> walked(network.HalfCount(), 0);
    for (int start = 0; start < network.HalfCount(); ++start) {
        if (walked[start] || !network.IsAlive(start))
            continue;
        // The face on the left of start, once round; outside the figure when the outline runs the other
        // way along any of its sides.
        std::vector<int> numbers;
        bool inside = true;
        int half = start;
        do {
            walked[half] = 1;
            inside = inside && !network.IsOutside(half);
            numbers.push_back(network.From(half));
            half = network.Next(half);
        } while (half != start && !walked[half]);
        if (!inside)
            continue;
        const CDPoint origin = network.Point(numbers[0]);
        std::vector<CDPoint> corners;
        for (int number : numbers)
            corners.push_back(network.Point(number) - origin);
        const double area = DoubleArea(corners);
        // A face of no area bounds nothing; a face turning clockwise inside the figure is the rim of a
        // network standing apart from the outline, which no face is joined to.
        if (area < 0.0)
            return {};
        if (area == 0.0)
            continue;
        // The points of inner within the face's box, relative to its first corner.
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        for (const CDPoint& corner : corners) {
            minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
        }
        std::vector<CDPoint> faceInner;
        std::vector<size_t> faceInnerAt;
        for (size_t k = 0; k < inner.size(); ++k) {
            const CDPoint p = inner[k] - origin;
            if (p.x > minX && p.x < maxX && p.y > minY && p.y < maxY) {
                faceInner.push_back(p);
                faceInnerAt.push_back(k);
            }
        }
        CFaceCutter cutter(std::move(corners), numbers);
        if (!cutter.Cut(faceInner))
            return {};
        auto point = [&](int place) {
            const int number = cutter.Number(place);
            return number >= 0 ? network.Point(number) : inner[faceInnerAt[(size_t)(-1 - number)]];
        };
        for (const auto& corners3 : cutter.Triangles())
            triangles.push_back({point(corners3[0]), point(corners3[1]), point(corners3[2])});
    }
    return triangles;
}

namespace {

// The rounds of making finer at the most: each round cuts every triangle that misses the bound, so that a
// figure cut into a few thousand triangles gets there in far fewer; a figure that does not is refused.
constexpr int kMaxRefiningRounds = 64;
// The triangles cut over all rounds at the most, as a multiple of the triangles allowed: a figure whose
// rounds cut a few more each (a long tail of slivers) is refused at a bounded cost.
constexpr std::size_t kMaxRefiningWork = 3;

using Segment = std::pair<CDPoint, CDPoint>;

// The centre and radius of the circle through the triangle's corners; false for a flat triangle.
bool CircleThrough(const FigureTriangle& t, CDPoint& centre, double& radius)
{
    const CDPoint& a = t[0];
    const CDPoint b = t[1] - a, c = t[2] - a;
    const double d = 2.0 * (b.x * c.y - b.y * c.x);
    const double bb = b.x * b.x + b.y * b.y, cc = c.x * c.x + c.y * c.y;
    const CDPoint offset((c.y * bb - b.y * cc) / d, (b.x * cc - c.x * bb) / d);
    centre = a + offset;
    radius = std::hypot(offset.x, offset.y);
    return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius);
}

// The radius of the circle through the triangle's corners over its shortest side: 1/sqrt(3) for an
// equilateral one, growing without bound as its smallest angle closes (1 / (2 sin of that angle)).
double RadiusToShortestSide(const FigureTriangle& t)
{
    CDPoint centre;
    double radius = 0.0;
    const double shortest = std::min({Hypot(t[0], t[1]), Hypot(t[1], t[2]), Hypot(t[2], t[0])});
    if (!CircleThrough(t, centre, radius) || !(shortest > 0.0))
        return HUGE_VAL;
    return radius / shortest;
}

// The new corner of a triangle that misses the bound: on its longest side, at the foot of the far corner
// when that lies in the middle half of the side (a flat triangle, cut into two that stand up), else at the
// middle (a needle, whose long sides are halved round by round). False when the side is too short to cut.
bool NewCorner(const FigureTriangle& triangle, Segment& side, CDPoint& at)
{
    int longest = 0;
    double length = -1.0;
    for (int k = 0; k < 3; ++k) {
        const CDPoint d = triangle[(k + 1) % 3] - triangle[k];
        const double here = std::hypot(d.x, d.y);
        if (here > length) {
            length = here;
            longest = k;
        }
    }
    const CDPoint& from = triangle[longest];
    const CDPoint& to = triangle[(longest + 1) % 3];
    const CDPoint along = to - from;
    const CDPoint far = triangle[(longest + 2) % 3] - from;
    double share = (far.x * along.x + far.y * along.y) / (length * length);
    if (!(share >= 0.25 && share <= 0.75))
        share = 0.5;
    at = from + along * share;
    side = {from, to};
    return !(at == from) && !(at == to);
}

// The numbers cells files round either end of a side, each once, in increasing order: the sides starting at
// a point equal to either end (within kEpsilon, cells of twice that), among others.
void NearEither(const CPointGrid<int>& cells, const Segment& side, std::vector<int>& found)
{
    found.clear();
    for (const CDPoint& end : {side.first, side.second}) {
        cells.Near(end, [&](int number) {
            found.push_back(number);
            return false;
        });
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// The outline and the dividing lines while a round's new corners are added to them: the outline as a
// chain of its corners, the sides of both found by the cells of their first ends.
class CGrowingFigure {
public:
    CGrowingFigure(const std::vector<CDPoint>& outline, std::vector<Segment>& dividers)
        : m_corners(outline), m_dividers(dividers)
    {
        const int count = (int)outline.size();
        m_next.resize(count);
        for (int k = 0; k < count; ++k) {
            m_next[k] = k + 1 < count ? k + 1 : -1;
            if (k + 1 < count)
                m_sideStarts.Add(outline[k], k);
        }
        for (int k = 0; k < (int)dividers.size(); ++k)
            m_dividerStarts.Add(dividers[k].first, k);
    }

    // The corner at on the side: a corner of the outline wherever the outline runs along it (a bridge
    // twice), else a point of the dividing line it is (of each, if the lines run along it more than once),
    // else the side (a diagonal of the cutting's) becomes a dividing line through it.
    void AddCorner(const Segment& side, const CDPoint& at)
    {
        NearEither(m_sideStarts, side, m_found);
        m_along.clear();
        for (int k : m_found) {
            if (m_next[k] >= 0 && SameSegment(side.first, side.second, m_corners[k], m_corners[m_next[k]]))
                m_along.push_back(k);
        }
        if (!m_along.empty()) {
            for (int k : m_along) {
                const int added = (int)m_corners.size();
                m_corners.push_back(at);
                m_next.push_back(m_next[k]);
                m_next[k] = added;
                m_sideStarts.Add(at, added);
            }
            return;
        }
        NearEither(m_dividerStarts, side, m_found);
        bool onDivider = false;
        for (int k : m_found) {
            if (SameSegment(m_dividers[k].first, m_dividers[k].second, side.first, side.second)) {
                const CDPoint end = m_dividers[k].second;
                m_dividers[k].second = at;
                AddDivider(at, end);
                onDivider = true;
            }
        }
        if (!onDivider) {
            AddDivider(side.first, at);
            AddDivider(at, side.second);
        }
    }

    // The outline with its new corners, first corner repeated at the end as given.
    std::vector<CDPoint> Outline() const
    {
        std::vector<CDPoint> outline;
        outline.reserve(m_corners.size());
        for (int k = m_corners.empty() ? -1 : 0; k >= 0; k = m_next[k])
            outline.push_back(m_corners[k]);
        return outline;
    }

private:
    void AddDivider(const CDPoint& from, const CDPoint& to)
    {
        m_dividerStarts.Add(from, (int)m_dividers.size());
        m_dividers.emplace_back(from, to);
    }

    std::vector<CDPoint> m_corners;   // of the outline, by the order they were added
    std::vector<int> m_next;          // per corner, the next along the outline; -1 for its last
    std::vector<Segment>& m_dividers;
    CPointGrid<int> m_sideStarts{2.0 * kEpsilon};      // corners of the outline, by the side they start
    CPointGrid<int> m_dividerStarts{2.0 * kEpsilon};   // dividing lines by their first ends
    std::vector<int> m_found;
    std::vector<int> m_along;
};

// The sides of the outline and the dividing lines, found by their boxes.
class CFigureSides {
public:
    CFigureSides(const std::vector<CDPoint>& outline, const std::vector<Segment>& dividers)
        : m_sides(SidesOf(outline, dividers)), m_index(BoxesOf(m_sides))
    {
        for (size_t k = 0; k < m_index.Size(); ++k) {
            const IndexedBox& box = m_index.Box(k);
            m_extent = k == 0 ? box
                              : IndexedBox{std::min(m_extent.minX, box.minX), std::min(m_extent.minY, box.minY),
                                           std::max(m_extent.maxX, box.maxX), std::max(m_extent.maxY, box.maxY)};
        }
    }

    // Whether a to b is a side of the outline or a dividing line (not a diagonal of the cutting's).
    bool Holds(const CDPoint& a, const CDPoint& b) const
    {
        m_index.Meeting(SegmentBox(a, b), m_found);
        return std::any_of(m_found.begin(), m_found.end(),
                           [&](int k) { return SameSegment(m_sides[k].first, m_sides[k].second, a, b); });
    }

    // The side nearest from that a walk from the triangle's middle towards the centre of its circle
    // crosses: the side that keeps the cutting from a better triangle there, as a flat triangle's circle
    // reaches across it. False when the walk crosses none (the centre lies in the triangle's own face).
    bool Between(const FigureTriangle& t, Segment& side) const
    {
        CDPoint to;
        double radius = 0.0;
        if (!CircleThrough(t, to, radius))
            return false;
        const CDPoint from = (t[0] + t[1] + t[2]) / 3.0;
        // A centre beyond every side is taken back to where the walk leaves their box.
        double reach = 1.0;
        const CDPoint step = to - from;
        for (int axis = 0; axis < 2; ++axis) {
            const double s = axis == 0 ? step.x : step.y;
            const double f = axis == 0 ? from.x : from.y;
            const double low = axis == 0 ? m_extent.minX : m_extent.minY;
            const double high = axis == 0 ? m_extent.maxX : m_extent.maxY;
            if (s > 0.0 && f + s * reach > high)
                reach = std::max(0.0, (high - f) / s);
            else if (s < 0.0 && f + s * reach < low)
                reach = std::max(0.0, (low - f) / s);
        }
        to = from + step * reach;
        m_index.Meeting(SegmentBox(from, to), m_found);
        double nearest = HUGE_VAL;
        for (int k : m_found) {
            const CDPoint& p = m_sides[k].first;
            const CDPoint q = m_sides[k].second - p;
            const CDPoint walk = to - from;
            const double across = walk.x * q.y - walk.y * q.x;
            if (across == 0.0)
                continue;
            const CDPoint start = p - from;
            const double along = (start.x * q.y - start.y * q.x) / across;   // share of the walk
            const double on = (start.x * walk.y - start.y * walk.x) / across;  // share of the side
            if (along > 0.0 && along <= 1.0 && on >= 0.0 && on <= 1.0 && along < nearest) {
                nearest = along;
                side = m_sides[k];
            }
        }
        return nearest != HUGE_VAL;
    }

    // The side, within reach of p, in whose circle drawn on it as a diameter p lies, the one whose middle
    // lies nearest p; false when none.
    bool Encroached(const CDPoint& p, double reach, Segment& side) const
    {
        m_index.Meeting(IndexedBox{p.x - reach, p.y - reach, p.x + reach, p.y + reach}, m_found);
        double nearest = HUGE_VAL;
        for (int k : m_found) {
            const double toMiddle = Hypot(p, (m_sides[k].first + m_sides[k].second) / 2.0);
            if (toMiddle < Hypot(m_sides[k].first, m_sides[k].second) / 2.0 && toMiddle < nearest) {
                nearest = toMiddle;
                side = m_sides[k];
            }
        }
        return nearest != HUGE_VAL;
    }

private:
    static std::vector<Segment> SidesOf(const std::vector<CDPoint>& outline, const std::vector<Segment>& dividers)
    {
        std::vector<Segment> sides;
        for (size_t k = 0; k + 1 < outline.size(); ++k)
            sides.emplace_back(outline[k], outline[k + 1]);
        sides.insert(sides.end(), dividers.begin(), dividers.end());
        return sides;
    }
    static std::vector<IndexedBox> BoxesOf(const std::vector<Segment>& sides)
    {
        std::vector<IndexedBox> boxes;
        for (const Segment& side : sides)
            boxes.push_back(SegmentBox(side.first, side.second));
        return boxes;
    }

    std::vector<Segment> m_sides;
    CBoxIndex m_index;
    IndexedBox m_extent{0.0, 0.0, 0.0, 0.0};
    mutable std::vector<int> m_found;
};

// What the bound said of the triangles met in earlier rounds, by their corners: a round cuts again only
// near the triangles that missed it, so most of its triangles were asked before.
class CBoundAnswers {
public:
    explicit CBoundAnswers(const std::function<bool(const FigureTriangle&)>& meets) : m_meets(meets) {}

    bool Meets(const FigureTriangle& triangle)
    {
        FigureTriangle corners = triangle;
        std::sort(corners.begin(), corners.end(), IsLowerLeft);
        const Key key = {corners[0].x, corners[0].y, corners[1].x, corners[1].y, corners[2].x, corners[2].y};
        const auto found = m_answers.find(key);
        if (found != m_answers.end())
            return found->second;
        const bool meets = m_meets(triangle);
        m_answers.emplace(key, meets);
        return meets;
    }

private:
    using Key = std::array<double, 6>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            std::size_t hash = 0;
            for (double value : key)
                hash = hash * 1000003u ^ std::hash<double>()(value);
            return hash;
        }
    };
    const std::function<bool(const FigureTriangle&)>& m_meets;
    std::unordered_map<Key, bool, KeyHash> m_answers;
};

}  // namespace

RefinedCutting CutFigureWithin(const std::vector<CDPoint>& outline,
                               const std::vector<std::pair<CDPoint, CDPoint>>& dividers,
                               const std::function<bool(const FigureTriangle&)>& meets, std::size_t maxTriangles,
                               double shapeBound)
{
    RefinedCutting result;
    std::vector<CDPoint> corners = outline;
    std::vector<Segment> lines = dividers;
    std::vector<CDPoint> inner;
    CBoundAnswers bound(meets);
    std::size_t work = 0;
    for (int round = 0;; ++round) {
        std::vector<FigureTriangle> triangles = CutFigure(corners, lines, inner);
        if (triangles.empty())
            return result;
        work += triangles.size();
        std::vector<const FigureTriangle*> missing;
        std::vector<double> missingShape;   // by shape, RadiusToShortestSide of each triangle missing
        bool rowsMiss = false;
        for (const FigureTriangle& triangle : triangles) {
            const bool rowMisses = !bound.Meets(triangle);
            rowsMiss = rowsMiss || rowMisses;
            const double shape = shapeBound > 0.0 ? RadiusToShortestSide(triangle) : 0.0;
            if (rowMisses || (shapeBound > 0.0 && shape > shapeBound)) {
                missing.push_back(&triangle);
                missingShape.push_back(shape);
            }
        }
        if (missing.empty()) {
            result.triangles = std::move(triangles);
            return result;
        }
        const CFigureSides sides(corners, lines);
        std::vector<std::pair<Segment, CDPoint>> cuts;
        std::vector<std::pair<CDPoint, double>> centres;
        if (shapeBound > 0.0) {
            // The worst shapes first.
            std::vector<std::size_t> order(missing.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t p, std::size_t q) { return missingShape[p] > missingShape[q]; });
            std::vector<const FigureTriangle*> worstFirst;
            worstFirst.reserve(order.size());
            for (std::size_t k : order)
                worstFirst.push_back(missing[k]);
            missing = std::move(worstFirst);
        }
        CPointGrid<int> cutStarts(2.0 * kEpsilon);   // the cuts by the first ends of their sides
        std::vector<int> found;
        auto cutSide = [&](const Segment& side, const CDPoint& at) {
            NearEither(cutStarts, side, found);
            const bool taken = std::any_of(found.begin(), found.end(), [&](int k) {
                return SameSegment(cuts[k].first.first, cuts[k].first.second, side.first, side.second);
            });
            if (!taken) {
                cutStarts.Add(side.first, (int)cuts.size());
                cuts.emplace_back(side, at);
            }
        };
        for (const FigureTriangle* triangle : missing) {
            Segment across;
            if (shapeBound > 0.0) {
                // Delaunay refinement: a new corner at the centre of the triangle's circle, unless a side
                // of the figure stands between (the centre lies beyond it) or the centre lies in the circle
                // drawn on a side as its diameter: that side is halved instead.
                CDPoint centre;
                double radius = 0.0;
                if (!CircleThrough(*triangle, centre, radius))
                    continue;
                if (sides.Between(*triangle, across) || sides.Encroached(centre, radius, across)) {
                    const CDPoint middle = (across.first + across.second) / 2.0;
                    if (!(middle == across.first) && !(middle == across.second))
                        cutSide(across, middle);
                    continue;
                }
                // Centres of neighbouring triangles a round: one, the first of the worst, stands for those
                // within half its radius, which the next round sees again.
                const auto near = [&](const std::pair<CDPoint, double>& taken) {
                    return Hypot(taken.first, centre) < 0.5 * std::max(taken.second, radius);
                };
                if (std::none_of(inner.begin(), inner.end(), [&](const CDPoint& p) { return p == centre; }) &&
                    std::none_of(centres.begin(), centres.end(), near))
                    centres.emplace_back(centre, radius);
                continue;
            }
            // One new corner per side a round: two triangles missing the bound on either side of it share
            // it. A triangle whose longest side is a side of the figure gets its new corner there; one whose
            // longest side is a diagonal, and whose circle reaches across a side of the figure, gets that
            // side halved (as Delaunay refinement does), so that the cutting can stand up there; otherwise
            // the diagonal is cut and becomes a dividing line.
            Segment side;
            CDPoint at;
            if (!NewCorner(*triangle, side, at))
                continue;
            if (!sides.Holds(side.first, side.second) && sides.Between(*triangle, across)) {
                side = across;
                at = (across.first + across.second) / 2.0;
                if (at == side.first || at == side.second)
                    continue;
            }
            cutSide(side, at);
        }
        // Each new corner on a side adds a triangle on either side of it, one inside a triangle two.
        const std::size_t more = 2 * (cuts.size() + centres.size());
        if ((cuts.empty() && centres.empty()) || round == kMaxRefiningRounds || triangles.size() + more > maxTriangles ||
            work > kMaxRefiningWork * maxTriangles) {
            // Refined by shape as far as the triangles allowed: the rows meeting the bound stand.
            if (shapeBound > 0.0 && !rowsMiss) {
                result.triangles = std::move(triangles);
                return result;
            }
            result.tooThin = true;
            for (const FigureTriangle* triangle : missing) {
                if (!bound.Meets(*triangle)) {
                    result.thin = *triangle;
                    break;
                }
            }
            return result;
        }
        CGrowingFigure growing(corners, lines);
        for (const auto& [side, at] : cuts)
            growing.AddCorner(side, at);
        corners = growing.Outline();
        for (const auto& [centre, radius] : centres)
            inner.push_back(centre);
    }
}

std::vector<FigureTriangle> CutNearestRows(const std::vector<CDPoint>& outline,
                                           const std::function<double(const FigureTriangle&)>& rowMiss)
{
    if (outline.size() < 4 || outline.size() - 1 > kMaxNearestRowsCorners || !(outline.front() == outline.back()))
        return {};
    std::vector<CDPoint> corners(outline.begin(), outline.end() - 1);
    const int n = (int)corners.size();
    const double twiceArea = DoubleArea(corners);
    if (!(twiceArea != 0.0))
        return {};
    // Anticlockwise from the first corner.
    if (twiceArea < 0.0)
        std::reverse(corners.begin() + 1, corners.end());
    // Distinct corners, sides meeting only where they share a corner.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (corners[i] == corners[j])
                return {};
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (!neighbours && SegmentsShareAPoint(corners[i], corners[(i + 1) % n], corners[j], corners[(j + 1) % n]))
                return {};
        }
    }
    // Whether i-j leaves corner i into the polygon, within the angle it makes there.
    auto intoPolygon = [&](int i, int j) {
        const CDPoint& before = corners[(i + n - 1) % n];
        const CDPoint& at = corners[i];
        const CDPoint& after = corners[(i + 1) % n];
        const CDPoint& to = corners[j];
        if (Turn(before, at, after) > 0.0)
            return Turn(at, to, before) > 0.0 && Turn(to, at, after) > 0.0;
        return !(Turn(at, to, after) >= 0.0 && Turn(to, at, before) >= 0.0);
    };
    // Whether i-j runs inside the polygon: into it at both ends, and meeting no side but at its ends.
    auto inside = [&](int i, int j) {
        if (!intoPolygon(i, j) || !intoPolygon(j, i))
            return false;
        for (int k = 0; k < n; ++k) {
            const int l = (k + 1) % n;
            if (k == i || k == j || l == i || l == j)
                continue;
            if (SegmentsShareAPoint(corners[i], corners[j], corners[k], corners[l]))
                return false;
        }
        return true;
    };
    std::vector<char> usable((size_t)n * n, 0);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j)
            usable[(size_t)i * n + j] = j == i + 1 || (i == 0 && j == n - 1) || inside(i, j);
    }
    // For the polygon i, i+1, ..., j cut off by the diagonal i-j: the least sum of its rows' misses, and the
    // least sum of their sizes, each with the corner its cut side i-j takes (none: no cutting keeps every
    // row within its bound; the same cuttings are open to both).
    const double none = HUGE_VAL;
    std::vector<double> signedCost((size_t)n * n, none), sizeCost((size_t)n * n, none);
    std::vector<int> signedApex((size_t)n * n, -1), sizeApex((size_t)n * n, -1);
    for (int i = 0; i + 1 < n; ++i)
        signedCost[(size_t)i * n + i + 1] = sizeCost[(size_t)i * n + i + 1] = 0.0;
    for (int span = 2; span < n; ++span) {
        for (int i = 0; i + span < n; ++i) {
            const int j = i + span;
            const size_t ij = (size_t)i * n + j;
            if (!usable[ij])
                continue;
            for (int k = i + 1; k < j; ++k) {
                const size_t ik = (size_t)i * n + k, kj = (size_t)k * n + j;
                if (signedCost[ik] == none || signedCost[kj] == none)
                    continue;
                const double miss = rowMiss({corners[i], corners[k], corners[j]});
                if (!std::isfinite(miss))
                    continue;
                if (signedCost[ik] + signedCost[kj] + miss < signedCost[ij]) {
                    signedCost[ij] = signedCost[ik] + signedCost[kj] + miss;
                    signedApex[ij] = k;
                }
                if (sizeCost[ik] + sizeCost[kj] + std::fabs(miss) < sizeCost[ij]) {
                    sizeCost[ij] = sizeCost[ik] + sizeCost[kj] + std::fabs(miss);
                    sizeApex[ij] = k;
                }
            }
        }
    }
    const size_t whole = (size_t)n - 1;
    if (signedCost[whole] == none)
        return {};
    // The rows round up, so the cutting whose misses add up to the least is taken; where that least lies
    // below the area, the one whose misses are the least in size.
    const std::vector<int>& apex = signedCost[whole] < 0.0 ? sizeApex : signedApex;
    std::vector<FigureTriangle> triangles;
    std::vector<std::pair<int, int>> pending = {{0, n - 1}};
    while (!pending.empty()) {
        const auto [i, j] = pending.back();
        pending.pop_back();
        const int k = apex[(size_t)i * n + j];
        if (k < 0)
            continue;
        triangles.push_back({corners[i], corners[k], corners[j]});
        pending.emplace_back(k, j);
        pending.emplace_back(i, k);
    }
    return triangles;
}
