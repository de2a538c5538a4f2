// A page of the anchor management dialog opened as the dialog opens it, a modeless child of a window,
// on a working grid, type list and settings of the test's own; message boxes and popup menus answered
// from a script, the modal dialogs the page opens driven by the test.
#pragma once

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncTypeArray.h"
#include "tests/slopeworks/anchors/AnchorSamples.h"
#include "tests/support/HostFixture.h"

#include "platform/dialogs/DialogDriver.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"

#include <string>
#include <vector>

template <class Page>
class AnchorPageFixture : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        ClearTrackPopupMenuScript();
    }
    void TearDown() override
    {
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
        if (m_parent.m_hWnd)
            m_parent.DestroyWindow();
        RemoveAllDialogDrivers();
        RemoveMessageBoxScript();
        ClearTrackPopupMenuScript();
    }

    // Opens the page on the fixture's data.
    void Open(UINT templateId)
    {
        DialogTemplate frame{WS_POPUP | WS_CAPTION, "アンカー管理図", 0, 0, 600, 340, {}};
        ASSERT_TRUE(m_parent.CreateIndirect(frame));
        m_page.SetArray(&m_anc, &m_types, &m_settei);
        ASSERT_TRUE(m_page.Create(templateId, &m_parent));
        m_user = std::make_unique<CDialogUser>(&m_page);
    }

    CSpreadSheetControl& Control(int id) const { return *SpreadSheetControlOf(m_page.GetDlgItem(id)->m_hWnd); }
    std::string Cell(int id, long col, long row) const { return (LPCTSTR)Control(id).CellText(col, row); }

    // The texts of the boxes shown, in order.
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : GetMessageBoxLog())
            texts.push_back((LPCTSTR)box.text);
        return texts;
    }

    CAncArray m_anc;
    CAncTypeArray m_types;
    CAncSettei m_settei;
    CDialog m_parent;
    Page m_page;
    std::unique_ptr<CDialogUser> m_user;
};
