// The anchor check sheet through its dialog, opened as the anchor dialog's button opens it and driven as
// a user would: the workbook it writes read back by an independent reader (openpyxl and Python's
// zipfile) for a table of grids and tiers, its refusals and failures with their messages, the save
// dialog, and the values the dialog keeps when it is closed.
#include "slopeworks/anchors/Com120_CheckSheet.h"
#include "slopeworks/anchors/Com120_DlgCheckSheet.h"

#include "platform/base/Time.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/office/Excel.h"
#include "platform/window/Application.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/WorkbookListing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using workbook_listing::Cell;
using workbook_listing::Has;
using workbook_listing::Lines;

namespace {

// A grid of nDan x nRetu entered anchors "H<dan>-<retu>" with every length set, and the grid's header
// and grout values.
void MakeCheckGrid(CAncArray& grid, int nDan, int nRetu)
{
    // One test refills the same m_grid several times, for instance with 200 and then 201 anchors,
    // so the grid is emptied before it gets its new size.
    grid.RemoveAllAnc();
    grid.Init();
    grid.Resize(nDan, nRetu);
    for (int i = 0; i < grid.GetSize(); i++) {
        CAnchor* anchor = grid.GetAnc(i);
        // With this kind and the soil lengths below, every anchor counts for the output, so a 10 x
        // 20 grid gives 200 blocks. Tests that want fewer change the kind or the soils afterwards.
        anchor->m_kind = ANC_KIND_INPUT;
        anchor->m_strKouNo.Format("H%d-%d", anchor->m_dan, anchor->m_retu);
        anchor->m_dYotyou = 1.5;
        anchor->m_dAncTai = 3.0;
        anchor->m_dHan = 0.2;
        // This length depends on the tier, 2.0 in tier 1 and 6.0 in tier 5. The soils not named
        // here stay unset, which is why column M is expected to be empty.
        anchor->m_dSoil[SOIL_NENSA] = 1.0 + anchor->m_dan;
        anchor->m_dSoil[SOIL_TAMA] = 2.0;
        anchor->m_dSoil[SOIL_KOUGAN] = 0.5;
    }
    grid.m_strKouji = "試験工事";
    grid.m_strKouzai = "PC鋼より線";
    grid.m_strKouhou = "工法A";
    grid.m_strKikaku = "規格1";
    grid.m_strYobina = "E5-4";
    grid.m_dKajyuu = 300.5;
    grid.m_nKakudo = 45;
    grid.m_nSakukoukei = 135;
    grid.m_dSemento = 1200;
    grid.m_dMizu = 540;
    grid.m_dKonwa = 3.5;
    grid.m_nMizuhi = 45;
    grid.m_dLoss = 0.1;
}

// The template rewritten by Python's zipfile without the part named dropped, and with that many empty
// elements among the cells of sheet 1.
void RewriteTemplate(const fs::path& file, const std::string& dropped, int emptyElements)
{
    // The script reads all parts into memory before it opens the same path with 'w', because that
    // mode truncates the archive. The replace is limited to the first <sheetData>, so exactly
    // count elements are added.
    const std::string script =
        "import sys, zipfile\n"
        "path, dropped, count = sys.argv[1], sys.argv[2], int(sys.argv[3])\n"
        "with zipfile.ZipFile(path) as z:\n"
        "    parts = [(name, z.read(name)) for name in z.namelist()]\n"
        "with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for name, data in parts:\n"
        "        if name == 'xl/worksheets/sheet1.xml':\n"
        "            data = data.replace(b'<sheetData>', b'<sheetData>' + b'<x/>' * count, 1)\n"
        "        if name != dropped:\n"
        "            z.writestr(name, data)\n";
    const fs::path scriptFile = file.parent_path() / "rewrite.py";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before Python starts.
    std::ofstream(scriptFile) << script;
    // The quotes keep an empty dropped as an argument of its own, so that the count stays argv[3].
    // An empty name equals no part, and the archive then keeps all its parts.
    const std::string command = "/usr/bin/python3 '" + scriptFile.string() + "' '" + file.string() + "' '" + dropped +
                                "' " + std::to_string(emptyElements);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::remove(scriptFile);
}

std::vector<std::string> Boxes()
{
    // The texts are copied, oldest first, so the result stays usable after the log is cleared. It
    // holds what was logged since the last ClearMessageBoxLog, so tests that count boxes clear the
    // log between runs.
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : GetMessageBoxLog())
        texts.push_back(box.text.GetString());
    return texts;
}

// Each test works in a temporary folder with its own copy of the template, and the module file
// name points into that folder so that the output opens the copy. Tests may therefore delete or
// damage the template. Run drives one dialog from opening to closing, and Output adds the reading
// of the written workbook.
class AncCheckSheetTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folders.
        m_folder = fs::temp_directory_path() /
                   ("anc-check-sheet-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder / "SystemData");
        fs::copy_file(fs::path(ZELVA_FIXTURES).parent_path().parent_path() / "slopeworks/anchors/SystemData/AnchorIchiran.xlsx",
                      m_folder / "SystemData/AnchorIchiran.xlsx");
        m_savedModule = AfxGetModuleFileName();
        // No file of this name is created; what counts is its folder, below which the output opens
        // SystemData/AnchorIchiran.xlsx.
        AfxSetModuleFileName((m_folder / "zelva-host").string().c_str());
        SetClock(&m_clock);
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        ClearAutomationLog();
        ClearAutomationFaults();
        m_settei.InitData();
    }
    void TearDown() override
    {
        // This is done here as well as in the loop over the failures, because an ASSERT that
        // leaves that loop early would skip the restoring there and hand the missing servers to
        // the next test.
        RestoreAutomationServers();
        ClearAutomationFaults();
        RemoveMessageBoxScript();
        ResetCommonDialogScripts();   // a refused output leaves its save answer unused
        // The clock is a member of the fixture, so it is taken out of use before the fixture is
        // destroyed.
        SetClock(nullptr);
        AfxSetModuleFileName(m_savedModule);
        fs::remove_all(m_folder);
    }

    // Opens the dialog as the anchor dialog's button does; the script works it, then presses
    // "エクセル出力" when press is set. The save dialog answers with the path (empty: cancelled).
    void Run(const std::function<void(CDialogUser&)>& script, const fs::path& answer, bool press = true)
    {
        // A run that is refused before the save dialog leaves its queued answer behind. Without
        // this reset the next Run in the same test would get that old answer first.
        ResetCommonDialogScripts();
        if (answer.empty())
            PushFileDialogAnswer({IDCANCEL, ""});
        else
            PushFileDialogAnswer({IDOK, answer.string().c_str()});
        // The driver has to be in place before the dialog is opened below, since the lambda works
        // the dialog while OpenAnchorCheckSheet is still running. Values that a test wants from
        // the dialog must be read inside its script.
        CDialogDriverScope driver(IDD_COM120_CHECKSHEET, [&](CDialogUser& user) {
            if (script)
                script(user);
            if (press)
                user.Click(IDOK);
            // Taken before the cancel below, so it tells whether the script or the output button
            // closed the dialog. Read after the cancel it could not show that a refused output
            // leaves the dialog open.
            m_closed = !user.IsOpen();
            if (user.IsOpen())
                user.Click(IDCANCEL);
        });
        OpenAnchorCheckSheet(&m_grid, &m_settei);
    }
    std::vector<std::string> Output(const std::function<void(CDialogUser&)>& script = nullptr)
    {
        // The same target is used on each call, so a second Output in one test writes over the
        // first workbook.
        const fs::path out = m_folder / "out.xlsx";
        Run(script, out);
        EXPECT_EQ(LiveAutomationApplications(), 0);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. If the file
        // is missing, the text of the first message box is printed as the likely reason and the
        // empty list makes the cell checks of the caller fail.
        EXPECT_TRUE(fs::exists(out)) << (Boxes().empty() ? "" : Boxes().front());
        return fs::exists(out) ? workbook_listing::List(out) : std::vector<std::string>();
    }

    fs::path m_folder;
    CString m_savedModule;
    // SetClock receives the address of this member, so it has to live until TearDown has set the
    // clock back.
    ManualClock m_clock;
    CAncArray m_grid;
    CAncSettei m_settei;
    bool m_closed = false;
    // The tier range and the all-tiers flag are static members and outlast a dialog, which the
    // test of the kept values relies on. They would also outlast a test, and tiers typed in one
    // must not become the starting values of another.
    StaticGuard<int> m_stDan{CCom120_CheckSheet::m_stDan};
    StaticGuard<int> m_edDan{CCom120_CheckSheet::m_edDan};
    StaticGuard<int> m_allDan{CCom120_CheckSheet::m_bAllDan};
};

// The blocks of sheet 1 and the charts of sheet 2 for grids and tiers.
TEST_F(AncCheckSheetTest, TheWorkbookHoldsOneBlockAndOneChartPerOutputAnchor)
{
    struct Case {
        const char* what;
        int nDan, nRetu;
        int stDan, edDan;                        // 0: all tiers
        std::function<void(CAncArray&)> tweak;
        std::vector<std::string> holes;          // B of each block, in order
    };
    // The first case gives the range backwards: 3 to 1 covers the same tiers as 1 to 3, and the
    // blocks still come in ascending order. Three tiers of two anchors make six blocks.
    const Case cases[] = {
        {"tiers 3 to 1 of 5", 5, 2, 3, 1, nullptr, {"H1-1", "H1-2", "H2-1", "H2-2", "H3-1", "H3-2"}},
        {"a first anchor that is no output anchor", 2, 3, 0, 0,
         [](CAncArray& grid) {
             // Two ways to be left out: H1-1 has no kind, and H1-2 is an edited anchor whose soil
             // lengths are all unset. Of the 2 x 3 anchors four remain, and the first block
             // belongs to H1-3.
             grid.GetAnc(0)->m_kind = ANC_KIND_NONE;
             CAnchor* blank = grid.GetAnc(1);
             blank->m_kind = ANC_KIND_EDIT;
             for (double& soil : blank->m_dSoil)
                 soil = ANC_NODATA;
         },
         {"H1-3", "H2-1", "H2-2", "H2-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCheckGrid(m_grid, c.nDan, c.nRetu);
        if (c.tweak)
            c.tweak(m_grid);
        const auto listing = Output([&](CDialogUser& user) {
            // The box comes first because the tier edits are disabled while all tiers are chosen.
            user.SetCheck(IDC_CHECK_ZENDAN, c.stDan ? 0 : 1);
            if (c.stDan) {
                user.Type(IDC_CHECK_ST_DAN, std::to_string(c.stDan).c_str());
                user.Type(IDC_CHECK_ED_DAN, std::to_string(c.edDan).c_str());
            }
        });
        const int n = (int)c.holes.size();
        for (int k = 0; k < n; k++) {
            // Each anchor takes two rows from row 12 on, the design row r1 and the measured row
            // r2. For k = 0 these are 12 and 13, for k = 5 they are 22 and 23.
            const std::string r1 = std::to_string(2 * k + 12), r2 = std::to_string(2 * k + 13);
            EXPECT_EQ(Cell(listing, "1!B" + r1), "s:" + c.holes[(size_t)k]) << k;
            // Pasted formulas point at their own rows; the grout cells span both rows.
            EXPECT_EQ(Cell(listing, "1!D" + r1), "f:IF(J" + r1 + "=0,\"\",E" + r1 + "+F" + r1 + ")");
            EXPECT_EQ(Cell(listing, "1!K" + r2), "f:SUM(L" + r2 + ":P" + r2 + ")");
            EXPECT_TRUE(Has(listing, "merge 1!R" + r1 + ":R" + r2)) << k;
            // The grid stores the ratio as the whole number 45; the sheet gets it divided by 100
            // and as text, hence "s:" and not "n:".
            EXPECT_EQ(Cell(listing, "1!X" + r1), "s:0.45");
            EXPECT_EQ(Cell(listing, "1!R" + r1), "n:1200");
            EXPECT_EQ(Cell(listing, "1!F" + r1), "n:1.5");
            EXPECT_EQ(Cell(listing, "1!I" + r1), "n:0.2");
            EXPECT_EQ(Cell(listing, "1!M" + r1), "");   // レキ質土 not set
            EXPECT_EQ(Cell(listing, "1!N" + r1), "n:2");
            // zissoku 0: the measured row keeps the template's content.
            EXPECT_EQ(Cell(listing, "1!B" + r2), "");
            EXPECT_EQ(Cell(listing, "1!C" + r2), "s:実測");
            EXPECT_EQ(Cell(listing, "1!F" + r2), "");
        }
        // The row after the last block, 24 for six anchors. Column C is checked too because a
        // pasted block brings its row label along, so one block too many would show there even
        // without a hole number.
        EXPECT_EQ(Cell(listing, "1!B" + std::to_string(2 * n + 12)), "");
        EXPECT_EQ(Cell(listing, "1!C" + std::to_string(2 * n + 12)), "");
        // Header cells.
        EXPECT_EQ(Cell(listing, "1!C6"), "s:試験工事");
        EXPECT_EQ(Cell(listing, "1!H7"), "s:PC鋼より線");
        // Two grid fields share this cell, the method followed by the standard in brackets.
        EXPECT_EQ(Cell(listing, "1!I7"), "s:工法A(規格1)");
        EXPECT_EQ(Cell(listing, "1!K7"), "s:E5-4");
        EXPECT_EQ(Cell(listing, "1!L7"), "n:300.5");
        // Angle and diameter arrive as text, while the load above is a number.
        EXPECT_EQ(Cell(listing, "1!M7"), "s:45");
        EXPECT_EQ(Cell(listing, "1!N7"), "s:135");
        EXPECT_TRUE(Has(listing, "selection 1 A1 A1"));
        // Charts "グラフ 1".."グラフ n" over their blocks of 37 rows, nothing after them.
        const auto charts = Lines(listing, "chart ");
        // Stops the test on a wrong count, since the loop below indexes charts up to n - 1.
        ASSERT_EQ(charts.size(), (size_t)n);
        for (int i = 0; i < n; i++) {
            // The number after the name is the chart's first row counted from 0: 0 for chart 1 and
            // 185 for chart 6. The closing blank keeps 37 from matching 370.
            const std::string prefix = "chart xl/drawings/drawing1.xml グラフ " + std::to_string(i + 1) + " " +
                                       std::to_string(37 * i) + " ";
            EXPECT_EQ(charts[(size_t)i].rfind(prefix, 0), 0u) << charts[(size_t)i];
        }
        // Cell rows count from 1, so the last of six blocks has its heading in row 37 * 5 + 1 =
        // 186, and row 223, where a seventh would begin, is empty.
        EXPECT_EQ(Cell(listing, "2!A" + std::to_string(37 * (n - 1) + 1)), "s:孔番号");
        EXPECT_EQ(Cell(listing, "2!A" + std::to_string(37 * n + 1)), "");
        EXPECT_TRUE(Lines(listing, "missing").empty());
        EXPECT_TRUE(Has(listing, "fullcalc 1"));
        EXPECT_EQ(Boxes(), std::vector<std::string>{kCheckSheetDoneMessage});
        // The log runs on across the cases, and the next one again expects exactly one box.
        ClearMessageBoxLog();
    }
}

TEST_F(AncCheckSheetTest, WithoutAnOutputAnchorTheSheetKeepsTheUnfilledBlockAndHasNoChart)
{
    MakeCheckGrid(m_grid, 2, 2);
    for (int i = 0; i < m_grid.GetSize(); i++)
        m_grid.GetAnc(i)->m_kind = ANC_KIND_NONE;
    // Unset load, angle and diameter leave L7, M7 and N7 as the template has them.
    m_grid.m_dKajyuu = ANC_NODATA;
    m_grid.m_nKakudo = ANC_NODATA_INT;
    m_grid.m_nSakukoukei = ANC_NODATA_INT;
    const auto listing = Output();
    EXPECT_EQ(Cell(listing, "1!C6"), "s:試験工事");
    // The dash is the template's own content; an unset value must not replace it with a number or
    // an empty text.
    for (const char* cell : {"1!L7", "1!M7", "1!N7"})
        EXPECT_EQ(Cell(listing, cell), "s:-") << cell;
    // The label in C12 beside an empty B12 shows that the template's block is still there but was
    // not filled.
    EXPECT_EQ(Cell(listing, "1!B12"), "");
    EXPECT_EQ(Cell(listing, "1!C12"), "s:設計");
    EXPECT_EQ(Cell(listing, "1!R12"), "");
    // Without output anchors sheet 2 loses its cells as well as its charts, and the chart parts
    // must leave the package with them.
    EXPECT_TRUE(Lines(listing, "cell 2!").empty());
    EXPECT_TRUE(Lines(listing, "chart ").empty());
    EXPECT_TRUE(Lines(listing, "part xl/charts/").empty());
    EXPECT_TRUE(Lines(listing, "missing").empty());
}

TEST_F(AncCheckSheetTest, DesignValuesStandForMeasuredOnesAndUnsetLengthsAreNotWritten)
{
    MakeCheckGrid(m_grid, 1, 2);
    // With this setting the measured row repeats the design values. The first anchor has rows 12
    // and 13, the second 14 and 15, so B13 and B15 now hold the hole numbers that zissoku 0 leaves
    // empty.
    m_settei.zissoku = 1;
    // An edited anchor without a thickness or a free end length.
    CAnchor* edited = m_grid.GetAnc(1);
    // The soil lengths stay set, so this edited anchor is still an output anchor, unlike the blank
    // one in the table of grids.
    edited->m_kind = ANC_KIND_EDIT;
    edited->m_dHan = ANC_NODATA;
    edited->m_dYotyou = ANC_NODATA;
    m_grid.m_dKonwa = ANC_NODATA;
    const auto listing = Output();
    EXPECT_EQ(Cell(listing, "1!B13"), "s:H1-1");
    // The length that MakeCheckGrid sets to 1.0 plus the tier, here 1.0 + 1.
    EXPECT_EQ(Cell(listing, "1!L13"), "n:2");
    EXPECT_EQ(Cell(listing, "1!I13"), "n:0.2");
    EXPECT_EQ(Cell(listing, "1!B15"), "s:H1-2");
    for (const char* cell : {"1!I14", "1!I15", "1!F14", "1!F15", "1!V12", "1!V14"})
        EXPECT_EQ(Cell(listing, cell), "") << cell;
    // The anchor's other length is still written: one unset value leaves out its own cell and not
    // the row.
    EXPECT_EQ(Cell(listing, "1!H14"), "n:3");
}

TEST_F(AncCheckSheetTest, TwoHundredAnchorsAreWrittenAndTwoHundredAndOneRefused)
{
    MakeCheckGrid(m_grid, 10, 20);
    const auto listing = Output();
    // The last of 200 blocks starts in row 2 * 199 + 12 = 410, and its part of sheet 2 in row 37 *
    // 199 + 1 = 7364.
    EXPECT_EQ(Cell(listing, "1!B410"), "s:H10-20");
    EXPECT_EQ(Cell(listing, "1!D410"), "f:IF(J410=0,\"\",E410+F410)");
    EXPECT_EQ(Lines(listing, "chart ").size(), 200u);
    EXPECT_EQ(Cell(listing, "2!A7364"), "s:孔番号");
    EXPECT_TRUE(Lines(listing, "missing").empty());

    // 201: the message that matches the all-tiers box, the dialog stays open.
    MakeCheckGrid(m_grid, 3, 67);
    // 3 x 67 makes 201 anchors. The typed tiers 1 to 3 cover the whole grid, so both passes meet
    // the same count and differ only in the message.
    for (bool allTiers : {true, false}) {
        ClearMessageBoxLog();
        Run(
            [&](CDialogUser& user) {
                user.SetCheck(IDC_CHECK_ZENDAN, allTiers ? 1 : 0);
                user.Type(IDC_CHECK_ST_DAN, "1");
                user.Type(IDC_CHECK_ED_DAN, "3");
            },
            m_folder / "refused.xlsx");
        EXPECT_FALSE(m_closed);
        EXPECT_EQ(Boxes(), std::vector<std::string>{allTiers ? kCheckSheetZendanOverMessage : kCheckSheetOverMessage});
        EXPECT_FALSE(fs::exists(m_folder / "refused.xlsx"));
    }
}

TEST_F(AncCheckSheetTest, FailuresGiveTheirMessageAndReleaseTheApplication)
{
    MakeCheckGrid(m_grid, 1, 3);
    const fs::path out = m_folder / "out.xlsx";
    // Root may write to a read-only file, so that case has no failure to show there and gets a
    // null message, which the loop skips.
    const bool root = ::geteuid() == 0;
    const fs::path templ = m_folder / "SystemData/AnchorIchiran.xlsx";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
        bool started;        // the application was made
        fs::path file;       // the file the box names on its next line (none: the message alone)
        const char* reason;  // in the engine's words after the file
    };
    // Three anchors keep charts 1 to 3, so the first deletion is that of chart 4, which the last
    // case makes fail. The failing cell R14:R15 belongs to the second anchor, so the output breaks
    // off with the first block already begun. The box names the template for failures while
    // opening or filling it, and the target for a failed save.
    const Case cases[] = {
        {"a folder of the target's name", [&] { fs::create_directories(out); }, kCheckSheetWriteProtectedMessage, true, {}, ""},
        {"a read-only target",
         [&] {
             // The known content lets the loop check afterwards that a failed output left the
             // user's existing file as it was.
             std::ofstream(out) << "old";
             fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         root ? nullptr : kCheckSheetWriteProtectedMessage, true, {}, ""},
        {"no automation server", [] { RemoveAllAutomationServers(); }, kCheckSheetNoExcelMessage, false, {}, ""},
        {"no template", [&] { fs::remove(templ); }, kCheckSheetNoTemplateMessage, true, templ,
         "the file cannot be opened: No such file or directory"},
        {"a damaged template", [&] { std::ofstream(templ, std::ios::trunc) << "PK\x03\x04 no zip"; },
         kCheckSheetNoTemplateMessage, true, templ, "no zip archive"},
        {"a template that lacks a chart its drawing names", [&] { RewriteTemplate(templ, "xl/charts/chart1.xml", 0); },
         kCheckSheetNoTemplateMessage, true, templ,
         "the relationship rId1 of xl/drawings/drawing1.xml names the part xl/charts/chart1.xml, which the package lacks"},
        {"a template that lacks its styles", [&] { RewriteTemplate(templ, "xl/styles.xml", 0); },
         kCheckSheetNoTemplateMessage, true, templ, "names the part xl/styles.xml, which the package lacks"},
        {"a template of a million empty elements", [&] { RewriteTemplate(templ, "", 1000001); },
         kCheckSheetNoTemplateMessage, true, templ,
         "the part xl/worksheets/sheet1.xml takes the package beyond 1000000 elements"},
        {"a cell write that fails", [&] {
             std::ofstream(out) << "old";
             InjectAutomationFault("Worksheet(1).Range(R14:R15).Value2");
         }, kCheckSheetFailedMessage, true, templ, "injected failure: Worksheet(1).Range(R14:R15).Value2=1200"},
        {"a save that fails", [&] {
             std::ofstream(out) << "old";
             InjectAutomationFault("Workbook.SaveAs");
         }, kCheckSheetFailedMessage, true, out, "injected failure: Workbook.SaveAs"},
        {"a chart deletion that fails", [&] { InjectAutomationFault("Worksheet(2).ChartObjects(グラフ 4).Delete"); },
         kCheckSheetFailedMessage, true, templ, "injected failure: Worksheet(2).ChartObjects("},
    };
    const fs::path shipped = fs::path(ZELVA_FIXTURES).parent_path().parent_path() / "slopeworks/anchors/SystemData/AnchorIchiran.xlsx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.message)
            continue;   // root writes a read-only file
        // An earlier case may have left a folder or a file at the target and a missing or damaged
        // template, so each case starts without a target and with the shipped template.
        fs::remove_all(out);
        fs::copy_file(shipped, m_folder / "SystemData/AnchorIchiran.xlsx", fs::copy_options::overwrite_existing);
        // Evaluated after the case is arranged and before the output runs. It is false for the
        // folder of the target's name, which is neither an old file to compare nor a file that
        // should be absent.
        const bool hadTarget = [&] {
            c.arrange();
            return fs::is_regular_file(out);
        }();
        ClearMessageBoxLog();
        ClearAutomationLog();
        Run(nullptr, out);
        // A failure closes the dialog, unlike a refusal of the tiers or of too many anchors.
        EXPECT_TRUE(m_closed);
        // The message on the first line; the file and the reason on the next.
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        if (c.file.empty()) {
            EXPECT_EQ(boxes[0], c.message);
        } else {
            const std::string head = std::string(c.message) + "\n" + c.file.string() + ": ";
            EXPECT_EQ(boxes[0].substr(0, head.size()), head);
            // The search starts after the head and accepts words before the reason, as in the case
            // of the missing styles, whose text is just the end of a longer sentence.
            EXPECT_NE(boxes[0].find(c.reason, head.size()), std::string::npos) << boxes[0];
        }
        EXPECT_EQ(LiveAutomationApplications(), 0);
        const auto& log = GetAutomationLog();
        // Quit has to come before Release, and nothing may follow them, whatever step failed.
        // Without a server no application was made, so there is nothing to look for.
        if (c.started) {
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[log.size() - 2], "Application.Quit");
            EXPECT_EQ(log.back(), "Application.Release");
        }
        if (hadTarget) {
            fs::permissions(out, fs::perms::owner_all);
            std::ifstream in(out);
            std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, "old");
        } else if (!fs::is_directory(out)) {
            // Where no file stood before, a failed output must not leave a partial one.
            EXPECT_FALSE(fs::exists(out));
        }
        RestoreAutomationServers();
        ClearAutomationFaults();
    }
    // A save the system refuses (into a folder that is not there): the file and the system's reason.
    const fs::path nowhere = m_folder / "none" / "out.xlsx";
    ClearMessageBoxLog();
    Run(nullptr, nowhere);
    EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(kCheckSheetFailedMessage) + "\n" + nowhere.string() +
                                                ": the file cannot be written: No such file or directory"});
    // The missing folder is not created on the way.
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(AncCheckSheetTest, TheCallsFollowTheOrderOfTheOutput)
{
    MakeCheckGrid(m_grid, 1, 2);
    Output();
    // The calls that act, in order: cell writes and the look-ups of ranges and chart objects left out.
    std::vector<std::string> calls;
    for (const std::string& call : GetAutomationLog()) {
        // Look-ups end with the bracket of their argument, as in Worksheet(1).Range(B12:Z13),
        // while calls that act go on with .Copy or .Delete. The bracket in the prefix keeps
        // Worksheets.Item(1) in the list.
        const bool lookUp = call.rfind("Worksheet(", 0) == 0 && call.back() == ')';
        if (!lookUp && call.find(".Value2=") == std::string::npos)
            calls.push_back(call);
    }
    const std::string out = (m_folder / "out.xlsx").string();
    // Two anchors need one paste, the template's rows 12 and 13 onto 14 and 15. On sheet 2 they
    // keep 2 * 37 = 74 rows, so the deletion runs from row 75 to 200 * 37 = 7400 and the charts go
    // from number 3 on.
    const std::vector<std::string> head = {
        "CreateObject(Excel.Application)", "Application.Visible=0", "Application.UserControl=0",
        "Application.Workbooks", "Workbooks.Open(" + (m_folder / "SystemData/AnchorIchiran.xlsx").string() + ")",
        "Workbook.Worksheets", "Worksheets.Item(1)", "Worksheet(1).Range(B12:Z13).Copy",
        "Worksheet(1).Range(B14:Z15).PasteSpecial", "Worksheet(1).Range(A1:A1).Select", "Worksheets.Item(2)",
        "Worksheet(2).Range(A75:J7400).Delete", "Worksheet(2).ChartObjects(グラフ 3).Delete"};
    // The alerts are off just around the save, so that Excel does not ask about replacing a file,
    // and the workbook is closed without saving again before the application quits.
    const std::vector<std::string> tail = {
        "Worksheet(2).ChartObjects(グラフ 200).Delete", "Application.DisplayAlerts=0", "Workbooks.Item(1)",
        "Workbook.SaveAs(" + out + ")", "Application.DisplayAlerts=1", "Application.UserControl=1",
        "Workbook.Close(0)", "Workbooks.Close", "Application.Quit", "Application.Release"};
    // The head ends with chart 3 and charts 4 to 200 add 197 deletions. Chart 200 is also the
    // first entry of the tail, hence the 1 taken off: 13 + 197 + 10 - 1 = 219 calls.
    ASSERT_EQ(calls.size(), head.size() + 197 + tail.size() - 1);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + (long)head.size()), head);
    EXPECT_EQ(std::vector<std::string>(calls.end() - (long)tail.size(), calls.end()), tail);
}

TEST_F(AncCheckSheetTest, TheDialogShowsKeepsAndRefusesItsValues)
{
    MakeCheckGrid(m_grid, 5, 2);
    CString grout, mizuhi, stDan, edDan;
    BOOL stEnabled = TRUE;
    // Shown as stored: the grid with 4 decimals, all tiers 1..5 with the tier edits disabled.
    Run(
        [&](CDialogUser& user) {
            grout = user.GetCellText(IDC_CHECK_GRID, 1, 1);
            mizuhi = user.GetText(IDC_CHECK_MIZUHI);
            stDan = user.GetText(IDC_CHECK_ST_DAN);
            edDan = user.GetText(IDC_CHECK_ED_DAN);
            stEnabled = user.IsEnabled(IDC_CHECK_ST_DAN);
            // Changes are stored at once, so that "閉じる" keeps them.
            user.Type(IDC_CHECK_KOUJI, "新工事");
            user.Type(IDC_CHECK_MIZUHI, "50");
            user.Type(IDC_CHECK_LOSS, "0.25");
            user.TypeCell(IDC_CHECK_GRID, 2, 1, "");
            user.TypeCell(IDC_CHECK_GRID, 3, 1, "4.5");
            user.Click(IDC_CHECK_ZISSOKU);
        },
        "", false);
    // Run has cancelled the dialog by now, so the values checked from here on survived a cancel.
    EXPECT_EQ(grout, "1200.0000");
    EXPECT_EQ(mizuhi, "45");
    EXPECT_EQ(stDan, "1");
    EXPECT_EQ(edDan, "5");
    EXPECT_FALSE(stEnabled);
    EXPECT_EQ(m_grid.m_strKouji, "新工事");
    EXPECT_EQ(m_grid.m_nMizuhi, 50);
    EXPECT_EQ(m_grid.m_dLoss, 0.25);
    // An emptied cell is stored as not set and not as 0, while the cement, which was not touched,
    // keeps its value.
    EXPECT_EQ(m_grid.m_dMizu, ANC_NODATA);
    EXPECT_EQ(m_grid.m_dKonwa, 4.5);
    EXPECT_EQ(m_grid.m_dSemento, 1200);
    EXPECT_EQ(m_settei.zissoku, 1);

    // Tiers outside the grid are refused and the dialog stays open; the save dialog is not asked.
    for (auto [st, ed] : {std::pair{"0", "2"}, std::pair{"1", "6"}, std::pair{"", "3"}}) {
        ClearMessageBoxLog();
        Run(
            [&](CDialogUser& user) {
                // The box has to be off for the typed tiers to count. The three pairs are a tier
                // below the first, one beyond the fifth, and an empty start.
                user.SetCheck(IDC_CHECK_ZENDAN, 0);
                user.Type(IDC_CHECK_ST_DAN, st);
                user.Type(IDC_CHECK_ED_DAN, ed);
            },
            "");
        EXPECT_FALSE(m_closed) << st << ".." << ed;
        EXPECT_EQ(Boxes(), std::vector<std::string>{kCheckSheetDanMessage});
        // The tiers are checked before a file name is asked for, so the cancel that Run queued is
        // not used up.
        EXPECT_TRUE(GetFileDialogLog().empty());
    }
    // The tiers typed last are kept for the next dialog, with all tiers off.
    EXPECT_EQ(CCom120_CheckSheet::m_bAllDan, 0);
    // The last pair began with an empty start tier, and the new dialog shows it empty rather than
    // as 0 or 1.
    Run([&](CDialogUser& user) { stDan = user.GetText(IDC_CHECK_ST_DAN); stEnabled = user.IsEnabled(IDC_CHECK_ST_DAN); }, "", false);
    EXPECT_EQ(stDan, "");
    EXPECT_TRUE(stEnabled);
}

TEST_F(AncCheckSheetTest, AllTiersOnAGridWithoutTiersIsRefusedAtOutput)
{
    m_grid.Init();
    CString stDan, edDan;
    ClearMessageBoxLog();
    Run(
        [&](CDialogUser& user) {
            // Off and on again, so that the tiers read below are those the dialog fills in when
            // all tiers are chosen anew.
            user.SetCheck(IDC_CHECK_ZENDAN, 0);
            user.SetCheck(IDC_CHECK_ZENDAN, 1);
            stDan = user.GetText(IDC_CHECK_ST_DAN);
            edDan = user.GetText(IDC_CHECK_ED_DAN);
        },
        "");
    EXPECT_EQ(stDan, "0");
    EXPECT_EQ(edDan, "0");
    // With no tiers the range shown is 0 to 0. Choosing all tiers does not bypass the check, and
    // the output is refused with the same message as typed tiers outside the grid.
    EXPECT_FALSE(m_closed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kCheckSheetDanMessage});
}

TEST_F(AncCheckSheetTest, TheSaveDialogIsAskedForAnXlsxBookAndTheDialogClosesEitherWay)
{
    MakeCheckGrid(m_grid, 1, 1);
    for (bool chosen : {false, true}) {
        ClearMessageBoxLog();
        const fs::path out = m_folder / ("chosen-" + std::to_string(chosen) + ".xlsx");
        Run(nullptr, chosen ? out : fs::path());
        // Cancelling the save dialog closes the check sheet dialog too, with neither a file nor a
        // message box.
        EXPECT_TRUE(m_closed);
        const FileDialogRecord& record = GetFileDialogLog().back();
        EXPECT_FALSE(record.open);
        EXPECT_EQ(record.defaultExt, "");
        EXPECT_EQ(record.fileName, kCheckSheetFileName);
        EXPECT_EQ(record.filter, kCheckSheetFilter);
        // Only these two flags are required; others may be set beside them.
        EXPECT_EQ(record.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), (DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
        EXPECT_EQ(fs::exists(out), chosen);
        EXPECT_EQ(Boxes(), chosen ? std::vector<std::string>{kCheckSheetDoneMessage} : std::vector<std::string>{});
    }
}

TEST_F(AncCheckSheetTest, EnterInANumericEditMovesOnInsteadOfWritingTheSheet)
{
    MakeCheckGrid(m_grid, 1, 1);
    int focused = 0;
    bool open = false;
    Run(
        [&](CDialogUser& user) {
            user.Focus(IDC_CHECK_MIZUHI);
            user.PressKey(VK_RETURN);
            // Lets messages still waiting be handled before the focus is read.
            user.Pump();
            CWnd* focus = CWnd::GetFocus();
            focused = focus ? focus->GetDlgCtrlID() : 0;
            // Read inside the script, because Run cancels a dialog that is still open as soon as
            // the script returns. Enter would otherwise count as a press of the output button and
            // close it.
            open = user.IsOpen();
        },
        "", false);
    EXPECT_TRUE(open);
    EXPECT_EQ(focused, IDC_CHECK_LOSS);
}

} // namespace
