// The slope area input dialog: its set-up, the block it shows and keeps laid out, the file, block and
// settings buttons and the menu commands. Its grids are in Com100_DlgGrids.cpp, its preview in
// Com100_DlgPreview.cpp.
#include "slopeworks/area/Com100_Dlg.h"

#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/Com100_DlgInternal.h"
#include "slopeworks/area/Com100_Dlgs.h"
#include "slopeworks/area/SlopeAreaFile.h"
#include "slopeworks/shared/MarumeString.h"
#include "slopeworks/shared/Darvex5Resources.h"

#include "core/geometry/Angles.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/InputMethod.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <memory>

using namespace com100_dlg_detail;

// Static, so the last file outlives the dialog: the next save box, even in a new dialog, offers
// this name.
CString CCom100_Dlg::m_FileName;
CString CCom100_Dlg::m_FilePath;
// Tells the caller why the dialog closed. The button that fetches triangles from the drawing ends
// the dialog with IDCANCEL, as closing does, and this flag is what sets the two apart.
int CCom100_Dlg::m_bTriangleGetMode = 0;

// The type lists must match the parameters of the handlers exactly, as the arguments are passed by
// these lists. The pointer types (VTS_PBOOL, VTS_PI2) let a handler answer the grid by writing
// through them. The xyz grid has no entries for change, click, button or key down, so its edits
// are taken up through the leave-cell event and RereadPointsGrid.
ZV_BEGIN_EVENTSINK_MAP(CCom100_Dlg, CDialog)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 3, OnButtonClickedVex5Spread1, VTS_I4 VTS_I4 VTS_I2)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 4, OnChangeVex5Spread1, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 5, OnClickVex5Spread1, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 17, OnLeaveCellVex5Spread1, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 22, OnRightClickVex5Spread1, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, -602, OnKeyDownVex5Spread1, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, -603, OnKeyPressVex5Spread1, VTS_PI2)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_XYZ, 17, OnLeaveCellVex5Spread2, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_XYZ, 22, OnRightClickVex5Spread2, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_XYZ, -603, OnKeyPressVex5Spread2, VTS_PI2)
ZV_END_EVENTSINK_MAP()

CCom100_Dlg::CCom100_Dlg(CWnd* pParent) : CDialog(IDD_COM100, pParent)
{
    // Being static, the flag would otherwise still hold the request of an earlier dialog.
    m_bTriangleGetMode = 0;
}

// Keeps the caller's array without owning it, and sees to it that an array given here has at least
// one block. Several handlers use GetCurTrBlock() without a null test and rely on that. A null
// pointer is accepted; OnInitDialog then supplies an array of the dialog's own.
void CCom100_Dlg::SetBlockArray(CBlockArray* blocks)
{
    m_pBlockArray = blocks;
    if (blocks != nullptr && blocks->GetSize() == 0)
        blocks->Add(new CTriangleBlock(kCom100FirstBlockName));
}

// m_InputMode is the position in the radio group: 0 for ABC, 1 for xyz. UpdateData(TRUE)
// overwrites it from the buttons and UpdateData(FALSE) sets the buttons from it, so a handler that
// changes the mode sets the member first and then calls UpdateData(FALSE).
void CCom100_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM100_BLOCK_COMBO, m_BlockCombo);
    DDX_Check(pDX, IDC_COM100_ADD_DRAWING, m_AddDrawing);
    DDX_Check(pDX, IDC_COM100_ADD_TABLE, m_AddTable);
    DDX_Control(pDX, IDC_COM100_GRID_ABC, m_SpreadAbc);
    DDX_Control(pDX, IDC_COM100_GRID_XYZ, m_SpreadXyz);
    DDX_Radio(pDX, IDC_COM100_MODE_ABC, m_InputMode);
}

// Steps in a fixed order: make sure there is a block array, style the grids, fill the combo, then
// show and lay out the current block. The return value is FALSE because the focus was set here;
// TRUE would let Windows move it to the first control.
BOOL CCom100_Dlg::OnInitDialog()
{
    // Goes first: the base class runs the data exchange that binds the grid and combo members to
    // their windows.
    CDialog::OnInitDialog();
    // 1.
    if (m_pBlockArray == nullptr) {
        // The fallback array belongs to the dialog and goes with it, whereas m_pBlockArray merely
        // points to it.
        m_ownBlocks = std::make_unique<CBlockArray>();
        SetBlockArray(m_ownBlocks.get());
    }
    // 2.
    m_CurBlock = m_pBlockArray->m_CurBlock;
    CTriangleBlock* block = GetCurTrBlock();
    if (block != nullptr) {
        SetSpreadStyle();
        SetSpreadStyle2();
    }
    // 3.
    m_RotateCursor = ::LoadCursor(AfxGetModuleHandleByName(kDarvex5ResourceModule),
                                  MAKEINTRESOURCE(IDC_COM100_ROTATE_CURSOR));
    m_ArrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
    ResetBlockNameCombo(m_pBlockArray);
    UpdateUIAddbutton();
    ImmOff();
    // 4.
    if (block != nullptr) {
        // Any stored mode other than 1 counts as ABC, so that the value fits the two radio
        // buttons.
        m_InputMode = block->m_InputMode == 1 ? 1 : 0;
        UpdateData(FALSE);
        ToggleSpreadShow(m_InputMode);
        LayoutCurrent();
    }
    SetSpreadFocus();
    return FALSE;
}

// Left empty so that Enter, which Windows turns into IDOK, does not close the dialog in the middle
// of an entry. OnAddStroke ends the dialog with IDOK itself.
void CCom100_Dlg::OnOK() {}

// ---- Small operations ---------------------------------------------------------------------------------

CTriangleBlock* CCom100_Dlg::GetCurTrBlock() const
{
    // Null without an array or when m_CurBlock names no block.
    return m_pBlockArray != nullptr ? m_pBlockArray->GetBlock(m_CurBlock) : nullptr;
}

int CCom100_Dlg::GetTriangleCount() const
{
    const CTriangleBlock* block = GetCurTrBlock();
    return block != nullptr ? (int)block->GetSize() : 0;
}

// Rebuilds the list in array order, so that a combo position is a block index;
// OnSelchangeVex5Blocknamecombo depends on it. Callers set m_CurBlock first, as it is selected at
// the end. SetCurSel sends no CBN_SELCHANGE, so the selection handler is not set off from here.
void CCom100_Dlg::ResetBlockNameCombo(CBlockArray* blocks)
{
    if (m_BlockCombo.m_hWnd == nullptr || blocks == nullptr)
        return;
    m_BlockCombo.ResetContent();
    for (int i = 0; i < (int)blocks->GetSize(); ++i)
        m_BlockCombo.AddString(blocks->GetBlock(i)->m_Name);
    m_BlockCombo.SetCurSel(m_CurBlock);
}

// Adding to the drawing needs at least one output ticked and at least one triangle in the block.
// The ticks are read from the buttons themselves, not from m_AddDrawing and m_AddTable, which may
// lag until the next UpdateData(TRUE).
void CCom100_Dlg::UpdateUIAddbutton()
{
    if (m_hWnd == nullptr)
        return;
    const bool anyOutput = IsDlgButtonChecked(IDC_COM100_ADD_DRAWING) == BST_CHECKED ||
                           IsDlgButtonChecked(IDC_COM100_ADD_TABLE) == BST_CHECKED;
    if (CWnd* button = GetDlgItem(IDC_COM100_ADD_STROKE))
        button->EnableWindow(anyOutput && GetTriangleCount() > 0);
}

// Goes by m_InputMode and not by which grid is visible, so the mode has to be set before focus,
// clipboard or row calls.
CSpreadSheet6* CCom100_Dlg::GetActiveSpreadCtrl()
{
    return m_InputMode == 1 ? &m_SpreadXyz : &m_SpreadAbc;
}

void CCom100_Dlg::SetSpreadFocus()
{
    CSpreadSheet6* grid = GetActiveSpreadCtrl();
    if (m_hWnd != nullptr && grid->m_hWnd != nullptr)
        GotoDlgCtrl(grid);
}

// Closes the input method for the active grid, so that typed digits reach the cells directly and
// not a conversion window. Each context obtained has to be released again; a null one means there
// is nothing to close.
void CCom100_Dlg::ImmOff()
{
    CSpreadSheet6* grid = GetActiveSpreadCtrl();
    if (grid->m_hWnd == nullptr)
        return;
    HIMC context = ImmGetContext(grid->m_hWnd);
    if (context != nullptr) {
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(grid->m_hWnd, context);
    }
}

// Shows one grid and refills it from the block, overwriting what it held. Edits still in a grid
// must be stored in the block before this call. It does not set m_InputMode; the caller does.
void CCom100_Dlg::ToggleSpreadShow(int mode)
{
    if (m_hWnd == nullptr)
        return;
    m_SpreadAbc.ShowWindow(mode == 1 ? SW_HIDE : SW_SHOW);
    m_SpreadXyz.ShowWindow(mode == 1 ? SW_SHOW : SW_HIDE);
    if (mode == 1)
        ArrayToSpread2();
    else
        ArrayToSpread();
}

// Brings block, grid and preview into step after a change to many cells. The ABC grid has its
// change handler called as if cell (1, 1) had been edited, the xyz grid is read again as a whole.
void CCom100_Dlg::UpdateSpreadAndPreview()
{
    if (m_InputMode == 0) {
        OnChangeVex5Spread1(1, 1);
        return;
    }
    RereadPointsGrid();
}

// The order matters: the points go from the grid into the block, the triangles are made from them,
// the grid is filled from the result, and the preview is drawn after the layout it depends on.
void CCom100_Dlg::RereadPointsGrid()
{
    SpreadToArray2(0, 1);
    if (CTriangleBlock* block = GetCurTrBlock())
        block->MakeFromPoints(m_pBlockArray);
    ArrayToSpread2();
    LayoutCurrent();
    DrawPrev();
}

// Converts by way of screen coordinates, writing over the point passed in. With the preview's
// client corner at (10, 300) in the dialog, the dialog point (15, 310) becomes (5, 10). Without a
// preview window both arguments stay as they were.
void CCom100_Dlg::DlgToStatic(CPoint* point, CRect* client)
{
    CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW);
    if (preview == nullptr)
        return;
    ClientToScreen(point);
    preview->ScreenToClient(point);
    preview->GetClientRect(client);
}

// Has to run after a change to the block and before corners are used. The result of Layout() is
// kept in m_StopIndex; -1 stands for no block, and InitData sets the same value for a fresh one.
void CCom100_Dlg::LayoutCurrent()
{
    CTriangleBlock* block = GetCurTrBlock();
    m_StopIndex = block != nullptr ? block->Layout() : -1;
}

// SendMessage returns after the main window has handled the notice. The callers here pass 0 once
// the blocks match a file or a fresh site.
void CCom100_Dlg::SendModified(WPARAM state)
{
    if (CWnd* main = GetMainWndPtr())
        main->SendMessage(WM_CAD_AREA_MODIFIED, state, 0);
}

// ---- The file ------------------------------------------------------------------------------------------

int CCom100_Dlg::WriteStream(CString path)
{
    // Stays null when the write failed without an exception, or when there is no array. Both kinds
    // of failure show the same text and return 0; the modified notice is sent after a complete
    // write alone.
    std::exception_ptr failure;
    if (m_pBlockArray == nullptr || !WriteSlopeAreaFile(path, *m_pBlockArray, &failure)) {
        const CString message = path + kCom100SaveFailed;
        if (!failure) {
            AfxMessageBox(message, MB_OK);
            return 0;
        }
        // Shown while the failure is handled, so that the box carries its cause to whoever tells it.
        try {
            std::rethrow_exception(failure);
        } catch (const CException&) {
            AfxMessageBox(message, MB_OK);
        }
        return 0;
    }
    SendModified(0);
    return 1;
}

// Returns 1 when the file replaced the blocks, 0 when nothing was changed. For a refused file the
// line and the expected text are kept in m_ReadErrorLine and m_ReadError, where ShowReadRefusal
// picks them up.
int CCom100_Dlg::ReadStream(CString path)
{
    if (m_pBlockArray == nullptr)
        return 0;
    // Read into a new array: the site changes only when the whole file was read.
    CBlockArray read;
    SlopeAreaFileRead found;
    if (!ReadSlopeAreaFile(path, read, found)) {
        m_ReadErrorLine = found.line;
        m_ReadError = found.expected;
        return 0;
    }
    m_ReadErrorLine = 0;
    m_ReadError.Empty();
    TakeSlopeAreaBlocks(*m_pBlockArray, read, found);
    // The pointer is the same as before; the call is repeated for its other effect, adding a first
    // block should the file have brought none.
    SetBlockArray(m_pBlockArray);
    // The former index may lie past the end of the new array. Both copies of it are reset before
    // the combo selects by it.
    m_CurBlock = 0;
    m_pBlockArray->m_CurBlock = 0;
    SendModified(0);
    ResetBlockNameCombo(m_pBlockArray);
    return 1;
}

// Meant to follow a ReadStream that returned 0, as it describes the problem from the members that
// call left behind; a later successful read clears them.
void CCom100_Dlg::ShowReadRefusal(const CString& path)
{
    SlopeAreaFileRead found;
    found.line = m_ReadErrorLine;
    found.expected = m_ReadError;
    CString message = kCom100UnreadableFile;
    message += "\n" + path + "\n" + SlopeAreaReadProblem(found);
    AfxMessageBox(message, MB_OK);
}

// Empties the site down to one new block. The site's name is left alone, and OnVex5btnNew sets it
// afterwards.
void CCom100_Dlg::InitData()
{
    if (m_pBlockArray == nullptr)
        return;
    m_pBlockArray->RemoveAllBlocks();
    m_pBlockArray->Add(new CTriangleBlock(kCom100FirstBlockName));
    m_CurBlock = 0;
    m_pBlockArray->m_CurBlock = 0;
    m_StopIndex = -1;
    if (m_SpreadAbc.m_hWnd != nullptr) {
        // Grid events are off while the rows are cleared, so that the change handler does not run
        // on a half-emptied grid.
        m_SpreadAbc.SetEventEnabled(0, 0);
        m_SpreadAbc.InitTriangleRows(1);
        m_SpreadAbc.SetEventEnabled(0, 1);
    }
    DrawPrev();
    ResetBlockNameCombo(m_pBlockArray);
    SendModified(0);
}

// ---- Buttons and menu commands -----------------------------------------------------------------------

void CCom100_Dlg::OnVex5btnNewblock()
{
    if ((int)m_pBlockArray->GetSize() > kCom100MaxBlocks) {
        CString message;
        message.Format(kCom100TooManyBlocks, kCom100MaxBlocks);
        AfxMessageBox(message, MB_OK);
        return;
    }
    CCom100_Dlg4 ask;
    if (ask.DoModal() != IDOK)
        return;
    m_SpreadAbc.Refresh();
    // Stores the grid into the block that is still current. After m_CurBlock moves on, the same
    // call would write the old rows into the new block.
    SpreadToArray(0, 1);
    // Fetched before the Add below, after which the last block would be the new one itself.
    const CTriangleBlock* last = m_pBlockArray->GetBlock((int)m_pBlockArray->GetSize() - 1);
    auto* block = new CTriangleBlock(ask.GetName());
    // Numbering runs on from the last block: one that starts at 5 and has 4 triangles uses 5 to 8,
    // so the new block starts at 9. The sum is made in long long and clamped, since a very large
    // start number would overflow an int.
    if (last != nullptr)
        block->m_Head = (int)std::clamp<long long>((long long)last->m_Head + last->GetSize(), INT_MIN, INT_MAX);
    m_pBlockArray->Add(block);
    m_CurBlock = (int)m_pBlockArray->GetSize() - 1;
    m_pBlockArray->m_CurBlock = m_CurBlock;
    ResetBlockNameCombo(m_pBlockArray);
    m_InputMode = 0;
    UpdateData(FALSE);
    ToggleSpreadShow(0);
    m_SpreadAbc.ActivateFirstCell();
    LayoutCurrent();
    DrawPrev();
    UpdateUIAddbutton();
}

// The grid is stored first, while m_CurBlock still names the block being left.
void CCom100_Dlg::OnSelchangeVex5Blocknamecombo()
{
    SpreadToArray(0, 1);
    const int selected = m_BlockCombo.GetCurSel();
    // With nothing selected GetCurSel gives -1, which names no block; the current one then stays.
    if (m_pBlockArray->GetBlock(selected) == nullptr)
        return;
    m_CurBlock = selected;
    m_pBlockArray->m_CurBlock = selected;
    m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
    UpdateData(FALSE);
    ToggleSpreadShow(m_InputMode);
    UpdateSpreadAndPreview();
    GetActiveSpreadCtrl()->ActivateFirstCell();
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnVex5Fileread()
{
    CFileDialog dialog(TRUE, kCom100FileExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kCom100FileFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_FilePath = dialog.GetPathName();
    m_FileName = dialog.GetFileName();
    if (!ReadStream(m_FilePath)) {
        ShowReadRefusal(m_FilePath);
        return;
    }
    // The read has left at least one block and index 0 as the current one, so the pointer needs no
    // test here.
    m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
    UpdateData(FALSE);
    ToggleSpreadShow(m_InputMode);
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5Files()
{
    // Stored before the file box opens, so that the file holds the latest entries.
    SpreadToArray(0, 1);
    CFileDialog dialog(FALSE, kCom100FileExtension, m_FileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kCom100FileFilter, this);
    if (dialog.DoModal() == IDOK) {
        m_FileName = dialog.GetFileName();
        m_FilePath = dialog.GetPathName();
        WriteStream(m_FilePath);
    }
    // Done after a cancelled box as well, because storing the grid may have changed the block
    // since its last layout.
    LayoutCurrent();
    SetSpreadFocus();
    ImmOff();
}

// Three outcomes: no file name starts an empty site, a readable file replaces the blocks and
// becomes the remembered file, and a refused file leaves early.
void CCom100_Dlg::OnVex5btnNew()
{
    CCom100_Dlg2 site;
    if (site.DoModal() != IDOK)
        return;
    if (site.GetFileName().IsEmpty()) {
        InitData();
    } else if (ReadStream(site.GetFilePath())) {
        m_FilePath = site.GetFilePath();
        m_FileName = site.GetFileName();
    } else {
        // A refused file changes nothing, the site's name included.
        ShowReadRefusal(site.GetFilePath());
        SetSpreadFocus();
        ImmOff();
        return;
    }
    // Set after the read or reset, so that the name entered in the dialog is the one that stays.
    m_pBlockArray->m_SiteName = site.GetSiteName();
    m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
    UpdateData(FALSE);
    ToggleSpreadShow(m_InputMode);
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
    SetSpreadFocus();
    ImmOff();
}

// The settings dialog may change which blocks there are, so an index cannot be trusted to find the
// current one again afterwards. It is carried through by m_Mark instead: set on the current block
// before LoadFrom, searched for after StoreTo.
void CCom100_Dlg::OnVex5Setting()
{
    SpreadToArray(0, 1);
    for (int i = 0; i < (int)m_pBlockArray->GetSize(); ++i)
        m_pBlockArray->GetBlock(i)->m_Mark = i == m_CurBlock ? 1 : 0;
    m_pBlockArray->m_CurBlock = m_CurBlock;
    CCom100_Dlg3 settings;
    settings.LoadFrom(m_pBlockArray);
    if (settings.DoModal() == IDOK) {
        settings.StoreTo(m_pBlockArray);
        if (m_pBlockArray->GetSize() == 0) {
            // The other handlers count on a current block, so an emptied array gets a new one.
            m_pBlockArray->Add(new CTriangleBlock(kCom100NewBlockName));
            m_CurBlock = 0;
        } else {
            // Starts from block 0, which stays the choice if no marked block is left; with several
            // marked the first wins. For blocks A, B, C with B marked, removing A puts B at index
            // 0, and that is what the loop finds.
            m_CurBlock = 0;
            for (int i = 0; i < (int)m_pBlockArray->GetSize(); ++i) {
                if (m_pBlockArray->GetBlock(i)->m_Mark == 1) {
                    m_CurBlock = i;
                    break;
                }
            }
        }
        m_pBlockArray->m_CurBlock = m_CurBlock;
        ResetBlockNameCombo(m_pBlockArray);
        m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
        UpdateData(FALSE);
        ToggleSpreadShow(m_InputMode);
        UpdateSpreadAndPreview();
    }
    UpdateUIAddbutton();
    SetSpreadFocus();
    ImmOff();
}

void CCom100_Dlg::OnBnClickedVex5btnTriangleGet()
{
    m_bTriangleGetMode = 1;
    EndDialog(IDCANCEL);
}

// Checks, then closes with IDOK, which leaves the drawing work to the caller. A failed check keeps
// the dialog open.
void CCom100_Dlg::OnAddStroke()
{
    const CLTypeArray* types = ViewLineTypes();
    const int count = types != nullptr ? (int)types->GetSize() : 0;
    const int lineTypes[6] = {m_pBlockArray->m_LType1, m_pBlockArray->m_LType2, m_pBlockArray->m_LType3,
                              m_pBlockArray->m_LType4, m_pBlockArray->m_LType5, m_pBlockArray->m_LType6};
    for (int lineType : lineTypes) {
        // -1 is allowed, as it stands for the layer's own line type. With 12 types in the table
        // the valid values run from -1 to 11; without a table the count is 0 and -1 alone passes.
        if (lineType < -1 || lineType >= count) {
            AfxMessageBox(kCom100CheckLineTypes, MB_OK);
            return;
        }
    }
    // Brings the two output ticks into the members before the window, and the buttons with it, is
    // gone.
    if (!UpdateData(TRUE))
        return;
    // The drawing is built from the laid-out corners.
    LayoutCurrent();
    EndDialog(IDOK);
}

void CCom100_Dlg::OnVex5CkAdddata()
{
    UpdateData(TRUE);
    UpdateUIAddbutton();
    SetSpreadFocus();
}

// Fills the direction column below the active row with alternating values; the active row itself
// keeps its own. If row 3 holds "0", row 4 gets "1", row 5 "0" and so on to the last grid row. For
// any other text in row 3, row 4 starts with "0".
void CCom100_Dlg::OnVex5Lrbutton()
{
    if (m_InputMode != 0)
        return;
    const LONG active = std::max<LONG>(m_SpreadAbc.GetActiveRow(), 1);
    int direction = m_SpreadAbc.GetCellText(kColDirection, active) == "0" ? 1 : 0;
    {
        // The inner braces end the quiet spell before the grid is read back, so the block is
        // updated once for the whole column and not cell by cell.
        QuietGrid quiet(m_SpreadAbc);
        for (LONG row = active + 1; row <= kCom100GridRows; ++row) {
            m_SpreadAbc.SetCellText(kColDirection, row, IntText(direction));
            direction = 1 - direction;
        }
    }
    SpreadToArray(0, 1);
    LayoutCurrent();
    DrawPrev();
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5RotHolizon()
{
    // The corners read below come from the layout, so it must be up to date first.
    LayoutCurrent();
    CTriangleBlock* block = GetCurTrBlock();
    const CTriangle* t = block != nullptr ? block->GetTriangle((int)m_SpreadAbc.GetActiveRow() - 1) : nullptr;
    if (t != nullptr) {
        // Grid row n is triangle n - 1. The block's angle becomes the negative of the angle of the
        // side from corner 1 to corner 2: a side at 30 degrees gives minus 30.
        block->m_Angle = -MyAtan(&t->m_Pt[1], &t->m_Pt[2]);
        DrawPrev();
    }
    SetSpreadFocus();
}

// Unlike the direction button, this one includes the active row. It runs to the last grid row,
// past the present triangles too.
void CCom100_Dlg::OnVex5RotAlldaikei()
{
    const LONG active = std::max<LONG>(m_SpreadAbc.GetActiveRow(), 1);
    {
        QuietGrid quiet(m_SpreadAbc);
        for (LONG row = active; row <= kCom100GridRows; ++row)
            m_SpreadAbc.SetCellText(kColShape, row, "1");
    }
    SpreadToArray(0, 1);
    LayoutCurrent();
    DrawPrev();
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5Copykakko()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    const CBlockArray& s = *m_pBlockArray;
    // The design value is the side as the settings at index 2 would write it, turned back into a
    // number: a side of 12.3456 written as 12.35 is stored as 12.35, not as the full value.
    auto design = [&](double side) {
        return std::atof(MarumeString(side, s.m_Keta1[2], s.m_Keta2[2], s.m_Marume[2], s.m_5Tan[2]));
    };
    for (int i = 0; i < (int)block->GetSize(); ++i) {
        CTriangle* t = block->GetTriangle(i);
        t->m_KakkoA = design(t->m_A);
        t->m_KakkoB = design(t->m_B);
        t->m_KakkoC = design(t->m_C);
    }
    ArrayToSpread();
}

// Going back to ABC asks nothing, as the triangles are kept as they are.
void CCom100_Dlg::OnRadio1()
{
    m_InputMode = 0;
    ToggleSpreadShow(0);
    SetSpreadFocus();
    if (CTriangleBlock* block = GetCurTrBlock())
        block->m_InputMode = 0;
}

// Switching to xyz makes the triangles anew from the points, so the user is asked first if the
// block has triangles. Pressing xyz while already in that mode asks nothing.
void CCom100_Dlg::OnRadio2()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    if (m_InputMode == 0 && block->GetSize() > 0 &&
        AfxMessageBox(kCom100AskRecompute, MB_OKCANCEL) != IDOK) {
        // The press has already moved the radio mark to xyz, while m_InputMode is still 0. Moving
        // the mark back puts the two in step again.
        CheckRadioButton(IDC_COM100_MODE_ABC, IDC_COM100_MODE_XYZ, IDC_COM100_MODE_ABC);
        SetSpreadFocus();
        return;
    }
    m_InputMode = 1;
    block->m_InputMode = 1;
    ToggleSpreadShow(1);
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
    SetSpreadFocus();
}

void CCom100_Dlg::OnInsSpread()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    // Grid rows count from 1, the block's points and triangles from 0.
    const int index = (int)GetActiveSpreadCtrl()->GetActiveRow() - 1;
    if (m_InputMode == 1) {
        block->InsertPoint(index);
        ArrayToSpread2();
    } else {
        block->InsertTriangle(index);
        ArrayToSpread();
    }
    UpdateUIAddbutton();
}

// Deletes the selected rows, or the active row when there is no usable selection, after asking.
// The xyz grid removes points and the ABC grid triangles; in both cases the grid is refilled from
// the block before the update reads it again, or the deleted rows would come back.
void CCom100_Dlg::OnDelSpread()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    CSpreadSheet6* grid = GetActiveSpreadCtrl();
    LONG first = grid->GetSelBlockRow(), last = grid->GetSelBlockRow2();
    if (first < 1) {
        first = last = grid->GetActiveRow();
    }
    if (first < 1 || first > kCom100GridRows)
        return;
    // Holds the end of the selection between its first row and the last grid row, so that the
    // loops below have at least one row.
    last = std::clamp<LONG>(last, first, kCom100GridRows);
    CString question;
    if (m_InputMode == 1) {
        if (first == last)
            question.Format("点 %d を削除してもよろしいですか？", (int)first);
        else
            question.Format("点 %d～%d を削除してもよろしいですか？", (int)first, (int)last);
        if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return;
        // From the last row up, because a removal shifts what follows it. Rows 3 to 5 remove
        // indices 4, 3, 2; counting upwards, the second removal would already hit the wrong point.
        for (LONG row = last; row >= first; --row)
            block->RemovePoint((int)row - 1);
        ArrayToSpread2();
        UpdateSpreadAndPreview();
        return;
    }
    if (first > (LONG)block->GetSize())
        return;
    // Rows past the last triangle are blank: a selection of rows 3 to 200 in a block of 5
    // triangles deletes 3 to 5.
    last = std::min<LONG>(last, (LONG)block->GetSize());
    // The question names triangles by their printed numbers: with a start number of 10, row 3 is
    // No.12. The long long keeps the sum from overflowing and is what %lld expects.
    const long long head = block->m_Head;
    if (first == last)
        question.Format("No.%lld を削除してもよろしいですか？", first + head - 1);
    else
        question.Format("No.%lld～%lld を削除してもよろしいですか？", first + head - 1, last + head - 1);
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    for (LONG row = last; row >= first; --row)
        block->RemoveTriangle((int)row - 1);
    ArrayToSpread();
    UpdateSpreadAndPreview();
}

void CCom100_Dlg::OnVex5Clipbordcopy()
{
    GetActiveSpreadCtrl()->ClipboardCopy();
}

void CCom100_Dlg::OnVex5Clipbordpaste()
{
    // Raised for the length of the paste and lowered before the update, which then deals with the
    // pasted cells in one pass.
    m_Updating = 1;
    GetActiveSpreadCtrl()->ClipboardPaste();
    m_Updating = 0;
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
}

// Sends the dialog's commands to their handlers by id, so a new button or menu entry needs a case
// here. Whatever is not listed goes on to the base class, which handles IDOK and IDCANCEL as well
// as the grid events of the map above.
BOOL CCom100_Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == CBN_SELCHANGE && nID == IDC_COM100_BLOCK_COMBO) {
        OnSelchangeVex5Blocknamecombo();
        return TRUE;
    }
    // A button click and a menu choice both arrive with code 0, so one switch serves the two. A
    // null pExtra leaves out the calls that carry extra data, such as control events.
    if (pExtra == nullptr && nCode == 0 /* menu or BN_CLICKED */) {
        switch (nID) {
        case IDC_COM100_NEW_BLOCK: OnVex5btnNewblock(); return TRUE;
        case IDC_COM100_FILE_READ: OnVex5Fileread(); return TRUE;
        case IDC_COM100_FILE_SAVE: OnVex5Files(); return TRUE;
        case IDC_COM100_NEW_SITE: OnVex5btnNew(); return TRUE;
        case IDC_COM100_SETTING: OnVex5Setting(); return TRUE;
        case IDC_COM100_TRIANGLE_GET: OnBnClickedVex5btnTriangleGet(); return TRUE;
        case IDC_COM100_ADD_STROKE: OnAddStroke(); return TRUE;
        case IDC_COM100_ADD_DRAWING:
        case IDC_COM100_ADD_TABLE: OnVex5CkAdddata(); return TRUE;
        case IDC_COM100_LR: OnVex5Lrbutton(); return TRUE;
        case IDC_COM100_HORIZONTAL: OnVex5RotHolizon(); return TRUE;
        case IDC_COM100_TRAPEZOID: OnVex5RotAlldaikei(); return TRUE;
        case IDC_COM100_COPY_KAKKO: OnVex5Copykakko(); return TRUE;
        case IDC_COM100_MODE_ABC: OnRadio1(); return TRUE;
        case IDC_COM100_MODE_XYZ: OnRadio2(); return TRUE;
        case ID_COM100_INS_ROW: OnInsSpread(); return TRUE;
        case ID_COM100_DEL_ROW: OnDelSpread(); return TRUE;
        case ID_COM100_COPY: OnVex5Clipbordcopy(); return TRUE;
        case ID_COM100_PASTE: OnVex5Clipbordpaste(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
