// A zelva-host run that fails says so once: a file a command cannot read, a value a box refuses and the
// script leaves, an answer nothing used, a command left waiting for what it began (at the script's end or
// by the next command step or the menu's repeat), a file that is no script, an option given twice. Each is one
// line on standard error (the steps after it are not run, so nothing follows from it), status 1 (2 for
// the command line), and no output written.
#include "platform/base/String.h"
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Every "SCRIPT" and "FOLDER" of text replaced by the script's path and the folder's (paths of ASCII,
// the texts of the libraries Shift-JIS in the source: the whole as standard error shows it, in UTF-8).
std::string Placed(std::string text, const std::string& script, const std::string& folder)
{
    const std::pair<std::string, std::string> marks[] = {{"SCRIPT", script}, {"FOLDER", folder}};
    for (const auto& [mark, value] : marks) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return Utf8FromCp932(text);
}

// The bytes of an example file, cut after its first count bytes (all of them for npos).
std::string ExampleBytes(const std::string& name, std::size_t count = std::string::npos)
{
    return ReadAll(fs::path(ZELVA_EXAMPLES) / name).substr(0, count);
}

// The example slope-area file with its line (from 1) replaced.
std::string SlopeAreaFileWithLine(int line, const std::string& replacement)
{
    std::vector<std::string> lines = Lines(ExampleBytes("slope-area.txn"));
    lines.at((std::size_t)line - 1) = replacement;
    std::string text;
    for (const std::string& each : lines)
        text += each + "\n";
    return text;
}

}  // namespace

TEST_F(ZelvaHostRunTest, ARunThatFailsSaysSoOnceAndWritesNothing)
{
    const std::string partBytes = ExampleBytes("parts/anchor-head.ccp");
    ASSERT_GT(partBytes.size(), 200u);
    // Twelve lines that are no step: the first ten told, then how many more.
    std::string misspelt = "command CCom04\n";
    std::vector<std::string> misspeltLines;
    for (int line = 2; line <= 13; ++line) {
        misspelt += "clik 1 2\n";
        if (line <= 11)
            misspeltLines.push_back("zelva-host: SCRIPT:" + std::to_string(line) +
                                    ": unknown step 'clik': expected command, click, move, press, release, value, menu, "
                                    "finish, back, cancel, undo, redo, repaint, pick-mode, part-file, open-file, "
                                    "save-file or dialog");
    }
    misspeltLines.push_back("zelva-host: SCRIPT: and 2 more");
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;   // written in the folder beside the script
        std::string script;
        std::vector<std::string> options;           // after the script (the input among them)
        int status;
        std::vector<std::string> lines;             // standard error, SCRIPT and FOLDER standing for the paths
    };
    const Case cases[] = {
        {"a point file that is not there", {}, "open-file nowhere.csv\ncommand CCom61\n", {}, 1,
         {"zelva-host: SCRIPT:1: FOLDER/nowhere.csv: no such file or folder"}},
        {"an empty point file", {{"empty.csv", ""}}, "open-file empty.csv\ncommand CCom61\n", {}, 1,
         {"zelva-host: SCRIPT:1: FOLDER/empty.csv: cannot be read: 読み込めないファイル形式です。"}},
        {"a point file with a line of no point", {{"bad.csv", "1,2\n3;4\n5,6\n"}},
         "# the drain points\nopen-file bad.csv\ncommand CCom61\n", {}, 1,
         {"zelva-host: SCRIPT:2: FOLDER/bad.csv: cannot be read: 読み込めないファイル形式です。"}},
        {"a part file that is not there", {}, "part-file nowhere.ccp\ncommand PlacePart\nclick 10 10\n", {}, 1,
         {"zelva-host: SCRIPT:1: FOLDER/nowhere.ccp: no such file or folder"}},
        {"an empty part file", {{"empty.ccp", ""}}, "part-file empty.ccp\ncommand PlacePart\nclick 10 10\n", {}, 1,
         {"zelva-host: SCRIPT:1: FOLDER/empty.ccp: truncated"}},
        {"a part file cut short", {{"cut.ccp", partBytes.substr(0, partBytes.size() / 2)}},
         "part-file cut.ccp\ncommand PlacePart\nclick 10 10\n", {}, 1, {"zelva-host: SCRIPT:1: FOLDER/cut.ccp: bad object index"}},
        {"a slope-area file the reader refuses", {{"bad.txn", SlopeAreaFileWithLine(14, "POINTSIZE x")}},
         "dialog 215 click 1018\ndialog 215 cancel\nopen-file bad.txn\ncommand CCom100\n", {}, 1,
         {"zelva-host: SCRIPT:3: FOLDER/bad.txn: cannot be read: 読み込めない形式のファイルです。 / 14 行目: 三角形の行 (番号, 長さ 6 つ, 方向, 段差, 形状) が必要です。"}},
        {"the net refusing its rope counts", {},
         "dialog 191 type 1246 1000\ndialog 191 type 1247 1000\ndialog 191 ok\ncommand CCom130\nclick 0 0\n", {}, 1,
         {"zelva-host: SCRIPT:1: dialog 191: control 1246 refused '1000': 主ロープの本数が多すぎるため、展開図と数量表を作成でき"
          "ません。 / （縦主ロープ本数 × 横主ロープ本数は 40000 まで）"}},
        {"a typed value refused and left", {}, "dialog 158 type 1155 12o.5\ndialog 158 ok\ncommand CCom106\nclick 220 0\n",
         {}, 1, {"zelva-host: SCRIPT:1: dialog 158: control 1155 refused '12o.5'"}},
        {"a value the value box refuses, left", {}, "command CCom13\nclick 0 0\nvalue 1e12 full-m\nclick 10 10\n", {}, 1,
         {"zelva-host: SCRIPT:3: the command's value box refused '1e12 full-m': 0 から 99999 までの数値を入力してください。"}},
        {"a dialog that never opens", {}, "dialog 999 ok\ncommand CCom04\nclick 0 0\nclick 10 0\nclick 10 10\nfinish\n", {},
         1, {"zelva-host: SCRIPT:1: never used: dialog 999 did not open"}},
        {"a file to save that no dialog asks for", {}, "save-file out.sfc\ncommand CCom04\nclick 0 0\nclick 10 0\n"
         "click 10 10\nfinish\n", {}, 1, {"zelva-host: SCRIPT:1: never used: save-file out.sfc: no file dialog took it"}},
        {"a part file the parts library never opens at", {}, "part-file a.ccp\ncommand CCom04\nclick 0 0\nclick 10 0\n"
         "click 10 10\nfinish\n", {}, 1, {"zelva-host: SCRIPT:1: never used: part-file a.ccp: the parts library did not open"}},
        {"an answer no box takes", {}, "dialog 166 answer yes\ndialog 166 cancel\ncommand PlacePart\n", {}, 1,
         {"zelva-host: SCRIPT:1: never used: dialog 166 answer yes: no box took it"}},
        {"an action after its dialog closed", {}, "dialog 166 cancel\ndialog 166 click 1234\ncommand PlacePart\n", {}, 1,
         {"zelva-host: SCRIPT:2: never used: dialog 166 click 1234: the dialog had closed"}},
        {"a dialog without an OK button", {},
         "dialog 171 choose 1209 2\ndialog 171 page 177 click 1212\ndialog 171 cancel\ndialog 183 ok\ncommand CCom120\n",
         {plan}, 1, {"zelva-host: SCRIPT:4: dialog 183 has no OK button"}},
        {"a command left waiting for its pick", {},
         "command CCom04\nclick -300 0\nclick -100 0\nclick -100 100\nclick -300 100\nmenu finish\ncommand CCom108\n", {}, 1,
         {"zelva-host: SCRIPT:7: CCom108 still waits for a pick: the script ended with nothing picked"}},
        {"an outline never finished", {}, "command CCom04\nclick -300 0\nclick -100 0\nclick -100 100\nclick -300 100\n",
         {}, 1,
         {"zelva-host: SCRIPT:1: CCom04 still waits for a point or finish: the script ended with its entry unfinished "
          "after 4 inputs"}},
        {"a pick rectangle left after its first corner", {}, "command CSnapStrokeRect\nclick -20 -20\nmove 20 20\n", {}, 1,
         {"zelva-host: SCRIPT:1: CSnapStrokeRect still waits for a point: the script ended with its entry unfinished "
          "after 1 input"}},
        {"an entry the next command ends", {}, "command CCom01\nclick 0 0\ncommand CCom01\nclick 0 0\nclick 10 0\n", {},
         1,
         {"zelva-host: SCRIPT:3: CCom01 of line 1 still waits for a point: this step ends it with its entry unfinished "
          "after 1 input"}},
        // The menu's repeat ends the running command as a command step does; the repeated command is
        // named by the repeat's line.
        {"a pick rectangle the repeat ends after its first corner", {},
         "command CCom01\nclick 0 0\nmove 5 5\nclick 5 5\ncommand CSnapStrokeRect\nclick -10 -10\nmenu repeat\n", {}, 1,
         {"zelva-host: SCRIPT:7: CSnapStrokeRect of line 5 still waits for a point: this step ends it with its entry "
          "unfinished after 1 input"}},
        {"a pick line the repeat by its number ends", {}, "command CSnapStrokeArrow\nclick 0 0\nmenu 32902\n", {}, 1,
         {"zelva-host: SCRIPT:3: CSnapStrokeArrow of line 1 still waits for a point: this step ends it with its entry "
          "unfinished after 1 input"}},
        {"a repeated pick rectangle left after its first corner", {},
         "command CSnapStrokeRect\nmenu repeat\nclick -10 -10\n", {}, 1,
         {"zelva-host: SCRIPT:2: CSnapStrokeRect still waits for a point: the script ended with its entry unfinished "
          "after 1 input"}},
        {"many lines that are no step", {}, misspelt, {}, 1, misspeltLines},
        {"an output option given twice", {}, "command CCom04\n", {"--png", "FOLDER/a.png", "--png", "FOLDER/b.png"}, 2,
         {"zelva-host: option --png is given twice, 'FOLDER/a.png' and 'FOLDER/b.png': give it once (see zelva-host run "
          "--help)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, bytes] : c.files)
            Write(name, bytes);
        const std::string script = Write("failing.run", c.script);
        const std::string folder = Folder().string();
        std::vector<std::string> args{"run", script};
        for (const std::string& option : c.options)
            args.push_back(Placed(option, script, folder));
        args.insert(args.end(), {"--png", PathOf("drawing.png")});
        const RunResult run = Run(args);
        EXPECT_EQ(run.status, c.status);
        std::string expected;
        for (const std::string& line : c.lines)
            expected += Placed(line, script, folder) + "\n";
        EXPECT_EQ(run.err, expected);
        EXPECT_EQ(run.out, "");
        for (const char* output : {"drawing.png", "a.png", "b.png"})
            EXPECT_FALSE(fs::exists(PathOf(output))) << output;
    }
}

// A script that leaves no command waiting for what it began ends without a word: an empty one, one of
// comments alone, one whose command waits for the first point of its next entry, one whose last command
// ended itself, one that repeats a command that began nothing, one that cancels an entry.
TEST_F(ZelvaHostRunTest, AScriptThatLeavesNothingWaitingEndsWell)
{
    const std::string face = "command CCom04\nclick -300 0\nclick -100 0\nclick -100 100\nclick -300 100\nmenu finish\n";
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"an empty script", ""},
        {"comments alone", "# nothing to do\n\n"},
        {"a command waiting for its next entry", face},
        {"a command that ended itself", face + "command CSnapStrokeRect\nclick -330 -10\n"
                                               "click -70 110\ncommand CCom108\n"},
        {"a pick repeated before its first corner", "command CSnapStrokeRect\nmenu repeat\n"},
        {"an entry cancelled on purpose", "command CSnapStrokeRect\nclick -10 -10\ncancel\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult run = Run({"run", Write("ends.run", c.script), "--png", PathOf("ends.png")});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(fs::exists(PathOf("ends.png")));
        fs::remove(PathOf("ends.png"));
    }
}

// A drawing given in place of the script is refused as no script in one line, not line by line.
TEST_F(ZelvaHostRunTest, ADrawingGivenAsTheScriptIsNoScript)
{
    const std::string drawing = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    const RunResult run = Run({"run", drawing, "--png", PathOf("plan.png")});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("zelva-host: " + drawing + ":1: not a script: none of its ", 0), 0u) << lines[0];
    EXPECT_FALSE(fs::exists(PathOf("plan.png")));
}

// A value the net dialog refuses is named as the script typed it, though the dialog puts the field's
// earlier value back before the box's refusal is read: the line names the value typed, not the earlier.
TEST_F(ZelvaHostRunTest, ARefusedValueIsNamedAsTheScriptTypedIt)
{
    const struct {
        const char* typed;
        const char* box;
    } cases[] = {
        {"2000", "0 から 1000 までの整数を入力してください。"},
        {"-1", "整数を入力してください。"},
        {"abc", "整数を入力してください。"},
        {"7x", "整数を入力してください。"},
        {"nan", "整数を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string script = Write("net.run", std::string("dialog 191 type 1246 ") + c.typed + "\ncommand CCom130\n");
        const RunResult run = Run({"run", script, "--png", PathOf("net.png")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zelva-host: " + script + ":1: dialog 191: control 1246 refused '" + c.typed +
                               "': " + Utf8FromCp932(c.box) + "\n");
        EXPECT_FALSE(fs::exists(PathOf("net.png")));
    }
}
