// Answering the dialogs of a zelva-host run: the sets of answers by template, the palettes acted on at
// once, and each action watched for the box that refuses what the script typed.
#include "host/program/RunDialogAnswers.h"

#include "host/HostFileErrors.h"
#include "host/program/RunMessages.h"
#include "host/program/RunWatch.h"
#include "platform/base/Exception.h"
#include "platform/base/String.h"
#include "platform/base/FileWriter.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlWindow.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/dialogs/DialogPicture.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/TopLevelWindows.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes written into descriptor, read from its start; false with errno set when they cannot be.
bool ReadBack(int descriptor, std::string& bytes)
{
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(descriptor, buffer, sizeof(buffer), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, (std::size_t)got);
        at += got;
    }
}

// The picture of one answered dialog: drawn before each action, kept when the action closed the dialog.
class DialogPictureTaker {
public:
    DialogPictureTaker(CDialogUser& user, DialogPictures* pictures, int templateId, int& count)
        : m_user(user), m_pictures(pictures), m_templateId(templateId), m_count(count) {}

    void Draw()
    {
        if (!m_pictures || !m_user.IsOpen())
            return;
        m_png.clear();
        // Drawn into a file of memory alone: no name in any folder that another process could take.
        const int descriptor = ::memfd_create("dialog.png", MFD_CLOEXEC);
        if (descriptor < 0) {
            m_problem = std::string("no memory file for the picture: ") + DescribeSystemError(errno);
            return;
        }
        FileWriter out(descriptor, std::to_string(m_templateId) + ".png");
        CString error;
        if (WriteDialogPng(m_user.GetDialog()->m_hWnd, out, error) && ReadBack(descriptor, m_png)) {
            m_problem.clear();
        } else {
            m_png.clear();
            m_problem = error.IsEmpty() ? DescribeSystemError(errno) : std::string(error.GetString());
        }
        ::close(descriptor);
    }

    // After an action: when it closed the dialog, the picture drawn before it is the dialog's.
    void KeepIfClosed()
    {
        if (!m_pictures || m_user.IsOpen() || m_kept)
            return;
        m_kept = true;
        const std::string name = std::to_string(m_templateId) + "-" + std::to_string(++m_count) + ".png";
        if (m_png.empty())
            m_pictures->problems.push_back(name + ": " + (m_problem.empty() ? std::string("not drawn") : m_problem));
        else
            m_pictures->pictures.push_back({name, std::move(m_png)});
    }

private:
    CDialogUser& m_user;
    DialogPictures* m_pictures;
    int m_templateId;
    int& m_count;
    std::string m_png;
    std::string m_problem;
    bool m_kept = false;
};


bool HasPage(const CDialogUser& user, int page)
{
    try {
        user.Page((UINT)page);
        return true;
    } catch (const CException&) {
        return false;
    }
}

// The first visible modeless dialog among the top-level windows that wanted() takes; null when none.
CDialog* FindOpenModeless(const std::function<bool(CDialog&)>& wanted)
{
    struct Search {
        const std::function<bool(CDialog&)>* wanted;
        CDialog* found;
    } search{&wanted, nullptr};
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* search = reinterpret_cast<Search*>(lParam);
            auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
            if (dialog == nullptr || !::IsWindowVisible(hWnd) || dialog->IsModal() || !(*search->wanted)(*dialog))
                return TRUE;
            search->found = dialog;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The visible modeless dialog of the template; null when none is open.
CDialog* OpenModelessDialog(UINT templateId)
{
    return FindOpenModeless([templateId](CDialog& dialog) { return dialog.GetTemplateId() == templateId; });
}

// The visible modeless dialog that shows a page of the template; null when none is open.
CDialog* OpenModelessDialogWithPage(UINT pageTemplate)
{
    return FindOpenModeless([pageTemplate](CDialog& dialog) { return HasPage(CDialogUser(&dialog), (int)pageTemplate); });
}

// Whether window is a child of ancestor, at any depth (a field of one of a dialog's pages too).
bool IsWithin(HWND window, HWND ancestor)
{
    for (HWND parent = window ? ::GetParent(window) : nullptr; parent != nullptr; parent = ::GetParent(parent)) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

// What the script typed into a field of the dialog last: the line and the text.
struct Typed {
    int line = 0;
    std::string text;
};

// A box that refused what stands in a field of the dialog: the line that typed it (else the line of the
// action that met the refusal), the field, and the failure's text should the script leave it so.
struct Refusal {
    int line = 0;
    int control = 0;
    std::string text;
    std::size_t box = 0;
};

// Whether the boxes from box on, shown by an action of the dialog, refuse a value: a box of the OK
// button alone after which the dialog is still open with the focus in a field that takes typing (the
// field it refuses; a note leaves the focus where the action put it, on a button). The value refused is
// the text the script typed into that field: a dialog may put the field's earlier value back before
// the focus returns to it; a field the script never typed is told as it stands.
std::optional<Refusal> RefusalAfter(const CDialogUser& user, int templateId, std::size_t box,
                                    const std::map<int, Typed>& typedAt, int actionLine)
{
    if (!user.IsOpen())
        return std::nullopt;
    const std::vector<MessageBoxRecord>& boxes = GetMessageBoxLog();
    const auto shown = std::find_if(boxes.begin() + (std::ptrdiff_t)std::min(box, boxes.size()), boxes.end(),
                                    [](const MessageBoxRecord& each) { return (each.type & MB_TYPEMASK) == MB_OK; });
    const HWND focus = ::GetFocus();
    if (shown == boxes.end() || focus == nullptr || !IsWithin(focus, user.GetDialog()->m_hWnd))
        return std::nullopt;
    const CString kind = WindowClassName(focus);
    if (kind.CompareNoCase(WC_EDIT) != 0 && kind.CompareNoCase(WC_COMBOBOX) != 0)
        return std::nullopt;
    Refusal refusal;
    refusal.control = ::GetDlgCtrlID(focus);
    const auto typed = typedAt.find(refusal.control);
    refusal.line = typed != typedAt.end() ? typed->second.line : actionLine;
    std::string value;
    if (typed != typedAt.end()) {
        value = typed->second.text;
    } else {
        char standing[1024] = "";
        ::GetWindowText(focus, standing, (int)sizeof(standing));
        value = standing;
    }
    refusal.text = "dialog " + std::to_string(templateId) + ": control " + std::to_string(refusal.control) +
                   " refused '" + Utf8FromCp932(value) + "': " + MessageBoxText(*shown);
    refusal.box = (std::size_t)(shown - boxes.begin());
    return refusal;
}

// Acts the steps on the open dialog in their order. A box refusing a typed value must be answered by
// typing that field again as the next action; left so, or an action the dialog does not take, it is
// the failure that stops the run, and nothing more is done. Actions written after the dialog closed
// are answers nothing used. With closeAtEnd, a dialog the actions leave open takes its default button.
void Act(CDialogUser& user, int templateId, const std::vector<RunStep>& steps, CRunWatch& watch,
         DialogPictureTaker& taker, bool closeAtEnd = true)
{
    std::map<int, Typed> typedAt;      // what the script typed into each field last
    std::optional<Refusal> refused;    // the refusal the next action answers or leaves
    const auto failWith = [&watch](const Refusal& refusal) { watch.Fail(refusal.line, refusal.text, refusal.box); };
    const std::string dialog = "dialog " + std::to_string(templateId);
    for (std::size_t i = 0; i < steps.size() && !watch.Stopped(); ++i) {
        const RunStep& step = steps[i];
        if (!user.IsOpen()) {
            for (; i < steps.size(); ++i)
                watch.Unused(steps[i].line, steps[i].written + ": the dialog had closed");
            return;
        }
        if (step.action == DialogAction::Menu) {
            PushTrackPopupMenuAnswer((UINT)step.index);
            continue;
        }
        if (step.action == DialogAction::Answer) {
            watch.PushBoxAnswer(step);
            continue;
        }
        if (refused && !(step.action == DialogAction::Type && step.control == refused->control)) {
            failWith(*refused);
            return;
        }
        refused.reset();
        const std::size_t boxes = GetMessageBoxLog().size();
        taker.Draw();
        try {
            BOOL done = TRUE;
            // A page's controls are the page's own; the dialog's buttons stay the dialog's.
            CDialogUser pageUser = step.page != 0 ? user.Page((UINT)step.page) : user;
            CDialogUser& target = pageUser;
            switch (step.action) {
            case DialogAction::Ok:
                user.Click(IDOK);
                break;
            case DialogAction::Cancel:
                user.Click(IDCANCEL);
                break;
            case DialogAction::Close:
                user.Close();
                break;
            case DialogAction::Menu:
            case DialogAction::Answer:
                break;
            case DialogAction::CellScroll:
                done = target.ScrollCells(step.control, step.cell[0], step.cell[1]);
                break;
            case DialogAction::Type:
                typedAt[step.control] = Typed{step.line, step.text};
                done = target.Type(step.control, step.text.c_str());
                break;
            case DialogAction::Click:
                done = target.Click(step.control);
                break;
            case DialogAction::Check:
                done = target.SetCheck(step.control, step.index);
                break;
            case DialogAction::Choose:
                done = target.Choose(step.control, step.index);
                break;
            case DialogAction::Cell:
                done = target.TypeCell(step.control, step.cell[0], step.cell[1], step.text.c_str());
                break;
            case DialogAction::CellClick:
                done = target.ClickCell(step.control, step.cell[0], step.cell[1]);
                break;
            case DialogAction::CellRight:
                done = target.RightClickCell(step.control, step.cell[0], step.cell[1]);
                break;
            case DialogAction::CellChoose:
                done = target.ChooseCell(step.control, step.cell[0], step.cell[1], step.index);
                break;
            case DialogAction::CellKey:
                done = target.PressCellKey(step.control, (UINT)step.index);
                break;
            case DialogAction::CellSelect:
                done = target.SelectCells(step.control, step.cell[0], step.cell[1], step.cell[2], step.cell[3]);
                break;
            }
            taker.KeepIfClosed();
            watch.DropUntakenBoxAnswers();
            watch.Observe();
            if (watch.Stopped())
                return;
            refused = RefusalAfter(user, templateId, boxes, typedAt, step.line);
            if (!done && step.action == DialogAction::Type && !refused) {
                // The field itself refused the text (a number field, letters): typing again answers it.
                refused = Refusal{step.line, step.control,
                                  dialog + ": control " + std::to_string(step.control) + " refused '" +
                                      Utf8FromCp932(step.text) + "'",
                                  GetMessageBoxLog().size()};
            } else if (!done) {
                // Any other action not taken fails at once, with the box's refusal that kept it, if any.
                if (refused)
                    failWith(*refused);
                else
                    watch.Fail(step.line, dialog + ": control " + std::to_string(step.control) + " does not take that",
                               GetMessageBoxLog().size());
                return;
            }
        } catch (const CException&) {
            std::string missing = "control " + std::to_string(step.control);
            if (step.page != 0 && !HasPage(user, step.page))
                missing = "page " + std::to_string(step.page);
            else if (step.action == DialogAction::Ok || step.action == DialogAction::Cancel)
                missing = step.action == DialogAction::Ok ? "OK button" : "Cancel button";
            watch.Fail(step.line, dialog + " has no " + missing, GetMessageBoxLog().size());
            return;
        }
    }
    if (refused) {
        failWith(*refused);
        return;
    }
    if (closeAtEnd && user.IsOpen() && !watch.Stopped()) {
        const std::size_t boxes = GetMessageBoxLog().size();
        taker.Draw();
        user.PressDefaultButton();
        taker.KeepIfClosed();
        watch.DropUntakenBoxAnswers();
        watch.Observe();
        // No action of the script is left to answer a refusal now.
        if (const std::optional<Refusal> left = RefusalAfter(user, templateId, boxes, typedAt, steps.empty() ? 0 : steps.back().line);
            left && !watch.Stopped())
            failWith(*left);
    }
}

}  // namespace

CRunDialogAnswers::CRunDialogAnswers(CRunWatch& watch, DialogPictures* pictures) : m_watch(watch), m_pictures(pictures)
{
}

CRunDialogAnswers::~CRunDialogAnswers() = default;

void CRunDialogAnswers::Add(const RunStep& step)
{
    m_pending[step.number].push_back(step);
}

void CRunDialogAnswers::ReportUnused(int templateId, const AnswerSet& set)
{
    if (!*set.used)
        m_watch.Unused(set.line, "dialog " + std::to_string(templateId) + " did not open");
}

void CRunDialogAnswers::Install()
{
    for (auto& [templateId, steps] : m_pending) {
        if (const auto replaced = m_sets.find(templateId); replaced != m_sets.end()) {
            ReportUnused(templateId, replaced->second);
            m_sets.erase(replaced);
        }
        CRunWatch* watch = &m_watch;
        DialogPictures* pictures = m_pictures;
        std::map<int, int>* counts = &m_counts;
        const int id = templateId;
        auto used = std::make_shared<bool>(false);
        // The answers written before any other action answer the boxes the dialog shows as it opens,
        // so they are given before it is made.
        const auto firstAction = std::find_if(steps.begin(), steps.end(), [](const RunStep& step) {
            return step.action != DialogAction::Answer;
        });
        const std::vector<RunStep> opening(steps.begin(), firstAction), acted(firstAction, steps.end());
        AnswerSet set;
        set.line = steps.front().line;
        set.used = used;
        set.scope = std::make_unique<CDialogDriverScope>(
            (UINT)templateId,
            [acted, watch, pictures, counts, id](CDialogUser& user) {
                // What the boxes of the dialog's opening did not take was answered for nothing.
                watch->DropUntakenBoxAnswers();
                DialogPictureTaker taker(user, pictures, id, (*counts)[id]);
                Act(user, id, acted, *watch, taker);
            },
            [opening, watch, used] {
                *used = true;
                for (const RunStep& step : opening)
                    watch->PushBoxAnswer(step);
            });
        m_sets.emplace(templateId, std::move(set));
    }
    m_pending.clear();
}

bool CRunDialogAnswers::ActOnOpenModeless(const RunStep& step)
{
    CDialog* palette = OpenModelessDialog((UINT)step.number);
    RunStep onPage = step;
    if (palette == nullptr && step.page == 0) {
        // A page's template names the open window that shows the page.
        palette = OpenModelessDialogWithPage((UINT)step.number);
        onPage.page = step.number;
    }
    if (palette == nullptr)
        return false;
    CDialogUser user(palette);
    // The user's hand goes over the window first; it leaves at the next step on the drawing.
    user.MouseOver();
    DialogPictureTaker taker(user, nullptr, step.number, m_counts[step.number]);
    Act(user, step.number, {onPage}, m_watch, taker, false);
    return true;
}

void CRunDialogAnswers::Finish()
{
    for (const auto& [templateId, set] : m_sets)
        ReportUnused(templateId, set);
    m_sets.clear();
}
