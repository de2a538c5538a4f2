// The update notice: its layout and painted texts (read from the recording surface), the label that
// toggles the check box, the top band that moves it, and the settings file after every way of closing.
#include "updatecheck/ReviskoDlg.h"
#include "updatecheck/AboutDlg.h"
#include "updatecheck/ReviskoTexts.h"

#include "platform/dialogs/DialogDriver.h"
#include "platform/window/Menu.h"

#include "NoticeProbe.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

namespace {

using Script = std::function<void(CDialogUser& user, CReviskoDlg& dialog)>;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Holds the two versions to compare and runs the dialog modally under a scripted user. A test
// changes local or server first, then calls Run, then checks painted, the settings file and the
// opened pages.
class NoticeTest : public ::testing::Test {
protected:
    // The starting case is an update from 5.1 to 5.2 with a two-line message. The two addresses
    // differ, so a test can tell that the page opened is the server's.
    NoticeTest()
    {
        local.ver = u"5.1";
        local.url = u"http://h/q?p=1";
        local.softname = u"Zelva";
        server.ver = u"5.2";
        server.msg = u"Fixes.\nFaster.";
        server.url = u"http://h/dl";
    }

    // Runs the notice with the script as the user; painted holds what it painted before the script.
    int Run(bool ignored, bool force, bool newer, const Script& script)
    {
        // The message queue and the recording surface are shared by all dialogs, so leftovers of
        // an earlier run are cleared before this one begins.
        AfxResetMessageQueue();
        GetSharedRecordingSurface().Clear();
        CReviskoDlg dialog;
        // The data has to be set before DoModal, because the layout and the first paint depend on
        // it.
        dialog.SetUpdateInfo(local, server, ignored, force, newer);
        // Registered before DoModal, which returns only when the dialog has closed; the script has
        // to be in place by then. The dialog's type selects the driver, so one for another dialog
        // can be active at the same time.
        CDialogDriverScope driver(std::type_index(typeid(CReviskoDlg)), [&](CDialogUser& user) {
            // One fresh paint: the dialog's 100 ms timer may already have repainted on a slow machine.
            GetSharedRecordingSurface().Clear();
            dialog.Invalidate();
            dialog.UpdateWindow();
            // Taken before the script runs, since the script may toggle the box, open another
            // dialog or close this one and so cause more painting.
            painted = PaintedTexts(GetSharedRecordingSurface());
            script(user, dialog);
        });
        return (int)dialog.DoModal();
    }

    std::u16string Line1() const { return u"Zelva のアップデートを利用できます。"; }
    std::u16string Line2() const { return u"（ ver5.1→ver5.2 ）"; }

    // A new fixture is built for each test, but tests that call Run in a loop keep the same folder
    // and shell between rounds and must reset what they compare.
    ProgramFolder folder;
    QuietShell shell;
    UpdateInfo local;
    UpdateInfo server;
    std::vector<PaintedText> painted;
};

const Script kCancel = [](CDialogUser& user, CReviskoDlg&) { user.Click(IDCANCEL); };

TEST_F(NoticeTest, TextsOfANewerVersion)
{
    CRect label;
    Run(false, false, true, [&](CDialogUser& user, CReviskoDlg& dialog) {
        // Read while the dialog is open; the comparison follows after Run, when the expected text
        // is at hand.
        label = dialog.GetLabelRect();
        user.Click(IDCANCEL);
    });
    // Headings at 70 and below it, the message 21 pixels further and 3 pixels between its lines, the
    // label beside the check box (10, 270 - 45 + 17), 15 pixels wide, in the smaller font.
    ASSERT_EQ(painted.size(), 5u);
    // From top to bottom: 70 + 13 = 83 for the second heading, 83 + 13 + 21 = 117 for the message
    // and 117 + 13 + 3 = 133 for its second line. A negative font height is the Windows way to
    // give the height of the characters instead of the line.
    const struct {
        int x, y;
        std::u16string text;
        LONG height;
    } expected[] = {
        {160, 70, Line1(), -13},
        {160, 83, Line2(), -13},
        {160, 117, u"Fixes.", -13},
        {160, 133, u"Faster.", -13},
        {33, 241, u"今後このバージョンのアップデートについて通知しない", -11},
    };
    for (size_t i = 0; i < painted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(painted[i].at.x, expected[i].x);
        EXPECT_EQ(painted[i].at.y, expected[i].y);
        EXPECT_EQ(painted[i].text, expected[i].text);
        EXPECT_EQ(painted[i].color, kWhite);
        EXPECT_EQ(painted[i].fontHeight, expected[i].height);
        EXPECT_EQ(painted[i].fontWeight, FW_BOLD);
    }
    // The extent is measured with the label's own font height of 11; the heading font would give
    // too large a rectangle.
    SIZE labelSize = NoticeTextExtent(expected[4].text, -11);
    EXPECT_EQ(label, CRect(33, 241, 33 + labelSize.cx, 241 + labelSize.cy));
}

TEST_F(NoticeTest, MandatoryMarkFollowsBothHeadingsInYellow)
{
    server.updateType = u"necessary";
    bool checkVisible = true;
    Run(false, false, true, [&](CDialogUser& user, CReviskoDlg& dialog) {
        // Asked while the window exists, and kept in a variable for the check after Run.
        checkVisible = dialog.GetDlgItem(1001)->IsWindowVisible();
        user.Click(IDCANCEL);
    });
    const LONG line1Width = NoticeTextExtent(Line1(), -13).cx;
    const LONG line2Width = NoticeTextExtent(Line2(), -13).cx;
    ASSERT_EQ(painted.size(), 6u); // no label: the check box is hidden
    EXPECT_EQ(painted[0].text, Line1());
    EXPECT_EQ(painted[1].text, u" （必須）");
    // The mark is painted as a text of its own so that it can have its own colour, and it starts
    // where the heading ends. The blank between them belongs to the mark.
    EXPECT_EQ(painted[1].at.x, 160 + line1Width);
    EXPECT_EQ(painted[1].at.y, 70);
    EXPECT_EQ(painted[1].color, kYellow);
    EXPECT_EQ(painted[2].text, Line2());
    EXPECT_EQ(painted[3].text, u" （必須）");
    EXPECT_EQ(painted[3].at.x, 160 + line2Width);
    EXPECT_EQ(painted[3].at.y, 83);
    EXPECT_EQ(painted[3].color, kYellow);
    EXPECT_EQ(painted[4].text, u"Fixes.");
    EXPECT_EQ(painted[4].at.y, 117);
    EXPECT_FALSE(checkVisible);
    // The file is written on closing even though the box was hidden, with an empty version because
    // nothing was ticked.
    EXPECT_EQ(folder.Read(u"Revisko.ini"), "[property]\nnotify_ignore_version=\n");
}

struct LayoutCase {
    const char* name;
    const char16_t* msg;
    int width;
    int height;
};

// Every line ends in a newline, the last one too. The dialog counts no extra empty line for it, so
// Lines(6) is six lines high.
std::u16string Lines(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"line\n";
    return text;
}

// These strings are defined ahead of kLayoutCases, which stores their c_str() pointers. Objects of
// one file are initialised in order, so moving them below the table would leave it with pointers
// taken too early.
const std::u16string kSixLines = Lines(6);
const std::u16string kSevenLines = Lines(7);
const std::u16string kThirtyLines = Lines(30);
const std::u16string kWide55 = std::u16string(55, u'x');
const std::u16string kWide56 = std::u16string(56, u'x');
const std::u16string kWideJapanese = std::u16string(40, u'\u3042') + u"\nshort";

// Height: the message's lines (13 pixels each) + the heading (13) + 15 + 160, at least 270. Width: the
// widest line (6 pixels a byte) + 190, at least 520.
const LayoutCase kLayoutCases[] = {
    {"a short message keeps the minimum size", u"Fixes.\nFaster.", 520, 270},
    {"no message", u"", 520, 270},
    {"six lines still fit", kSixLines.c_str(), 520, 270},
    {"a seventh line grows the height", kSevenLines.c_str(), 520, 279},
    {"thirty lines", kThirtyLines.c_str(), 520, 578},
    {"a line of 55 characters still fits", kWide55.c_str(), 520, 270},
    {"a line of 56 characters grows the width", kWide56.c_str(), 526, 270},
    {"double-byte characters count twice", kWideJapanese.c_str(), 670, 270},
};

TEST_F(NoticeTest, SizeAndButtonsFollowTheMessage)
{
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        server.msg = c.msg;
        Run(false, false, true, [&](CDialogUser& user, CReviskoDlg& dialog) {
            CRect window;
            dialog.GetWindowRect(&window);
            EXPECT_EQ(window.Width(), c.width);
            EXPECT_EQ(window.Height(), c.height);
            const CRect ok = ControlRect(dialog, IDOK);
            const CRect cancel = ControlRect(dialog, IDCANCEL);
            const CRect check = ControlRect(dialog, 1001);
            const int b = ok.Width();
            EXPECT_EQ(b, 75); // 50 dialog units of the 9-point template font
            // The buttons hang on the bottom right corner. At 520 by 270 and a width of 75, OK is
            // at 350, 225 and Cancel at 430, 225, which leaves 5 pixels between them.
            EXPECT_EQ(ok.TopLeft(), CPoint(c.width - 2 * b - 20, c.height - 45));
            EXPECT_EQ(cancel.TopLeft(), CPoint(c.width - b - 15, c.height - 45));
            EXPECT_EQ(cancel.Width(), b);
            EXPECT_EQ(check.TopLeft(), CPoint(10, c.height - 45 + 17));
            EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowVisible());
            EXPECT_TRUE(dialog.GetDlgItem(1001)->IsWindowVisible());
            EXPECT_EQ(Utf16(user.GetText(IDCANCEL)), u"キャンセル");
            user.Click(IDCANCEL);
        });
    }
}

TEST_F(NoticeTest, MessageLinesDropCarriageReturns)
{
    // Covers a CR LF pair, an empty line in the middle and a newline at the end. The empty line is
    // painted as an empty text and keeps its place; the final newline adds no line.
    server.msg = u"a\r\nb\n\nc\n";
    Run(false, false, true, kCancel);
    ASSERT_EQ(painted.size(), 7u); // headings, four lines, label
    const char16_t* lines[] = {u"a", u"b", u"", u"c"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(painted[2 + i].text, lines[i]);
        // The first two texts are the headings, so the message starts at index 2. Each line is 13
        // pixels high with 3 between, giving 117, 133, 149 and 165.
        EXPECT_EQ(painted[2 + i].at.y, 117 + 16 * i);
    }
}

TEST_F(NoticeTest, UpToDateNoticeHasOnlyTheCloseButton)
{
    // Both versions are now equal. The server still has a message, yet the heading must be the one
    // text painted.
    server.ver = u"5.1";
    bool okVisible = true, checkVisible = true;
    CString cancelText;
    const int result = Run(false, true, false, [&](CDialogUser& user, CReviskoDlg& dialog) {
        okVisible = dialog.GetDlgItem(IDOK)->IsWindowVisible();
        checkVisible = dialog.GetDlgItem(1001)->IsWindowVisible();
        cancelText = user.GetText(IDCANCEL);
        // Enter presses "閉じる", never the hidden button.
        user.PressDefaultButton();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(okVisible);
    EXPECT_FALSE(checkVisible);
    EXPECT_EQ(Utf16(cancelText), u"閉じる");
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].text, u"Zelva は最新の状態です。");
    EXPECT_EQ(painted[0].at.x, 160);
    EXPECT_EQ(painted[0].at.y, 70);
    EXPECT_EQ(painted[0].color, kWhite);
    EXPECT_TRUE(shell.Opened().empty());
    EXPECT_EQ(folder.Read(u"Revisko.ini"), "[property]\nnotify_ignore_version=\n");
}

TEST_F(NoticeTest, UpToDateNoticeKeepsATickedVersion)
{
    server.ver = u"5.1";
    Run(true, true, false, [](CDialogUser& user, CReviskoDlg&) {
        // The box is ticked although this form of the notice hides it. Its state is still saved on
        // closing, so looking at the notice does not lose the user's earlier choice.
        EXPECT_EQ(user.GetCheck(1001), BST_CHECKED);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(folder.Read(u"Revisko.ini"), "[property]\nnotify_ignore_version=5.1\n");
}

TEST_F(NoticeTest, ClickOnTheLabelTogglesTheBox)
{
    Run(false, false, true, [](CDialogUser& user, CReviskoDlg& dialog) {
        const CRect label = dialog.GetLabelRect();
        ASSERT_FALSE(label.IsRectEmpty());
        // Sends both halves of a mouse click straight to the dialog, in client coordinates, the
        // same in which the label rectangle is given.
        auto click = [&](int x, int y) {
            dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        };
        EXPECT_EQ(user.GetCheck(1001), BST_UNCHECKED);
        click(label.left, label.top);
        EXPECT_EQ(user.GetCheck(1001), BST_CHECKED);
        // A rectangle does not include its right and bottom edges, so right - 1, bottom - 1 is the
        // last pixel inside, while a click at right, as below, is already beside the label.
        click(label.right - 1, label.bottom - 1);
        EXPECT_EQ(user.GetCheck(1001), BST_UNCHECKED);
        click(label.right, label.top);       // just beside it
        click(label.left, label.top - 1);    // just above it
        EXPECT_EQ(user.GetCheck(1001), BST_UNCHECKED);
        user.Click(1001);                    // the box itself
        EXPECT_EQ(user.GetCheck(1001), BST_CHECKED);
        click(label.CenterPoint().x, label.CenterPoint().y);
        EXPECT_EQ(user.GetCheck(1001), BST_UNCHECKED);
        user.Click(IDCANCEL);
    });
}

TEST_F(NoticeTest, LabelIsNotClickableWhenTheBoxIsHidden)
{
    server.updateType = u"necessary";
    Run(false, false, true, [](CDialogUser& user, CReviskoDlg& dialog) {
        EXPECT_TRUE(dialog.GetLabelRect().IsRectEmpty());
        // With the box visible this point would be on the label, which starts at 33, 241 in a
        // window of this size. Here it must do nothing.
        dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 245));
        EXPECT_EQ(user.GetCheck(1001), BST_UNCHECKED);
        user.Click(IDCANCEL);
    });
}

// One way to leave the dialog, with its result, whether the download page opens and the exact
// contents of the settings file afterwards.
struct CloseCase {
    const char* name;
    bool tick;
    std::function<void(CDialogUser&, CReviskoDlg&)> close;
    int result;
    bool opensPage;
    const char* ini;
};

// The tick alone decides what is saved: version 5.2 if set, an empty value if not, whichever way
// the dialog closes. The page opens just for OK and Enter, and all the others end as IDCANCEL.
const CloseCase kCloseCases[] = {
    {"OK", false, [](CDialogUser& u, CReviskoDlg&) { u.Click(IDOK); }, IDOK, true,
     "[property]\nnotify_ignore_version=\n"},
    {"OK ticked", true, [](CDialogUser& u, CReviskoDlg&) { u.Click(IDOK); }, IDOK, true,
     "[property]\nnotify_ignore_version=5.2\n"},
    {"Enter", false, [](CDialogUser& u, CReviskoDlg&) { u.PressDefaultButton(); }, IDOK, true,
     "[property]\nnotify_ignore_version=\n"},
    {"Cancel", false, [](CDialogUser& u, CReviskoDlg&) { u.Click(IDCANCEL); }, IDCANCEL, false,
     "[property]\nnotify_ignore_version=\n"},
    {"Cancel ticked", true, [](CDialogUser& u, CReviskoDlg&) { u.Click(IDCANCEL); }, IDCANCEL, false,
     "[property]\nnotify_ignore_version=5.2\n"},
    {"close box ticked", true, [](CDialogUser& u, CReviskoDlg&) { u.Close(); }, IDCANCEL, false,
     "[property]\nnotify_ignore_version=5.2\n"},
    {"WM_CLOSE", false, [](CDialogUser& u, CReviskoDlg& d) { d.SendMessage(WM_CLOSE); u.Pump(); }, IDCANCEL,
     false, "[property]\nnotify_ignore_version=\n"},
    {"Escape ticked", true, [](CDialogUser& u, CReviskoDlg&) { u.PressKey(VK_ESCAPE); }, IDCANCEL, false,
     "[property]\nnotify_ignore_version=5.2\n"},
};

TEST_F(NoticeTest, SettingsFileAfterEveryWayOfClosing)
{
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.name);
        // Whatever the file held before, it holds the one key afterwards.
        folder.Write(u"Revisko.ini", "[other]\nkey=value\n[property]\nnotify_ignore_version=4.0\n");
        // The log is shared and the shell lives through the whole loop, so a page opened in an
        // earlier round would otherwise be counted again.
        ClearShellExecuteLog();
        const int result = Run(false, false, true, [&](CDialogUser& user, CReviskoDlg& dialog) {
            if (c.tick)
                user.SetCheck(1001, BST_CHECKED);
            c.close(user, dialog);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(folder.Read(u"Revisko.ini"), c.ini);
        EXPECT_EQ(shell.Opened(), c.opensPage ? std::vector<std::u16string>{u"http://h/dl"} : std::vector<std::u16string>{});
    }
}

TEST_F(NoticeTest, OpeningThePageAsksTheShellToOpenIt)
{
    Run(false, false, true, [](CDialogUser& user, CReviskoDlg&) { user.Click(IDOK); });
    ASSERT_EQ(GetShellExecuteLog().size(), 1u);
    const ShellExecuteRecord& record = GetShellExecuteLog()[0];
    EXPECT_EQ(record.operation.str(), u"open");
    EXPECT_EQ(record.file.str(), u"http://h/dl");
    EXPECT_TRUE(record.parameters.IsEmpty());
    EXPECT_TRUE(record.directory.IsEmpty());
    EXPECT_EQ(record.showCmd, SW_SHOWNORMAL);
}

TEST_F(NoticeTest, UnwritableSettingsFileStillCloses)
{
    // A directory under the name of the settings file makes it impossible to write there, whatever
    // rights the user running the test has.
    ASSERT_EQ(mkdir((folder.Path().ToUtf8() + "/Revisko.ini").c_str(), 0700), 0);
    EXPECT_EQ(Run(true, false, true, kCancel), IDCANCEL);
    // The directory has to go by rmdir, as it is not a file, and while the test folder still
    // exists.
    rmdir((folder.Path().ToUtf8() + "/Revisko.ini").c_str());
}

TEST_F(NoticeTest, WindowFrameTitleAndIcons)
{
    Run(true, false, true, [](CDialogUser& user, CReviskoDlg& dialog) {
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(Utf16(title), u"TOVENソフトウェアのアップデート");
        EXPECT_EQ(user.GetCheck(1001), BST_CHECKED); // ignored before
        EXPECT_EQ(GetIconResourceId(dialog.GetIcon(TRUE)), 135u);
        EXPECT_EQ(GetIconResourceId(dialog.GetIcon(FALSE)), 135u);
        EXPECT_EQ(GetIconResourceId((HICON)dialog.SendMessage(WM_QUERYDRAGICON)), 135u);

        // The top band moves the window; below it the client answers.
        CRect window;
        dialog.GetWindowRect(&window);
        // The message carries screen coordinates, hence the window's left and top. The band is 32
        // pixels high: row 31 still counts as caption, and row 32 is the first that does not.
        EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 100, window.top + 31)), HTCAPTION);
        EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + 100, window.top + 32)), HTCLIENT);
        // TRUE tells Windows that the background is done, so it does not clear the window before
        // each repaint.
        EXPECT_EQ(dialog.SendMessage(WM_ERASEBKGND, 0, 0), TRUE);

        // The refresh timer repaints all but the bottom band of the buttons.
        dialog.ValidateRect(nullptr);
        dialog.SendMessage(WM_TIMER, 0, 0);
        CRect update;
        ASSERT_TRUE(dialog.GetUpdateRect(&update));
        EXPECT_EQ(update, CRect(0, 0, window.Width(), window.Height() - 50));
        user.Click(IDCANCEL);
    });
}

TEST_F(NoticeTest, SystemMenuOpensTheAboutBox)
{
    int aboutShown = 0;
    // Set up before the notice runs, because the about box opens modally from inside its script
    // and needs someone to close it.
    CDialogDriverScope about(std::type_index(typeid(CAboutDlg)), [&](CDialogUser& user) {
        ++aboutShown;
        user.Click(IDOK);
    });
    Run(false, false, true, [&](CDialogUser& user, CReviskoDlg& dialog) {
        CMenu* systemMenu = dialog.GetSystemMenu(FALSE);
        ASSERT_NE(systemMenu, nullptr);
        CString item;
        // 0x10 is the command number of the added entry. Windows uses the low four bits of a
        // system command itself, so such a number must have them clear.
        systemMenu->GetMenuString(0x10, item, MF_BYCOMMAND);
        EXPECT_EQ(Utf16(item), u"バージョン情報 Revisko(&A)...");
        dialog.SendMessage(WM_SYSCOMMAND, 0x10, 0);
        // SendMessage returns after the modal about box has closed, so the count is already 1
        // here, and the notice must still be open.
        EXPECT_EQ(aboutShown, 1);
        EXPECT_TRUE(user.IsOpen());
        user.Click(IDCANCEL);
    });
}

} // namespace
