// Frame quantities: the counting of the frame quantity dialog (CCom105_Dlg2::SetData) on 1,000 and
// 10,000 numbered frame-length balloons in shuffled order, which is the time until its dialog opens: the
// texts read, the totals summed and the rows put in label order (the order compares pairs of rows). Each
// size runs R times here; prints the median time, balloons per second and peak memory.
#include "bench/BenchSupport.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/leaders/PulloutBalloon.h"
#include "slopeworks/frames/Com105_Dlg2.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_frame_quantities";

// count balloons labelled 1..count in shuffled order, each with a length and a bracketed length.
CMyObList* MakeBalloons(int count)
{
    std::vector<int> labels(count);
    std::iota(labels.begin(), labels.end(), 1);
    std::shuffle(labels.begin(), labels.end(), std::mt19937(7));
    auto* list = new CMyObList;
    for (int i = 0; i < count; ++i) {
        CLine leg;
        leg.AddPt(i * 10.0, 0.0);
        leg.AddPt(i * 10.0 + 5.0, 0.0);
        CString text, label;
        text.Format("%.2f\r\n(%.1f)", 1.0 + i % 97 * 0.01, 1.0 + i % 97 * 0.01);
        label.Format("%d", labels[i]);
        list->AddTail(new CPulloutBalloon(&leg, 1, text, label, ""));
    }
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesRuns, BenchOptions{0, 5, false});
    std::printf("%s: the frame quantity dialog counting numbered balloons, %d runs of each size in this process\n",
                kProgram, options.runs);
    PrintFiguresHeader("balloons");
    for (int count : {1000, 10000}) {
        CMyObList* balloons = MakeBalloons(count);
        std::vector<StepSample> samples;
        for (int run = 0; run < options.runs; ++run) {
            samples.push_back(MeasureHere(kProgram, [&](StepSample& sample) {
                CCom105_Dlg2 dialog;
                dialog.SetData(balloons);
                sample.count = dialog.m_nRows;
                return dialog.m_nRows == count;
            }));
        }
        char label[64];
        std::snprintf(label, sizeof label, "%d balloons counted and ordered", count);
        PrintFigures(label, Summary(samples), 0.0, count);
        balloons->DeleteAll();
        delete balloons;
    }
    return 0;
}
