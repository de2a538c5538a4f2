// Reading and running the scripts of `zelva-host run`: every line checked before any step runs, then
// each step handed to the command driver as the user's hand would give it.
#include "host/program/RunScript.h"

#include "commandbase/ComBase.h"
#include "core/document/ObjManage.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"
#include "host/HostFileErrors.h"
#include "host/HostCommandTable.h"
#include "host/HostMainFrame.h"
#include "host/program/RunDialogAnswers.h"
#include "host/program/RunMessages.h"
#include "host/program/RunWatch.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Application.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kFormat[] =
    "The script is read from a file, or from a pipe once a writer holds it; a pipe that gives nothing\n"
    "(no writer holds it), a terminal and any other device are refused at once.\n"
    "Script format (one step a line; blank lines and lines starting with # are skipped; words are\n"
    "separated by blanks; coordinates are paper millimetres; a relative PATH is taken from the\n"
    "script's folder, the current folder for a script named without one):\n"
    "  command NAME           start a command of the host's table (a running one is ended first)\n"
    "  click X Y              click at the paper point (X, Y)\n"
    "  move X Y               move the mouse to the paper point (X, Y)\n"
    "  press X Y              press the left button at (X, Y); moves until the release drag\n"
    "  release X Y            release the left button at (X, Y) (a click is a press and a release)\n"
    "  value NUMBER UNIT      type a value into the command's value box; UNIT is full-mm, full-m,\n"
    "                         paper-mm, paper-m (lengths) or none (angles and factors, as typed)\n"
    "  menu ITEM              choose an item of the command's context menu: finish, back,\n"
    "                         clear-selection, repeat, or a menu command number\n"
    "  finish                 the finish command (completes the entry)\n"
    "  back                   back one point\n"
    "  cancel                 end the running command from outside\n"
    "  undo, redo             one step of the drawing's history back or forward\n"
    "  repaint                redraw the view (the command redraws its previews)\n"
    "  pick-mode MODE         the main window's pick mode: single, rect or polygon\n"
    "  part-file PATH         the part file the parts library opens at (relative to the script)\n"
    "  open-file PATH         the file chosen in the next file-open dialog (relative to the script)\n"
    "  save-file PATH         the file chosen in the next file-save dialog (relative to the script)\n"
    "  dialog TEMPLATE ACTION the answer to dialogs of the template number, acted in the order\n"
    "                         written when such a dialog opens: ok, cancel, type ID TEXT,\n"
    "                         click ID, check ID 0|1|2, choose ID INDEX (ID a control number),\n"
    "                         close (the close box);\n"
    "                         on a grid (COL ROW from 1, 0 a heading): cell ID COL ROW TEXT\n"
    "                         (typed, then Enter), cell-click ID COL ROW, cell-right ID COL ROW,\n"
    "                         cell-choose ID COL ROW INDEX (an item of a combo-box cell),\n"
    "                         cell-key ID KEY (enter, tab, delete, left, right, up, down, a letter or\n"
    "                         digit, or a key code), cell-select ID COL ROW COL2 ROW2,\n"
    "                         cell-scroll ID COL ROW (the top-left cell shown);\n"
    "                         menu ITEM answers the popup menu the next action opens (a menu\n"
    "                         command number, 0 dismisses it); answer ok|cancel|yes|no answers the\n"
    "                         next message box (answers written before the other actions answer\n"
    "                         the boxes the dialog shows as it opens); page PAGE ACTION acts on\n"
    "                         the page of a tab made from template PAGE (its control ids are the\n"
    "                         page's);\n"
    "                         a dialog the actions leave open takes its default button;\n"
    "                         the dialog steps up to the next other step are one set of answers,\n"
    "                         and a later set for the same template replaces it;\n"
    "                         while a modeless window of the template is open (a palette), the\n"
    "                         action is done on it at once and the window stays open; the mouse\n"
    "                         goes over that window first and leaves it at the next step on the\n"
    "                         drawing; the template of a page the open window shows reaches\n"
    "                         that page (its control ids are the page's); close presses the\n"
    "                         window's close box\n"
    "A line that is no step is refused before anything runs, one line each (the first ten, then how\n"
    "many more; a file of many lines none of which is a step is refused as no script).\n"
    "A run fails at the first step that fails, and runs no later step:\n"
    "  - a step the drawing refuses (input while no command runs, a menu item the command does not\n"
    "    offer, nothing to undo, a dialog without the control or button named, an action a control\n"
    "    does not take);\n"
    "  - a file an open-file or part-file answer hands to a command that the command cannot read:\n"
    "    the file does not open, or the command says it is of no form it reads, or the parts library\n"
    "    does not list the part file or finds nothing in it to place (told at the line of the answer,\n"
    "    with the file and why);\n"
    "  - a value a box refuses (a dialog's check of a typed field, the value box's range) that the\n"
    "    script does not type again as its next action (told at the line that typed it, with the\n"
    "    dialog, the control, the value and the box's text);\n"
    "  - a command ended by an error it let through;\n"
    "  - a command step, or a menu item that ends the running command (repeat), while that command\n"
    "    still waits for what it began (as below: told at the step, \"CCom04 of line 3 still waits\n"
    "    for a point: this step ends it ...\"); cancel ends it with what it began on purpose.\n"
    "Answers nothing used fail the run too, each named at the end with its line (\"never used:\n"
    "dialog 999 did not open\"): a dialog that never opened, dialog actions written after their\n"
    "dialog closed, an answer no message box took, an open-file or save-file no file dialog took, a\n"
    "part-file the parts library never opened at. So does a command the script leaves waiting for\n"
    "what it began: its selection, or the points of an entry it never finished (named at the line\n"
    "that started it: \"CCom04 still waits for a point or finish: ...\"); a command that waits for\n"
    "the first point of its next entry is simply ended.\n"
    "Each failure is one line \"SCRIPT:LINE: ...\"; the run ends with status 1 without writing any\n"
    "output.\n";

// The blanks between words: every one a stream's reading of words skips.
const char kBlanks[] = " \t\n\v\f\r";

// What a script is read from, told after a name that is neither.
const char kScriptSources[] = ": a script is read from a file or a pipe";

// How the problem of a line whose first word is no step starts.
const std::string kUnknownStep = "unknown step '";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The rest of the line from its word after the first count words on, blanks included; "" when none.
std::string RestAfterWords(const std::string& line, int count)
{
    std::size_t at = 0;
    for (int skip = 0; skip < count; ++skip) {
        at = line.find_first_not_of(kBlanks, at);
        at = line.find_first_of(kBlanks, at);
    }
    at = line.find_first_not_of(kBlanks, at);
    return at == std::string::npos ? std::string() : line.substr(at);
}

// A finite number within limit, written with nothing around it.
bool ParseNumber(const std::string& text, double limit, double& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > limit)
        return false;
    out = value;
    return true;
}

// A whole number 0 .. 65535 (a control, template or menu command id).
bool ParseId(const std::string& text, int& out)
{
    double value = 0.0;
    if (!ParseNumber(text, 65535.0, value) || value < 0.0 || value != std::floor(value))
        return false;
    out = (int)value;
    return true;
}

struct Word {
    const char* word;
    int number;
};
constexpr Word kUnits[] = {{"full-mm", 0}, {"full-m", 1}, {"paper-mm", 2}, {"paper-m", 3}, {"none", -1}};
constexpr Word kMenuItems[] = {{"finish", (int)ID_CAD_FINISH},
                               {"back", (int)ID_CAD_BACK_POINT},
                               {"clear-selection", (int)ID_CAD_CLEAR_SELECTION},
                               {"repeat", (int)ID_CAD_REPEAT_COMMAND}};
constexpr Word kPickModes[] = {{"single", 0}, {"rect", 3}, {"polygon", 4}};

template <std::size_t N>
bool FindWord(const Word (&words)[N], const std::string& text, int& out)
{
    for (const Word& word : words) {
        if (text == word.word) {
            out = word.number;
            return true;
        }
    }
    return false;
}

// A grid cell's column or row: a whole number from the lower heading (-1000) to the row ceiling.
bool ParseCellNumber(const std::string& text, long& out)
{
    double value = 0.0;
    if (!ParseNumber(text, (double)kMaxSpreadRows, value) || value < (double)kSpreadHeader1 || value != std::floor(value))
        return false;
    out = (long)value;
    return true;
}

struct KeyName {
    const char* name;
    int code;
};
constexpr KeyName kKeyNames[] = {{"enter", VK_RETURN}, {"tab", VK_TAB},   {"delete", VK_DELETE}, {"left", VK_LEFT},
                                 {"right", VK_RIGHT},  {"up", VK_UP},     {"down", VK_DOWN},     {"escape", VK_ESCAPE},
                                 {"space", VK_SPACE},  {"back", VK_BACK}};

// The grid actions of a dialog step: dialog TEMPLATE cell... ID COL ROW ...
std::string ParseCellAction(const std::vector<std::string>& words, const std::string& line, const std::string& action,
                            RunStep& step)
{
    struct Form {
        const char* action;
        DialogAction kind;
        std::size_t cells;     // column and row numbers after the control
        bool index;            // an item index follows
        const char* form;
    };
    static const Form forms[] = {
        {"cell", DialogAction::Cell, 2, false, "cell ID COL ROW TEXT"},
        {"cell-click", DialogAction::CellClick, 2, false, "cell-click ID COL ROW"},
        {"cell-right", DialogAction::CellRight, 2, false, "cell-right ID COL ROW"},
        {"cell-choose", DialogAction::CellChoose, 2, true, "cell-choose ID COL ROW INDEX"},
        {"cell-key", DialogAction::CellKey, 0, false, "cell-key ID KEY"},
        {"cell-select", DialogAction::CellSelect, 4, false, "cell-select ID COL ROW COL2 ROW2"},
        {"cell-scroll", DialogAction::CellScroll, 2, false, "cell-scroll ID COL ROW"},
    };
    const Form* form = nullptr;
    for (const Form& each : forms)
        if (action == each.action)
            form = &each;
    if (!form)
        return "unknown dialog action '" + action +
               "': expected cell, cell-click, cell-right, cell-choose, cell-key, cell-select or cell-scroll";
    step.action = form->kind;
    const std::size_t extra = words.size() - 3;
    const std::size_t wanted = 1 + form->cells + (form->index ? 1 : 0) + (form->kind == DialogAction::Cell || form->kind == DialogAction::CellKey ? 1 : 0);
    const bool textRest = form->kind == DialogAction::Cell;
    if (extra < wanted || (!textRest && extra > wanted))
        return std::string(extra < wanted ? "too few" : "too many") + " words: expected 'dialog TEMPLATE " + form->form + "'";
    if (!ParseId(words[3], step.control))
        return "'" + words[3] + "' is no control number (0 to 65535)";
    for (std::size_t i = 0; i < form->cells; ++i)
        if (!ParseCellNumber(words[4 + i], step.cell[i]))
            return "'" + words[4 + i] + "' is no " + (i % 2 ? "row" : "column") + " (a whole number, -1000 to " +
                   std::to_string(kMaxSpreadRows) + ")";
    if (form->index) {
        double index = 0.0;
        if (!ParseNumber(words[6], 65535.0, index) || index < 0.0 || index != std::floor(index))
            return "'" + words[6] + "' is no item index";
        step.index = (int)index;
    }
    if (form->kind == DialogAction::CellKey) {
        const std::string& key = words[4];
        double code = 0.0;
        bool found = false;
        for (const KeyName& each : kKeyNames)
            if (key == each.name) {
                step.index = each.code;
                found = true;
            }
        if (!found && key.size() == 1 && std::isalnum((unsigned char)key[0])) {
            step.index = std::toupper((unsigned char)key[0]);
            found = true;
        }
        if (!found && ParseNumber(key, 255.0, code) && code >= 1.0 && code == std::floor(code)) {
            step.index = (int)code;
            found = true;
        }
        if (!found)
            return "unknown key '" + key + "': expected enter, tab, delete, left, right, up, down, escape, space, "
                   "back, a letter or digit, or a key code 1 to 255";
    }
    if (textRest) {
        // The text is the rest of the line after the row.
        step.text = RestAfterWords(line, 6);
    }
    return "";
}

// Reads one line's step; the problem's text when it is none.
std::string ParseStep(const std::vector<std::string>& words, const std::string& line, RunStep& step)
{
    const std::string& word = words[0];
    step.word = word;
    const std::size_t arguments = words.size() - 1;
    const auto wants = [&](std::size_t count, const char* form) -> std::string {
        if (arguments == count)
            return "";
        return std::string(arguments < count ? "too few" : "too many") + " words: expected '" + form + "'";
    };
    const auto point = [&](const char* form) -> std::string {
        if (std::string problem = wants(2, form); !problem.empty())
            return problem;
        double x = 0.0, y = 0.0;
        if (!ParseNumber(words[1], kMaxRunCoordinate, x) || !ParseNumber(words[2], kMaxRunCoordinate, y))
            return "'" + (ParseNumber(words[1], kMaxRunCoordinate, x) ? words[2] : words[1]) +
                   "' is no paper coordinate (a number of mm, at most 1e6 either way): expected '" + form + "'";
        step.point = CDPoint(x, y);
        return "";
    };
    struct Plain {
        const char* word;
        RunStepKind kind;
    };
    static const Plain plain[] = {{"finish", RunStepKind::Finish}, {"back", RunStepKind::Back},
                                  {"cancel", RunStepKind::Cancel}, {"undo", RunStepKind::Undo},
                                  {"redo", RunStepKind::Redo},     {"repaint", RunStepKind::Repaint}};
    for (const Plain& each : plain) {
        if (word == each.word) {
            step.kind = each.kind;
            return wants(0, each.word);
        }
    }
    if (word == "command") {
        step.kind = RunStepKind::Command;
        if (std::string problem = wants(1, "command NAME"); !problem.empty())
            return problem;
        step.text = words[1];
        if (FindHostCommand(step.text.c_str()) == nullptr)
            return "unknown command '" + step.text + "' (the host runs " + HostCommandNames() + ")";
        return "";
    }
    if (word == "click") {
        step.kind = RunStepKind::Click;
        return point("click X Y");
    }
    if (word == "move") {
        step.kind = RunStepKind::Move;
        return point("move X Y");
    }
    if (word == "press" || word == "release") {
        step.kind = word == "press" ? RunStepKind::Press : RunStepKind::Release;
        return point(word == "press" ? "press X Y" : "release X Y");
    }
    if (word == "value") {
        step.kind = RunStepKind::Value;
        if (std::string problem = wants(2, "value NUMBER UNIT"); !problem.empty())
            return problem;
        if (!ParseNumber(words[1], kMaxRunValue, step.value))
            return "'" + words[1] + "' is no value (a number, at most 1e12 either way): expected 'value NUMBER UNIT'";
        if (!FindWord(kUnits, words[2], step.number))
            return "unknown unit '" + words[2] + "': expected full-mm, full-m, paper-mm, paper-m or none";
        return "";
    }
    if (word == "menu") {
        step.kind = RunStepKind::Menu;
        if (std::string problem = wants(1, "menu ITEM"); !problem.empty())
            return problem;
        step.text = words[1];
        if (!FindWord(kMenuItems, words[1], step.number) && !ParseId(words[1], step.number))
            return "unknown menu item '" + words[1] +
                   "': expected finish, back, clear-selection, repeat or a menu command number";
        return "";
    }
    if (word == "pick-mode") {
        step.kind = RunStepKind::PickMode;
        if (std::string problem = wants(1, "pick-mode MODE"); !problem.empty())
            return problem;
        if (!FindWord(kPickModes, words[1], step.number))
            return "unknown pick mode '" + words[1] + "': expected single, rect or polygon";
        return "";
    }
    if (word == "part-file" || word == "open-file" || word == "save-file") {
        step.kind = word == "part-file" ? RunStepKind::PartFile
                    : word == "open-file" ? RunStepKind::OpenFile
                                          : RunStepKind::SaveFile;
        // The path is the rest of the line, blanks included.
        step.text = RestAfterWords(line, 1);
        if (step.text.empty())
            return "too few words: expected '" + word + " PATH'";
        step.text.erase(step.text.find_last_not_of(kBlanks) + 1);
        return "";
    }
    if (word == "dialog") {
        step.kind = RunStepKind::Dialog;
        const char* form = "dialog TEMPLATE ACTION";
        if (arguments < 2)
            return std::string("too few words: expected '") + form + "'";
        if (!ParseId(words[1], step.number))
            return "'" + words[1] + "' is no dialog template number (0 to 65535)";
        const std::string& action = words[2];
        const std::size_t extra = arguments - 2;
        if (action == "page") {
            // dialog TEMPLATE page PAGE ACTION ...: the action as written after the page's template.
            int page = 0;
            if (extra < 2)
                return "too few words: expected 'dialog TEMPLATE page PAGE ACTION'";
            if (!ParseId(words[3], page) || page == 0)
                return "'" + words[3] + "' is no page template number (1 to 65535)";
            const std::string rest = "dialog " + words[1] + " " + RestAfterWords(line, 4);
            if (std::string problem = ParseStep(Words(rest), rest, step); !problem.empty())
                return problem;
            if (step.action == DialogAction::Ok || step.action == DialogAction::Cancel || step.action == DialogAction::Close ||
                step.action == DialogAction::Menu || step.action == DialogAction::Answer)
                return "'" + words[4] + "' is no action on a page: expected it without 'page PAGE'";
            step.page = page;
            return "";
        }
        if (action == "menu") {
            step.action = DialogAction::Menu;
            if (extra != 1)
                return std::string(extra < 1 ? "too few" : "too many") + " words: expected 'dialog TEMPLATE menu ITEM'";
            if (!ParseId(words[3], step.index))
                return "'" + words[3] + "' is no menu command number (0 to 65535)";
            return "";
        }
        if (action == "answer") {
            step.action = DialogAction::Answer;
            static const Word answers[] = {{"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}};
            if (extra != 1)
                return std::string(extra < 1 ? "too few" : "too many") +
                       " words: expected 'dialog TEMPLATE answer ok|cancel|yes|no'";
            if (!FindWord(answers, words[3], step.index))
                return "unknown answer '" + words[3] + "': expected ok, cancel, yes or no";
            return "";
        }
        const auto control = [&](std::size_t count, const char* actionForm) -> std::string {
            if (extra != count)
                return std::string(extra < count ? "too few" : "too many") + " words: expected 'dialog TEMPLATE " +
                       actionForm + "'";
            if (!ParseId(words[3], step.control))
                return "'" + words[3] + "' is no control number (0 to 65535)";
            return "";
        };
        if (action == "ok" || action == "cancel" || action == "close") {
            step.action = action == "ok" ? DialogAction::Ok : action == "cancel" ? DialogAction::Cancel : DialogAction::Close;
            return extra == 0 ? "" : "too many words: expected 'dialog TEMPLATE " + action + "'";
        }
        if (action == "click") {
            step.action = DialogAction::Click;
            return control(1, "click ID");
        }
        if (action == "type") {
            step.action = DialogAction::Type;
            if (extra < 2)
                return "too few words: expected 'dialog TEMPLATE type ID TEXT'";
            if (!ParseId(words[3], step.control))
                return "'" + words[3] + "' is no control number (0 to 65535)";
            // The text is the rest of the line after the control number.
            step.text = RestAfterWords(line, 4);
            return "";
        }
        if (action == "check" || action == "choose") {
            step.action = action == "check" ? DialogAction::Check : DialogAction::Choose;
            if (std::string problem = control(2, action == "check" ? "check ID 0|1|2" : "choose ID INDEX");
                !problem.empty())
                return problem;
            double index = 0.0;
            if (!ParseNumber(words[4], 65535.0, index) || index < 0.0 || index != std::floor(index) ||
                (step.action == DialogAction::Check && index > 2.0))
                return "'" + words[4] + "' is no " + (step.action == DialogAction::Check ? "check state (0, 1 or 2)" : "item index");
            step.index = (int)index;
            return "";
        }
        if (action.compare(0, 4, "cell") == 0)
            return ParseCellAction(words, line, action, step);
        return "unknown dialog action '" + action +
               "': expected ok, cancel, type, click, check, choose, cell, cell-click, cell-right, cell-choose, "
               "cell-key, cell-select, cell-scroll, menu, answer or page";
    }
    return kUnknownStep + word +
           "': expected command, click, move, press, release, value, menu, finish, back, cancel, undo, redo, "
           "repaint, pick-mode, part-file, open-file, save-file or dialog";
}

bool NeedsCommand(RunStepKind kind)
{
    switch (kind) {
    case RunStepKind::Click:
    case RunStepKind::Move:
    case RunStepKind::Press:
    case RunStepKind::Release:
    case RunStepKind::Value:
    case RunStepKind::Menu:
    case RunStepKind::Finish:
    case RunStepKind::Back:
    case RunStepKind::Cancel:
        return true;
    default:
        return false;
    }
}

// A path the script names: an absolute one as it stands, a relative one from the script's folder, the
// current folder (".") for none. A relative path always names its folder: a bare name would be taken
// by the parts library from its own program's folder.
std::string PathFrom(const std::string& baseFolder, const std::string& path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    return absolute ? path : (baseFolder.empty() ? std::string(".") : baseFolder) + "/" + path;
}

// One step other than a dialog answer, handed to the driver (answers of files through the watch); a
// step the drawing refuses gives a problem.
void DoStep(CHostCommandDriver& driver, CRunWatch& watch, const RunStep& step, const std::string& baseFolder,
            std::vector<RunScriptProblem>& problems)
{
    switch (step.kind) {
    case RunStepKind::Command:
        if (!driver.Start(step.text.c_str()))
            problems.push_back({step.line, "command '" + step.text + "' could not be started"});
        break;
    case RunStepKind::Click:
        driver.Click(step.point);
        break;
    case RunStepKind::Move:
        driver.Move(step.point);
        break;
    case RunStepKind::Press:
        driver.Press(step.point);
        break;
    case RunStepKind::Release:
        driver.Release(step.point);
        break;
    case RunStepKind::Value:
        driver.TypeValue(step.value, step.number);
        break;
    case RunStepKind::Menu:
        if (!driver.ChooseMenuItem((UINT)step.number))
            problems.push_back({step.line, "the command's menu does not offer '" + step.text + "' enabled"});
        break;
    case RunStepKind::Finish:
        driver.Finish();
        break;
    case RunStepKind::Back:
        driver.Back();
        break;
    case RunStepKind::Cancel:
        driver.Cancel();
        break;
    case RunStepKind::Undo:
        if (!driver.Undo())
            problems.push_back({step.line, "nothing to undo"});
        break;
    case RunStepKind::Redo:
        if (!driver.Redo())
            problems.push_back({step.line, "nothing to redo"});
        break;
    case RunStepKind::Repaint:
        driver.Repaint();
        break;
    case RunStepKind::PickMode:
        if (auto* frame = dynamic_cast<CHostMainFrame*>(AfxGetMainWnd()))
            frame->m_nPickMode = step.number;
        break;
    case RunStepKind::PartFile:
        watch.SetPartFile(step, PathFrom(baseFolder, step.text));
        break;
    case RunStepKind::OpenFile:
    case RunStepKind::SaveFile:
        watch.AddFileAnswer(step, PathFrom(baseFolder, step.text));
        break;
    case RunStepKind::Dialog:
        break;
    }
}

// A value step whose value a box of the step (from box on) refused: the step's failure.
void FailOnValueRefusal(CRunWatch& watch, const RunStep& step, std::size_t box)
{
    const std::vector<MessageBoxRecord>& shown = GetMessageBoxLog();
    for (; box < shown.size(); ++box) {
        if (IsValueRefusal(shown[box])) {
            watch.Fail(step.line, "the command's value box refused '" + RestAfterWords(step.written, 1) + "': " +
                                      MessageBoxText(shown[box]), box);
            return;
        }
    }
}

// The drawing's count of operations done, which each entry of a command moves on (undo moves it back).
int OperationsDone(const CHostCommandDriver& driver)
{
    CObjManage* manage = driver.Manage();
    return manage != nullptr ? manage->GetSubOpCount() : 0;
}

// A menu item that may end the running command from outside: the repeat, or an item of the command's
// own; not the finish or the back step, which work on the entry itself.
bool MayEndCommand(const RunStep& step)
{
    return step.kind == RunStepKind::Menu && step.number != (int)ID_CAD_FINISH && step.number != (int)ID_CAD_BACK_POINT;
}

// What the running command still waits for when the script ends or a step ends it (ending: "the
// script ended", "this step ends it"), as the end of a problem; "" when it waits for nothing it began. A command that goes on after its entries waits for the next entry's first
// point, or for the next selection once it made an entry since it started (the count of operations has
// moved from startOperations), and a pick command for its next pick: ending it there loses nothing. One
// that waits for the selection it was started for (made with the host's pick tool), or holds the inputs
// of an entry not yet made, would drop what the script gave it.
std::string StillWaitingFor(const CHostCommandDriver& driver, int startOperations, const std::string& ending)
{
    CComBase* command = driver.Command();
    if (command == nullptr)
        return "";
    const bool pickCommand = command->GetSnapClassType() >= 0;
    if (command->m_bSelectPhase && !pickCommand) {
        if (OperationsDone(driver) != startOperations)
            return "";
        CObjManage* manage = driver.Manage();
        if (manage != nullptr && manage->IsSnaped())
            return "the finish of its selection: " + ending + " with entities picked and never finished";
        return "a pick: " + ending + " with nothing picked";
    }
    if (command->m_nCT > 0) {
        const std::string inputs = std::to_string(command->m_nCT) + (command->m_nCT == 1 ? " input" : " inputs");
        return std::string(command->m_bEnough ? "a point or finish" : "a point") +
               ": " + ending + " with its entry unfinished after " + inputs;
    }
    return "";
}

} // namespace

const char* RunScriptFormat()
{
    return kFormat;
}

bool ReadRunScriptFile(const std::string& path, std::string& text, std::string& why)
{
    // Opened without waiting: a pipe that has no writer opens at once and reads as empty; a terminal
    // or another device is told by what it is before anything is read from it. What follows is read
    // through this one descriptor, whatever the name comes to stand for meanwhile.
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // A socket, or a device with nothing behind it (the terminal of a process that has none).
        why = errno == ENXIO ? std::string("is a device or a socket").append(kScriptSources)
                             : DescribeSystemError(errno);
        return false;
    }
    const auto refuse = [&](const std::string& cause) {
        ::close(descriptor);
        why = cause;
        return false;
    };
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return refuse(DescribeSystemError(errno));
    if (S_ISDIR(info.st_mode))
        return refuse(DescribeSystemError(EISDIR));
    const bool pipe = S_ISFIFO(info.st_mode);
    if (!pipe && !S_ISREG(info.st_mode))
        return refuse(std::string(::isatty(descriptor) ? "is a terminal" : "is a device") + kScriptSources);
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN) {
            // A writer holds the pipe and has not written yet: its script is waited for.
            if (::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
                return refuse(DescribeSystemError(errno));
            continue;
        }
        if (got < 0)
            return refuse(DescribeSystemError(errno));
        if (got == 0)
            break;
        text.append(buffer, (std::size_t)got);
        if (text.size() > kMaxRunScriptBytes)
            return refuse("is longer than " + std::to_string(kMaxRunScriptBytes) + " bytes, too long for a script");
    }
    ::close(descriptor);
    if (pipe && text.empty()) {
        why = "is a pipe that gave nothing: no script was written to it";
        return false;
    }
    return true;
}

bool ParseRunScript(const std::string& text, std::vector<RunStep>& steps, std::vector<RunScriptProblem>& problems)
{
    const std::size_t before = problems.size();
    if (text.size() > kMaxRunScriptBytes) {
        problems.push_back({0, "the script is longer than " + std::to_string(kMaxRunScriptBytes) + " bytes"});
        return false;
    }
    int number = 0;
    int lines = 0, noSteps = 0;    // the lines that are not blank or a comment; those that start with no step
    // Editors on Windows start a script saved as UTF-8 with the byte-order mark: no part of its first step.
    std::size_t start = text.rfind(kUtf8ByteOrderMark, 0) == 0 ? kUtf8ByteOrderMark.size() : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find('\0') != std::string::npos) {
            problems.push_back({number, "the line holds a NUL byte"});
            ++lines;
            ++noSteps;
            continue;
        }
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        ++lines;
        RunStep step;
        step.line = number;
        step.written = line.substr(line.find_first_not_of(kBlanks));
        step.written.erase(step.written.find_last_not_of(kBlanks) + 1);
        std::string problem = ParseStep(words, line, step);
        noSteps += problem.rfind(kUnknownStep, 0) == 0 ? 1 : 0;
        if (!problem.empty())
            problems.push_back({number, problem});
        else
            steps.push_back(step);
    }
    // A file of many lines none of which is a step is no script at all (a drawing given in its place):
    // one problem says so, not one for each line.
    if (problems.size() - before > kMaxListedScriptProblems && noSteps == lines) {
        const int first = problems[before].line;
        problems.resize(before);
        problems.push_back({first, "not a script: none of its " + std::to_string(lines) + " lines is a step"});
    }
    return problems.size() == before;
}

std::vector<std::string> RunScriptFiles(const std::vector<RunStep>& steps, const std::string& baseFolder,
                                        std::initializer_list<RunStepKind> kinds)
{
    std::vector<std::string> files;
    for (const RunStep& step : steps) {
        if (std::find(kinds.begin(), kinds.end(), step.kind) != kinds.end())
            files.push_back(PathFrom(baseFolder, step.text));
    }
    return files;
}

bool RunScriptSteps(CHostCommandDriver& driver, const std::vector<RunStep>& steps, const std::string& baseFolder,
                    std::vector<RunScriptProblem>& problems, DialogPictures* pictures,
                    const std::function<void(int line, std::size_t shown)>& afterStep)
{
    const std::size_t before = problems.size();
    CRunWatch watch(driver);
    CRunDialogAnswers answers(watch, pictures);
    // The running command's name, the line of the step that started it (a command step, or the menu's
    // repeat that started it again), and the drawing's operations before it.
    std::string startedName;
    int startedLine = 0;
    int startOperations = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const RunStep& step = steps[i];
        // A command step ends the running command, and so may a menu item (the repeat, an item of the
        // command's own): what that one still waits for is lost as it would be at the script's end, and
        // the step fails. A command step fails before it starts its command; a menu item fails when it
        // did end the command, entering nothing.
        std::string lost;
        if ((step.kind == RunStepKind::Command || MayEndCommand(step)) && startedLine != 0 && driver.Command() != nullptr) {
            lost = StillWaitingFor(driver, startOperations, "this step ends it");
            if (!lost.empty())
                lost = startedName + " of line " + std::to_string(startedLine) + " still waits for " + lost;
        }
        if (step.kind == RunStepKind::Command) {
            startedName = step.text;
            startedLine = step.line;
            startOperations = OperationsDone(driver);
        }
        const int endedBefore = driver.EndedCommands();
        const int operationsBefore = OperationsDone(driver);
        const std::size_t boxes = GetMessageBoxLog().size();
        watch.StartStep();
        std::vector<RunScriptProblem> refused;
        if (step.kind == RunStepKind::Dialog) {
            // A palette that is open now takes the action at once; any other dialog is answered when
            // it opens.
            if (!answers.ActOnOpenModeless(step)) {
                answers.Add(step);
                continue;
            }
        } else {
            answers.Install();
            if (NeedsCommand(step.kind) && driver.Command() == nullptr)
                refused.push_back({step.line, "'" + step.word + "' needs a running command: expected 'command NAME' before it"});
            else if (step.kind == RunStepKind::Command && !lost.empty())
                refused.push_back({step.line, lost});
            else
                DoStep(driver, watch, step, baseFolder, refused);
            if (MayEndCommand(step) && refused.empty() && driver.EndedCommands() != endedBefore) {
                if (!lost.empty() && OperationsDone(driver) == operationsBefore) {
                    refused.push_back({step.line, lost});
                } else if (driver.Command() != nullptr) {
                    // The repeat started the command again.
                    startedLine = step.line;
                    startOperations = OperationsDone(driver);
                }
            }
            // A value the command's value box refused is typed again by the next step, or the run fails.
            const bool typedAgain = i + 1 < steps.size() && steps[i + 1].kind == RunStepKind::Value;
            if (step.kind == RunStepKind::Value && refused.empty() && !typedAgain)
                FailOnValueRefusal(watch, step, boxes);
        }
        watch.EndStep(step, refused);
        if (afterStep)
            afterStep(step.line, watch.Shown());
        if (watch.Stopped())
            break;
    }
    if (!watch.Stopped()) {
        answers.Install();
        answers.Finish();
        const std::string waiting = StillWaitingFor(driver, startOperations, "the script ended");
        if (!waiting.empty() && startedLine != 0)
            watch.LeftWaiting(startedLine, startedName + " still waits for " + waiting);
    }
    watch.Finish(problems);
    return problems.size() == before;
}
