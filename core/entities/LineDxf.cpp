// DXF input of the polyline: the straight-line entities of a DXF file (LINE, POLYLINE with its
// vertices, MLINE, SOLID and TRACE) read into one polyline with the line type their attributes give.
#include "core/entities/Line.h"

#include "core/draw/DrawFunctions.h"
#include "core/dxf/DxfEntityStyle.h"
#include "core/dxf/DxfExtrusion.h"
#include "core/dxf/DxfLTypes.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/geometry/Angles.h"
#include "core/dxf/DxfUnits.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "core/linetypes/TextScan.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// What SetFromDxf answers: the kind of entity read, or none.
constexpr int kDxfKindNone = -1;
constexpr int kDxfKindLine = 1;
constexpr int kDxfKindPolyline = 2;
constexpr int kDxfKindMline = 3;
constexpr int kDxfKindSolid = 4;
constexpr int kDxfKindTrace = 5;

// Group codes the readers know; every other code is skipped.
constexpr int kCodeFirstX = 10;     // 10 .. 13: x of the first .. fourth point
constexpr int kCodeFirstY = 20;     // 20 .. 23: y of the same points
constexpr int kCodeElevation = 30;  // of a POLYLINE: the z of its vertices in its own plane
constexpr int kCodeBulge = 42;
constexpr int kCodeFlags = 70;
constexpr int kCodeSubclass = 100;

// The flag value of a closed POLYLINE (only exactly this value: 129 and the like stay open).
constexpr int kPolylineClosedFlag = 1;
// The flag of a 3-D POLYLINE: its vertices are world coordinates, whatever its extrusion.
constexpr int kPolyline3dFlag = 8;
// The flags of a POLYLINE that is a polygon mesh or a polyface mesh: its vertices are a mesh's (the
// face records of a polyface mesh among them), no outline.
constexpr int kPolylineMeshFlags = 16 | 64;

// One vertex of a POLYLINE: its point and the bulge of the segment that starts at it (0: straight).
struct BulgedVertex {
    CDPoint point;
    double bulge = 0.0;
};

// The points strictly between from and to of the arc a bulge b makes of the segment from -> to: the
// tangent of a quarter of its sweep, counter-clockwise when positive. The arc is walked with the chord
// step of every arc (ChordChain, capped at kMaxArcSteps chords). None for a straight segment, a segment
// of no length or values that make no arc.
void AppendBulgeChords(const CDPoint& from, const CDPoint& to, double bulge, std::vector<CDPoint>& out)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double chord = std::hypot(dx, dy);
    if (bulge == 0.0 || !std::isfinite(bulge) || !(chord > 0.0) || !std::isfinite(chord))
        return;
    const double sweep = 4.0 * std::atan(bulge);
    const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre lies off the chord's middle along its left normal, by chord (1 - b^2) / (4 b).
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge);
    const CDPoint centre((from.x + to.x) / 2.0 - dy * offset, (from.y + to.y) / 2.0 + dx * offset);
    if (!std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return;
    const double start = std::atan2(from.y - centre.y, from.x - centre.x);
    std::vector<CDPoint> chain = sweep > 0.0 ? ChordChain(centre, radius, start, start + sweep)
                                             : ChordChain(centre, radius, start + sweep, start);
    if (sweep < 0.0)
        std::reverse(chain.begin(), chain.end());
    // The ends are the vertices themselves.
    for (size_t i = 1; i + 1 < chain.size(); ++i)
        out.push_back(chain[i]);
}

// The white space CString::Trim takes away.
bool IsTrimmedByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// CString::Trim, called only for a value that starts or ends with white space: one that does not is
// left as it is by Trim too, since white space is single bytes only.
void TrimIfPadded(CString& value)
{
    const std::string& text = value.str();
    if (!text.empty() && (IsTrimmedByte(text.front()) || IsTrimmedByte(text.back())))
        value.Trim();
}

// value == name, as CString compares (every byte of value), without a call per group.
bool Is(const CString& value, const char* name) { return value.str() == name; }

// The points of one entity as they are read, kept in place for the usual few and on the heap beyond,
// so that the polyline's array is made once at the size it ends with.
class PointList {
public:
    void Add(double x, double y)
    {
        if (m_count < kInPlace)
            m_inPlace[m_count] = {x, y};
        else
            m_more.push_back({x, y});
        ++m_count;
    }

    // Appends the points to line, then, when closing, the line's first point again.
    void AppendTo(CLine& line, bool closing) const
    {
        const int first = line.GetSize();
        const int total = first + m_count;
        if (total == 0)
            return;
        line.SetSize(closing ? total + 1 : total);
        for (int i = 0; i < m_count; ++i) {
            const XY& point = i < kInPlace ? m_inPlace[i] : m_more[(size_t)(i - kInPlace)];
            line.SetPt(first + i, point.x, point.y);   // a new point (flag 0) in the empty slot
        }
        if (closing) {
            const CDPoint* start = line.GetFirstPoint();
            line.SetPt(total, start->x, start->y);
        }
    }

private:
    struct XY {
        double x;
        double y;
    };
    static constexpr int kInPlace = 16;
    XY m_inPlace[kInPlace];
    std::vector<XY> m_more;
    int m_count = 0;
};

// The attributes of one entity that decide its line type and layer.
struct DxfAttributes {
    bool layerRead = false;
    CString layerName;
    DxfEntityStyle style;

    // Takes the pair when it is an attribute (the line weight only when weightAllowed); false otherwise.
    bool Take(int code, const CString& value, bool weightAllowed)
    {
        if (code == kDxfCodeLayer) {
            layerRead = true;
            layerName = value;
            return true;
        }
        return style.Take(code, value) || (weightAllowed && style.TakeWeight(code, value));
    }
};

// The line type a reader decided on: none (the polyline follows its layer) or the one its style groups
// describe.
struct LineTypeChoice {
    const DxfEntityStyle* style = nullptr;
};

// Reads the body of one entity into a polyline. Every reader stops at the next group-0 pair (its value
// then names the next entity) or at the end of the file, and answers the line type it chose.
class LineDxfReader {
public:
    LineDxfReader(CLine& line, CStdioFile* file, dxfLTypes* context, CString& value)
        : m_line(line), m_file(file), m_context(context), m_value(value)
    {
    }

    const DxfAttributes& Attributes() const { return m_attributes; }

    LineTypeChoice ReadLine()
    {
        // Two points (0, 0) appended; the coordinate groups set the polyline's first two.
        const int first = m_line.GetSize();
        m_line.SetSize(first + 2);
        m_line.SetPt(first, 0.0, 0.0);
        m_line.SetPt(first + 1, 0.0, 0.0);
        int code = 0;
        while (ReadGroup(code)) {
            if (code == kDxfCodeEntity)
                return BuildLineType();
            if (m_attributes.Take(code, m_value, true))
                continue;
            SetCoordinate(code);
        }
        return BuildLineType();
    }

    // A bulged segment becomes the chord points of its arc (AppendBulgeChords); a polyline whose
    // extrusion runs along -Z is mirrored into the drawing's plane, one whose extrusion leaves the Z
    // axis is read as its plan view (its vertices and chord points at its elevation in its own plane,
    // seen from above: Projected()). A mesh is read through and builds nothing (Skipped()).
    LineTypeChoice ReadPolyline()
    {
        std::vector<BulgedVertex> vertices;
        bool closed = false;
        int flags = 0;
        double elevation = 0.0;
        DxfExtrusion extrusion;
        int code = 0;
        bool more = ReadGroup(code);
        while (more) {
            const bool marker = code == kDxfCodeEntity || code == kCodeSubclass;
            if (marker && Is(m_value, "VERTEX")) {
                // The vertex stops at the next group-0 pair, which is looked at again here.
                more = ReadVertex(vertices);
                code = kDxfCodeEntity;
                continue;
            }
            if (marker && Is(m_value, "SEQEND"))
                break;
            // Another entity before the sequence end: the polyline ends with the vertices read so far,
            // and the caller goes on with that entity.
            if (code == kDxfCodeEntity)
                break;
            if (code == kCodeFlags) {
                flags = LeadingInt(m_value);
                closed = flags == kPolylineClosedFlag;
            } else if (code == kCodeElevation) {
                elevation = Coordinate();
            } else if (!extrusion.Take(code, m_value)) {
                m_attributes.Take(code, m_value, false);
            }
            more = ReadGroup(code);
        }
        if (flags & kPolylineMeshFlags) {
            m_skipped = kDxfReadMesh;
            return {};
        }
        const DxfExtrusion::Plane plane =
            (flags & kPolyline3dFlag) != 0 ? DxfExtrusion::Plane::Upward : extrusion.Lies();
        m_projected = plane == DxfExtrusion::Plane::Off;
        const DxfPlanView plan(extrusion);
        PointList points;
        auto add = [&](const CDPoint& point) {
            if (plane == DxfExtrusion::Plane::Upward) {
                points.Add(point.x, point.y);
            } else if (plane == DxfExtrusion::Plane::Downward) {
                points.Add(-point.x, point.y);
            } else {
                const CDPoint seen = plan.Of(point.x, point.y, elevation);
                points.Add(seen.x, seen.y);
            }
        };
        std::vector<CDPoint> chords;
        const size_t count = vertices.size();
        for (size_t i = 0; i < count; ++i) {
            add(vertices[i].point);
            const bool segmentFollows = i + 1 < count || (closed && count > 1);
            if (!segmentFollows || vertices[i].bulge == 0.0)
                continue;
            chords.clear();
            AppendBulgeChords(vertices[i].point, vertices[(i + 1) % count].point, vertices[i].bulge, chords);
            for (const CDPoint& point : chords)
                add(point);
        }
        points.AppendTo(m_line, closed);
        return BuildLineType();
    }

    // kDxfReadMesh for a POLYLINE read through without building, else 0.
    int Skipped() const { return m_skipped; }
    // True for a POLYLINE read as the plan view of its tilted plane.
    bool Projected() const { return m_projected; }

    // One pair, no line type and no points: multi-lines are not read.
    LineTypeChoice ReadMline()
    {
        int code = 0;
        ReadGroup(code);
        return {};
    }

    // SOLID and TRACE: corners 1, 2, 4, 3 in that order; the third is left out when it repeats the
    // fourth (a triangle). The outline is not closed.
    LineTypeChoice ReadSolid()
    {
        constexpr int kCorners = 4;
        double xs[kCorners] = {};
        double ys[kCorners] = {};
        int code = 0;
        while (ReadGroup(code)) {
            if (code == kDxfCodeEntity)
                break;
            if (m_attributes.Take(code, m_value, false))
                continue;
            if (code >= kCodeFirstX && code < kCodeFirstX + kCorners)
                xs[code - kCodeFirstX] = Coordinate();
            else if (code >= kCodeFirstY && code < kCodeFirstY + kCorners)
                ys[code - kCodeFirstY] = Coordinate();
        }
        PointList corners;
        corners.Add(xs[0], ys[0]);
        corners.Add(xs[1], ys[1]);
        corners.Add(xs[3], ys[3]);
        if (xs[2] != xs[3] || ys[2] != ys[3])
            corners.Add(xs[2], ys[2]);
        corners.AppendTo(m_line, false);
        return BuildLineType();
    }

private:
    bool ReadGroup(int& code) { return ReadDxfGroup(m_file, code, m_value); }

    // The value as paper millimetres at the polyline's scale, as the output writes it back.
    double Coordinate() const
    {
        return DxfPaperCoordinate(m_value, m_line.GetScale());
    }

    // LINE: codes 10/20 are the first point, 11/21 the second.
    void SetCoordinate(int code)
    {
        for (int index = 0; index < 2; ++index) {
            if (code == kCodeFirstX + index)
                m_line.GetPt(index)->x = Coordinate();
            else if (code == kCodeFirstY + index)
                m_line.GetPt(index)->y = Coordinate();
        }
    }

    // One VERTEX: its point is kept (in vertices) only when both coordinates were given, with its
    // bulge. Stops at group 0, at a value reading "SEQEND" or at the end of the file; false at the end
    // of the file.
    bool ReadVertex(std::vector<BulgedVertex>& vertices)
    {
        bool xGiven = false;
        bool yGiven = false;
        double x = 0.0;
        double y = 0.0;
        double bulge = 0.0;
        bool more = false;
        int code = 0;
        while ((more = ReadGroup(code))) {
            TrimIfPadded(m_value);
            if (code == kDxfCodeEntity || Is(m_value, "SEQEND"))
                break;
            if (code == kCodeFirstX) {
                x = Coordinate();
                xGiven = true;
            } else if (code == kCodeFirstY) {
                y = Coordinate();
                yGiven = true;
            } else if (code == kCodeBulge) {
                bulge = DxfNumber(m_value);
            }
        }
        if (xGiven && yGiven)
            vertices.push_back({CDPoint(x, y), bulge});
        return more;
    }

    // The line type of the attributes read: none when they name neither linetype nor colour.
    LineTypeChoice BuildLineType() const
    {
        LineTypeChoice choice;
        if (m_attributes.style.Given())
            choice.style = &m_attributes.style;
        return choice;
    }

    CLine& m_line;
    CStdioFile* m_file;
    dxfLTypes* m_context;
    CString& m_value;
    DxfAttributes m_attributes;
    int m_skipped = 0;
    bool m_projected = false;
};

}  // namespace

int CLine::SetFromDxf(CStdioFile* file, dxfLTypes* context, CString& value)
{
    LineDxfReader reader(*this, file, context, value);
    LineTypeChoice lineType;
    int kind = kDxfKindNone;
    if (value == "LINE") {
        kind = kDxfKindLine;
        lineType = reader.ReadLine();
    } else if (value == "POLYLINE") {
        kind = kDxfKindPolyline;
        lineType = reader.ReadPolyline();
    } else if (value == "MLINE") {
        kind = kDxfKindMline;
        lineType = reader.ReadMline();
    } else if (value == "SOLID") {
        kind = kDxfKindSolid;
        lineType = reader.ReadSolid();
    } else if (value == "TRACE") {
        kind = kDxfKindTrace;
        lineType = reader.ReadSolid();
    } else {
        return kDxfKindNone;
    }

    if (reader.Skipped() != 0)
        return reader.Skipped();
    if (reader.Attributes().layerRead)
        SetDxfLayer(context, reader.Attributes().layerName);
    if (GetSize() < 2)
        return kDxfKindNone;
    if (lineType.style != nullptr)
        SetLineType(context, *lineType.style);
    else
        SetLineType(context, nullptr);
    return reader.Projected() ? kind | kDxfReadProjected : kind;
}
