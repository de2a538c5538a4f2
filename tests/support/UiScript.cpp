// The test's user: scripted message-box answers and dialog drivers, removed again at the end.
#include "tests/support/UiScript.h"

UiScript::UiScript()
{
    // The log is shared by the whole process, so boxes recorded earlier are dropped here and
    // Boxes() starts with the first box of this script.
    SetMessageBoxScript({});
    ClearMessageBoxLog();
}

UiScript::~UiScript()
{
    // Each driver goes out under the key it was installed with, which is why Drive keeps two
    // lists.
    for (const std::type_index& dialogClass : m_classes)
        RemoveDialogDriver(dialogClass);
    for (UINT templateId : m_templateIds)
        RemoveDialogDriver(templateId);
    RemoveMessageBoxScript();
    ClearMessageBoxLog();
}

UiScript& UiScript::Answer(int answer)
{
    PushMessageBoxAnswer(answer);
    return *this;
}

UiScript& UiScript::Drive(std::type_index dialogClass, DialogScript script)
{
    InstallDialogDriver(dialogClass, std::move(script));
    // Without this entry the destructor would leave the driver installed for later tests.
    m_classes.push_back(dialogClass);
    return *this;
}

UiScript& UiScript::Drive(UINT templateId, DialogScript script)
{
    InstallDialogDriver(templateId, std::move(script));
    m_templateIds.push_back(templateId);
    return *this;
}

const std::vector<MessageBoxRecord>& UiScript::Boxes() const { return GetMessageBoxLog(); }

std::vector<CString> UiScript::BoxTexts() const
{
    // These are copies, so they outlive the clearing of the log, unlike the reference Boxes()
    // returns.
    std::vector<CString> texts;
    for (const MessageBoxRecord& box : GetMessageBoxLog())
        texts.push_back(box.text);
    return texts;
}

int UiScript::Unanswered() const { return PendingMessageBoxAnswers(); }
