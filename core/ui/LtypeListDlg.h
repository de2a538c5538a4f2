// CLtypeListDlg: the list of a drawing's line types, edited on a working copy: add, change and delete,
// and the check box that adopts the setting for new drawings. After OK the caller takes the edited
// table back and renumbers the line types of the drawing's entities through the dialog.
#pragma once

#include "core/widgets/LTypeListBox.h"
#include "platform/dialogs/Dialog.h"

class CLTypeArray;
class CLineType2;
class CMyObList;

class CLtypeListDlg : public CDialog {
public:
    explicit CLtypeListDlg(CWnd* pParent = nullptr);
    ~CLtypeListDlg() override;

    // The working table: copies of the table's line types with their indexes as ids, and an empty last
    // slot. The selection becomes 0 the first time, -1 when the working table existed already.
    void SetLTypeArray(CLTypeArray* table);
    // The edited line types in list order (copies), into table, which is made when null (the caller
    // owns it) and emptied otherwise. Ids: the index a line type had in the table handed over, -1 for
    // one added here.
    void GetLTypeArray(CLTypeArray*& table);
    // The index a line type of id oldId has now; -1 for -1 and for a deleted line type.
    int GetNewLTypeIndex(int oldId);
    // Every entity's line type and second line type (when it has one) renumbered by GetNewLTypeIndex.
    void RenumLinetypeId(CMyObList* list);
    void SetSel(int selection) { m_sel = selection; }
    int GetSel() const { return m_sel; }

    CLTypeListBox m_list;
    int m_adopt = 0;                  // "この設定を 新規図面で採用する。"
    CLTypeArray* m_work = nullptr;
    int m_count = 0;                  // line types handed to SetLTypeArray
    int m_sel = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void OnPaint() override;

private:
    void UpdateEnableControls();
    CLineType2* SelectedLineType();
    void ShowEditDlg();
    void OnAddLinetype();
    void OnDelLinetype();
};
