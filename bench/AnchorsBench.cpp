// Anchors: the largest grid the layout page makes (20 tiers of 50 columns) through the anchor suite's
// work: the interpolation of every tier, the types built, merged and named, the tier tables of all tiers
// and the type table, and the anchor file saved and read. Each step runs R times here; prints the median
// time, anchors per second and peak memory, and the file's size.
#include "bench/BenchSupport.h"
#include "core/entities/MyObList.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/anchors/Com120.h"
#include "slopeworks/anchors/Com120_Dlg.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_anchors";

// The grid: an input anchor every tenth column and at both ends of each tier, with soils that change
// along the tier so that interpolation, rounding and merging all have work.
void MakeGrid(CAncArray& grid)
{
    grid.RemoveAllAnc();
    grid.Init();
    grid.m_dYotyou = 1.2;
    grid.m_dAncTai = 3.0;
    grid.Resize(kMaxAncDan, kMaxAncRetu);
    for (int i = 0; i < grid.GetSize(); i++) {
        CAnchor* anchor = grid.GetAnc(i);
        anchor->m_strKouNo.Format("%d-%d", anchor->m_dan, anchor->m_retu);
        if (anchor->m_retu % 10 != 1 && anchor->m_retu != kMaxAncRetu)
            continue;
        anchor->m_kind = ANC_KIND_INPUT;
        anchor->m_dHan = 0.35 + 0.05 * (anchor->m_dan % 3);
        anchor->m_dSoil[SOIL_NENSA] = 2.0 + 0.3 * (anchor->m_retu % 7);
        anchor->m_dSoil[SOIL_REKI] = anchor->m_retu % 20 == 1 ? ANC_NODATA : 1.1;
        anchor->m_dSoil[SOIL_NANGAN] = 3.0 + 0.2 * anchor->m_dan;
        grid.CalcAncLength(i);
    }
}

StepSample Median(int runs, const std::function<bool(StepSample&)>& prepare, const std::function<bool(StepSample&)>& work)
{
    std::vector<StepSample> samples;
    for (int run = 0; run < runs; run++) {
        StepSample ready;
        if (prepare && !prepare(ready))
            BenchFail(kProgram, "a step could not be prepared");
        samples.push_back(MeasureHere(kProgram, work));
    }
    return Summary(samples);
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesRuns, BenchOptions{0, 5, false});
    const BenchFolder folder(kProgram);
    const std::string path = folder.File("anchors.cak");
    SetMessageBoxScript({});
    const int anchors = kMaxAncCount;
    std::printf("%s: a grid of %d tiers by %d columns (%d anchors), %d runs of each step in this process\n", kProgram,
                kMaxAncDan, kMaxAncRetu, anchors, options.runs);
    PrintFiguresHeader("anchors");

    CAncArray& grid = CCom120::m_anchor;
    CAncTypeArray& types = CCom120::m_ancType;
    const CAncSettei& settei = CCom120::m_ancSettei;
    auto fresh = [&](StepSample&) {
        MakeGrid(grid);
        grid.SortAnc(ANC_SORT_DAN);
        return true;
    };
    PrintFigures("interpolation", Median(options.runs, fresh, [&](StepSample&) {
                     grid.CalcHokan();
                     return grid.GetSize() == anchors;
                 }),
                 0.0, anchors);

    PrintFigures("types built, merged, named", Median(options.runs, nullptr, [&](StepSample& sample) {
                     types.MakeFromAnchors(grid);
                     types.TogoAll(settei.hanTogo, settei.sakuTogo);
                     types.SetNames(settei.ancName, settei.yobina, settei.eda);
                     types.SortType(0);
                     sample.count = types.GetSize();
                     return types.GetSize() > 0;
                 }),
                 0.0, anchors);
    std::printf("  %d types\n", types.GetSize());

    CCom120 command;
    int entities = 0;
    PrintFigures("all tables", Median(options.runs, nullptr, [&](StepSample&) {
                     entities = 0;
                     std::vector<CMyObList*> tables;
                     for (int dan = 1; dan <= grid.m_nDan; dan++)
                         tables.push_back(command.MakeAncHyouList(dan));
                     tables.push_back(command.MakeAncTypeHyouList());
                     for (CMyObList* table : tables) {
                         entities += table->GetCount();
                         table->DeleteAll();
                         delete table;
                     }
                     return entities > 0;
                 }),
                 0.0, anchors);
    std::printf("  %d entities in %d tier tables and the type table\n", entities, grid.m_nDan);

    CAncSettei own;
    CCom120_Dlg dialog;
    dialog.SetAncData(&grid, &types, &own, 0);
    const StepSample save = Median(options.runs, nullptr, [&](StepSample&) {
        dialog.WriteAnc(path.c_str());
        return true;
    });
    const double bytes = (double)FileBytes(path);
    PrintFigures("file saved", save, bytes, anchors);
    PrintFigures("file read", Median(options.runs, nullptr, [&](StepSample&) { return dialog.ReadAnc(path.c_str()) == 1; }),
                 bytes, anchors);
    std::printf("  anchor file: %.3f MB\n", Megabytes(bytes));
    PrintMemoryNote();
    return 0;
}
