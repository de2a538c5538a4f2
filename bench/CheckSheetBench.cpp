// The anchor check sheet: the workbook written from the shipped template for 1, 100 and 200 anchors, as
// the check sheet dialog's output writes it (the template opened, the anchor block pasted once for each
// further anchor, the cells written, the chart blocks and charts beyond the anchors deleted, the
// workbook saved). Each run in a child process; prints the median time, anchors per second, peak memory
// and the workbook's size. The output's one-second pause before saving runs on a manual clock and is
// not counted. Then a hostile template of 11 million empty elements, refused.
#include "bench/BenchSupport.h"
#include "bench/HostBench.h"
#include "core/ipc/Paths.h"
#include "platform/base/Time.h"
#include "platform/window/Application.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/Com120_CheckSheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_check_sheet";

// A grid of 10 tiers by 20 columns whose first count anchors (in array order) are entered ones with
// every length set; the rest have no anchor.
void MakeGrid(CAncArray& grid, int count)
{
    grid.RemoveAllAnc();
    grid.Init();
    grid.Resize(10, 20);
    for (int i = 0; i < grid.GetSize(); i++) {
        CAnchor* anchor = grid.GetAnc(i);
        anchor->m_kind = i < count ? ANC_KIND_INPUT : ANC_KIND_NONE;
        anchor->m_strKouNo.Format("%d-%d", anchor->m_dan, anchor->m_retu);
        anchor->m_dYotyou = 1.5;
        anchor->m_dAncTai = 3.0;
        anchor->m_dHan = 0.35;
        anchor->m_dSoil[SOIL_NENSA] = 2.0 + 0.1 * anchor->m_retu;
        anchor->m_dSoil[SOIL_NANGAN] = 1.0 + 0.2 * anchor->m_dan;
    }
    grid.m_strKouji = "法面工事";
    grid.m_dKajyuu = 450.0;
    grid.m_nKakudo = 45;
    grid.m_nSakukoukei = 135;
    grid.m_dSemento = 1220.0;
    grid.m_dMizu = 549.0;
    grid.m_nMizuhi = 45;
}

// The check sheet's output of every tier of the grid at path, as its dialog writes it: the texts of the
// message boxes it showed.
std::vector<std::string> Output(CAncArray& grid, CAncSettei& settei, const std::string& path)
{
    CCom120_CheckSheet dialog;
    dialog.SetAncData(&grid, &settei);
    CCom120_CheckSheet::m_stDan = 1;
    CCom120_CheckSheet::m_edDan = grid.m_nDan;
    ClearMessageBoxLog();
    dialog.OutputExcel(path.c_str());
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : GetMessageBoxLog())
        texts.push_back(box.text.GetString());
    return texts;
}

} // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesRuns, BenchOptions{0, 5, false});
    const BenchFolder folder(kProgram);
    CBenchHost host(kProgram);
    SetMessageBoxScript({});
    ManualClock clock;
    SetClock(&clock);
    std::printf("%s: the check sheet from the shipped template, %d runs of each in a child process\n", kProgram,
                options.runs);
    PrintFiguresHeader("check sheet");
    for (int count : {1, 100, 200}) {
        CAncArray grid;
        MakeGrid(grid, count);
        CAncSettei settei;
        settei.zissoku = 1;
        const std::string path = folder.File("check-sheet-" + std::to_string(count) + ".xlsx");
        const StepSample summary = Summary(MeasureRuns(kProgram, options.runs, MeasuredStep{nullptr, [&](StepSample& sample) {
            const std::vector<std::string> boxes = Output(grid, settei, path);
            sample.count = count;
            sample.extra = FileBytes(path);
            return boxes == std::vector<std::string>{kCheckSheetDoneMessage} && sample.extra > 0;
        }}));
        const std::string label = std::to_string(count) + (count == 1 ? " anchor" : " anchors");
        PrintFigures(label.c_str(), summary, 0, count);
        std::printf("  workbook: %.1f KB\n", summary.extra / 1024.0);
    }

    // A hostile template: the shipped one with 11,000,000 empty elements among the cells of sheet 1
    // (44 MB unpacked, within the byte ceiling), written by Python's zipfile. The check sheet refuses it
    // before any of its parts is read.
    const std::string hostile = folder.File("hostile");
    const std::string script = folder.File("hostile.py");
    if (FILE* out = std::fopen(script.c_str(), "w")) {
        std::fputs("import os, sys, zipfile\n"
                   "source, target = sys.argv[1], sys.argv[2]\n"
                   "os.makedirs(os.path.dirname(target), exist_ok=True)\n"
                   "with zipfile.ZipFile(source) as z:\n"
                   "    parts = [(name, z.read(name)) for name in z.namelist()]\n"
                   "with zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as z:\n"
                   "    for name, data in parts:\n"
                   "        if name == 'xl/worksheets/sheet1.xml':\n"
                   "            data = data.replace(b'<sheetData>', b'<sheetData>' + b'<x/>' * 11000000, 1)\n"
                   "        z.writestr(name, data)\n",
                   out);
        std::fclose(out);
    }
    const std::string shipped = std::string((_GetSystemFilePath() + kCheckSheetTemplate).GetString());
    const std::string command = "/usr/bin/python3 '" + script + "' '" + shipped + "' '" + hostile + "/SystemData/" +
                                kCheckSheetTemplate + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "%s: the hostile template cannot be written\n", kProgram);
        return 1;
    }
    const CString savedModule = AfxGetModuleFileName();
    AfxSetModuleFileName((hostile + "/" + kProgram).c_str());
    CAncArray grid;
    MakeGrid(grid, 200);
    CAncSettei settei;
    const std::string path = folder.File("check-sheet-hostile.xlsx");
    const StepSample summary = Summary(MeasureRuns(kProgram, options.runs, MeasuredStep{nullptr, [&](StepSample& sample) {
        const std::vector<std::string> boxes = Output(grid, settei, path);
        sample.count = 1;
        const std::string refusal = std::string(kCheckSheetNoTemplateMessage) + "\n";
        return boxes.size() == 1 && boxes[0].rfind(refusal, 0) == 0 && FileBytes(path) < 0;
    }}));
    PrintFigures("hostile template refused", summary, 0, 0);
    AfxSetModuleFileName(savedModule);
    SetClock(nullptr);
    return 0;
}
