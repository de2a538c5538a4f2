// Fuzz target: the scripts of `zelva-host run` (ParseRunScript), and the steps of a script that reads
// run through the host's command driver on a new drawing (RunScriptSteps). A script either reads into
// steps or gives at least one problem, each on a line of the script; the steps run without a crash,
// each refused step and each answer nothing used naming its own line, a run that fails stopping at its
// one failure, and the command they leave running ends cleanly. Part files
// are left out of the run: a path from the input would name any file of the machine.
//
// Input: a whole script.
#include "core/document/ObjManage.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostCommandDriver.h"
#include "host/HostMainFrame.h"
#include "host/HostView.h"
#include "host/program/RunScript.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The most steps one input runs: each is a call into a command, and a few hundred reach every state.
constexpr std::size_t kFuzzedSteps = 400;

int LineCount(const std::string& text)
{
    return (int)std::count(text.begin(), text.end(), '\n') + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (SetMessageBoxScript({}), true);
    (void)quiet;
    ClearMessageBoxLog();
    ClearPopupMenuLog();

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<RunStep> steps;
    std::vector<RunScriptProblem> problems;
    const bool read = ParseRunScript(text, steps, problems);
    fuzz::Check(read == problems.empty(), "a script reads exactly when it has no problem");
    const int lines = LineCount(text);
    for (const RunScriptProblem& problem : problems) {
        fuzz::Check(problem.line >= 1 && problem.line <= lines, "a problem names a line of the script");
        fuzz::Check(!problem.text.empty() && problem.text.find('\n') == std::string::npos,
                    "a problem is one line");
    }
    if (!read)
        return 0;

    std::vector<RunStep> run;
    for (const RunStep& step : steps) {
        if (step.kind != RunStepKind::PartFile && step.kind != RunStepKind::OpenFile && run.size() < kFuzzedSteps)
            run.push_back(step);
    }
    CHostView* view = fuzz::FreshDrawing();
    auto* frame = dynamic_cast<CHostMainFrame*>(AfxGetMainWnd());
    if (view == nullptr || frame == nullptr)
        fuzz::Fail("no drawing to run the script on");
    std::set<int> stepLines;
    for (const RunStep& step : run)
        stepLines.insert(step.line);
    {
        CHostCommandDriver driver(frame);
        driver.Repaint();
        std::vector<RunScriptProblem> refused;
        RunScriptSteps(driver, run, std::string(), refused);
        for (const RunScriptProblem& problem : refused)
            fuzz::Check(stepLines.count(problem.line) == 1, "a refused step names its own line");
        const bool failed = std::any_of(refused.begin(), refused.end(), [](const RunScriptProblem& problem) {
            return !problem.unused;
        });
        fuzz::Check(!failed || refused.size() == 1, "a run that fails stops at its one failure");
        driver.Cancel();
        fuzz::Check(driver.Command() == nullptr, "a command ended from outside is gone");
    }
    frame->m_nPickMode = 0;
    return 0;
}
