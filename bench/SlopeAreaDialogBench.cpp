// The slope area input dialog and the slope-area file: typing one cell into the dialog on a block of 200
// triangles (every cell's change reads the grid back, lays the block out and paints the preview), and a
// site of 200 blocks of 200 triangles written and read back. Each runs R times in a child process.
#include "bench/SlopeAreaDialogBench.h"

#include "bench/BenchSupport.h"
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/area/SlopeAreaFile.h"

#include "platform/grid/SpreadSheetControl.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr char kProgram[] = "bench_slope_area";
constexpr int kTriangles = 200;
constexpr int kBlocks = 200;
constexpr int kTypedCells = 20;

// A block of count triangles 3.2, 4.1, 5.3 standing on each other's side C, turning left and right.
CTriangleBlock* MakeStrip(const char* name, int count)
{
    auto* block = new CTriangleBlock(name);
    for (int i = 0; i < count; ++i) {
        auto* t = new CTriangle(i == 0 ? 3.2 : 5.3, 4.1, 5.3);
        t->m_KakkoA = 3.2;
        t->m_Direction = i % 2;
        t->m_Step = i == 0 ? kStepUp : kStepNone;
        block->AddTriangle(t);
    }
    return block;
}

std::string TempFile()
{
    return "/tmp/bench_slope_area_" + std::to_string((long)getpid()) + ".txn";
}

} // namespace

void MeasureSlopeAreaDialogAndFile(const BenchOptions& options)
{
    // Typing: the dialog made modeless on a block of 200 triangles, then kTypedCells design values typed.
    {
        std::unique_ptr<CBlockArray> site;
        std::unique_ptr<CCom100_Dlg> dialog;
        MeasuredStep step;
        step.prepare = [&] {
            site = std::make_unique<CBlockArray>();
            site->Add(MakeStrip("bench", kTriangles));
            dialog = std::make_unique<CCom100_Dlg>();
            dialog->SetBlockArray(site.get());
            return dialog->Create(IDD_COM100) != FALSE;
        };
        step.work = [&](StepSample& sample) {
            CSpreadSheetControl* grid = SpreadSheetControlOf(dialog->GetDlgItem(IDC_COM100_GRID_ABC)->m_hWnd);
            for (int i = 0; i < kTypedCells; ++i)
                grid->UserTypeCell(4, 1 + (i * 7) % kTriangles, i % 2 ? "3.2" : "3.3");
            sample.count = kTypedCells;
            return site->GetBlock(0)->GetSize() == kTriangles;
        };
        StepSample summary = Summary(MeasureRuns(kProgram, options.runs, step));
        std::printf("%s: the input dialog on a block of %d triangles, %d cells typed\n", kProgram, kTriangles,
                    kTypedCells);
        PrintFigures("typed cells (grid read, layout, preview)", summary, 0.0, (double)kTypedCells);
    }
    // The file: written, then read into a new array.
    const std::string path = TempFile();
    for (int which = 0; which < 2; ++which) {
        std::unique_ptr<CBlockArray> site;
        MeasuredStep step;
        step.prepare = [&] {
            site = std::make_unique<CBlockArray>();
            for (int b = 0; b < kBlocks; ++b)
                site->Add(MakeStrip("block", kTriangles));
            return which == 0 || WriteSlopeAreaFile(path.c_str(), *site);
        };
        step.work = [&](StepSample& sample) {
            sample.count = (std::int64_t)kBlocks * kTriangles;
            if (which == 0)
                return WriteSlopeAreaFile(path.c_str(), *site);
            CBlockArray read;
            SlopeAreaFileRead found;
            return ReadSlopeAreaFile(path.c_str(), read, found) && read.GetSize() == kBlocks;
        };
        StepSample summary = Summary(MeasureRuns(kProgram, options.runs, step));
        if (which == 0)
            std::printf("%s: a slope-area file of %d blocks of %d triangles\n", kProgram, kBlocks, kTriangles);
        // The file's size for the byte rate (the write runs in a child; write it here once to know it).
        if (which == 0) {
            CBlockArray measure;
            for (int b = 0; b < kBlocks; ++b)
                measure.Add(MakeStrip("block", kTriangles));
            WriteSlopeAreaFile(path.c_str(), measure);
        }
        PrintFigures(which == 0 ? "slope-area file written" : "slope-area file read", summary,
                     (double)FileBytes(path), (double)kBlocks * kTriangles);
    }
    std::remove(path.c_str());
}
