// The polyline from a point file run through the host's command driver: the file chosen in the file
// dialog, the lines read and converted through the view's coordinate origin and drawing scale, and what
// the drawing received, its undo steps, the message shown and the one end of the command on every path.
#include "commands/Com61.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostMainFrame.h"
#include "platform/base/File.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/window/MessageBox.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Feeds text files of coordinates to the command started as "CCom61" and checks that it adds one
// polyline or leaves the drawing as it was. The fixture fixes scale and origins, RunOn queues the
// answer of the file dialog and starts the command, and the tests compare counts of messages,
// operations and entities taken before and after. The dialog scripts and the message box log are
// shared beyond a single test, so they are reset on both sides of each one. Two further tests call
// the line reader, the conversion and the file reader directly, without the driver.
class PointFileCommandTest : public DriverFixture {
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        ResetCommonDialogScripts();
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        // Scale 1:100, the full-size point (1000 m, 2000 m) at the paper point (50 mm, 60 mm).
        Document()->m_nScale = 100;
        View()->m_originReal = CDPoint(1000, 2000);
        View()->m_originPaper = CDPoint(50, 60);
    }
    void TearDown() override
    {
        // The base goes first, so that whatever its teardown still logs is cleared below as well.
        DriverFixture::TearDown();
        ResetCommonDialogScripts();
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
    }

    CObjManage& Manage() { return *Document()->m_pManage; }
    int Ends() const { return MainFrame()->m_log.Count(WM_CAD_END_COMMAND); }
    // Counts just the boxes with the unreadable-file text; a test that expects no box of whatever
    // kind has to look at the log itself.
    int UnreadableMessages() const
    {
        int shown = 0;
        for (const MessageBoxRecord& box : GetMessageBoxLog())
            shown += box.text == CString(kPointFileUnreadable) ? 1 : 0;
        return shown;
    }
    // The cast is unchecked: the caller must know that the stroke is a polyline.
    static std::vector<CDPoint> PointsOf(const CStroke* stroke)
    {
        std::vector<CDPoint> points;
        auto* line = static_cast<const CLine*>(stroke);
        for (int i = 0; i < line->GetSize(); ++i)
            points.push_back(*line->GetPt(i));
        return points;
    }
    // Runs the command on the file of these bytes (or, with choose false, cancels its dialog).
    void RunOn(const std::string& path, bool choose = true)
    {
        // The answer has to be queued before Start, because the command opens its dialog, reads
        // the file and ends within that call. A failed ASSERT here leaves RunOn but not the test
        // that called it.
        FileDialogAnswer answer;
        answer.result = choose ? IDOK : IDCANCEL;
        answer.path = path.c_str();
        PushFileDialogAnswer(answer);
        ASSERT_TRUE(Driver().Start("CCom61"));
    }

    TempFolder m_folder{"point-file"};
};

const CDPoint P1(155, 90);       // 1010.5, 2003
const CDPoint P2(150, 110);      // 1010, 2005
// Coordinates below the origin go the other way: 999 is 1 m short of 1000, which is -10 mm at
// 1:100, so x = 50 - 10 = 40; 1998 gives y = 60 - 20 = 40.
const CDPoint P3(40, 40);        // 999, 1998

TEST_F(PointFileCommandTest, FilesAndWhatTheDrawingReceives)
{
    // One bad line rejects the whole file, even after good lines, and a polyline needs at least
    // two points.
    const struct {
        const char* name;
        // The cases holding a NUL pass their length, since a plain literal would end at the NUL.
        // The 21 bytes before it in the "garbage" case are a valid file of two points, so a cut
        // there would turn the refusal into a success.
        std::string bytes;
        std::vector<CDPoint> added;   // empty: nothing added, the message shown
    } cases[] = {
        {"three points", "1010.5,2003\n1010,2005\n999,1998\n", {P1, P2, P3}},
        {"blanks around the comma, before the numbers, CR LF", "1010.5 , 2003\r\n 1010,2005\r\n", {P1, P2}},
        {"anything after the second number", "1010.5,2003,7\n1010,2005 m\n", {P1, P2}},
        {"no line end after the last line", "1010.5,2003\n999,1998", {P1, P3}},
        {"exponents and signs", "1.0105e3,+2003\n9.99E2,1998\n", {P1, P3}},
        {"a blank instead of a comma", "1010.5 2003\n1010,2005\n", {}},
        {"a header line", "x,y\n1010.5,2003\n1010,2005\n", {}},
        {"a blank line between points", "1010.5,2003\n\n1010,2005\n", {}},
        {"a blank line at the end", "1010.5,2003\n1010,2005\n\n", {}},
        {"one number only", "1010.5,2003\n1010,\n", {}},
        {"an empty file", "", {}},
        {"a single point", "1010.5,2003\n", {}},
        {"not a number", "1010.5,2003\nnan,2005\n", {}},
        {"beyond the doubles", "1010.5,2003\n1e999,2005\n", {}},
        {"a NUL byte in a line", std::string("1010.5,2003\n1010,2005\0garbage\n", 30), {}},
        {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Baselines are taken anew for each case, because the polylines of earlier cases stay in
        // the drawing and the logs keep growing.
        const int ends = Ends();
        const int operations = Manage().GetOpCount();
        const int added = View()->m_log.Count(WM_CAD_ADD_STROKE);
        const std::size_t entities = Driver().Entities().size();
        ClearMessageBoxLog();
        RunOn(m_folder.Write("points.csv", entry.bytes));
        // The command ends once on every path, whatever the file held.
        EXPECT_EQ(Ends(), ends + 1);
        EXPECT_EQ(Driver().Command(), nullptr);
        if (entry.added.empty()) {
            EXPECT_EQ(UnreadableMessages(), 1);
            EXPECT_EQ(Driver().Entities().size(), entities);
            EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_STROKE), added);
            EXPECT_EQ(Manage().GetOpCount(), operations);
            continue;
        }
        EXPECT_EQ(UnreadableMessages(), 0);
        // One message and one operation stand for the whole polyline, however many points it has.
        EXPECT_EQ(View()->m_log.Count(WM_CAD_ADD_STROKE), added + 1);
        EXPECT_EQ(Manage().GetOpCount(), operations + 1);
        ASSERT_EQ(Driver().Entities().size(), entities + 1);
        const std::vector<CDPoint> points = PointsOf(Driver().Entities().back());
        // Must stop the test on a mismatch, as the loop below indexes both vectors by the same i.
        ASSERT_EQ(points.size(), entry.added.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, entry.added[i].x, 1e-9);
            EXPECT_NEAR(points[i].y, entry.added[i].y, 1e-9);
        }
        // One undo takes the whole polyline back.
        ASSERT_TRUE(Driver().Undo());
        EXPECT_EQ(Driver().Entities().size(), entities);
        // Puts the polyline back, so the next case starts from a drawing that is not empty.
        ASSERT_TRUE(Driver().Redo());
    }
}

TEST_F(PointFileCommandTest, TheCommandEndsSilentlyWithoutAFile)
{
    // A folder differs from a missing file: on POSIX systems opening a directory for reading can
    // succeed and the failure comes with the first read. It must still end without a box, unlike
    // an empty file, which gets the unreadable message.
    const struct {
        const char* name;
        bool choose;
        std::string path;
    } cases[] = {
        {"the dialog cancelled", false, ""},
        {"a file that does not exist", true, "/nonexistent/folder/points.csv"},
        {"a folder", true, m_folder.Folder().string()},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const int ends = Ends();
        const std::size_t entities = Driver().Entities().size();
        RunOn(entry.path, entry.choose);
        EXPECT_EQ(Ends(), ends + 1);
        EXPECT_EQ(Driver().Command(), nullptr);
        // The log is not cleared between these cases, so a box from one of them also fails those
        // after it.
        EXPECT_TRUE(GetMessageBoxLog().empty());
        EXPECT_EQ(Driver().Entities().size(), entities);
    }
}

TEST_F(PointFileCommandTest, TheDialogThePropertiesAndTheCaption)
{
    // Set before the run, since the new polyline takes its line type from the document; the scale
    // of 100 expected below comes from SetUp.
    Document()->m_nLayer = 5;
    Document()->m_nLineType = 3;
    RunOn(m_folder.Write("points.txt", "1010.5,2003\n1010,2005\n"));
    ASSERT_FALSE(GetFileDialogLog().empty());
    const FileDialogRecord& dialog = GetFileDialogLog().back();
    EXPECT_TRUE(dialog.open);
    EXPECT_EQ(dialog.defaultExt, CString("csv"));
    // The mask leaves other flags of the dialog out of the comparison.
    EXPECT_EQ(dialog.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), (DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // Labels and patterns alternate between single bars, and the double bar ends the list.
    EXPECT_EQ(dialog.filter, CString("CSVﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*||"));
    ASSERT_FALSE(Driver().Entities().empty());
    const CStroke* line = Driver().Entities().back();
    EXPECT_EQ(line->GetLineType(), 3);
    EXPECT_EQ(line->GetScale(), 100);

    CCom61 command;
    EXPECT_EQ(command.GetComCaption(), CString("CSVから連続線追加"));
    EXPECT_EQ(command.m_bContinue, 0);
}

// The reader alone: a line is read no further than itself, and a number of the line is only taken
// when both are there.
TEST(PointFileLines, OneLineGivesBothNumbersOrNone)
{
    const struct {
        const char* line;
        bool read;
        double x, y;
    } cases[] = {
        {"1010.5,2003", true, 1010.5, 2003},
        {"  -1 ,\t-2.5e1 trailing", true, -1, -25},
        {"1,2,3", true, 1, 2},
        {"1;2", false, 0, 0},
        {",2", false, 0, 0},
        {"1,", false, 0, 0},
        {"", false, 0, 0},
        {"inf,1", false, 0, 0},
        {"1,-nan", false, 0, 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.line);
        // No case yields 99, so finding it afterwards proves that a refused line left both outputs
        // untouched, even "1,", whose first number is good.
        double x = 99.0, y = 99.0;
        EXPECT_EQ(ReadPointFileLine(entry.line, x, y), entry.read);
        EXPECT_EQ(x, entry.read ? entry.x : 99.0);
        EXPECT_EQ(y, entry.read ? entry.y : 99.0);
    }
    PointFileOrigin origin;
    origin.real = CDPoint(1000, 2000);
    origin.paper = CDPoint(50, 60);
    origin.scale = 100;
    // 10.5 m from the origin is 10500 mm, 105 mm at 1:100, plus 50 gives 155; 3 m gives 30 + 60 =
    // 90.
    const CDPoint paper = PointFileToPaper(1010.5, 2003, origin);
    EXPECT_DOUBLE_EQ(paper.x, 155.0);
    EXPECT_DOUBLE_EQ(paper.y, 90.0);
}

// Truncated and garbage files through the reader alone leave no points behind.
TEST(PointFileLines, AFileThatDoesNotReadLeavesNoPoints)
{
    PointFileOrigin origin;
    for (const std::string& bytes : {std::string("1,2\n3,4\n5,"), std::string("1,2\n\xff\xfe\x00\x01", 8),
                                    std::string("1,2\n1e308,1\n")}) {
        SCOPED_TRACE(bytes);
        // The stream reads straight from the string's buffer, so bytes must outlive file; mode "r"
        // never writes, which makes the const_cast harmless.
        CStdioFile file(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r"));
        // At this scale 1 m becomes 1000 / 0.001 = 1e6 paper mm. 1e308 still parses as a double,
        // but its conversion to 1e314 overflows, so the converted value has to be checked too.
        origin.scale = 1e-3;
        // Starts with a point in it, so an empty result shows that old contents go as well as the
        // points of the good first line.
        std::vector<CDPoint> points{CDPoint(1, 1)};
        EXPECT_FALSE(ReadPointFile(file, origin, points));
        EXPECT_TRUE(points.empty());
    }
}

} // namespace
