// The console dialog driver: a user at a terminal answers a dialog that has no driver. One test runs
// the demonstration program under a pseudo-terminal; the others feed the console through redirected
// standard streams.
#include "platform/dialogs/DialogDriver.h"

#include "platform/controls/ComboBox.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/window/Console.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The bytes of a UTF-8 literal as a plain string (the terminal speaks UTF-8).
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// ---- The demonstration program under a pseudo-terminal ---------------------------------------------

std::string DemoProgramPath()
{
    // The environment variable wins over the compiled-in path, and without either the program is
    // looked for in the folder of the running test.
    if (const char* path = std::getenv("ZELVA_CONSOLE_DEMO"))
        return path;
#ifdef ZELVA_CONSOLE_DEMO
    return ZELVA_CONSOLE_DEMO;
#else
    char self[PATH_MAX] = {};
    // readlink writes no terminating zero and returns -1 on failure, so the string is built from
    // the length. On failure the folder is empty, rfind gives npos, npos + 1 wraps to 0, and the
    // result is plain "console_demo", relative to the working directory.
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string folder = length > 0 ? std::string(self, (size_t)length) : std::string();
    return folder.substr(0, folder.rfind('/') + 1) + "console_demo";
#endif
}

// Reads the terminal until the text has appeared after `from` (or the time is up); true when it has.
bool ReadUntil(int terminal, std::string& seen, size_t& from, const std::string& text)
{
    // Each round waits at most 100 ms, so a silent terminal is given up after about ten seconds.
    // Rounds that bring data count too, which bounds the loop even when output keeps coming.
    for (int waited = 0; waited < 100; ++waited) {
        // The search comes before the read because one read can bring several expected texts at
        // once. Moving `from` past the match makes successive calls check order as well as
        // presence; after a miss it stays where it was.
        size_t at = seen.find(text, from);
        if (at != std::string::npos) {
            from = at + text.size();
            return true;
        }
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[4096];
        ssize_t count = read(terminal, buffer, sizeof(buffer));
        // Zero or an error means the other end of the terminal is closed and no more text will
        // come, so waiting out the remaining rounds would be pointless.
        if (count <= 0)
            return seen.find(text, from) != std::string::npos;
        seen.append(buffer, (size_t)count);
    }
    return false;
}

void Send(int terminal, const std::string& line)
{
    // The terminal hands a typed line to the program once the newline arrives. The function
    // returns void because ASSERT_EQ needs that, and a failure there leaves this function but not
    // the calling test.
    std::string text = line + "\n";
    ASSERT_EQ(write(terminal, text.data(), text.size()), (ssize_t)text.size());
}

TEST(ConsoleDriverTerminalTest, UserAnswersTheDialogOnTheTerminal)
{
    std::string program = DemoProgramPath();
    if (access(program.c_str(), X_OK) != 0)
        GTEST_SKIP() << "console_demo is not built beside the tests: " << program;

    int terminal = -1;
    // forkpty returns twice: the child has the new terminal as its standard input, output and
    // error, while the parent gets the controlling end in `terminal`.
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    // The child must not fall back into the test runner. If execl fails, _exit ends it without
    // running the parent's exit handlers or flushing copied buffers, and status 127 then fails the
    // exit check at the end.
    if (child == 0) {
        execl(program.c_str(), program.c_str(), (char*)nullptr);
        _exit(127);
    }

    std::string seen;
    // `seen` and `from` are shared by all the reads below, so each text has to appear after the
    // one before it.
    size_t from = 0;
    // The dialog's caption, its text and its fields, with the default button marked.
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"== 本数の設定 ==")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"アンカーの本数")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"[1] アンカーの本数: \"4\"")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"[2] [ ] 二段")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"[3] <OK> *")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"[4] <ｷｬﾝｾﾙ>")));
    // The Cancel caption with its closing bracket is already consumed, so this matches the prompt
    // that follows the list.
    EXPECT_TRUE(ReadUntil(terminal, seen, from, "> "));

    // A value out of range: OK is refused and the dialog is listed again.
    Send(terminal, "1");
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"新しい値: ")));
    // The field itself accepts 150 and lists it. The refusal comes with field 3, the OK button.
    Send(terminal, "150");
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"[1] アンカーの本数: \"150\"")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, "> "));
    Send(terminal, "3");
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"== 本数の設定 ==")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, "> "));

    // A valid value, the check box, then OK.
    Send(terminal, "1");
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"新しい値: ")));
    Send(terminal, "12");
    EXPECT_TRUE(ReadUntil(terminal, seen, from, "> "));
    Send(terminal, "2");
    EXPECT_TRUE(ReadUntil(terminal, seen, from, Utf8(u8"[2] [x] 二段")));
    EXPECT_TRUE(ReadUntil(terminal, seen, from, "> "));
    Send(terminal, "3");
    // The result line carries the second value, 12, and the ticked box, so the refused 150 did not
    // reach it.
    EXPECT_TRUE(ReadUntil(terminal, seen, from, "result=1 count=12 twoTiers=1 messages=1")) << seen;

    int status = 0;
    // The child is awaited before the terminal is closed, since closing it first would hang up a
    // child still running and it might not exit normally.
    waitpid(child, &status, 0);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// ---- The console through redirected standard streams -----------------------------------------------

constexpr UINT kChoiceDialog = 9301;
constexpr UINT kNameDialog = 9302;
constexpr UINT kNoticeDialog = 9303;
constexpr int kNameEdit = 1011;
constexpr int kShapeCombo = 1001;
constexpr int kLeftRadio = 1002;
constexpr int kRightRadio = 1003;
constexpr int kDisabledEdit = 1004;

void RegisterConsoleTemplates(CResourceModule& module)
{
    DialogTemplate choice{WS_POPUP | WS_CAPTION, "形状", 0, 0, 160, 90, {}};
    // Item order decides the numbers a user types. The static text and the disabled edit get none,
    // so the combo is 1, the radios 2 and 3, OK 4 and Cancel 5. WS_GROUP on the left radio opens
    // the radio group, and WS_GROUP on the disabled edit closes it.
    choice.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "形状", 7, 7, 30, 8},
        {kShapeCombo, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, "", 40, 5, 60, 50},
        {kLeftRadio, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "左", 7, 25, 30, 10},
        {kRightRadio, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "右", 40, 25, 30, 10},
        {kDisabledEdit, WC_EDIT, WS_VISIBLE | WS_DISABLED | WS_GROUP, "固定", 7, 40, 60, 12},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 40, 70, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP, "ｷｬﾝｾﾙ", 100, 70, 50, 14},
    };
    RegisterDialogTemplate(module, kChoiceDialog, choice);

    DialogTemplate name{WS_POPUP | WS_CAPTION, "名前", 0, 0, 160, 60, {}};
    name.items = {
        {kNameEdit, WC_EDIT, WS_VISIBLE | WS_TABSTOP, "", 7, 7, 100, 12},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 40, 40, 50, 14},
    };
    RegisterDialogTemplate(module, kNameDialog, name);

    DialogTemplate notice{WS_POPUP | WS_CAPTION, "お知らせ", 0, 0, 200, 100, {}};
    notice.items = {
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 70, 80, 50, 14},
    };
    RegisterDialogTemplate(module, kNoticeDialog, notice);
}

// A namespace-scope object, constructed before any test body runs, so the test module's templates
// need no call from the fixtures.
CResourceRegistration consoleTemplates("console-tests", &RegisterConsoleTemplates);

class CChoiceDlg : public CDialog {
public:
    CChoiceDlg() : CDialog(kChoiceDialog) {}
    int m_shape = 0;
    int m_side = 0;

    BOOL OnInitDialog() override
    {
        // The shapes go in before the base call, which moves the members into the controls: index
        // 0 can be selected only once the list has an entry.
        for (const char* shape : {"丸", "角", "三角"})
            SendDlgItemMessage(kShapeCombo, CB_ADDSTRING, 0, (LPARAM)shape);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Both members are zero-based: `m_shape` is the position in the list filled above, and
        // `m_side` counts radios from `kLeftRadio`, so 0 is left and 1 is right.
        DDX_CBIndex(pDX, kShapeCombo, m_shape);
        DDX_Radio(pDX, kLeftRadio, m_side);
    }
};

// Standard input and output replaced by strings for the life of the object, and the console told to
// treat them as a terminal.
class RedirectedConsole {
public:
    explicit RedirectedConsole(const std::string& input) : m_in(input)
    {
        // rdbuf swaps the buffer and returns the previous one, which is kept for the destructor.
        // The streams must therefore be swapped before the console is given them.
        m_oldIn = std::cin.rdbuf(m_in.rdbuf());
        m_oldOut = std::cout.rdbuf(m_out.rdbuf());
        ConsoleRedirect(&std::cin, &std::cout);
    }
    ~RedirectedConsole()
    {
        // The console lets go first, then the old buffers return. Both must happen before `m_in`
        // and `m_out` are destroyed, or std::cin and std::cout would be left pointing at dead
        // buffers.
        ConsoleRedirect(nullptr, nullptr);
        std::cin.rdbuf(m_oldIn);
        std::cin.clear();
        std::cout.rdbuf(m_oldOut);
    }
    std::string Output() const { return m_out.str(); }

private:
    std::istringstream m_in;
    std::ostringstream m_out;
    std::streambuf* m_oldIn;
    std::streambuf* m_oldOut;
};

class ConsoleDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A driver left over from an earlier test would answer in place of the console, so the
        // shared state is cleared before each test as well as after it.
        RemoveAllDialogDrivers();
        SetMessageBoxScript({});
        ResetCommonDialogScripts();
    }
    void TearDown() override
    {
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
        ResetCommonDialogScripts();
    }
};

TEST_F(ConsoleDriverTest, ListsAndRadioButtonsAreChosenByNumber)
{
    // Fields: [1] combo, [2] left, [3] right, [4] OK, [5] Cancel; the disabled edit is only shown.
    RedirectedConsole console("1\n3\n3\n4\n");
    // The four lines typed choose the combo, its third shape, the right radio and OK.
    CChoiceDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The console counts list entries from 1 and the member from 0, so the typed 3 becomes index
    // 2.
    EXPECT_EQ(dialog.m_shape, 2);
    EXPECT_EQ(dialog.m_side, 1);
    std::string output = console.Output();
    EXPECT_NE(output.find(Utf8(u8"[1] 形状: \"丸\" ...")), std::string::npos) << output;
    EXPECT_NE(output.find(Utf8(u8"[3] 三角")), std::string::npos);
    // The disabled edit has no number and no static text before it, so its control id stands in
    // for a label.
    EXPECT_NE(output.find(Utf8(u8"(-) (1004): \"固定\"")), std::string::npos);
    EXPECT_NE(output.find(Utf8(u8"[3] (o) 右")), std::string::npos);
}

TEST_F(ConsoleDriverTest, EndOfInputCancels)
{
    RedirectedConsole console("2\n");
    CChoiceDlg dialog;
    // Field 2, the left radio, uses up the single line. The next prompt finds the input at its
    // end, and the dialog ends as if cancelled instead of waiting or looping.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_side, 0);
}

TEST_F(ConsoleDriverTest, CommonDialogsAskOnTheConsole)
{
    RedirectedConsole console(Utf8(u8"図面/法面\n12, 34,56\n300,0,0\n"));
    // FALSE makes this a save dialog, hence the heading checked below. Each common dialog takes
    // one line of input; the typed name has no extension, so the default "txn" is added.
    CFileDialog save(FALSE, "txn", nullptr, OFN_OVERWRITEPROMPT, "法面ﾌｧｲﾙ (*.txn)|*.txn||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "図面/法面.txn");
    // The spaces in "12, 34,56" do no harm.
    CColorDialog colour;
    ASSERT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(12, 34, 56));
    // 300 is above the colour component limit of 255, so the third line ends this dialog with
    // IDCANCEL.
    CColorDialog refused;
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    EXPECT_NE(console.Output().find(Utf8(u8"== 名前を付けて保存 ==")), std::string::npos);
}

class CNameDlg : public CDialog {
public:
    CNameDlg() : CDialog(kNameDialog) {}
    CString m_name;

    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kNameEdit, m_name); }
};

TEST_F(ConsoleDriverTest, RedirectedConsoleFeedsATextField)
{
    // The console's own streams, not standard input: typed text must come through them alone.
    std::istringstream in(Utf8(u8"1\n法面 A\r\n2\n"));
    std::ostringstream out;
    // The typed lines choose the edit, give its text and press OK, which is field 2 here. The text
    // line ends in a carriage return as well, and the name expected below is without it.
    ConsoleRedirect(&in, &out);
    CNameDlg dialog;
    INT_PTR result = dialog.DoModal();
    // The console is detached before the checks, so it does not keep pointers to the local streams
    // once they go out of scope.
    ConsoleRedirect(nullptr, nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_name, "法面 A");
    EXPECT_NE(out.str().find(Utf8(u8"[1] (1011): \"法面 A\"")), std::string::npos) << out.str();
}

TEST_F(ConsoleDriverTest, EndOfRedirectedInputInATextFieldCancels)
{
    // The input ends at a different point here: the edit has been chosen, and it is the question
    // for its new value that finds nothing to read.
    std::istringstream in("1\n");
    std::ostringstream out;
    ConsoleRedirect(&in, &out);
    CNameDlg dialog;
    INT_PTR result = dialog.DoModal();
    ConsoleRedirect(nullptr, nullptr);
    EXPECT_EQ(result, IDCANCEL);
    // A cancelled dialog does not move its controls into the members, so the name keeps its
    // initial empty value.
    EXPECT_TRUE(dialog.m_name.IsEmpty());
}

// A notice that paints its heading and message itself, on a surface the test gave its window.
class CNoticeDlg : public CDialog {
public:
    CNoticeDlg() : CDialog(kNoticeDialog) {}
    // The window is given a pointer to this surface, so it is a member and lives as long as the
    // dialog object.
    CRecordingSurface m_ownSurface;
    CSurface* m_surfaceAtEnd = nullptr;

    BOOL OnInitDialog() override
    {
        // The surface is attached during initialization, so it is already in place when the
        // console comes to paint the dialog for its listing.
        SetWindowSurface(m_hWnd, &m_ownSurface);
        return CDialog::OnInitDialog();
    }
    void OnPaint() override
    {
        CPaintDC dc(this);
        dc.TextOut(10, 10, CString("新しい版があります"));
        CRect message(10, 40, 300, 80);
        dc.DrawText(CString("版 2.1 を入手できます"), &message, DT_LEFT | DT_SINGLELINE);
    }
    void OnOK() override
    {
        // Taken before the base call ends the dialog, while `m_hWnd` still names a live window;
        // after DoModal there would be no window to ask.
        m_surfaceAtEnd = GetWindowSurface(m_hWnd);
        CDialog::OnOK();
    }
};

TEST_F(ConsoleDriverTest, PaintedTextsAreListedAboveTheControls)
{
    RedirectedConsole console("1\n");
    CNoticeDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::string output = console.Output();
    size_t caption = output.find(Utf8(u8"== お知らせ =="));
    // The two leading spaces and the newline belong to the match, so the painted text must stand
    // on a line of its own.
    size_t heading = output.find(Utf8(u8"  新しい版があります\n"));
    size_t message = output.find(Utf8(u8"  版 2.1 を入手できます\n"));
    size_t button = output.find("[1] <OK>");
    // These must be assertions that stop the test: npos is the largest size_t, so a missing button
    // would otherwise pass the comparison `message < button`.
    ASSERT_NE(caption, std::string::npos) << output;
    ASSERT_NE(heading, std::string::npos) << output;
    ASSERT_NE(message, std::string::npos) << output;
    ASSERT_NE(button, std::string::npos) << output;
    EXPECT_LT(caption, heading);
    EXPECT_LT(heading, message);
    EXPECT_LT(message, button);
    // The dialog's own surface is back after the console's painting.
    EXPECT_EQ(dialog.m_surfaceAtEnd, &dialog.m_ownSurface);
}

} // namespace
