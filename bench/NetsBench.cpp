// Rockfall nets: the net's development drawing with its quantity table (MakeBlockData, MakeHyouData), the
// count of the drawing alone (CRocknetSuuryouData::Calc with the mesh area of its cells) and the
// quantity summary's count of the whole drawing selected (its stored copy and the count), for the
// default net of 6 x 4 main ropes, one of 100 x 100 (or --ropes V H) and one of 1000 x 1000, whose
// counts the net dialog refuses (more crossings than a drawing is made for): for it the time of the
// refusal; then the count of nets of one row or one column of main ropes (250, 500, 1000 x 1, 1 x 1000)
// beside 1000 x 2. Each step runs in a child process. Prints median time, entities and peak memory;
// --scale-check runs the count at N and 2N ropes each way (four times the cells) and prints how the
// time per mesh cell grows.
//
//     bench_nets [--runs R] [--ropes V H] [--scale-check]
#include "bench/BenchSupport.h"
#include "bench/HostBench.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "platform/window/Application.h"
#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/Com132Dlg.h"
#include "slopeworks/nets/RocknetSuuryouData.h"
#include "tests/support/NetParts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_nets";

struct NetSize {
    int vertical;
    int horizontal;
};

// The design of that many main ropes at the default pitches.
void Design(CCom130Setting& setting, NetSize size)
{
    setting.m_vCount = size.vertical;
    setting.m_hCount = size.horizontal;
}

// The drawing with its table, counted as entities of both.
StepSample MeasureDrawing(NetSize size, int runs)
{
    const MeasuredStep step{{}, [size](StepSample& sample) {
                                CCom130Setting setting;
                                Design(setting, size);
                                OwnedList drawing(setting.MakeBlockData());
                                if (!drawing)
                                    return false;
                                OwnedList table(setting.MakeHyouData());
                                setting.m_blockData = nullptr;
                                if (!table)
                                    return false;
                                sample.count = drawing->GetCount();
                                sample.extra = table->GetCount();
                                return true;
                            }};
    return Summary(MeasureRuns(kProgram, runs, step));
}

// The count of a drawing made beforehand, with the number of its mesh cells; extra is that number.
StepSample MeasureCount(NetSize size, int runs)
{
    static OwnedList drawing;
    static std::int64_t cells = 0;
    const MeasuredStep step{[size] {
                                CCom130Setting setting;
                                Design(setting, size);
                                drawing.reset(setting.MakeBlockData());
                                setting.m_blockData = nullptr;
                                if (!drawing)
                                    return false;
                                OwnedList found(new CMyObList);
                                CRocknetSuuryouData area;
                                area.CalcNetArea(drawing.get(), found.get());
                                cells = found->GetCount();
                                return true;
                            },
                            [](StepSample& sample) {
                                CRocknetSuuryouData quantities;
                                quantities.Calc(drawing.get(), 1);
                                sample.count = drawing->GetCount();
                                sample.extra = cells;
                                return true;
                            }};
    return Summary(MeasureRuns(kProgram, runs, step));
}

// The quantity summary's count of a selection of the whole drawing made beforehand: the stored copy of the
// selection and the count of the shared list with its units; extra is the number of rows.
StepSample MeasureSummary(NetSize size, int runs)
{
    static OwnedList drawing;
    const MeasuredStep step{[size] {
                                CCom130Setting setting;
                                Design(setting, size);
                                drawing.reset(setting.MakeBlockData());
                                setting.m_blockData = nullptr;
                                return drawing != nullptr;
                            },
                            [](StepSample& sample) {
                                CCom132Dlg::StoreSelectCopy(drawing.get());
                                CRocknetSuuryouData::m_shared.Calc(CCom132Dlg::GetSelectCopy(), 1);
                                sample.count = drawing->GetCount();
                                sample.extra = CRocknetSuuryouData::m_shared.GetItemCount();
                                CCom132Dlg::StoreSelectCopy(nullptr);
                                return true;
                            }};
    return Summary(MeasureRuns(kProgram, runs, step));
}

// What the net dialog does with counts it refuses: the check, and the drawing that is then not made;
// count is 1 when nothing was made.
StepSample MeasureRefusal(NetSize size, int runs)
{
    const MeasuredStep step{{}, [size](StepSample& sample) {
                                CCom130Setting setting;
                                Design(setting, size);
                                OwnedList drawing(setting.IsDrawable() ? nullptr : setting.MakeBlockData());
                                setting.m_blockData = nullptr;
                                sample.count = !setting.IsDrawable() && drawing == nullptr ? 1 : 0;
                                return true;
                            }};
    return Summary(MeasureRuns(kProgram, runs, step));
}

void MeasureNet(NetSize size, int runs)
{
    std::printf("\n%d x %d main ropes\n", size.vertical, size.horizontal);
    PrintFiguresHeader("entities");
    CCom130Setting setting;
    Design(setting, size);
    if (!setting.IsDrawable()) {
        const StepSample refusal = MeasureRefusal(size, runs);
        PrintFigures("refusal", refusal, 0.0, 0.0);
        std::printf("  %s: more than %d crossings of main ropes\n", refusal.count == 1 ? "refused, nothing made" : "NOT REFUSED",
                    CCom130Setting::kMaxRopeCrossings);
        return;
    }
    const StepSample drawing = MeasureDrawing(size, runs);
    PrintFigures("drawing+table", drawing, 0.0, (double)drawing.count);
    std::printf("  %lld entities in the drawing, %lld in the table\n", (long long)drawing.count, (long long)drawing.extra);
    const StepSample count = MeasureCount(size, runs);
    PrintFigures("count", count, 0.0, (double)count.count);
    std::printf("  %lld mesh cells\n", (long long)count.extra);
    const StepSample summary = MeasureSummary(size, runs);
    PrintFigures("summary", summary, 0.0, (double)summary.count);
    std::printf("  the selection's copy and count: %lld rows\n", (long long)summary.extra);
}

// Nets of one row or one column of main ropes, the count of each beside the count of two rows: a regular
// net of ropes that enclose no cells is counted from its rows and columns as any other.
void MeasureOneRow(int runs)
{
    std::printf("\none row and one column of main ropes, the count (two rows beside them)\n");
    std::printf("%-14s %8s %10s %10s\n", "ropes", "cells", "count ms", "peak MB");
    for (NetSize size : {NetSize{250, 1}, NetSize{500, 1}, NetSize{1000, 1}, NetSize{1, 1000}, NetSize{1000, 2}}) {
        const StepSample count = MeasureCount(size, runs);
        char ropes[32];
        std::snprintf(ropes, sizeof(ropes), "%d x %d", size.vertical, size.horizontal);
        std::printf("%-14s %8lld %10.2f %10.1f\n", ropes, (long long)count.extra, count.seconds * 1000.0,
                    Megabytes((double)count.peakBytes));
    }
}

void ScaleCheck(NetSize n, int runs)
{
    const NetSize larger{n.vertical * 2, n.horizontal * 2};
    const StepSample atN = MeasureCount(n, runs);
    const StepSample at2N = MeasureCount(larger, runs);
    std::printf("\nscale check: the count of %d x %d ropes (%lld cells) in %.4f s, of %d x %d ropes (%lld cells) in\n"
                "  %.4f s: time per cell grows %.2f times (testing every pair of cells would grow it %.0f times)\n",
                n.vertical, n.horizontal, (long long)atN.extra, atN.seconds, larger.vertical, larger.horizontal,
                (long long)at2N.extra, at2N.seconds,
                (at2N.seconds / (double)std::max<std::int64_t>(1, at2N.extra)) /
                    std::max(1e-12, atN.seconds / (double)std::max<std::int64_t>(1, atN.extra)),
                (double)at2N.extra / (double)std::max<std::int64_t>(1, atN.extra));
}

}  // namespace

int main(int argc, char** argv)
{
    // --ropes V H is this program's own; the rest are the shared options.
    NetSize larger{100, 100};
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ropes") == 0) {
            if (i + 2 >= argc)
                BenchFail(kProgram, "--ropes takes the vertical and the horizontal count");
            larger = {std::atoi(argv[i + 1]), std::atoi(argv[i + 2])};
            if (larger.vertical < 1 || larger.horizontal < 1 || larger.vertical > 2000 || larger.horizontal > 2000)
                BenchFail(kProgram, "--ropes takes counts of 1 to 2000");
            i += 2;
        } else {
            rest.push_back(argv[i]);
        }
    }
    const BenchOptions options = ParseBenchOptions((int)rest.size(), rest.data(), kProgram,
                                                   kTakesRuns | kTakesScaleCheck, BenchOptions{0, 5, false});

    // The net's parts beside a program of the benchmark's folder.
    const BenchFolder folder(kProgram);
    if (!net_parts::WriteNetParts(folder.File("RocknetParts")))
        BenchFail(kProgram, "cannot write the net's part files");
    AfxSetModuleFileName(folder.File("zelva").c_str());

    const CBenchHost host(kProgram);
    std::printf("%s: %d runs of each step, each in a child process; the count's drawing is made before it\n",
                kProgram, options.runs);
    PrintMemoryNote();
    MeasureNet({6, 4}, options.runs);
    MeasureNet(larger, options.runs);
    MeasureNet({1000, 1000}, options.runs);
    MeasureOneRow(options.runs);
    if (options.scaleCheck)
        ScaleCheck(larger, options.runs);
    return 0;
}
