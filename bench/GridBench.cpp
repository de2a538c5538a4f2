// Grids: the spreadsheet control of the table dialogs filled cell by cell through its dispatch interface
// (address the column and the row, write the text), read back the same way, and painted; for the frame
// quantity table's size (9 x 200) and a large one (20 x 5000). Prints median times, cells per second,
// the milliseconds of one paint and the memory the filled cells hold.
#include "bench/BenchSupport.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/grid/SpreadSheetControl.h"

#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_grid";

double Seconds(const std::function<void()>& work)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    work();
    clock_gettime(CLOCK_MONOTONIC, &end);
    return (double)(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) * 1e-9;
}

void MeasureGrid(LONG cols, LONG rows, int runs)
{
    const double cells = (double)cols * rows;
    std::vector<double> fills, reads, paints;
    std::int64_t heldBytes = 0;
    for (int run = 0; run < runs; ++run) {
        DialogTemplate dialog{WS_POPUP | WS_CAPTION, "grid", 0, 0, 400, 200, {}};
        dialog.items = {{1, SPREADSHEET_CLASSID, WS_VISIBLE, "", 0, 0, 400, 200}};
        dialog.items[0].state = FormatString("cols=%ld;rows=%ld;col.2.type=13;col.2.decimals=2", (long)cols, (long)rows).c_str();
        CDialog container;
        if (!container.CreateIndirect(dialog))
            BenchFail(kProgram, "the grid dialog cannot be made");
        CWnd* grid = container.GetDlgItem(1);
        const std::int64_t before = ResidentBytes();
        fills.push_back(Seconds([&] {
            for (LONG row = 1; row <= rows; ++row) {
                grid->SetProperty(kSpreadRow, VT_I4, row);
                for (LONG col = 1; col <= cols; ++col) {
                    grid->SetProperty(kSpreadCol, VT_I4, col);
                    grid->SetProperty(kSpreadText, VT_BSTR, FormatString("%.2f", row * 0.25 + col).c_str());
                }
            }
        }));
        if (run == 0)   // later runs reuse the memory the first one gave back
            heldBytes = ResidentBytes() - before;
        std::size_t bytes = 0;
        reads.push_back(Seconds([&] {
            CString text;
            for (LONG row = 1; row <= rows; ++row) {
                grid->SetProperty(kSpreadRow, VT_I4, row);
                for (LONG col = 1; col <= cols; ++col) {
                    grid->SetProperty(kSpreadCol, VT_I4, col);
                    grid->GetProperty(kSpreadText, VT_BSTR, &text);
                    bytes += (std::size_t)text.GetLength();
                }
            }
        }));
        if (bytes == 0)
            BenchFail(kProgram, "the grid read back nothing");
        CSpreadSheetControl* control = SpreadSheetControlOf(grid->m_hWnd);
        CRect client;
        grid->GetClientRect(&client);
        CRasterSurface surface(client.Width(), client.Height());
        CDC dc;
        dc.CreateSurfaceDC(&surface);
        // Paints at the top and with the last rows shown.
        paints.push_back(Seconds([&] {
            for (LONG top : {(LONG)1, (LONG)(rows - 10)}) {
                grid->SetProperty(kSpreadTopRow, VT_I4, top);
                control->Paint(dc);
            }
        }) / 2.0);
    }
    std::printf("%ld x %ld cells (%.0f):\n", (long)cols, (long)rows, cells);
    std::printf("  fill   %9.3f ms  %12.0f cells/s\n", Median(fills) * 1e3, cells / Median(fills));
    std::printf("  read   %9.3f ms  %12.0f cells/s\n", Median(reads) * 1e3, cells / Median(reads));
    std::printf("  paint  %9.3f ms  one view of the grid\n", Median(paints) * 1e3);
    std::printf("  memory %9.1f bytes per filled cell (resident growth of the first fill)\n", heldBytes / cells);
}

} // namespace

int main(int argc, char** argv)
{
    BenchOptions defaults;
    defaults.runs = 5;
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesRuns, defaults);
    MeasureGrid(9, 200, options.runs);
    MeasureGrid(20, 5000, options.runs);
    return 0;
}
