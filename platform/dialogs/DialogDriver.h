// Who answers a modal dialog while it runs. A test installs a driver per dialog class or template id:
// a script that acts as the user, through the same messages a user's typing and clicks send. Without
// one, a user at a terminal answers on the console; otherwise the dialog is accepted as initialised
// (its default button is pressed).
#pragma once

#include "platform/dialogs/Dialog.h"

#include <functional>
#include <typeindex>

// A user's hands on a dialog: every action goes through the control's own handling and the
// notifications the platform sends for it, then lets the posted messages run. Actions return FALSE
// when the control ignores them (disabled, read-only, of another kind); a missing control is an error
// of the script (CInvalidArgException).
class CDialogUser {
public:
    explicit CDialogUser(CWnd* dialog);

    CWnd* GetDialog() const { return m_dialog; }
    CWnd* GetControl(int id) const;
    // True while the dialog's window exists and, when it runs modally, has not been ended.
    BOOL IsOpen() const;

    // Edit controls and editable combos: focus, then the whole text replaced as by typing.
    BOOL Type(int id, const char* text);
    // Buttons (push, check, radio; automatic styles change their state) and SS_NOTIFY texts. A push
    // button takes the focus, as the mouse press gives it.
    BOOL Click(int id);
    // Clicks a check box until it shows the state (for the automatic styles).
    BOOL SetCheck(int id, int state);
    // Combo and list boxes: picks the item (keyFlags MK_CONTROL / MK_SHIFT for extended list boxes);
    // tab controls: clicks the tab; list views: clicks the item.
    BOOL Choose(int id, int index, UINT keyFlags = 0);
    // Combo and list boxes: picks the item whose whole text is the given one.
    BOOL ChooseString(int id, const char* text);
    BOOL DoubleClick(int id, int index);
    // Scroll bars and sliders: the scroll code (SB_LINEUP ... SB_THUMBPOSITION, TB_...) with the thumb
    // position. Up-down controls: SB_LINEUP for the up arrow, SB_LINEDOWN for the down arrow, position
    // the seconds the arrow is held (for the acceleration).
    BOOL Scroll(int id, UINT code, int position = 0);
    // Presses the up-down control's up arrow (steps > 0) or down arrow (steps < 0) that many times.
    BOOL Spin(int id, int steps, int heldSeconds = 0);
    void Focus(int id);
    // A key pressed on the control with the focus (posted, as the keyboard does).
    void PressKey(UINT virtualKey);
    // The default button, as Enter presses it: IDOK when the dialog has none.
    void PressDefaultButton();
    // The window's close box.
    void Close();
    // The mouse moved over the dialog (WM_MOUSEMOVE at the middle of its client area; windows elsewhere
    // that track the mouse's leave are told first), and the mouse gone from it to no window of the
    // program (a window tracking the leave gets its WM_MOUSELEAVE).
    void MouseOver();
    void Leave();
    // Lets the posted messages run.
    void Pump();

    // Spreadsheet controls (grid/SpreadSheetControl.h): a cell addressed by column and row from 1
    // (0 a heading). Each returns FALSE when the grid does not take the action (a locked cell, a text
    // the cell refuses, an item it does not have, a cell outside the grid, a control of another kind).
    BOOL ClickCell(int id, long col, long row);
    BOOL TypeCell(int id, long col, long row, const char* text);     // the text, then Enter
    BOOL ChooseCell(int id, long col, long row, int index);          // an item of a combo-box cell
    BOOL SelectCells(int id, long col, long row, long col2, long row2);
    BOOL RightClickCell(int id, long col, long row);
    // Scrolls the grid so that (col, row) is its top-left cell shown.
    BOOL ScrollCells(int id, long col, long row);
    BOOL PressCellKey(int id, UINT virtualKey);                      // on the active cell
    CString GetCellText(int id, long col, long row) const;

    // Reading the controls back.
    CString GetText(int id) const;
    int GetCheck(int id) const;
    BOOL IsEnabled(int id) const;

    // A property sheet's active page (a user of the page's own controls).
    CDialogUser ActivePage() const;
    // The child dialog made from that template anywhere below this dialog (a page of a tab control), as
    // control ids repeat between a dialog and its pages; CInvalidArgException when there is none.
    CDialogUser Page(UINT templateId) const;

private:
    // The dialog's window still exists and is still this object's: an action may end a modeless
    // dialog and delete its object (the close box of a command's palette).
    bool Alive() const;

    CWnd* m_dialog;
    HWND m_hWnd = nullptr;
};

using DialogScript = std::function<void(CDialogUser& user)>;
// What is done as a modal dialog of a template is about to be made, before its initialisation runs (which
// may show a message box, answered from here).
using DialogOpening = std::function<void()>;

// Drivers by the dialog's class (its dynamic type) or by its template id; the class is looked up first.
void InstallDialogDriver(UINT templateId, DialogScript script);
void InstallDialogDriver(std::type_index dialogClass, DialogScript script);
template <class Dialog>
void InstallDialogDriverFor(DialogScript script)
{
    InstallDialogDriver(std::type_index(typeid(Dialog)), std::move(script));
}
void RemoveDialogDriver(UINT templateId);
void RemoveDialogDriver(std::type_index dialogClass);
void RemoveAllDialogDrivers();

// Installs a driver for the life of the object.
class CDialogDriverScope {
public:
    CDialogDriverScope(UINT templateId, DialogScript script, DialogOpening opening = {});
    CDialogDriverScope(std::type_index dialogClass, DialogScript script);
    ~CDialogDriverScope();
    CDialogDriverScope(const CDialogDriverScope&) = delete;
    CDialogDriverScope& operator=(const CDialogDriverScope&) = delete;

private:
    bool m_byClass;
    UINT m_templateId;
    std::type_index m_class;
};

// DoModal's call before the dialog is made: the opening installed with its template's driver, if any.
void RunDialogOpening(const CDialog& dialog);
// DoModal's call: the installed driver, else the console on a terminal, else acceptance.
void RunDialogDriver(CDialog& dialog);
// The console driver: shows the dialog's texts, fields and buttons and acts on the user's choices
// until the dialog ends (the end of input cancels it).
void RunConsoleDialogDriver(CDialogUser& user);
