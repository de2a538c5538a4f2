// CCom120_Dlg: the hand-over of the anchor material and the type list to the VELDOR program. The data go
// into the exchange file in the program's folder; a program that does not run yet is started with the
// exchange switch, a running one is told through its mail slot where the file lies.
#include "slopeworks/anchors/Com120_Dlg.h"

#include "core/ipc/MailSlot.h"
#include "core/ipc/Paths.h"
#include "core/ipc/WindowsAndProcesses.h"
#include "core/ipc/XmlNode.h"
#include "platform/ipc/KernelHandles.h"
#include "platform/ipc/Process.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/anchors/VeldorLink.h"

namespace {

// The text of a value, or empty when it is unset.
CString DoubleText(double value, const char* format)
{
    CString text;
    // An unset value still gets its node in the exchange file, with empty text, so the marker
    // number itself is never written.
    if (value != ANC_NODATA)
        text.Format(format, value);
    return text;
}

CString IntText(int value, const char* format)
{
    CString text;
    if (value != ANC_NODATA_INT)
        text.Format(format, value);
    return text;
}

}  // namespace

void CCom120_Dlg::OnBnClickedButtonAnchor()
{
    // The count decides the route: 0 starts the program, 1 sends mail, and 2 or more is refused
    // because the receiver would be unclear.
    const int running = IsExistSpecificWindowCount(kVeldorProcessName);
    if (running == 0)
        AnchorOpen();
    else if (running == 1)
        AnchorMailslot();
    else
        AfxMessageBox(kVeldorTwoRunningMessage, MB_OK);
}

bool CCom120_Dlg::RefuseTooManyTypes()
{
    // The limit itself is still allowed; the refusal starts at kVeldorMaxTypes + 1.
    if (m_pType->GetSize() <= kVeldorMaxTypes)
        return false;
    AfxMessageBox(kVeldorTooManyTypesMessage, MB_OK);
    return true;
}

void CCom120_Dlg::AnchorOpen()
{
    // Checked before anything is written, so a refusal leaves an existing exchange file as it is.
    if (RefuseTooManyTypes())
        return;
    const CString program = VeldorProgramPath();
    CString commandLine;
    const bool fits = VeldorStartCommandLine(program, commandLine);
    // The file has to be complete before the process starts, since the new program is told by its
    // command line to take it over.
    WriteXmlAnc(VeldorFolderOf(program));
    // A command line too long for the program is a failed start: never cut, so never the wrong program.
    bool started = false;
    if (fits) {
        STARTUPINFOA startup;
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process;
        // With no application name, CreateProcessA takes the program from the start of the command
        // line. It may write into that text, so it gets the string's own buffer and not a
        // constant.
        started = CreateProcessA(nullptr, commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process) != FALSE;
        // Gives the buffer back to the CString, which then sets its length again from the text.
        commandLine.ReleaseBuffer();
        if (started) {
            // Closing the two handles does not end the program; it only gives up this process's
            // hold on it, which would otherwise last until exit.
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (!started)
        AfxMessageBox(kVeldorStartFailedMessage, MB_OK);
}

void CCom120_Dlg::AnchorMailslot()
{
    if (RefuseTooManyTypes())
        return;
    const CString folder = VeldorFolderOf(VeldorProgramPath());
    // Written before the message goes out, because the running program may open the file as soon
    // as it hears of it.
    WriteXmlAnc(folder);
    int sent = 0;
    {
        // The inner block destroys the slot object before a message box can hold up this function.
        CMailSlot slot;
        sent = slot.SendData(_GetDirName(), kVeldorMailXml, folder + kVeldorExchangeFile);
    }
    if (sent == 0)
        AfxMessageBox(kVeldorMailFailedMessage, MB_OK);
}

void CCom120_Dlg::WriteXmlAnc(CString folder)
{
    CXmlNode root(nullptr);
    WriteXmlHead(&root);
    WriteXmlApp(&root);
    WriteXmlInfo(&root);
    WriteXmlSuryou(&root);
    // The tree exists only in memory until here, so an exception while it is built leaves the file
    // on disk alone.
    root.FileSave(folder + kVeldorExchangeFile);
}

void CCom120_Dlg::WriteXmlHead(CXmlNode* root)
{
    root->SetTag("ZELVA5_TO_VELDOR_DATA", 1);
    // The format gives two decimals, so the text is "1.00".
    root->AddNodeData("FILE_VERSION", 1.0, "%.2lf");
}

void CCom120_Dlg::WriteXmlApp(CXmlNode* root)
{
    CXmlNode* app = root->AddNodeTag("APPLICATION");
    app->AddNodeData("APP_NAME", CString("ZELVA5"));
    app->AddNodeData("APP_VER", 5.0, "%.2lf");
}

void CCom120_Dlg::WriteXmlInfo(CXmlNode* root)
{
    CXmlNode* info = root->AddNodeTag("ANCINFO");
    // The number of decimals differs by field: a set YOTYOU of 1.5 is written as "1.500", an
    // ANCTAITYOU of 4 as "4.0".
    info->AddNodeData("YOTYOU", DoubleText(m_pAnc->m_dYotyou, "%.3f"));
    info->AddNodeData("ANCTAITYOU", DoubleText(m_pAnc->m_dAncTai, "%.1f"));
    info->AddNodeData("KAJYUU", DoubleText(m_pAnc->m_dKajyuu, "%.1f"));
    info->AddNodeData("SAKUKOUKEI", IntText(m_pAnc->m_nSakukoukei, "%d"));
    info->AddNodeData("KOUZAI", m_pAnc->m_strKouzai);
    info->AddNodeData("KOUHOU", m_pAnc->m_strKouhou);
    info->AddNodeData("KIKAKU", m_pAnc->m_strKikaku);
    info->AddNodeData("YOBINA", m_pAnc->m_strYobina);
}

void CCom120_Dlg::WriteXmlSuryou(CXmlNode* root)
{
    // The tags stand in the index order of m_dSoil. The array is sized by SOIL_COUNT, so a further
    // soil needs its tag here too; without one its entry would be null.
    static const char* const soilTags[SOIL_COUNT] = {"NENSEIDO_SASHITUDO", "REKISHITUDO", "TAMAISHI", "NANGAN",
                                                     "KOUGAN"};
    for (int i = 0; i < m_pType->GetSize(); i++) {
        const CAncType* type = m_pType->GetType(i);
        // Each type gets its own SURYOU_LIST directly under the root, in list order; an empty type
        // list writes none.
        CXmlNode* list = root->AddNodeTag("SURYOU_LIST");
        list->AddNodeData("ANCTYPE", type->m_strTypeName);
        list->AddNodeData("ANCNUM", type->m_nNum, "%d");
        list->AddNodeData("HANRYOKUATUSA", DoubleText(type->m_dHan, "%.1lf"));
        for (int soil = 0; soil < SOIL_COUNT; soil++)
            list->AddNodeData(soilTags[soil], DoubleText(type->m_dSoil[soil], "%.1lf"));
    }
}
