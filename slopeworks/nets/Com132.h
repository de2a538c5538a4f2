// CCom132, "防護網の数量集計": sums up the quantities of a rockfall net drawn in the document. It takes the
// selection, opens the summary dialog (CCom132Dlg) on it, and on "図面に追加" lets the user drag the
// quantity table with the mouse and hands it to the document at the clicked point.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"

class CMyObList;

// The host strings of the guide texts: selecting figures, placing the table, the dialog open.
constexpr UINT IDS_COM132_GUIDE_SELECT = 61452;
constexpr UINT IDS_COM132_GUIDE_PLACE = 61453;
constexpr UINT IDS_COM132_GUIDE_DIALOG = 61454;

class CCom132 : public CComBase {
public:
    CCom132();
    CCom132(const CCom132&) = delete;
    CCom132& operator=(const CCom132&) = delete;
    // A table still waiting to be placed goes with the command.
    ~CCom132() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The placement click: ignored while selecting; else the table's offset and the finish to the view.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The table follows the mouse as a rubber band while it is placed.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Step 0: the dialog on the selection; step 1: the table into the document.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
    int IsEndTrue() override;

    // The frame-length table builders of the frame quantity command over its accepted dialog (a
    // CFrameLengthRows, slopeworks/frames/FrameLengthTables.h); nothing calls them on this command.
    virtual CMyObList* MakingFrameTable(void* dlg);
    virtual CMyObList* MakingFrameTable_MultiCols(void* dlg);
    CMyObList* MakingFrameTable_One(void* dlg, int rowsPerTable, int tableIndex);

    CDPoint m_offset;               // minus the clicked placement point
    CDPoint m_lastPoint;            // where the table's rubber band was last drawn
    CMyObList* m_pHyou = nullptr;   // the table being placed, owned until handed to the document

private:
    void DeleteHyou();
    // WM_CAD_END_COMMAND sent to the main window; the host may end the command before this returns.
    static void EndCommand();
};
