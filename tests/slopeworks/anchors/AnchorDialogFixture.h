// The fixture of the anchor management tests: a host with the command driver, the process-wide anchor
// data and the dialog's statics set back to their first state before and after each test, and a clock
// that stands still (the progress window's hold only moves it).
#pragma once

#include "core/hostlink/HostProtocol.h"
#include "host/HostMainFrame.h"
#include "platform/base/Time.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/window/Application.h"
#include "slopeworks/anchors/Com120.h"
#include "slopeworks/anchors/Com120_Dlg.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/example_parts/SlopeAnchorsFile.h"

#include <vector>

class AnchorDialogFixture : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        SetClock(&m_clock);
        ResetStatics();
    }
    void TearDown() override
    {
        RasterDriverBase::TearDown();
        ResetStatics();
        SetClock(nullptr);
    }

    static void ResetStatics()
    {
        CCom120::m_anchor.RemoveAllAnc();
        CCom120::m_anchor.Init();
        CCom120::m_ancType.RemoveAllType();
        CCom120::m_ancType.InitTotal();
        CCom120::m_ancSettei.InitData();
        CCom120::dlgNo = 0;
        CCom120_Dlg::m_stDan = 0;
        CCom120_Dlg::m_edDan = 0;
        CCom120_Dlg::m_bAllDan = 1;
        CCom120_Dlg::m_strName = kAncUntitled;
    }

    // The example slope's anchors, interpolated, with their types: 4 tiers by 3 columns.
    static void UseExampleAnchors()
    {
        example_parts::BuildSlopeAnchors(CCom120::m_anchor, CCom120::m_ancType);
    }

    // The wParam of every WM_CAD_ANCDATA_MODIFIED the main window received.
    std::vector<WPARAM> AncDataMessages() const
    {
        std::vector<WPARAM> found;
        for (const HostMessage& message : MainFrame()->m_log.GetMessages())
            if (message.message == WM_CAD_ANCDATA_MODIFIED)
                found.push_back(message.wParam);
        return found;
    }

    // True when the settings were written to the profile.
    static bool SetteiWritten()
    {
        return AfxGetApp()->GetProfileString(kAncSetteiSection, "start_alpha", "<none>") != "<none>";
    }

    static CCom120_Dlg& DialogOf(CDialogUser& user) { return *static_cast<CCom120_Dlg*>(user.GetDialog()); }

    ManualClock m_clock;
};
