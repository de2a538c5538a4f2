// Rockfall nets: the net's development drawing with its quantity table (MakeBlockData, MakeHyouData), the
// count of the drawing alone (CRocknetSuuryouData::Calc, whose mesh area looks for the top cells) and the
// quantity summary's count of the whole drawing selected (its stored copy and the count), for
// the default net of 6 x 4 main ropes and a larger one (--ropes V H), each run in a child process. Prints
// median time, entities and peak memory; --scale-check runs the count at N and 4N ropes each way and
// prints how the time per mesh cell grows.
//
//     bench_nets [--runs R] [--ropes V H] [--scale-check]
#include "bench/BenchSupport.h"
#include "bench/HostBench.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/operations/Polygon.h"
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

// The top cells alone among the cells of a drawing made beforehand; count is the number of cells.
StepSample MeasureTopCells(NetSize size, int runs)
{
    static std::vector<CLine*> cells;
    static OwnedList polygons;
    const MeasuredStep step{[size] {
                                CCom130Setting setting;
                                Design(setting, size);
                                OwnedList drawing(setting.MakeBlockData());
                                setting.m_blockData = nullptr;
                                if (!drawing)
                                    return false;
                                CMyObList ropes;
                                CRocknetSuuryouData quantities;
                                quantities.GetMainRopes(drawing.get(), &ropes);
                                polygons.reset(new CMyObList);
                                MakePolygon(&ropes, 1, polygons.get());
                                ropes.RemoveAll();
                                for (CStroke* cell : ListEntities(*polygons))
                                    cells.push_back(static_cast<CLine*>(cell));
                                return true;
                            },
                            [](StepSample& sample) {
                                const std::vector<bool> top = CRocknetSuuryouData::FindTopCells(cells);
                                sample.count = (std::int64_t)cells.size();
                                sample.extra = std::count(top.begin(), top.end(), true);
                                return true;
                            }};
    return Summary(MeasureRuns(kProgram, runs, step));
}

void MeasureNet(NetSize size, int runs)
{
    std::printf("\n%d x %d main ropes\n", size.vertical, size.horizontal);
    PrintFiguresHeader("entities");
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

void ScaleCheck(NetSize n, int runs)
{
    const NetSize larger{n.vertical * 4, n.horizontal * 4};
    const StepSample atN = MeasureCount(n, runs);
    const StepSample at4N = MeasureCount(larger, runs);
    const StepSample topN = MeasureTopCells(n, runs);
    const StepSample top4N = MeasureTopCells(larger, runs);
    std::printf("\nscale check: the count of %d x %d ropes (%lld cells) in %.4f s, of %d x %d ropes (%lld cells) in\n"
                "  %.4f s, most of it making the cells from the ropes (MakePolygon)\n",
                n.vertical, n.horizontal, (long long)atN.extra, atN.seconds, larger.vertical, larger.horizontal,
                (long long)at4N.extra, at4N.seconds);
    std::printf("  finding the top cells alone: %lld of %lld cells in %.6f s; %lld of %lld cells in %.6f s: time per\n"
                "  cell grows %.2f times (testing every pair would grow it %.0f times)\n",
                (long long)topN.extra, (long long)topN.count, topN.seconds, (long long)top4N.extra,
                (long long)top4N.count, top4N.seconds,
                (top4N.seconds / (double)std::max<std::int64_t>(1, top4N.count)) /
                    std::max(1e-12, topN.seconds / (double)std::max<std::int64_t>(1, topN.count)),
                (double)top4N.count / (double)std::max<std::int64_t>(1, topN.count));
}

}  // namespace

int main(int argc, char** argv)
{
    // --ropes V H is this program's own; the rest are the shared options.
    NetSize larger{40, 20};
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
    if (options.scaleCheck)
        ScaleCheck(larger, options.runs);
    return 0;
}
