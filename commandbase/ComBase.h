// CComBase: the interactive command through which the host drives every command of the libraries. The
// host constructs a command, feeds it clicks, moves and menu commands through the virtual operations,
// reads its flags and texts, and deletes it through the virtual destructor; the command answers with
// XOR previews and the private messages to the drawing view and the main window.
#pragma once

#include "core/geometry/DPoint.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

class CDC;
class CLine;
class CObjManage;
class CSizeInput1;
class CStroke;
class CWnd;

// The host's context menu of the commands and the popups in it.
constexpr UINT IDR_CAD_COMMAND_MENU = 167;
constexpr int kCommandMenuInputPopup = 1;    // finish, back one point
constexpr int kCommandMenuSelectPopup = 2;   // repeat, finish, clear selection and the host's items
// Items of the selection popup whose commands are the host's.
constexpr UINT ID_CAD_SELECT_ITEM_56 = 32856;
constexpr UINT ID_CAD_SELECT_ITEM_57 = 32857;
constexpr UINT ID_CAD_SELECT_ITEM_59 = 32859;
// The label of the repeat item while no selection menu state is set: the last command's name in %s.
constexpr const char* kRepeatCommandLabel = "ﾘﾋﾟｰﾄ...%s\tCtrl+R";

// Cursor types asked for with SetMouseType.
constexpr int kCursorInput = 0;
constexpr int kCursorPick = 3;
constexpr int kCursorRotate = 6;
constexpr int kCursorMove = 7;
// SetMouseType's answer when there is no view.
constexpr int kNoViewCursor = 2;

// Rubber-band states (m_nMoveStat).
constexpr int kMoveNothingDrawn = 0;
constexpr int kMoveDrawn = 1;
constexpr int kMoveEraseOnly = 2;

// The number of guide texts a command keeps.
constexpr int kGuideCount = 10;
// The snap switches SetSnapFilter and GetSnapFilter pass: elements 1..8 (0 is not used).
constexpr int kSnapFilterSize = 9;

// The drawing scale the view answers (WM_CAD_GET_PROPERTY 2); 0, and no view, count as 1, as the host
// counts them, so that a length typed in full-size millimetres can always be divided by it.
double ViewScaleOrOne(CWnd* view);

class CComBase {
public:
    // Empty guide texts, the defaults below, then the input cursor (SetMouseType(0)).
    CComBase();
    CComBase(const CComBase&) = default;
    CComBase& operator=(const CComBase&) = default;

    // ---- The virtual operations, in the order the host calls them by -----------------------------
    // Releases the guide texts. m_pStroke is the derived command's to free.
    virtual ~CComBase();
    // A click in device pixels / in paper millimetres. The result is the command's own (the entity or
    // list built, the entity picked, a count); 0 when the click did nothing.
    virtual DWORD_PTR OnLButtonDown(CDC* pDC, CPoint point);
    virtual DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point);
    // A move; the context is in XOR mode.
    virtual void OnMouseMove(CDC* pDC, CPoint point);
    virtual void OnMouseMove(CDC* pDC, CDPoint point);
    virtual void OnLButtonUp(CDC* pDC, CPoint point);
    virtual void OnLButtonUp(CDC* pDC, CDPoint point);
    // Shows popup 1 (input phase) or popup 2 of menu 167 at point (screen) for pOwner.
    virtual void OnContextMenu(CWnd* pOwner, CPoint point);
    // Completes an entry. The base: rubber band to erase-only, ID_CAD_ENTRY_BEGIN to the view, step
    // counter 0; returns null.
    virtual CStroke* OnEntryStroke();
    virtual void OnBackPoint();
    // Redraws the temporary graphics after a repaint; the base forgets the rubber band (state 0).
    virtual void DrawTemp(CDC* pDC);
    virtual void OnCommandChoice();
    virtual void OnCommandEnd();
    virtual int IsSetCounter();
    // -1 for every command but the pick commands.
    virtual int GetSnapClassType();
    // A typed value: lengths in paper millimetres, angles and factors as typed.
    virtual void OnInputParam(double value);
    virtual int GetEnBack();
    virtual void SetSelectEnter();
    virtual void GetGuideString(CString& guide);
    virtual int IsEntryQuiq();
    virtual CString GetComCaption();
    virtual int IsEndTrue();

    // ---- Services ------------------------------------------------------------------------------
    // Closes an entry: clears m_bEnough, detaches m_pStroke (returned), advances the document's
    // operation count and, with m_bContinue 0, posts WM_CAD_END_COMMAND to the main window. It never
    // deletes the command: the host does that once the posted message arrives.
    CStroke* OnEntryStrokeAfter();
    // Asks the view for cursor type t; the view's answer, kNoViewCursor without a view.
    int SetMouseType(int type);
    // The active document's object manager (the view's; never freed here); null without a view.
    CObjManage* GetManage();
    // Moves the origin of relative point input to p (the point stays the caller's).
    void MoveShiftOrign(CDPoint* p);
    // A new two-point polyline (x1, y1)-(x2, y2) with the view's current properties; the caller owns it.
    CLine* CreateOneLine(double x1, double y1, double x2, double y2);
    // Shows the text as the host's guide.
    void DispGuideString(CString guide);

    void SetMoveStat(int state) { m_nMoveStat = state; }
    int GetMoveStat() const { return m_nMoveStat; }
    void SetEnough() { m_bEnough = 1; }
    void ReSetEnough() { m_bEnough = 0; }
    int GetEnough() const { return m_bEnough; }
    int IsEnAutoSet() const { return m_bEnAutoSet; }
    int IsEnPreConv() const { return m_bEnPreConv; }
    int MemorizePoint() const { return m_bMemorizePoint; }

    // ---- Fields, in the order of the design -----------------------------------------------------
    CDPoint m_ptMove;               // where the rubber band was last drawn to
    int m_bEnAutoSet = 0;           // set by every derived constructor
    int m_bEnPreConv = 0;           // 1 paper-point handlers, 0 device-point handlers
    int m_bMemorizePoint = 1;
    int m_bSelectEntered = 0;
    CSizeInput1* m_pSizeInput = nullptr;   // the derived command's value box, if any; the base frees it
    CString m_strGuide[kGuideCount];
    CStroke* m_pStroke = nullptr;   // entity under construction, the command's until handed over
    int m_nCT = 0;                  // inputs of the current entry
    int m_nMoveStat = kMoveNothingDrawn;
    int m_bEnough = 0;              // enough input: the finish item is enabled
    int m_bContinue = 1;            // 0: the command ends after its entry
    int m_bSelectPhase = 0;         // 1 while waiting for a selection
    int m_bInputPhase = 1;          // 1 while taking points

protected:
    // A typed length in paper millimetres: unit 0 full-size mm, 1 full-size m, 2 paper mm, 3 paper m
    // (any other unit leaves the value). A scale of 0.0 takes the view's drawing scale; a view that has
    // none (0) counts as 1.
    double ConvertCoordinate(double value, int unit, double scale);
    // The pick switches of the entity classes from / into elements 1..8 of an int[9]: 1 polyline, 2 arc,
    // 3 ellipse, 4 spline, 5 text, 6 leader, 7 dimension, 8 hatch. Element 0 is neither read nor written.
    void SetSnapFilter(const int* const filter);
    void GetSnapFilter(int* const filter);

    // The two popups of menu 167, tracked with trackFlags for pOwner at point. The input popup grays
    // finish unless enough input and back unless GetEnBack() when grayItems is nonzero; the selection
    // popup follows the menu state, the selection and the last command's name.
    void TrackInputMenu(CWnd* pOwner, CPoint point, UINT trackFlags, int grayItems);
    void TrackSelectMenu(CWnd* pOwner, CPoint point, UINT trackFlags);

    // The selection phase: m_bSelectPhase 1, m_bInputPhase 0 and the pick cursor.
    void EnterSelectPhase();
    // The start of a pick command that takes its clicks in device pixels: no automatic setting, no
    // conversion of the clicks before they come, no memorised point, and the selection phase.
    void StartDevicePointSelection();

    int GetCT() const { return m_nCT; }
    void SetCT(int count) { m_nCT = count; }
    void AddCT() { ++m_nCT; }
    void DecCT()
    {
        if (m_nCT > 0)
            --m_nCT;
    }
};
