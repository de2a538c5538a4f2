// What a run of a script watches besides its steps: the files its answers hand to the commands and
// whether the commands could read them, the message box answers no box took, the answers nothing used,
// and the one failure that stops the run.
#pragma once

#include "host/program/RunScript.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class CHostCommandDriver;

class CRunWatch {
public:
    explicit CRunWatch(CHostCommandDriver& driver);

    // ---- Steps ------------------------------------------------------------------------------------
    // The logs (file dialogs, message boxes, failed commands) as the step finds them.
    void StartStep();
    // After the step: the failure it ended in, if any (a refusal the drawing gave it, a file handed over
    // that the command could not read, a command ended by an error), the run stopping there.
    void EndStep(const RunStep& step, const std::vector<RunScriptProblem>& refused);
    // How many boxes of the message box log are to be shown for the step: all of them, or those before
    // the failure that stopped the run (the others follow from it).
    std::size_t Shown() const;

    // ---- Answers handed over ----------------------------------------------------------------------
    // open-file and save-file: the answer of the next file dialog.
    void AddFileAnswer(const RunStep& step, const std::string& path);
    // part-file: the path the parts library opens at, until the next part-file.
    void SetPartFile(const RunStep& step, const std::string& path);
    // dialog T answer ...: the answer of the next message box, taken by the box the next action shows.
    void PushBoxAnswer(const RunStep& step);
    // The answers pushed and not taken by the action after them: each is an answer nothing used, and
    // none is left to answer a later box it was not meant for.
    void DropUntakenBoxAnswers();

    // Looks at what happened since the last look: each file a file-open dialog or the parts library
    // took from an answer is handed to the command to be read; one that does not open, or of which a
    // box since says that it could not be read, or a part file the parts library did not take (not
    // listed, nothing in it to place), is the step's failure.
    void Observe();

    // ---- Failures and answers nothing used ---------------------------------------------------------
    // The failure that stops the run at line (the first one counts), the boxes from box on following
    // from it.
    void Fail(int line, const std::string& text, std::size_t box);
    bool Stopped() const { return m_failure.has_value(); }
    // An answer nothing used, written at line: what ("dialog 999 did not open", "save-file a.png: no
    // file dialog took it").
    void Unused(int line, const std::string& what);
    // A command the script left waiting for what it began, started at line: told with the answers
    // nothing used.
    void LeftWaiting(int line, const std::string& what);

    // The run's end: the failure (one problem), or, when every step ran, the answers nothing used (the
    // file and part-file answers left over counted too), in the order of their lines.
    void Finish(std::vector<RunScriptProblem>& problems);

private:
    struct Answer {
        RunStep step;
        std::string path;
    };
    // A file handed to a command to be read: the answer's line, the file, the first box that may tell
    // of it, and the box log's size when it was handed over; a part file is told of by the boxes from
    // its reading on and by the place-part command.
    struct HandOver {
        int line;
        std::string path;
        std::size_t box;
        std::size_t handed;
        bool opened;
        bool part;
    };

    void CheckHandOver(HandOver& handed);

    CHostCommandDriver& m_driver;
    std::deque<Answer> m_fileAnswers;        // not yet taken, in the order written
    std::optional<Answer> m_partFile;
    bool m_partFileUsed = false;
    int m_partOpenings = 0;                  // the parts library's openings at the part file seen
    std::deque<RunStep> m_boxAnswers;        // pushed and not yet taken
    std::vector<HandOver> m_handed;          // this step's
    std::size_t m_fileDialogsSeen = 0;
    std::size_t m_boxesSeen = 0;             // the boxes of the log at the last look
    std::size_t m_stepBoxes = 0;             // the boxes of the log when the step started
    int m_failedCommands = 0;
    std::optional<RunScriptProblem> m_failure;
    std::size_t m_failureBox = 0;
    std::string m_refusedFile;               // the failure's file, when a box of the command refused it
    std::vector<RunScriptProblem> m_unused;
};
