// CCom131, "防護網 付属品の追加": adds single ropes and accessories of a rockfall net by clicks, while its
// modeless dialog (CCom131Dlg1) stays open beside the drawing and holds the template to copy. Single mode:
// each click adds one copy at the point. Multiple mode: a click fixes the start of a row, the next its
// end, and copies are placed along the row at the dialog's pitch, from the start or centred, as one group.
// The command derives from the range frame command for its layout and inherited operations only.
#pragma once

#include "slopeworks/frames/Com102.h"

class CCom131Dlg1;

// The host strings of the guide texts: the first click, the second click of a row.
constexpr UINT IDS_COM131_GUIDE_FIRST = 61450;
constexpr UINT IDS_COM131_GUIDE_SECOND = 61451;

// The most copies one row places. A pitch far below the row's length would otherwise ask for any
// number of entities (a 0.001 m pitch over a 100 m row is 100,000 copies); rows of real nets hold a few
// hundred at most. A longer row, or a pitch of 0 or less, shows only its line and places nothing.
constexpr long kMaxNetRowCopies = 10000;
inline constexpr const char* kCom131NoPitchGuide = "配置間隔が 0 以下のため付属品は配置されません";
inline constexpr const char* kCom131TooManyGuide = "配置数が 10000 個を超えるため付属品は配置されません";

class CCom131 : public CCom102 {
public:
    CCom131();
    // The dialog goes with the command.
    ~CCom131() override;
    CCom131(const CCom131&) = delete;
    CCom131& operator=(const CCom131&) = delete;

    using CCom102::OnLButtonDown;
    using CCom102::OnMouseMove;
    // Places a copy (single mode) or fixes the start or the end of a row (multiple mode); always 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The template or the row under the mouse as a rubber band.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Ends the command: the rubber band removed, the dialog closed.
    CStroke* OnEntryStroke() override;
    // Drops a fixed row start.
    void OnBackPoint() override;
    void DrawTemp(CDC* pDC) override;
    void OnCommandChoice() override;
    int GetEnBack() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // Opens the dialog beside the view; always 1.
    int ShowCom131Dialog();
    // The copies shown and placed next (m_pTemp, still the command's): one copy of the template, or the
    // row in multiple mode once its start is fixed; null without a template.
    CMyObList* CreateTmpList();
    CMyObList* CreateTmpListMulti();
    // Removes the rubber band when one is drawn.
    void EraseTmp();

    CCom131Dlg1* m_pDlg = nullptr;
    CDPoint m_lastPoint;
    CDPoint m_point[2];

private:
    // Why the last row places nothing (null: it places its copies).
    const char* m_rowRefused = nullptr;
};
