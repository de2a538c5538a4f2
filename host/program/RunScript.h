// The scripts of `zelva-host run`: a text file, one step a line, that starts commands of the host's
// command table and feeds them as a user would (clicks and moves at paper points, typed values, menu
// items, dialog answers, finish, cancel, undo, redo). RunScriptFormat() is the format's description, as
// --help prints it.
#pragma once

#include "core/geometry/DPoint.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CHostCommandDriver;

enum class RunStepKind {
    Command,    // command NAME
    Click,      // click X Y
    Move,       // move X Y
    Value,      // value NUMBER UNIT
    Menu,       // menu ITEM
    Dialog,     // dialog TEMPLATE ACTION [ARGUMENTS]
    Finish,
    Back,
    Cancel,
    Undo,
    Redo,
    Repaint,
    PickMode,   // pick-mode single | rect | polygon
    PartFile,   // part-file PATH
    OpenFile,   // open-file PATH
    Press,      // press X Y
    Release,    // release X Y
    SaveFile,   // save-file PATH
};

enum class DialogAction { Ok, Cancel, Type, Click, Check, Choose, Cell, CellClick, CellRight, CellChoose, CellKey, CellSelect,
                          CellScroll, Menu, Answer, Close };

struct RunStep {
    int line = 0;
    std::string written;     // the line as written, without the blanks at its ends
    RunStepKind kind = RunStepKind::Finish;
    std::string word;        // the step's word as written
    std::string text;        // command name, part file, typed text
    CDPoint point;           // click, move, press, release
    double value = 0.0;      // value
    int number = 0;          // unit, menu item, pick mode, dialog template
    DialogAction action = DialogAction::Ok;
    int control = 0;         // dialog control id
    int page = 0;            // dialog steps: the template of the page of a tab acted on (0: the dialog)
    int index = 0;           // dialog choice or check state; a grid cell's item; a key's virtual code
    long cell[4] = {0, 0, 0, 0};   // grid steps: column, row (and the block's far column, row)
};

// The pictures of the dialogs a script answers (zelva-host run --dialogs): each modal dialog drawn as it
// stands before the action that closes it, as TEMPLATE-N.png (N counting the dialogs of that template
// from 1), kept as PNG bytes until the run's outputs are written.
struct DialogPicture {
    std::string name;
    std::string png;
};
struct DialogPictures {
    std::vector<DialogPicture> pictures;
    std::vector<std::string> problems;   // pictures that could not be drawn
};

// One refused line: its number and what was expected there; or, the steps having all run, an answer
// nothing used ("never used: ...") or a command left waiting ("CCom04 still waits for ...").
struct RunScriptProblem {
    int line = 0;
    std::string text;
    bool unused = false;
};

// The longest script read, and the largest coordinate and typed value taken (paper millimetres and
// values beyond these have no use on a drawing, and coordinates must stay within device pixels).
constexpr std::size_t kMaxRunScriptBytes = 1 << 20;
constexpr double kMaxRunCoordinate = 1e6;
constexpr double kMaxRunValue = 1e12;

// The most problems of a script's lines told one by one; the others are counted ("and N more").
constexpr std::size_t kMaxListedScriptProblems = 10;

// Reads the script into text from a file or a pipe, through one descriptor opened without waiting: a
// pipe is read to its end once a writer holds it, and one that gives nothing (no writer has it open) is
// refused at once; false with the one-line cause ("no such file or folder", "is a folder", "is a
// terminal: ...", "is a device: ...", "is a pipe that gave nothing: ...", "is longer than ... bytes")
// when it cannot.
bool ReadRunScriptFile(const std::string& path, std::string& text, std::string& why);

// Reads the whole script: its steps, or one problem per line that is no step (an unknown word, a
// command the host's table does not have, a missing or extra argument, a bad number); a file of more
// than kMaxListedScriptProblems such lines, none of them starting with a step, is one problem: not a
// script. A script with problems is not run.
bool ParseRunScript(const std::string& text, std::vector<RunStep>& steps, std::vector<RunScriptProblem>& problems);

// Runs the steps on the driver's drawing, until the first that fails: a step the drawing's state refuses
// (input while no command runs, a menu item the command does not offer, nothing to undo, a dialog
// without the control named), a file an answer handed to a command that the command could not read
// (it does not open, or a box says so), a value a box refused that the script does not type again as
// its next action, a command ended by an error it let through, a command step or a menu item that ends the
// running command (the repeat) while that command still waits for its selection or the rest of an entry
// it began. That failure is the one problem, at the
// line that caused it, and no later step runs. When every step ran, each answer nothing used is a
// problem (a dialog that did not open, a file or part file no dialog took, a message box answer no box
// took), and so is a command left waiting for its selection or for the rest of an entry it began, at
// the line of the command step that started it. Files named by relative paths are taken from baseFolder (the current folder when it is
// empty). True when there is no problem.
// With pictures, each answered dialog is drawn there. afterStep, when given, is called with the line of
// each step once it was done, and the number of the message box log's boxes that are the step's to
// show: after a failure the boxes that follow from it are left out (the log is the caller's to empty).
bool RunScriptSteps(CHostCommandDriver& driver, const std::vector<RunStep>& steps, const std::string& baseFolder,
                    std::vector<RunScriptProblem>& problems, DialogPictures* pictures = nullptr,
                    const std::function<void(int line, std::size_t shown)>& afterStep = {});

// The files the script's answers of the kinds given (part-file, open-file, save-file) hand to commands,
// found from baseFolder as RunScriptSteps finds them.
std::vector<std::string> RunScriptFiles(const std::vector<RunStep>& steps, const std::string& baseFolder,
                                        std::initializer_list<RunStepKind> kinds);

// The script format, as the program's help describes it.
const char* RunScriptFormat();
