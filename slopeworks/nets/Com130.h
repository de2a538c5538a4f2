// CCom130, "落石防護網展開図": the development drawing of a rockfall protection net. The command opens the
// net dialog (CCom130_MainDlg) on the library's one net design; on "図面に追加" it makes the development
// drawing and/or the quantity table, and each follows the mouse as a rubber band until a click places
// it (the drawing by its centre, the table by its top-left corner), one group and one undo step each.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"

class CLTypeArray;
class CMyObList;

// The host strings of the guide texts: the dialog, placing the drawing, placing the table.
constexpr UINT IDS_COM130_GUIDE_FIRST = 33153;

// The net's parts could not be read (a part kind without a file in the parts folder).
inline constexpr const char* kCom130NoParts = "部品データが作成できません。設定を確認してください";

class CCom130 : public CComBase {
public:
    CCom130();
    // Lists still waiting to be placed go with the command.
    ~CCom130() override;
    CCom130(const CCom130&) = delete;
    CCom130& operator=(const CCom130&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The placing click: the list of the current step goes to the document at the point.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The list waiting to be placed follows the mouse (a long list as its extent rectangle).
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // A placement after a click; otherwise the cancel, which drops the lists and ends the command.
    CStroke* OnEntryStroke() override;
    // The net dialog, then the lists to place.
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // Line types are not taken from the view by this command: both do nothing.
    static void SetCom130LinetypeProfileStr(CLTypeArray* table);
    static void SetCom130Linetypes(CLTypeArray* table);

    CDPoint m_dragPos;               // where the rubber band was last drawn
    CDPoint m_placePos;              // the clicked placement point
    CMyObList* m_lists[3] = {};      // drawing, then table, waiting to be placed; the third stays null

private:
    void DeleteLists();
    // Shows why nothing can be made and ends the command as its cancel does.
    void Refuse();
};
