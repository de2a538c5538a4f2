// The fixture of the slope area command and its dialogs run through the host's command driver: the
// process's site emptied before and after each test, the command's statics and add checks put back, the
// message boxes and file dialogs answered by script, and what the main window was told of the data.
#pragma once

#include "slopeworks/area/Com100.h"
#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/area/Com100_Dlgs.h"
#include "tests/slopeworks/area/AreaSamples.h"

#include "core/hostlink/HostProtocol.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/MessageBox.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class SlopeAreaFixture : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        ResetSite();
        // Both outputs on, as on a first run: a test that turns one off leaves it off in the profile.
        AfxGetApp()->WriteProfileInt(kCom100ProfileSection, "AddDrawing", 1);
        AfxGetApp()->WriteProfileInt(kCom100ProfileSection, "AddTable", 1);
        SetMessageBoxScript({});
        ClearMessageBoxLog();
    }
    void TearDown() override
    {
        RasterDriverBase::TearDown();
        ResetSite();
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
    }
    static void ResetSite()
    {
        CBlockArray& site = CCom100::trBlockArray;
        site.RemoveAllBlocks();
        site.m_SiteName.Empty();
        site.m_Scale = 100.0;
        site.m_CurBlock = 0;
    }

    // The dialog's answers while this test runs; run counts the runs from 1.
    void Answer(std::function<void(CDialogUser&, int run)> script)
    {
        m_runs = 0;
        Driver().AnswerDialog(IDD_COM100, [this, script](CDialogUser& user) { script(user, ++m_runs); });
    }
    static CCom100_Dlg& DialogOf(CDialogUser& user) { return *static_cast<CCom100_Dlg*>(user.GetDialog()); }
    static CSpreadSheetControl& Grid(CDialogUser& user, int id = IDC_COM100_GRID_ABC)
    {
        return *SpreadSheetControlOf(user.GetControl(id)->m_hWnd);
    }
    // Types the sides of a row: A, B, C in turn (each ended by Enter).
    static void TypeRow(CDialogUser& user, long row, const char* a, const char* b, const char* c)
    {
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 1, row, a));
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 2, row, b));
        EXPECT_TRUE(user.TypeCell(IDC_COM100_GRID_ABC, 3, row, c));
    }
    static std::string Cell(CDialogUser& user, long col, long row, int id = IDC_COM100_GRID_ABC)
    {
        return std::string(user.GetCellText(id, col, row).GetString());
    }
    // The wParam of every WM_CAD_AREA_MODIFIED the main window received.
    std::vector<WPARAM> AreaMessages() const
    {
        std::vector<WPARAM> found;
        for (const HostMessage& message : MainFrame()->m_log.GetMessages())
            if (message.message == WM_CAD_AREA_MODIFIED)
                found.push_back(message.wParam);
        return found;
    }
    static std::vector<std::string> MessageTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : GetMessageBoxLog())
            texts.push_back(box.text.GetString());
        return texts;
    }
    static std::string TempPath(const std::string& name) { return ::testing::TempDir() + "slope-area-dlg-" + name; }

    int m_runs = 0;
    // The builds the command runs leave their rounding in force.
    RoundingGuard m_rounding{AreaRoundingInForce()};
    StaticGuard<CString> m_filePath{CCom100_Dlg::m_FilePath};
    StaticGuard<CString> m_fileName{CCom100_Dlg::m_FileName};
    // The line types and their strings, which the runs also keep in the profile.
    StaticGuard<int> m_lType1{CCom100::defLType1}, m_lType2{CCom100::defLType2}, m_lType3{CCom100::defLType3},
        m_lType4{CCom100::defLType4}, m_lType5{CCom100::defLType5}, m_lType6{CCom100::defLType6};
    StaticGuard<CString> m_lTypeStr1{CCom100::defLTypeStr1}, m_lTypeStr2{CCom100::defLTypeStr2},
        m_lTypeStr3{CCom100::defLTypeStr3}, m_lTypeStr4{CCom100::defLTypeStr4}, m_lTypeStr5{CCom100::defLTypeStr5},
        m_lTypeStr6{CCom100::defLTypeStr6};
    StaticGuard<int> m_copyCtoA{CCom100::defCopyCtoA};
    StaticGuard<int> m_keta0{CCom100::defKeta1[0]};
};
