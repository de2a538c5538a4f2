// CLoadPart: the parts library dialog. It lists the part files ("*.ccp") or hatch pattern files ("*.hat")
// of a folder, shows their preview pictures four at a time, lets the user pick, delete or browse for a
// file, and reads the chosen file into a new entity list at the dialog's zoom. It answers the view's
// transform and pen requests itself, so that entities can draw into it, and paints its cells into its
// picture as on the screen.
#pragma once

#include "core/geometry/ViewInfo.h"
#include "core/hostlink/LoadPartIds.h"
#include "platform/base/Collections.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"

class CBitmap;
class CDC;
class CDib;
class CFile;
class CMyObList;

// The preview picture at the head of an open part file: after an archive string that starts "ZELVA5"
// when the file starts with one, else from the file's start. 1 when it was read; 0 when the file holds
// none, also when the file cannot be read at all. Nothing is shown to the user either way.
int ReadPartPreview(CFile* file, CDib& preview);

class CLoadPart : public CDialog {
public:
    // The cells: 0 and 1 the upper row (left, right), 2 and 3 the lower one.
    static constexpr int kCells = 4;

    // title: the caption; ext: the extension listed, without the dot ("ccp" or "hat"); path: the file
    // chosen last, whose folder is listed. pParent also answers the pen requests.
    CLoadPart(CWnd* pParent, CString title, CString ext, CString path);
    ~CLoadPart() override;

    // The number at the start of the zoom text divided by 100; 0 for a text that is no number.
    double GetScale();
    // The zoom text becomes the whole percentage of s ("%d%%").
    void SetScale(double s);
    // The path of file i of the list; outside the list, that of the selected file; "" when neither is.
    CString GetSelectFilePath(int i);
    // Reads the selected file into a new list at the zoom (the caller owns the list and its entities).
    // window is told the versions, is shown a file's one block, and gives the current layer.
    // A file that cannot be opened or read throws the class library's file or archive exception; the
    // window is told the current version again before it comes out.
    CMyObList* CreateParts(CWnd* window);

    CScrollBar m_ScrollBar;
    CStatic m_Preview[kCells];
    CString m_strName[kCells];
    CString m_strScale = "100%";
    CString m_strPath;
    CString m_strFolder;
    CStringList m_listFiles;          // names, in case-insensitive order
    int m_nSelect = -1;               // index into m_listFiles; -1 none
    CRect m_rcWindow;                 // the dialog's screen rectangle when OK was accepted
    int m_bDestroyed = 0;
    int m_bFirstPaint = 0;
    CWnd* m_pParent = nullptr;
    CViewInfo m_viewInfo;
    CString m_strTitle;
    CString m_strExt;
    int m_nTopRow = 0;                // cell c shows file 2 x m_nTopRow + c
    CDC* m_pMemDC[kCells] = {};       // owned
    CBitmap* m_pBitmap[kCells] = {};  // owned

    // ---- Handlers ------------------------------------------------------------------------------------
    void OnPaint() override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnDelete();
    void OnButton1();
    void OnDestroy() override;
    LRESULT OnGetViewInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPenObject(WPARAM wParam, LPARAM lParam);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

public:
    // ---- Listing and cells ---------------------------------------------------------------------------
    // The files of the folder of m_strPath (or of that folder under the host program's folder).
    void ListupPartFiles();
    // The scroll range for the files listed, the top row that shows the file named by path, and the
    // selection of that file (-1 when it is not listed).
    void ResetScrollPos(CString path);
    // Draws file i's preview into the cell surface dc; the file's name, "" for an empty cell.
    CString DrawPart(CDC* dc, int i);
    // Shows the files from row on; nothing when row is the top row already and force is 0.
    void RedrawPart(int row, int force);
    // Selects file i, inverting its cell when it shows; undo 1 inverts the old selection's cell back.
    void ChangeSelect(int i, int undo);

private:
    // The largest top row: the rows of two files each, less the two shown, not below 0.
    int MaxTopRow() const;
    // The cell that shows file i, -1 when it is not shown.
    int CellOfFile(int i) const;
    // Inverts a cell's surface (the selection mark).
    void ReverseDisp(int cell);
    // On the first paint after the dialog opened, the selected cell is marked.
    void MarkSelectionAtFirstPaint();
    // Copies each cell's surface onto its frame: through the frame's own context, or, for the dialog's
    // picture (WM_PRINTCLIENT), into dc, the dialog's, at the frame's place.
    void CopyCells(CDC* dc);
    // The client size of a preview frame.
    CSize CellSize(int cell) const;
    // The preview cell whose frame holds point (dialog client coordinates), -1 for none.
    int CellAt(CPoint point);
    // OK and delete are enabled exactly with a selection.
    void EnableSelectionButtons();
    // Whether the selection names a listed file.
    bool SelectionNamesFile() const;
    CString FileName(int i) const;
    void WriteNames();
};
