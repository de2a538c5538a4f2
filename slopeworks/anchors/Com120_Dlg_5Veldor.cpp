// CCom120_Dlg_5: the material pull. The VELDOR program is started with the page's window handle, asked
// over DDE for the material that its user chooses, and its answer fills the page's material fields, the
// tensioning extra length and the drilling diameter.
#include "slopeworks/anchors/Com120_Dlg_5.h"

#include "core/ipc/DDEOperations.h"
#include "core/ipc/Paths.h"
#include "core/ipc/WindowsAndProcesses.h"
#include "platform/base/Time.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageWait.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/VeldorLink.h"

namespace {

void SetVeldorNames(CDDEOperations& dde)
{
    dde.SetDDEName(CDDEOperations::nameApplication, kVeldorDdeApplication);
    dde.SetDDEName(CDDEOperations::nameWindowClass, kVeldorDdeWindowClass);
    dde.SetDDEName(CDDEOperations::nameService, kVeldorDdeService);
    dde.SetDDEName(CDDEOperations::nameTopic, kVeldorDdeTopic);
    dde.SetDDEName(CDDEOperations::nameRequestItem, kVeldorDdeRequest);
    dde.SetDDEName(0, kVeldorDdeItem);
}

// How the wait for the program's answer ended.
enum class VeldorWait { Answered, Gone, NoAnswer };

// Waits for the program's answer: the advised text in reply; Gone (reply untouched) when its window went
// or the conversation ended (the program ended it or died); NoAnswer when the advise wait limit of the
// DDE layer (ten minutes: the program's user chooses the material) passed without either. Between two
// looks the thread's messages are dispatched (the advised data arrive through them) and the next one is
// waited for.
VeldorWait WaitForVeldorAnswer(CDDEOperations& dde, CString& reply)
{
    const ULONGLONG start = GetTickCount64();
    const ULONGLONG limit = DdeGetAdviseWaitLimit();
    for (;;) {
        DoEventsVC();
        if (dde.GetAdviceFlag() == 1) {
            dde.callDDEgetadvice(reply);
            return VeldorWait::Answered;
        }
        if (!IsExistSpecificWindow(kVeldorWindowTitle) || !dde.IsConnected())
            return VeldorWait::Gone;
        if (GetTickCount64() - start >= limit)
            return VeldorWait::NoAnswer;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kVeldorWaitStepMs, QS_ALLINPUT);
    }
}

}  // namespace

void CCom120_Dlg_5::OnVeldor()
{
    if (m_bPulling == 1) {
        ForeGroundSpecificWindow(kVeldorWindowTitle, "");
        return;
    }
    const CString program = VeldorProgramPath();
    if (!IsFileRead(program)) {
        m_bPulling = 0;
        AfxMessageBox(kVeldorNoProgramMessage, MB_ICONQUESTION);
        return;
    }
    CDDEOperations dde;
    SetVeldorNames(dde);
    SetDDEdata(&dde);

    m_bPulling = 1;
    CString commandLine;
    commandLine.Format("%s#%d", kVeldorDdeSwitch, (int)(intptr_t)m_hWnd);
    dde.DDEcreateProcess(program, commandLine);
    CWnd* tab = GetParent();
    CWnd* dialog = tab ? tab->GetParent() : nullptr;
    if (dialog)
        dialog->EnableWindow(FALSE);

    const ULONGLONG start = GetTickCount64();
    while (!dde.DDEinitiate()) {
        if ((GetTickCount64() - start) / 1000 > (ULONGLONG)kVeldorConnectSeconds) {
            AfxMessageBox(kVeldorTimedOutMessage, MB_ICONWARNING);
            m_bPulling = 0;
            if (dialog)
                dialog->EnableWindow(TRUE);
            SetDDEdata(nullptr);
            return;
        }
        Sleep(kVeldorConnectPauseMs);
    }

    UpdatePage(1);
    char command[] = "SET_TENDON";
    dde.callDDEexecute(command);
    // The material texts, cut to the buffer but never inside a double-byte character.
    char material[kVeldorPokeBytes] = {0};
    CopyBounded(material, kVeldorPokeBytes, m_pAnc->GetZairyouString());
    dde.callDDEpoke(0, material);
    dde.callDDEstartadvice(0, material);

    CString reply;
    const VeldorWait end = WaitForVeldorAnswer(dde, reply);

    if (dialog)
        dialog->EnableWindow(TRUE);
    SetForegroundWindow();
    dde.callDDEstopadvice(0);
    m_bPulling = 0;
    TakeVeldorReply(reply);
    dde.DDEterminate();
    SetDDEdata(nullptr);
    // Told once the conversation is over: the program is left running, its window as it was.
    if (end == VeldorWait::NoAnswer)
        AfxMessageBox(kVeldorNoAnswerMessage, MB_ICONWARNING);
}

bool CCom120_Dlg_5::TakeVeldorReply(const CString& reply)
{
    VeldorReply answer;
    if (!ParseVeldorReply(reply, answer))
        return false;
    // A field the answer does not hold, or a number that cannot be read, leaves its edit as it was.
    CG_Edit* texts[4] = {&m_editKouzai, &m_editKouhou, &m_editKikaku, &m_editYobina};
    for (int i = 0; i < 4 && i < answer.fields; i++)
        texts[i]->SetText(answer.texts[i]);
    if (answer.read[0])
        m_editYotyou.SetDoubleValue(answer.numbers[0] / 1000.0);
    if (answer.read[4])
        m_editSakukoukei.SetDoubleValue(answer.numbers[4]);
    UpdatePage(1);
    return true;
}
