// The host's command driver: runs one command of the libraries at a time through its whole cycle, as a
// user at the drawing would: construction and choice, clicks and moves (paper millimetres or device
// pixels as the command asks), typed values, the context menu, finish, back step, repaint, ending from
// outside, and the end the command asks for itself. The view and the main window hand it the commands
// and messages the libraries send them.
#pragma once

#include "core/geometry/DPoint.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CComBase;
class CHostMainFrame;
class CHostMessageLog;
class CHostView;
class CObjManage;
class CStroke;

// The main window's pick modes that choose a region pick; any other mode picks single entities.
constexpr int kHostPickRect = 3;
constexpr int kHostPickPolygon = 4;

// The message of a command that failed and was ended by the host (the failure's description follows).
inline constexpr const char* kCommandFailed = "エラーのためコマンドを終了しました。\n";

class CHostCommandDriver {
public:
    // Drives the commands of frame's drawings; the frame hands its view commands and the end-command
    // message to this driver while it lives.
    explicit CHostCommandDriver(CHostMainFrame* frame);
    // Ends a running command from outside.
    ~CHostCommandDriver();
    CHostCommandDriver(const CHostCommandDriver&) = delete;
    CHostCommandDriver& operator=(const CHostCommandDriver&) = delete;

    // ---- Starting and ending ------------------------------------------------------------------
    // Takes the command (null is refused), ends a running one from outside first, and calls its
    // OnCommandChoice. False when nothing was started: also while one of the running command's own
    // operations is under way (the command is deleted then).
    bool Start(CComBase* command);
    // The command of the host's command table by its name; false for a name the table does not have.
    // The name is remembered for the repeat item of the selection menu.
    bool Start(const char* name);
    // The running command; null when none runs (also once it asked to end).
    CComBase* Command() const;
    // Ends the running command from outside: OnCommandEnd, then it is deleted.
    void Cancel();
    // How many commands were deleted so far.
    int EndedCommands() const { return m_nEnded; }
    // How many of them were ended by a failure they let through (the kCommandFailed box shown).
    int FailedCommands() const { return m_nFailed; }

    // ---- The user's input ---------------------------------------------------------------------
    // A click or a move at a paper point; a command that takes device points gets it converted by the
    // view's transform. The move's context is in XOR mode. The click's result is the command's: a click
    // is a press and a release at the one point, as a user's is.
    DWORD_PTR Click(CDPoint paper);
    void Move(CDPoint paper);
    // The left button pressed / released at a paper point (OnLButtonDown / OnLButtonUp); the moves
    // between a press and its release drag. The press's result is the command's.
    DWORD_PTR Press(CDPoint paper);
    void Release(CDPoint paper);
    // The same at a device pixel of the view; a command that takes paper points gets it converted.
    DWORD_PTR ClickPixel(CPoint device);
    void MovePixel(CPoint device);
    // A value typed into the value box with its unit (0 full-size mm, 1 full-size m, 2 paper mm,
    // 3 paper m, -1 none): the view takes it and the command's OnInputParam gets the view's conversion.
    void TypeValue(double value, int unit);
    // Opens the command's context menu at the last mouse position and chooses the item (0 dismisses).
    // True when the item was offered enabled and chosen.
    bool ChooseMenuItem(UINT id);
    // The finish and back-step commands, sent to the view as the context menu sends them.
    void Finish();
    void Back();
    // A repaint of the view: the visible-region list is rebuilt and the command redraws its previews.
    void Repaint();
    // One step of the drawing's undo history back or forward; false when there is none.
    bool Undo();
    bool Redo();
    // The user's answers to the dialogs of a template while this driver lives (a later script for the
    // same template replaces the earlier one).
    void AnswerDialog(UINT templateId, DialogScript script);

    // ---- What the view and the main window hand over ------------------------------------------
    // A command sent to the view (ID_CAD_FINISH, ID_CAD_BACK_POINT, ...); TRUE when the driver took it.
    BOOL OnViewCommand(UINT id);
    // WM_CAD_END_COMMAND arrived at the main window (posted, or sent from inside the command).
    void OnEndCommand();
    // The driver of the application's main window, when it is a host frame that has one.
    static CHostCommandDriver* OfMainWindow();

    // ---- Reading the drawing -------------------------------------------------------------------
    CHostView* View() const;
    CObjManage* Manage() const;
    // The entities of the drawing on top, in document order (deleted ones left out).
    std::vector<CStroke*> Entities() const;
    // Operations that can be undone and redone now.
    int UndoSteps() const;
    int RedoSteps() const;
    // The host's pick tool while the command waits for its selection: a pick command of the main
    // window's pick mode (3 rectangle, 4 polygon, else single), made at the first click; null otherwise.
    CComBase* PickTool() const { return m_pPickTool; }
    // The private messages and commands the drawing's view received.
    const CHostMessageLog* Messages() const;
    // The last mouse position in paper millimetres.
    CDPoint LastPosition() const { return m_lastPosition; }

    // The part file the parts library opens at (its folder is listed, the file selected), and how many
    // times the library was opened at it since it was set (the place-part command counts them).
    CString m_strPartPath;
    int m_nPartPathOpened = 0;
    // What the place-part command made of the part file at the library's last opening at it: why it took
    // no part from it ("" when it read it, or its user cancelled the library): the library did not list
    // and choose it, or it held nothing to place; and the size of the message box log when the file
    // began to be read, kPartNotRead before (the boxes of the listing, before it, are about the previews
    // of every file listed, not about reading this one).
    static constexpr std::size_t kPartNotRead = (std::size_t)-1;
    std::string m_partNotTaken;
    std::size_t m_nPartReadFrom = kPartNotRead;

private:
    // Every call into the command goes through here: the depth keeps an end asked for inside the
    // command from deleting it under its own feet; the deletion waits until the outermost call is
    // back, and then the posted messages run, as the message loop would run them.
    template <class Call>
    auto Guarded(Call call);
    void AfterCall();
    void DeleteCommand();
    void PumpPosted();
    CPoint ToDevice(const CDPoint& paper) const;
    CDPoint ToPaper(const CPoint& device) const;
    void Finished();
    // The button-down at a device pixel (ClickPixel's press).
    DWORD_PTR PressPixel(CPoint device);
    // The button-up of a press, at the paper point and its device pixel.
    void ReleaseAt(const CDPoint& paper, const CPoint& device);
    // The command's selection phase goes to the pick tool (made when first needed); else the command.
    CComBase* InputTarget(bool make);
    void DropPickTool();
    // After a click of the pick tool: true when the command waiting for that selection is one that
    // enters on a click (the erase) and now has a selection; the pick tool is gone then, and the click
    // goes on to the command itself.
    bool HandsClickOn(CComBase* target);

    CHostMainFrame* m_pFrame;
    CComBase* m_pCommand = nullptr;
    CComBase* m_pPickTool = nullptr;
    int m_nDepth = 0;
    bool m_bEndPending = false;
    bool m_bPumping = false;
    int m_nEnded = 0;
    int m_nFailed = 0;
    CDPoint m_lastPosition;
    std::string m_lastName;          // the table name started last, for the repeat item
    bool m_bRepeatPending = false;   // the repeat item was chosen inside the command's menu
    std::map<UINT, std::unique_ptr<CDialogDriverScope>> m_dialogAnswers;
};
