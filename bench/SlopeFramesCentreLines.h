// The union of the slope frames from centre lines (CCom101's steps 6 to 9: the lines kept, one beam
// around each, the beams merged into one outline) on generated frames, for the slope frames benchmark:
// time and peak memory for 100 and 1,000 centre lines.
//
// The frames are those a slope engineer draws: the centre lines of a grid at a pitch of 1500 mm
// (15 mm at 1:100), frame width 300 mm, each centre line drawn as one segment between neighbouring
// grid points with the line command ("segments"), and the same grid drawn as long lines across the
// whole face ("long lines"), where every line crosses every line of the other direction.
#pragma once

#include "bench/BenchSupport.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "slopeworks/frames/Com101.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace slope_frames_bench {

// Pitch and width in paper mm (1500 mm and 300 mm at 1:100).
constexpr double kPitch = 15.0;
constexpr double kWidth = 3.0;

inline CLine* Segment(double x1, double y1, double x2, double y2)
{
    auto* line = new CLine(0, 0, 100, 0);
    line->AddPt(x1, y1);
    line->AddPt(x2, y2);
    return line;
}

// count centre lines, each a segment between neighbouring points of a square grid.
inline CMyObList* SegmentGrid(int count)
{
    auto* lines = new CMyObList;
    // n points a side give 2 n (n - 1) segments.
    int n = 2;
    while (2 * n * (n - 1) < count)
        ++n;
    int made = 0;
    for (int j = 0; j < n && made < count; ++j) {
        for (int i = 0; i + 1 < n && made < count; ++i, ++made)
            lines->AddTail(Segment(i * kPitch, j * kPitch, (i + 1) * kPitch, j * kPitch));
    }
    for (int i = 0; i < n && made < count; ++i) {
        for (int j = 0; j + 1 < n && made < count; ++j, ++made)
            lines->AddTail(Segment(i * kPitch, j * kPitch, i * kPitch, (j + 1) * kPitch));
    }
    return lines;
}

// count centre lines across the face, half of them in each direction.
inline CMyObList* LongLineGrid(int count)
{
    auto* lines = new CMyObList;
    const int across = count / 2;
    const int upright = count - across;
    const double width = (upright + 1) * kPitch;
    const double height = (across + 1) * kPitch;
    for (int j = 1; j <= across; ++j)
        lines->AddTail(Segment(0.0, j * kPitch, width, j * kPitch));
    for (int i = 1; i <= upright; ++i)
        lines->AddTail(Segment(i * kPitch, 0.0, i * kPitch, height));
    return lines;
}

// Steps 6 to 9 of the build on the centre lines (which stay the caller's): the merged outline, or null.
inline CMyObList* CentreLineUnion(CCom101& command, CMyObList* centreLines, double width)
{
    const CDPoint noMove(0.0, 0.0);
    OwnedList lines(centreLines->Copy(const_cast<CDPoint*>(&noMove)));
    command.LineFilter(lines.get());
    command.DelSameLine(lines.get());
    OwnedList beams(command.MakePolyList(lines.get(), width));
    return beams->MakeBoolList(1);
}

}  // namespace slope_frames_bench

// Prints, for 100 and 1,000 centre lines of each kind of frame, the median time of the union over
// runs (each in a child process), the outlines it gave per second, and its peak memory.
inline void BenchCentreLineUnion(const char* program, int runs)
{
    using namespace slope_frames_bench;
    std::printf("CCom101: union of the beams around the centre lines (width %.0f mm, pitch %.0f mm)\n",
                kWidth * 100, kPitch * 100);
    PrintFiguresHeader("outlines");
    const struct {
        const char* kind;
        CMyObList* (*make)(int);
    } kinds[] = {{"segments", &SegmentGrid}, {"long lines", &LongLineGrid}};
    for (const auto& kind : kinds) {
        for (int count : {100, 1000}) {
            auto make = kind.make;
            const MeasuredStep step{{}, [make, count](StepSample& sample) {
                                        OwnedList centreLines(make(count));
                                        CCom101 command;
                                        OwnedList outline(CentreLineUnion(command, centreLines.get(), kWidth));
                                        if (!outline)
                                            return false;
                                        sample.count = outline->GetCount();
                                        sample.extra = count;
                                        return true;
                                    }};
            char label[64];
            std::snprintf(label, sizeof label, "%d centre lines, %s", count, kind.kind);
            const StepSample summary = Summary(MeasureRuns(program, runs, step));
            PrintFigures(label, summary, 0.0, (double)summary.count);
        }
    }
}
