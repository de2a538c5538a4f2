// CLoadPart: listing the folder, the four preview cells and their scrolling, selection, delete and
// browse, the zoom, and reading the chosen file into the drawing's layer at that zoom.
#include "commandbase/LoadPart.h"

#include "core/draw/Dib.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/hostlink/HostProtocol.h"
#include "core/operations/PatternFile.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Application.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace {

const int kPreviewIds[CLoadPart::kCells] = {IDC_LOADPART_PREVIEW0, IDC_LOADPART_PREVIEW1, IDC_LOADPART_PREVIEW2,
                                            IDC_LOADPART_PREVIEW3};

// Files that start with an archive string beginning with this carry it before their preview.
constexpr const char* kBannerStart = "ZELVA5";
constexpr int kBannerStartLength = 6;

constexpr const char* kFolderLabel = "ﾌｫﾙﾀﾞ : ";
constexpr const char* kChooseFirst = "選択してください";
constexpr const char* kDeleteCaption = "削除";
constexpr const char* kDeleteQuestion = "を削除します。よろしいですか？";
constexpr const char* kLoadCaption = "呼び出し";
constexpr const char* kPartFilter = "部品ﾌｧｲﾙ (*.ccp)|*.ccp|全てのﾌｧｲﾙ(*.*)|*.*||";
constexpr const char* kHatchFilter = "ﾊｯﾁﾊﾟﾀｰﾝﾌｧｲﾙ (*.hat)|*.hat|全てのﾌｧｲﾙ(*.*)|*.*||";

// The folder part of a path (without the separator), "" when it names no folder.
CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Left(slash) : CString();
}

CString NameOf(const CString& path)
{
    const int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

bool IsFolder(const CString& path)
{
    if (path.IsEmpty())
        return false;
    CFileStatus status;
    return CFile::GetStatus(path, status) && (status.m_attribute & CFile::directory);
}

CString CurrentFolder()
{
    char folder[4096];
    return ::getcwd(folder, sizeof folder) ? CString(folder) : CString();
}

// The number a zoom text starts with, as the runtime's atof reads it: leading blanks, a sign, digits
// with a point and an exponent; 0 for anything else. Infinities and numbers that are none (which
// would give the entities coordinates that are no numbers) count as no number.
double LeadingNumber(const CString& text)
{
    const char* start = text;
    while (*start == ' ' || *start == '\t')
        ++start;
    const char* digits = start;
    if (*digits == '+' || *digits == '-')
        ++digits;
    if (!(*digits >= '0' && *digits <= '9') && *digits != '.')
        return 0.0;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return 0.0;
    const double value = std::strtod(start, nullptr);
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

int ReadPartPreview(CFile* file, CDib& preview)
{
    try {
        bool banner = false;
        {
            CArchive ar(file, CArchive::load);
            try {
                CString start;
                ar >> start;
                banner = start.Left(kBannerStartLength) == kBannerStart;
            } catch (const CArchiveException&) {
                banner = false;
            }
            if (banner)
                ar.Flush();   // the file then stands right after the banner
            ar.Abort();
        }
        if (!banner)
            file->SeekToBegin();
        // A picture refused is no news the user asked for: the cell of a damaged neighbour stays empty
        // without a box, and a box would be taken for a refusal of the file the user did choose.
        return preview.ReadWithoutShowing(file) == nullptr ? 1 : 0;
    } catch (const CException&) {
        preview.Empty();
        return 0;
    }
}

CLoadPart::CLoadPart(CWnd* pParent, CString title, CString ext, CString path)
    : CDialog(IDD_CAD_LOADPART, pParent), m_strPath(std::move(path)), m_pParent(pParent),
      m_strTitle(std::move(title)), m_strExt(std::move(ext))
{
    for (int cell = 0; cell < kCells; ++cell) {
        m_pMemDC[cell] = new CDC;
        m_pBitmap[cell] = new CBitmap;
    }
}

CLoadPart::~CLoadPart()
{
    // A context goes before the bitmap selected into it.
    for (int cell = 0; cell < kCells; ++cell) {
        delete m_pMemDC[cell];
        delete m_pBitmap[cell];
    }
    m_listFiles.RemoveAll();
}

// ---- Zoom and paths --------------------------------------------------------------------------------

double CLoadPart::GetScale()
{
    return LeadingNumber(m_strScale) / 100.0;
}

void CLoadPart::SetScale(double s)
{
    const double percent = s * 100.0;
    int whole = 0;
    if (std::isnan(percent))
        whole = 0;
    else if (percent >= (double)INT_MAX)
        whole = INT_MAX;
    else if (percent <= (double)INT_MIN)
        whole = INT_MIN;
    else
        whole = (int)percent;
    m_strScale.Format("%d%%", whole);
}

CString CLoadPart::FileName(int i) const
{
    if (i < 0 || i >= m_listFiles.GetCount())
        return CString();
    return m_listFiles.GetAt(m_listFiles.FindIndex(i));
}

bool CLoadPart::SelectionNamesFile() const
{
    return m_nSelect >= 0 && m_nSelect < m_listFiles.GetCount();
}

CString CLoadPart::GetSelectFilePath(int i)
{
    if (i < 0 || i >= m_listFiles.GetCount())
        i = m_nSelect;
    if (i < 0 || i >= m_listFiles.GetCount())
        return CString();
    return m_strFolder + "/" + FileName(i);
}

// ---- Listing ---------------------------------------------------------------------------------------

void CLoadPart::ListupPartFiles()
{
    // 1-2. The folder of the path as it stands (relative to the current folder), else under the host
    // program's folder, else the current folder with nothing listed. The current folder itself is left
    // as it is: the folder is looked at, not entered.
    m_strFolder = FolderOf(m_strPath);
    m_listFiles.RemoveAll();
    if (!IsFolder(m_strFolder)) {
        CString underProgram = AfxGetModuleFolder() + m_strFolder;
        if (m_strFolder.IsEmpty() && underProgram.GetLength() > 1)
            underProgram = underProgram.Left(underProgram.GetLength() - 1);   // the program's folder itself
        if (!IsFolder(underProgram)) {
            m_strFolder = CurrentFolder();
            return;
        }
        m_strFolder = underProgram;
    }

    // 3. In ascending case-insensitive order; a name goes after those equal to it.
    CFileFind finder;
    BOOL more = finder.FindFile(m_strFolder + "/*." + m_strExt);
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        const CString name = finder.GetFileName();
        bool inserted = false;
        for (POSITION position = m_listFiles.GetHeadPosition(); position && !inserted;) {
            POSITION here = position;
            if (m_listFiles.GetNext(position).CompareNoCase(name) > 0) {
                m_listFiles.InsertBefore(here, name);
                inserted = true;
            }
        }
        if (!inserted)
            m_listFiles.AddTail(name);
    }
    finder.Close();
}

int CLoadPart::MaxTopRow() const
{
    const int rows = (m_listFiles.GetCount() + 1) / 2;
    return std::max(0, rows - 2);
}

void CLoadPart::ResetScrollPos(CString path)
{
    const int count = m_listFiles.GetCount();
    const int maxRow = MaxTopRow();
    if (m_ScrollBar.m_hWnd)
        m_ScrollBar.SetScrollRange(0, maxRow);

    // The file is looked up as the list is ordered, case-insensitively; a name that matches exactly
    // wins over one that differs in case only.
    const CString name = NameOf(path);
    int found = -1;
    int index = 0;
    for (POSITION position = m_listFiles.GetHeadPosition(); position; ++index) {
        const CString& listed = m_listFiles.GetNext(position);
        if (listed == name) {
            found = index;
            break;
        }
        if (found < 0 && listed.CompareNoCase(name) == 0)
            found = index;
    }

    // The file's row shows in the lower half when it is among the last ones; the row never goes past
    // the scroll range, so that few files start from the top.
    int row = found / 2;
    if (found > 2 && 2 * (found / 2) + 2 >= count)
        row = found / 2 - 1;
    row = std::clamp(row, 0, maxRow);

    m_nTopRow = row;
    if (m_ScrollBar.m_hWnd)
        m_ScrollBar.SetScrollPos(row);
    m_nSelect = found;
}

// ---- Cells -----------------------------------------------------------------------------------------

CSize CLoadPart::CellSize(int cell) const
{
    CRect client;
    if (m_Preview[cell].m_hWnd)
        m_Preview[cell].GetClientRect(&client);
    return CSize(client.Width(), client.Height());
}

int CLoadPart::CellOfFile(int i) const
{
    if (i < 0)
        return -1;
    const int cell = i - 2 * m_nTopRow;
    return cell >= 0 && cell < kCells ? cell : -1;
}

CString CLoadPart::DrawPart(CDC* dc, int i)
{
    int cell = 0;
    for (int c = 0; c < kCells; ++c) {
        if (m_pMemDC[c] == dc)
            cell = c;
    }
    const CSize size = CellSize(cell);
    dc->PatBlt(0, 0, size.cx, size.cy, BLACKNESS);
    if (i < 0 || i >= m_listFiles.GetCount())
        return CString();
    const CString name = FileName(i);

    // A file that cannot be opened or read leaves its cell black under its name, and says nothing: one
    // damaged file in the folder must not take the listing, or the part chosen beside it, with it.
    try {
        CFile file(m_strFolder + "/" + name, CFile::modeRead | CFile::shareExclusive);
        CDib preview;
        if (ReadPartPreview(&file, preview)) {
            CClientDC dialogDC(this);
            preview.UsePalette(&dialogDC);
            preview.Draw(dc, CPoint(0, 0), size);
        }
    } catch (const CException&) {
        dc->PatBlt(0, 0, size.cx, size.cy, BLACKNESS);
    }
    return name;
}

void CLoadPart::ReverseDisp(int cell)
{
    const CSize size = CellSize(cell);
    m_pMemDC[cell]->PatBlt(0, 0, size.cx, size.cy, DSTINVERT);
}

void CLoadPart::ChangeSelect(int i, int undo)
{
    if (undo) {
        const int old = CellOfFile(m_nSelect);
        if (old >= 0)
            ReverseDisp(old);
    }
    m_nSelect = i;
    const int cell = CellOfFile(i);
    if (cell >= 0)
        ReverseDisp(cell);
}

void CLoadPart::WriteNames()
{
    for (int cell = 0; cell < kCells; ++cell)
        SetDlgItemText(IDC_LOADPART_NAME0 + cell, m_strName[cell]);
}

void CLoadPart::RedrawPart(int row, int force)
{
    if (row == m_nTopRow && !force)
        return;
    UpdateData(TRUE);

    // Which cells are drawn anew; a cell that only moved keeps its picture, and its selection mark.
    bool fresh[kCells] = {true, true, true, true};
    if (row == m_nTopRow + 1) {
        // The lower row moves up.
        for (int cell = 0; cell < 2; ++cell) {
            std::swap(m_pMemDC[cell], m_pMemDC[cell + 2]);
            std::swap(m_pBitmap[cell], m_pBitmap[cell + 2]);
            m_strName[cell] = m_strName[cell + 2];
            fresh[cell] = false;
        }
        for (int cell = 2; cell < kCells; ++cell)
            m_strName[cell] = DrawPart(m_pMemDC[cell], 2 * row + cell);
    } else if (row == m_nTopRow - 1) {
        // The upper row moves down.
        for (int cell = 2; cell < kCells; ++cell) {
            std::swap(m_pMemDC[cell], m_pMemDC[cell - 2]);
            std::swap(m_pBitmap[cell], m_pBitmap[cell - 2]);
            m_strName[cell] = m_strName[cell - 2];
            fresh[cell] = false;
        }
        for (int cell = 0; cell < 2; ++cell)
            m_strName[cell] = DrawPart(m_pMemDC[cell], 2 * row + cell);
    } else {
        for (int cell = 0; cell < kCells; ++cell)
            m_strName[cell] = DrawPart(m_pMemDC[cell], 2 * row + cell);
    }
    m_nTopRow = row;

    // The selection is marked where its cell was drawn anew; a cell that moved carries its mark along.
    const int selected = CellOfFile(m_nSelect);
    if (selected >= 0 && fresh[selected])
        ReverseDisp(selected);

    for (int cell = 0; cell < kCells; ++cell)
        m_Preview[cell].Invalidate(FALSE);
    const CRect corner(0, 0, 1, 1);
    InvalidateRect(&corner, FALSE);
    WriteNames();
}

// ---- Dialog ----------------------------------------------------------------------------------------

void CLoadPart::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOADPART_SCROLL, m_ScrollBar);
    for (int cell = 0; cell < kCells; ++cell)
        DDX_Control(pDX, kPreviewIds[cell], m_Preview[cell]);
    for (int cell = 0; cell < kCells; ++cell)
        DDX_Text(pDX, IDC_LOADPART_NAME0 + cell, m_strName[cell]);
    DDX_CBString(pDX, IDC_LOADPART_ZOOM, m_strScale);
}

void CLoadPart::EnableSelectionButtons()
{
    const BOOL selected = m_nSelect != -1;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(selected);
    if (CWnd* remove = GetDlgItem(IDC_LOADPART_DELETE))
        remove->EnableWindow(selected);
}

BOOL CLoadPart::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    SetWindowText(m_strTitle);
    ListupPartFiles();
    ResetScrollPos(m_strPath);

    for (int cell = 0; cell < kCells; ++cell) {
        CClientDC frameDC(&m_Preview[cell]);
        const CSize size = CellSize(cell);
        if (m_pMemDC[cell]->m_hDC)
            m_pMemDC[cell]->DeleteDC();
        m_pBitmap[cell]->DeleteObject();
        m_pMemDC[cell]->CreateCompatibleDC(&frameDC);
        m_pBitmap[cell]->CreateCompatibleBitmap(&frameDC, std::max(1, (int)size.cx), std::max(1, (int)size.cy));
        m_pMemDC[cell]->SelectObject(m_pBitmap[cell]);
    }
    for (int cell = 0; cell < kCells; ++cell)
        m_strName[cell] = DrawPart(m_pMemDC[cell], 2 * m_nTopRow + cell);
    WriteNames();
    SetDlgItemText(IDC_LOADPART_FOLDER, kFolderLabel + m_strFolder);
    EnableSelectionButtons();
    m_bFirstPaint = 1;
    return TRUE;
}

void CLoadPart::MarkSelectionAtFirstPaint()
{
    if (!m_bFirstPaint)
        return;
    const int cell = CellOfFile(m_nSelect);
    if (cell >= 0)
        ReverseDisp(cell);
    m_bFirstPaint = 0;
}

void CLoadPart::CopyCells(CDC* dc)
{
    for (int cell = 0; cell < kCells; ++cell) {
        if (!m_Preview[cell].m_hWnd)
            continue;
        const CSize size = CellSize(cell);
        if (dc == nullptr) {
            CClientDC frameDC(&m_Preview[cell]);
            frameDC.BitBlt(0, 0, size.cx, size.cy, m_pMemDC[cell], 0, 0, SRCCOPY);
            continue;
        }
        CRect frame;
        m_Preview[cell].GetWindowRect(&frame);
        ScreenToClient(&frame);
        dc->BitBlt(frame.left, frame.top, size.cx, size.cy, m_pMemDC[cell], 0, 0, SRCCOPY);
    }
}

void CLoadPart::OnPaint()
{
    CPaintDC dc(this);
    MarkSelectionAtFirstPaint();
    CopyCells(nullptr);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CLoadPart::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!m_ScrollBar.m_hWnd)
        return;
    int position = m_ScrollBar.GetScrollPos();
    switch (nSBCode) {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= 2; break;
    case SB_PAGEDOWN: position += 2; break;
    case SB_THUMBPOSITION: position = (int)nPos; break;
    default: break;
    }
    int low = 0, high = 0;
    m_ScrollBar.GetScrollRange(&low, &high);
    position = std::clamp(position, 0, std::max(0, high));
    m_ScrollBar.SetScrollPos(position);
    RedrawPart(position, 0);
}

int CLoadPart::CellAt(CPoint point)
{
    for (int cell = 0; cell < kCells; ++cell) {
        if (!m_Preview[cell].m_hWnd)
            continue;
        CRect frame;
        m_Preview[cell].GetWindowRect(&frame);
        ScreenToClient(&frame);
        if (frame.PtInRect(point))
            return cell;
    }
    return -1;
}

void CLoadPart::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int cell = CellAt(point);
    if (cell >= 0)
        ChangeSelect(2 * m_nTopRow + cell, 1);
    if (m_nSelect != -1)
        RedrawPart(m_nTopRow, 1);
    EnableSelectionButtons();
}

void CLoadPart::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (CellAt(point) >= 0)
        OnOK();
}

void CLoadPart::OnDelete()
{
    if (!SelectionNamesFile()) {
        MessageBox(kChooseFirst, kDeleteCaption, MB_OK | MB_ICONERROR);
        return;
    }
    const CString path = GetSelectFilePath(m_nSelect);
    const CString question = "\"" + path + "\"" + kDeleteQuestion;
    if (MessageBox(question, kDeleteCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // A file that cannot be removed (gone meanwhile, write-protected) is reported as the class library
    // reports an exception a handler lets out, and stays listed.
    try {
        CFile::Remove(path);
    } catch (const CFileException& e) {
        MessageBox(e.Describe().c_str(), kDeleteCaption, MB_OK | MB_ICONERROR);
        return;
    }
    m_listFiles.RemoveAt(m_listFiles.FindIndex(m_nSelect));
    m_nSelect = -1;
    RedrawPart(m_nTopRow, 1);
    EnableSelectionButtons();
}

void CLoadPart::OnButton1()
{
    const CString filter = m_strExt == "ccp" ? kPartFilter : kHatchFilter;
    const CString initialName = "*." + m_strExt;
    const CString initialFolder = FolderOf(m_strPath);
    CFileDialog chooser(TRUE, m_strExt, initialName, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    chooser.m_ofn.lpstrInitialDir = initialFolder;
    if (chooser.DoModal() != IDOK)
        return;

    m_strPath = chooser.GetPathName();
    UpdateData(FALSE);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!chooser.GetFileName().IsEmpty());
    ListupPartFiles();
    ResetScrollPos(m_strPath);
    RedrawPart(m_nTopRow, 1);
    OnVScroll(SB_THUMBPOSITION, (UINT)m_nTopRow, &m_ScrollBar);
    EnableSelectionButtons();
    SetDlgItemText(IDC_LOADPART_FOLDER, kFolderLabel + m_strFolder);
}

void CLoadPart::OnOK()
{
    if (!SelectionNamesFile()) {
        MessageBox(kChooseFirst, kLoadCaption, MB_OK | MB_ICONERROR);
        return;
    }
    GetWindowRect(&m_rcWindow);
    CDialog::OnOK();
}

void CLoadPart::OnCancel()
{
    m_nSelect = -1;
    CDialog::OnCancel();
}

void CLoadPart::OnDestroy()
{
    CDialog::OnDestroy();
    m_bDestroyed = 1;
}

LRESULT CLoadPart::OnGetViewInfo(WPARAM, LPARAM)
{
    return (LRESULT)&m_viewInfo;
}

LRESULT CLoadPart::OnGetPenObject(WPARAM wParam, LPARAM lParam)
{
    return m_pParent ? m_pParent->SendMessage(WM_CAD_GET_PEN, wParam, lParam) : 0;
}

BOOL CLoadPart::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (!pExtra && nCode == BN_CLICKED) {
        if (nID == (UINT)IDC_LOADPART_DELETE) {
            OnDelete();
            return TRUE;
        }
        if (nID == (UINT)IDC_LOADPART_BROWSE) {
            OnButton1();
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CLoadPart::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CAD_GET_VIEWINFO) {
        *pResult = OnGetViewInfo(wParam, lParam);
        return TRUE;
    }
    if (message == WM_CAD_GET_PEN) {
        *pResult = OnGetPenObject(wParam, lParam);
        return TRUE;
    }
    if (message == WM_PRINTCLIENT) {
        // The dialog's picture asks for what the screen shows once the dialog has been painted: the
        // selection marked and each cell's surface on its frame.
        if (CDC* dc = CDC::FromHandle((HDC)wParam)) {
            MarkSelectionAtFirstPaint();
            CopyCells(dc);
        }
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

// ---- Reading the chosen file -----------------------------------------------------------------------

CMyObList* CLoadPart::CreateParts(CWnd* window)
{
    // 1-4. The file at the zoom; its one block is shown to the window and unwrapped by the reader.
    const double scale = GetScale();
    const CString path = GetSelectFilePath(m_nSelect);
    CVect extent;
    OwnedList entities;
    try {
        entities.reset(ReadPatternFile(path, extent, window));
    } catch (const CArchiveException&) {
        // The file was announced as version 100; the window goes back to the version it ends with.
        AnnouncePartFileVersion(window, kVersionBanner300);
        throw;
    }

    // 5. On the current layer.
    CWnd* asked = window ? window : GetViewPtr();
    const int layer = asked ? (int)asked->SendMessage(WM_CAD_GET_PROPERTY, 1, 0) : 0;
    entities->ChangeProperty(1, layer);

    // 6. A copy at the zoom about the origin, texts too.
    CDPoint origin(0.0, 0.0);
    OwnedList scaled(entities->CopyMagnify(CDPoint(scale, scale), &origin, 1));
    scaled->SetMinMax();

    // A drawing that the zoom carries beyond the numbers is no drawing to place: it is refused as a
    // file that cannot be read, and the window keeps the version it was told last.
    CDPoint low, high;
    scaled->GetMinMax(&low, &high);
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
        throw CArchiveException(CArchiveException::badSchema, path);
    return scaled.release();
}
