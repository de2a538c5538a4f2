// The watch of a zelva-host run: files handed over and read, answers taken and left, the failure that
// stops the run.
#include "host/program/RunWatch.h"

#include "host/HostCommandDriver.h"
#include "host/HostFileErrors.h"
#include "host/program/RunMessages.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/window/MessageBox.h"

#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <algorithm>

namespace {

// Whether the file opens for reading as a command opens it, through the platform's file (which takes
// nothing but a file and never waits for a pipe's writer); why not (HostFileErrors.h) when it does not.
bool OpensForReading(const std::string& path, std::string& why)
{
    CFile file;
    CFileException cause;
    if (file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &cause))
        return true;
    why = DescribeOpenFailure(cause);
    return false;
}

}  // namespace

CRunWatch::CRunWatch(CHostCommandDriver& driver)
    : m_driver(driver), m_fileDialogsSeen(GetFileDialogLog().size()), m_boxesSeen(GetMessageBoxLog().size()),
      m_stepBoxes(m_boxesSeen), m_failedCommands(driver.FailedCommands())
{
}

void CRunWatch::StartStep()
{
    m_handed.clear();
    m_stepBoxes = m_boxesSeen = GetMessageBoxLog().size();
    m_failedCommands = m_driver.FailedCommands();
}

void CRunWatch::EndStep(const RunStep& step, const std::vector<RunScriptProblem>& refused)
{
    Observe();
    // A file refused by its first report (the picture at its head, say): the failure the command met
    // reading the same file afterwards, when one came, tells the cause in the host's words.
    if (!m_refusedFile.empty()) {
        const std::vector<MessageBoxRecord>& boxes = GetMessageBoxLog();
        for (std::size_t box = m_failureBox + 1; box < boxes.size(); ++box) {
            const std::string cause = boxes[box].exception ? FileReadRefusal(boxes[box], m_refusedFile) : "";
            if (!cause.empty()) {
                m_failure->text = cause;
                break;
            }
        }
        m_refusedFile.clear();
    }
    // A command ended by a failure it let through: its box is the failure (a file's failure was told
    // above, when the command met it reading a file handed to it).
    if (!Stopped() && m_driver.FailedCommands() > m_failedCommands) {
        const std::vector<MessageBoxRecord>& boxes = GetMessageBoxLog();
        const std::string failed = kCommandFailed;
        std::size_t box = m_stepBoxes;
        while (box < boxes.size() && std::string(boxes[box].text.GetString()).rfind(failed, 0) != 0)
            ++box;
        Fail(step.line, box < boxes.size() ? "failure: " + MessageBoxText(boxes[box]) : "the command ended by an error",
             box);
    }
    if (!Stopped() && !refused.empty())
        Fail(refused.front().line, refused.front().text, GetMessageBoxLog().size());
    // An answer a palette takes at once answers the box of the step after it.
    if (!Stopped() && !(step.kind == RunStepKind::Dialog && step.action == DialogAction::Answer))
        DropUntakenBoxAnswers();
}

std::size_t CRunWatch::Shown() const
{
    return Stopped() ? m_failureBox : GetMessageBoxLog().size();
}

void CRunWatch::AddFileAnswer(const RunStep& step, const std::string& path)
{
    FileDialogAnswer answer;
    answer.path = path.c_str();
    PushFileDialogAnswer(answer);
    m_fileAnswers.push_back({step, path});
}

void CRunWatch::SetPartFile(const RunStep& step, const std::string& path)
{
    if (m_partFile && !m_partFileUsed)
        Unused(m_partFile->step.line, m_partFile->step.written + ": the parts library did not open");
    m_partFile = Answer{step, path};
    m_partFileUsed = false;
    m_driver.m_strPartPath = path.c_str();
    m_driver.m_nPartPathOpened = 0;
    m_driver.m_partNotTaken.clear();
    m_driver.m_nPartReadFrom = CHostCommandDriver::kPartNotRead;
    m_partOpenings = 0;
}

void CRunWatch::PushBoxAnswer(const RunStep& step)
{
    PushMessageBoxAnswer(step.index);
    m_boxAnswers.push_back(step);
}

void CRunWatch::DropUntakenBoxAnswers()
{
    // The boxes took the answers in the order they were pushed.
    const std::size_t pending = (std::size_t)std::max(0, PendingMessageBoxAnswers());
    while (m_boxAnswers.size() > pending)
        m_boxAnswers.pop_front();
    if (m_boxAnswers.empty())
        return;
    for (const RunStep& answer : m_boxAnswers)
        Unused(answer.line, answer.written + ": no box took it");
    m_boxAnswers.clear();
    SetMessageBoxScript({});
}

void CRunWatch::Observe()
{
    if (Stopped())
        return;
    // The file dialogs since the last look took the answers in the order written; a dialog that found
    // none was cancelled or answered at the terminal.
    const std::vector<FileDialogRecord>& dialogs = GetFileDialogLog();
    for (; m_fileDialogsSeen < dialogs.size() && !m_fileAnswers.empty(); ++m_fileDialogsSeen) {
        const FileDialogRecord& dialog = dialogs[m_fileDialogsSeen];
        const int line = m_fileAnswers.front().step.line;
        m_fileAnswers.pop_front();
        if (dialog.open && dialog.result == IDOK)
            m_handed.push_back({line, dialog.path.GetString(), m_boxesSeen, m_boxesSeen, false, false});
    }
    m_fileDialogsSeen = dialogs.size();
    // The part file, each time the parts library opened at it.
    if (m_partFile && m_driver.m_nPartPathOpened > m_partOpenings) {
        m_partOpenings = m_driver.m_nPartPathOpened;
        m_partFileUsed = true;
        m_handed.push_back({m_partFile->step.line, m_partFile->path, m_boxesSeen, m_boxesSeen, false, true});
    }
    for (HandOver& handed : m_handed) {
        CheckHandOver(handed);
        if (Stopped())
            return;
    }
    m_boxesSeen = GetMessageBoxLog().size();
}

void CRunWatch::CheckHandOver(HandOver& handed)
{
    if (!handed.opened) {
        handed.opened = true;
        std::string why;
        if (!OpensForReading(handed.path, why)) {
            Fail(handed.line, handed.path + ": " + why, handed.box);
            return;
        }
    }
    const std::vector<MessageBoxRecord>& boxes = GetMessageBoxLog();
    // The parts library shows the previews of all the files it lists before the chosen one is read:
    // only the boxes from the reading on tell of the part file. When it is refused, the boxes of the
    // library's opening follow from it too (its own preview's report among them).
    const bool read = !handed.part || m_driver.m_nPartReadFrom != CHostCommandDriver::kPartNotRead;
    if (handed.part && read)
        handed.box = std::max(handed.box, m_driver.m_nPartReadFrom);
    for (; read && handed.box < boxes.size(); ++handed.box) {
        const std::string refusal = FileReadRefusal(boxes[handed.box], handed.path);
        if (!refusal.empty()) {
            Fail(handed.line, refusal, handed.part ? handed.handed : handed.box);
            m_refusedFile = handed.path;
            return;
        }
    }
    if (handed.part && !m_driver.m_partNotTaken.empty())
        Fail(handed.line, handed.path + ": " + m_driver.m_partNotTaken, handed.handed);
}

void CRunWatch::Fail(int line, const std::string& text, std::size_t box)
{
    if (Stopped())
        return;
    m_failure = RunScriptProblem{line, text};
    m_failureBox = box;
}

void CRunWatch::Unused(int line, const std::string& what)
{
    m_unused.push_back({line, "never used: " + what, true});
}

void CRunWatch::LeftWaiting(int line, const std::string& what)
{
    m_unused.push_back({line, what, true});
}

void CRunWatch::Finish(std::vector<RunScriptProblem>& problems)
{
    if (m_failure) {
        problems.push_back(*m_failure);
        return;
    }
    for (const Answer& answer : m_fileAnswers)
        Unused(answer.step.line, answer.step.written + ": no file dialog took it");
    m_fileAnswers.clear();
    if (m_partFile && !m_partFileUsed)
        Unused(m_partFile->step.line, m_partFile->step.written + ": the parts library did not open");
    m_partFile.reset();
    DropUntakenBoxAnswers();
    std::stable_sort(m_unused.begin(), m_unused.end(),
                     [](const RunScriptProblem& a, const RunScriptProblem& b) { return a.line < b.line; });
    problems.insert(problems.end(), m_unused.begin(), m_unused.end());
    m_unused.clear();
}
