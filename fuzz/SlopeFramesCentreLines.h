// The slope frames from centre lines on centre lines made from bytes (a drawing's geometry is outside
// data): CCom101's builders, in the order of its build, on polylines and arcs whose coordinates the
// bytes give, with every option on. Promises: the build ends (within the ceilings of its marks and of
// the arcs' chords), every point it makes is finite, and everything it made is freed (the sanitizer
// build's leak check).
//
// Input: byte 0 chooses the scale (1, 50, 100, 500 by its low two bits) and whether the drip lines and
// haunches are made (bits 2, 3); then up to kMaxFuzzLines entities, each a header byte and its points:
// bit 7 of the header makes an arc (centre, radius, start and end in 1/64 turns; the first
// kMaxFuzzArcs of them), else a polyline of
// 2 + (header & 7) points; bit 6 reads each coordinate as a double of 8 bytes (a value that is not
// finite or lies beyond kMaxFuzzCoordinate reads as 0), else as a signed 16-bit value in tenths of a millimetre.
#pragma once

#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Constants.h"
#include "slopeworks/frames/Com101.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace fuzz {
// Ends the run with the broken promise (fuzz/FuzzSupport.h; a test of this header may stand in for it).
[[noreturn]] void Fail(const std::string& what);
}  // namespace fuzz

namespace slope_frames_fuzz {

inline void Check(bool kept, const char* promise)
{
    if (!kept)
        fuzz::Fail(promise);
}

// The most centre lines, and of them arcs, one input makes: an arc's beam has as many chords as its
// radius asks for (up to kMaxArcSteps), and the crossings of two beams are sought chord by chord.
constexpr int kMaxFuzzLines = 48;
// Coordinates beyond a thousand kilometres of paper are no drawing's: the offsets of a beam around
// points near the end of the range of doubles overflow it. Such a value reads as 0.
constexpr double kMaxFuzzCoordinate = 1e9;
constexpr int kMaxFuzzArcs = 4;

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    double Coordinate(bool wide)
    {
        if (!wide) {
            const int16_t tenths = (int16_t)(Byte() | (Byte() << 8));
            return tenths / 10.0;
        }
        uint8_t bytes[8] = {};
        for (uint8_t& b : bytes)
            b = Byte();
        double value = 0.0;
        std::memcpy(&value, bytes, sizeof value);
        return std::isfinite(value) && std::fabs(value) <= kMaxFuzzCoordinate ? value : 0.0;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The centre lines of the input, as the picked entities' copies.
inline CMyObList* CentreLinesFromBytes(ByteReader& bytes)
{
    OwnedList lines(new CMyObList);
    int arcs = 0;
    for (int k = 0; k < kMaxFuzzLines && !bytes.Empty(); ++k) {
        const uint8_t header = bytes.Byte();
        const bool wide = (header & 0x40) != 0;
        if ((header & 0x80) && arcs < kMaxFuzzArcs) {
            ++arcs;
            CDPoint centre(bytes.Coordinate(wide), bytes.Coordinate(wide));
            const double radius = std::fabs(bytes.Coordinate(wide));
            const double start = bytes.Byte() * kTwoPi / 64.0;
            const double end = bytes.Byte() * kTwoPi / 64.0;
            lines->AddTail(new CArc(&centre, radius, 1, start, end));
            continue;
        }
        auto line = std::make_unique<CLine>(0, 0, 100, 0);
        const int points = 2 + (header & 7);
        for (int i = 0; i < points; ++i) {
            const double x = bytes.Coordinate(wide);
            line->AddPt(x, bytes.Coordinate(wide));
        }
        lines->AddTail(line.release());
    }
    return lines.release();
}

// Every point of every polyline and every centre of the list is a number.
inline void CheckFinite(CMyObList* list, const char* promise)
{
    if (!list)
        return;
    for (CStroke* entity : ListEntities(*list)) {
        Check(entity != nullptr, promise);
        if (entity->GetStrokeType() == kStrokeLine) {
            auto* line = static_cast<CLine*>(entity);
            for (int i = 0; i < line->GetSize(); ++i)
                Check(std::isfinite(line->GetPt(i)->x) && std::isfinite(line->GetPt(i)->y), promise);
        } else if (entity->GetStrokeType() == kStrokeArc) {
            auto* arc = static_cast<CArc*>(entity);
            Check(std::isfinite(arc->GetOri().x) && std::isfinite(arc->GetOri().y) &&
                            std::isfinite(arc->GetRad()),
                        promise);
        }
    }
}

}  // namespace slope_frames_fuzz

// CCom101's build, steps 6 to 13, on the centre lines of the bytes (frame width 300 mm, haunch 141 mm,
// drip height 200 mm, anchor diameter 200 mm, auxiliary anchors on).
inline void FuzzCentreLineFrames(const uint8_t* data, size_t size)
{
    using namespace slope_frames_fuzz;
    if (size == 0)
        return;
    ByteReader bytes(data, size);
    const uint8_t options = bytes.Byte();
    static const double kScales[] = {1.0, 50.0, 100.0, 500.0};
    const double scale = kScales[options & 3];
    const bool drips = (options & 4) != 0;
    const bool haunches = (options & 8) != 0;
    const double width = 300.0 / scale;

    CCom101 command;
    OwnedList picked(CentreLinesFromBytes(bytes));
    const CDPoint noMove(0.0, 0.0);

    // 6. The centre lines as polylines, duplicates once.
    OwnedList centreLines;
    {
        OwnedList lines(picked->TransformIntoLines());
        command.LineFilter(lines.get());
        command.DelSameLine(lines.get());
        centreLines.reset(lines->Copy(const_cast<CDPoint*>(&noMove)));
    }
    // 7-9. Drip templates, beams, their union.
    OwnedList dripTemplates(command.MakeMizukiriTemp1(centreLines.get(), (150.0 + 200.0) / scale));
    CheckFinite(dripTemplates.get(), "drip templates of finite coordinates");
    OwnedList beams(command.MakePolyList(centreLines.get(), width));
    CheckFinite(beams.get(), "beams of finite coordinates");
    OwnedList frame(beams->MakeBoolList(1));
    if (!frame)
        return;
    CheckFinite(frame.get(), "a frame outline of finite coordinates");
    // 10, 11. Haunches and drip lines.
    if (haunches) {
        frame.reset(command.MakeHantiList(frame.get(), 141.0 / scale, nullptr, 0.0, 0.0));
        CheckFinite(frame.get(), "haunches of finite coordinates");
    }
    if (drips) {
        OwnedList drip(command.MakeMizukiriTemp2(dripTemplates.get(), frame.get()));
        CheckFinite(drip.get(), "drip lines of finite coordinates");
    }
    // 12, 13. Marks.
    OwnedList anchors(command.MakeAnchorMark(picked.get(), 100.0 / scale, 1));
    CheckFinite(anchors.get(), "anchors of finite coordinates");
    OwnedList subAnchors(command.MakeSubAnc(picked.get(), 1, scale));
    if (subAnchors)
        Check(subAnchors->GetCount() <= kMaxSubAncMarks, "no more auxiliary anchors than the ceiling");
    CheckFinite(subAnchors.get(), "auxiliary anchors of finite coordinates");
    OwnedList marks(command.MakeSkelMark(picked.get(), 6, 15));
    CheckFinite(marks.get(), "grid marks of finite coordinates");
}
