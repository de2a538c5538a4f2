// Message boxes: recorded, answered from the script, by the user on a terminal, or by the default button.
#include "platform/window/MessageBox.h"

#include "platform/window/Application.h"
#include "platform/window/Console.h"
#include "platform/window/Resources.h"
#include "platform/window/Window.h"

#include <deque>
#include <mutex>

namespace {

// answer is the ID the box returns, label the text offered on the console and key the character
// that picks it there.
struct Button {
    int answer;
    const char* label;
    char key;
};

// The buttons of a box type, left to right (MB_DEFBUTTONn counts over them).
std::vector<Button> ButtonsOf(UINT type)
{
    const Button ok{IDOK, "OK", 'o'};
    const Button cancel{IDCANCEL, "キャンセル", 'c'};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止", 'a'}, {IDRETRY, "再試行", 'r'}, {IDIGNORE, "無視", 'i'}};
    case MB_YESNOCANCEL: return {{IDYES, "はい", 'y'}, {IDNO, "いいえ", 'n'}, cancel};
    case MB_YESNO: return {{IDYES, "はい", 'y'}, {IDNO, "いいえ", 'n'}};
    case MB_RETRYCANCEL: return {{IDRETRY, "再試行", 'r'}, cancel};
    case MB_CANCELTRYCONTINUE: return {cancel, {IDTRYAGAIN, "再実行", 't'}, {IDCONTINUE, "続行", 'g'}};
    // MB_OK and unknown types land here, so the list has at least one button and callers index it
    // without testing for empty.
    default: return {ok};
    }
}

// MB_DEFBUTTON1 to 4 are 0x000 to 0x300, so the shift gives 0 to 3. MB_YESNO with MB_DEFBUTTON2
// gives 1, the No button; MB_OK with MB_DEFBUTTON2 is out of range and falls back to 0.
int DefaultButtonIndex(UINT type, size_t buttonCount)
{
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttonCount ? (int)index : 0;
}

struct MessageBoxState {
    std::mutex mutex;
    std::vector<MessageBoxRecord> log;
    // Kept apart from answers because a script that has run out still counts: boxes then take
    // their default button and do not ask the user.
    bool scripted = false;
    std::deque<int> answers;
};

MessageBoxState& State()
{
    static MessageBoxState* state = new MessageBoxState;
    return *state;
}

// The caption the platform gives a box without one.
const char* const kDefaultCaption = "エラー";

// The common path of the box functions. The answer starts as the default button; a script
// overrides it with its next entry, and without a script an interactive console may override it.
int ShowBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    MessageBoxState& state = State();
    std::vector<Button> buttons = ButtonsOf(type);
    int defaultIndex = DefaultButtonIndex(type, buttons.size());
    int answer = buttons[(size_t)defaultIndex].answer;
    bool askUser = false;
    {
        // Held only while the script is read, so waiting for the user does not block other
        // threads.
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.scripted) {
            if (!state.answers.empty()) {
                // Returned as given, without being matched against the buttons of this box.
                answer = state.answers.front();
                state.answers.pop_front();
            }
        } else {
            askUser = true;
        }
    }
    if (askUser && ConsoleIsInteractive()) {
        ConsolePrintText(CString("[") + (caption ? caption : "") + "]");
        ConsolePrintText(text);
        std::vector<ConsoleChoice> choices;
        for (const Button& button : buttons)
            choices.push_back(ConsoleChoice{button.key, CString(button.label)});
        int chosen = ConsoleReadChoice(choices, defaultIndex);
        // An index outside the buttons keeps the default answer.
        if (chosen >= 0 && chosen < (int)buttons.size())
            answer = buttons[(size_t)chosen].answer;
    }
    std::lock_guard<std::mutex> lock(state.mutex);
    // Recorded once the answer is known. current_exception is null outside a catch block; inside
    // one, the record keeps the exception being handled when the box appeared.
    state.log.push_back(MessageBoxRecord{CString(text), CString(caption), type, owner, answer, std::current_exception()});
    return answer;
}

HWND DefaultOwner()
{
    CWnd* owner = CWnd::GetSafeOwner(nullptr);
    return owner ? owner->m_hWnd : nullptr;
}

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    LPCTSTR appName = AfxGetAppName();
    return ShowBox(DefaultOwner(), lpszText ? lpszText : "", appName ? appName : "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    prompt.LoadString(nIDPrompt);
    // A help id of -1 stands for the prompt's own id.
    return AfxMessageBox(prompt, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return ShowBox(hWnd, lpText ? lpText : "", lpCaption ? lpCaption : kDefaultCaption, uType);
}

// A null caption becomes the application name here, while the global MessageBox uses
// kDefaultCaption.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    if (!lpszCaption)
        lpszCaption = AfxGetAppName();
    return ShowBox(m_hWnd, lpszText ? lpszText : "", lpszCaption ? lpszCaption : "", nType);
}

// A reference to the live log, which later boxes extend and ClearMessageBoxLog empties.
const std::vector<MessageBoxRecord>& GetMessageBoxLog() { return State().log; }

void ClearMessageBoxLog()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().log.clear();
}

// Replaces answers still pending. An empty list also turns the script on, which makes boxes take
// their default button unasked.
void SetMessageBoxScript(const std::vector<int>& answers)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().scripted = true;
    State().answers.assign(answers.begin(), answers.end());
}

// Adds behind the pending answers and turns the script on if it was off.
void PushMessageBoxAnswer(int answer)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().scripted = true;
    State().answers.push_back(answer);
}

// Drops pending answers and lets an interactive console ask again.
void RemoveMessageBoxScript()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().scripted = false;
    State().answers.clear();
}

int PendingMessageBoxAnswers()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return (int)State().answers.size();
}

// Uses the same lookup as ShowBox but shows, records and consumes nothing: MB_YESNOCANCEL with
// MB_DEFBUTTON3 gives IDCANCEL.
int MessageBoxDefaultAnswer(UINT nType)
{
    std::vector<Button> buttons = ButtonsOf(nType);
    return buttons[(size_t)DefaultButtonIndex(nType, buttons.size())].answer;
}
