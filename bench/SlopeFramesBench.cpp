// Slope frames over a range: the range frame command's build (CCom102::OnEntryStroke under its progress
// dialog, every option on, staggered anchors) on generated slope faces of about 400 and 4,000 openings,
// each run in a child process: the median time of every stage (read from the positions the build gives
// its progress bar), the whole build and its peak memory; then a preview rebuilt for one move of a drag;
// and the union of the frames from centre lines (CCom101) of 100 and 1,000 lines.
//
//     bench_slope_frames [--runs R]
#include "bench/BenchSupport.h"
#include "bench/HostBench.h"
#include "bench/SlopeFramesCentreLines.h"
#include "bench/SlopeFramesPlates.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "tests/support/RangeFrameRun.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_slope_frames";
constexpr double kPitch = 15.0;     // 1500 mm at 1:100
constexpr double kSlant = 20.0;     // the face's sides lean in by this much over its height
constexpr int kDragMoves = 50;

// A slope face of about that many openings: a trapezoid whose sides lean in, framed along its toe.
CLine* Face(int openings)
{
    const double side = std::sqrt((double)openings) * kPitch;
    auto* face = new CLine(0, 0, 100, 0);
    face->AddPt(0.0, 0.0);
    face->AddPt(side + 2 * kSlant, 0.0);
    face->AddPt(side + kSlant, side);
    face->AddPt(kSlant, side);
    face->AddPt(0.0, 0.0);
    return face;
}

// The stages of the build by the first progress position each gives (drip lines on: 430 in all).
struct Stage {
    const char* name;
    int from;
};
constexpr Stage kStages[] = {{"beams made", 0}, {"along beams cut by the cross beams", 20}, {"cross beams cut", 100},
                             {"pieces clipped to the inner boundary", 150}, {"boundary pieces", 190},
                             {"openings joined, haunches", 220}, {"drip lines", 350}, {"anchors", 370},
                             {"centre lines and grid marks", 390}, {"drawn and handed to the drawing", 430}};
constexpr int kStageCount = (int)(sizeof kStages / sizeof kStages[0]);

// The time the bar first reached pos; the end of the watch when it never did.
double TimeAt(const CProgressBarWatch& watch, int pos, double end)
{
    for (const auto& [at, seconds] : watch.positions) {
        if (at >= pos)
            return seconds;
    }
    return end;
}

void MeasureBuild(int openings, int runs)
{
    std::vector<std::vector<double>> stageTimes(kStageCount);
    std::vector<StepSample> samples;
    std::int64_t added = 0;
    for (int run = 0; run < runs; ++run) {
        // The child gives back its time, memory and count only: the stages are timed here, in the
        // parent, on a build of their own after the child's.
        const MeasuredStep step{{}, [openings](StepSample& sample) {
                                    CRangeFrameRun command;
                                    if (!command.TakeRange({Face(openings)}))
                                        return false;
                                    command.Set(RangeFrameSettings(), CDPoint(0.0, 0.0), 0.0);
                                    const int before = command.GetManage()->GetStrokeList()->GetCount();
                                    command.Build(nullptr);
                                    sample.count = command.GetManage()->GetStrokeList()->GetCount() - before;
                                    return sample.count > 0;
                                }};
        samples.push_back(MeasureInChild(kProgram, step));
        added = samples.back().count;

        CRangeFrameRun command;
        if (!command.TakeRange({Face(openings)}))
            BenchFail(kProgram, "the generated face gives no range");
        command.Set(RangeFrameSettings(), CDPoint(0.0, 0.0), 0.0);
        CProgressBarWatch watch;
        watch.start = CProgressBarWatch::Now();
        command.Build(&watch);
        const double end = CProgressBarWatch::Now() - watch.start;
        for (int s = 0; s < kStageCount; ++s) {
            const double from = TimeAt(watch, kStages[s].from, end);
            const double to = s + 1 < kStageCount ? TimeAt(watch, kStages[s + 1].from, end) : end;
            stageTimes[s].push_back(to - from);
        }
        command.GetManage()->GetStrokeList()->DeleteAll();
    }
    const StepSample summary = Summary(samples);
    std::printf("\nface of about %d openings (%lld entities added)\n", openings, (long long)added);
    for (int s = 0; s < kStageCount; ++s)
        std::printf("  %-40s %10.4f s\n", kStages[s].name, Median(stageTimes[s]));
    PrintFiguresHeader("entities");
    PrintFigures("range, preview and build", summary, 0.0, (double)summary.count);
}

void MeasureDrag(int openings, int runs)
{
    CRangeFrameRun command;
    if (!command.TakeRange({Face(openings)}))
        BenchFail(kProgram, "the generated face gives no range");
    command.Set(RangeFrameSettings(), CDPoint(0.0, 0.0), 0.0);
    std::vector<double> perMove;
    for (int run = 0; run < runs; ++run) {
        const double start = CProgressBarWatch::Now();
        for (int move = 1; move <= kDragMoves; ++move)
            command.DragPreview(CDPoint(0.1 * move, 0.05 * move));
        perMove.push_back((CProgressBarWatch::Now() - start) / kDragMoves);
    }
    std::printf("  %-40s %10.6f s (%d preview entities)\n", "preview rebuilt per drag move", Median(perMove),
                (int)command.Preview()->GetCount());
    command.GetManage()->GetStrokeList()->DeleteAll();
}

} // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesRuns, BenchOptions{0, 3, false});
    const CBenchHost host(kProgram);
    std::printf("%s: %d runs of each build, each in a child process (stage times from a build of the parent's)\n",
                kProgram, options.runs);
    PrintMemoryNote();
    for (int openings : {400, 4000}) {
        MeasureBuild(openings, options.runs);
        MeasureDrag(openings, options.runs);
    }
    // The frames from centre lines: their union of 100 and 1,000 lines.
    std::printf("\n");
    BenchCentreLineUnion(kProgram, options.runs);
    // The independent plates: 1,000 and 10,000 of the example part.
    std::printf("\n");
    BenchPlatePlacement(kProgram, options.runs);
    return 0;
}
