// The spreadsheet automation over the workbook engine: the registry by name, the record of every call,
// failures raised as the automation exception (injected, refused by the engine, after Quit), and the
// application released with its last object.
#include "platform/office/Excel.h"

#include "tests/platform/office/WorkbookPackages.h"
#include "tests/support/WorkbookListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ExcelAutomationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("excel-automation-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_template = (m_folder / "template.xlsx").string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a test opens it.
        std::ofstream(m_template, std::ios::binary) << workbook_packages::SamplePackage();
        // The log and the faults are shared by the whole process, so each test starts by emptying
        // them.
        ClearAutomationLog();
        ClearAutomationFaults();
    }
    void TearDown() override
    {
        // One test empties the registry and puts its own server there. Restoring it here, even
        // after a failed assertion, keeps the later tests able to create the application.
        RestoreAutomationServers();
        ClearAutomationFaults();
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
    std::string m_template;
};

TEST_F(ExcelAutomationTest, TheRegistryMakesApplicationsByNameAndTestsCanEmptyIt)
{
    EXPECT_NE(CExcelApplication::Create(kExcelProgId), nullptr);
    EXPECT_EQ(CExcelApplication::Create("Word.Application"), nullptr);
    RemoveAllAutomationServers();
    EXPECT_EQ(CExcelApplication::Create(kExcelProgId), nullptr);
    int made = 0;
    // The server returns no application: Create must pass the null on after calling it once, and
    // nothing may count as live. It refers to the local counter, so it must not be called after
    // the test body; TearDown replaces it.
    RegisterAutomationServer(kExcelProgId, [&] {
        ++made;
        return std::shared_ptr<CExcelApplication>();
    });
    EXPECT_EQ(CExcelApplication::Create(kExcelProgId), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(LiveAutomationApplications(), 0);
}

TEST_F(ExcelAutomationTest, CallsAreRecordedAndEditTheWorkbook)
{
    const std::string out = (m_folder / "out.xlsx").string();
    {
        // The application, workbook and sheet live in this inner block, so that the last reference
        // is gone before the checks on the live count and the log's last entry.
        auto app = CExcelApplication::Create(kExcelProgId);
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(LiveAutomationApplications(), 1);
        app->SetVisible(FALSE);
        CExcelWorkbook book;
        ASSERT_TRUE(app->Workbooks().Open(m_template.c_str(), book));
        // Items are counted from 1.
        CExcelWorksheet sheet = book.Worksheets().Item(1);
        sheet.Range("C6", "F6").SetValue2(CString("工事"));
        sheet.Range("A1", "A1").SetValue2(2.5);
        sheet.Range("A1", "D4").Copy();
        // The copied block A1:D4 lands ten rows lower.
        sheet.Range("A11", "D14").PasteSpecial();
        book.Worksheets().Item(2).ChartObjects("グラフ 2").Delete();
        // Saved before the Close(FALSE) below, which does not save.
        app->Workbooks().Item(1).SaveAs(out.c_str());
        book.Close(FALSE);
        app->Workbooks().Close();
        app->Quit();
        // After Quit the application answers nothing.
        EXPECT_THROW(app->Workbooks(), COleDispatchException);
    }
    EXPECT_EQ(LiveAutomationApplications(), 0);
    const auto& log = GetAutomationLog();
    // Only the start of the log is compared. Setting a value leaves two entries: the range fetched
    // with its two corners, then the value set on the joined address.
    const std::vector<std::string> expected = {
        "CreateObject(Excel.Application)", "Application.Visible=0", "Application.Workbooks",
        "Workbooks.Open(" + m_template + ")", "Workbook.Worksheets", "Worksheets.Item(1)",
        "Worksheet(1).Range(C6,F6)", "Worksheet(1).Range(C6:F6).Value2=\"工事\"", "Worksheet(1).Range(A1,A1)",
        "Worksheet(1).Range(A1:A1).Value2=2.5"};
    // Has to stop the test when the log is shorter, because the next line steps that many entries
    // into it.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + (long)expected.size()), expected);
    EXPECT_EQ(log.back(), "Application.Release");
    const auto listing = workbook_listing::List(out);
    // One value set on C6:F6 goes into every cell of the range, so D6 holds it too.
    EXPECT_EQ(workbook_listing::Cell(listing, "1!D6"), "s:工事");
    // B12 is the copy of B2; its relative reference moved down the same ten rows, from A2 to A12.
    EXPECT_EQ(workbook_listing::Cell(listing, "1!B12"), "f:A12*2");
    EXPECT_EQ(workbook_listing::Lines(listing, "chart ").size(), 1u);
}

TEST_F(ExcelAutomationTest, FailuresAreRaisedAsTheAutomationException)
{
    auto app = CExcelApplication::Create(kExcelProgId);
    CExcelWorkbook book;
    // A file that holds no workbook returns none.
    EXPECT_FALSE(app->Workbooks().Open((m_folder / "none.xlsx").string().c_str(), book));
    ASSERT_TRUE(app->Workbooks().Open(m_template.c_str(), book));
    CExcelWorksheet sheet = book.Worksheets().Item(1);
    // The template has two sheets, so 3 is one past the end.
    EXPECT_THROW(book.Worksheets().Item(3), COleDispatchException);
    // A corner without a row number is no cell address.
    EXPECT_THROW(sheet.Range("B", "C3"), COleDispatchException);
    EXPECT_THROW(sheet.ChartObjects("グラフ 9"), COleDispatchException);
    EXPECT_THROW(sheet.Range("A1", "A1").PasteSpecial(), COleDispatchException);   // nothing copied
    // The 2 picks the second matching call: setting 1.0 goes through, 2.0 fails, and 3.0 goes
    // through again.
    InjectAutomationFault("Worksheet(1).Range(B2:B2).Value2", 2);
    sheet.Range("B2", "B2").SetValue2(1.0);
    // Caught by hand instead of with EXPECT_THROW, so that the error code in the exception can be
    // checked.
    try {
        sheet.Range("B2", "B2").SetValue2(2.0);
        ADD_FAILURE() << "no failure";
    } catch (const COleDispatchException& e) {
        EXPECT_EQ(e.m_scError, DISP_E_EXCEPTION);
    }
    sheet.Range("B2", "B2").SetValue2(3.0);   // the fault was used up
    app->Quit();
}

} // namespace
