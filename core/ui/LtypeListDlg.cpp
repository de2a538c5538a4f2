// CLtypeListDlg: the working table and its list, adding, changing and deleting line types, and the
// renumbering of the entities' line types after the user confirmed.
#include "core/ui/LtypeListDlg.h"

#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/linetypes/LTypeArray.h"
#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/LTypeSetDlg3.h"

#include <memory>

namespace {

// The line type a new row starts from.
constexpr const char* kNewLineTypeName = "名称";

} // namespace

CLtypeListDlg::CLtypeListDlg(CWnd* pParent) : CDialog(IDD_LTYPE_LIST, pParent) {}

CLtypeListDlg::~CLtypeListDlg()
{
    if (m_work) {
        m_work->InitLType();
        delete m_work;
    }
}

void CLtypeListDlg::SetLTypeArray(CLTypeArray* table)
{
    if (m_work) {
        m_work->InitLType();
    } else {
        m_work = new CLTypeArray;
    }
    const int count = table ? (int)table->GetSize() : 0;
    for (int i = 0; i < count; ++i) {
        auto* lineType = static_cast<CLineType2*>(table->GetAt(i));
        m_work->Add(lineType ? new CLineType2(*lineType) : new CLineType2());
    }
    m_count = count;
    m_work->SetSequentialID();
    m_work->Add(nullptr);
    m_sel = m_work->GetCurrent();
}

void CLtypeListDlg::GetLTypeArray(CLTypeArray*& table)
{
    if (!table)
        table = new CLTypeArray;
    else
        table->InitLType();
    if (!m_work)
        return;
    for (int i = 0; i < (int)m_work->GetSize(); ++i) {
        auto* lineType = static_cast<CLineType2*>(m_work->GetAt(i));
        if (!lineType)
            continue;     // the empty last row
        auto* copy = new CLineType2();
        *copy = *lineType;
        table->Add(copy);
    }
}

int CLtypeListDlg::GetNewLTypeIndex(int oldId)
{
    if (oldId == -1 || !m_work)
        return -1;
    return m_work->SerchIndex(oldId, 0);
}

void CLtypeListDlg::RenumLinetypeId(CMyObList* list)
{
    if (!list)
        return;
    for (POSITION position = list->GetHeadPosition(); position;) {
        auto* stroke = static_cast<CStroke*>(list->GetNext(position));
        if (!stroke)
            continue;
        stroke->SetProperty(0, GetNewLTypeIndex(stroke->GetProperty(0)));
        const int second = stroke->Get2ndProperty(0);
        if (second >= 0)
            stroke->Set2ndProperty(0, GetNewLTypeIndex(second));
    }
}

void CLtypeListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_LTYPE_ADOPT, m_adopt);
}

BOOL CLtypeListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LTYPE_LIST, this);
    const int slots = m_work ? (int)m_work->GetSize() : 0;
    for (int i = 0; i < slots; ++i) {
        const int index = m_list.AddString("");
        if (index >= 0)
            m_list.SetItemDataPtr(index, m_work->GetAt(i));
    }
    m_list.SetCurSel(m_sel);
    UpdateEnableControls();
    return TRUE;
}

BOOL CLtypeListDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (!pExtra) {
        if (nID == (UINT)IDC_LTYPE_LIST && nCode == LBN_SELCHANGE) {
            UpdateEnableControls();
            return TRUE;
        }
        if (nID == (UINT)IDC_LTYPE_LIST && nCode == LBN_DBLCLK) {
            ShowEditDlg();
            return TRUE;
        }
        if (nCode == BN_CLICKED) {
            switch (nID) {
            case IDC_LTYPE_CHANGE: ShowEditDlg(); return TRUE;
            case IDC_LTYPE_ADD: OnAddLinetype(); return TRUE;
            case IDC_LTYPE_DELETE: OnDelLinetype(); return TRUE;
            default: break;
            }
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CLtypeListDlg::OnPaint()
{
    CDialog::OnPaint();
    UpdateEnableControls();
}

// The selection follows the list; a row other than the empty last one can be changed, and deleted when
// the drawing does not use its line type.
void CLtypeListDlg::UpdateEnableControls()
{
    if (!m_list.m_hWnd)
        return;
    m_sel = m_list.GetCurSel();
    CLineType2* lineType = SelectedLineType();
    if (CWnd* change = GetDlgItem(IDC_LTYPE_CHANGE))
        change->EnableWindow(lineType != nullptr);
    if (CWnd* remove = GetDlgItem(IDC_LTYPE_DELETE))
        remove->EnableWindow(lineType && lineType->m_inUse == 0);
}

// The line type of the selected row; null for no row and for the empty last row.
CLineType2* CLtypeListDlg::SelectedLineType()
{
    const int selection = m_list.GetCurSel();
    if (selection < 0 || selection >= m_list.GetCount() - 1)
        return nullptr;
    return static_cast<CLineType2*>(m_list.GetItemDataPtr(selection));
}

void CLtypeListDlg::ShowEditDlg()
{
    CLineType2* lineType = SelectedLineType();
    if (!lineType)
        return;
    CLTypeSetDlg3 detail(nullptr);
    detail.SetEditLineType(lineType);
    detail.DoModal();
    m_list.Invalidate();
}

// A new line type, edited first: on OK it goes before the selected row (before the empty last row when
// none is selected) and becomes the selection.
void CLtypeListDlg::OnAddLinetype()
{
    if (!m_work)
        return;
    auto lineType = std::make_unique<CLineType2>(kNewLineTypeName, kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), -1);
    CLTypeSetDlg3 detail(nullptr);
    detail.SetEditLineType(lineType.get());
    if (detail.DoModal() != IDOK)
        return;
    int position = m_list.GetCurSel();
    if (position < 0 || position >= m_list.GetCount())
        position = m_list.GetCount() - 1;
    CLineType2* added = lineType.release();
    m_work->InsertAt(position, added);
    m_list.InsertString(position, "");
    m_list.SetItemDataPtr(position, added);
    m_list.SetCurSel(position);
    UpdateEnableControls();
}

// The selected row's line type leaves the table (with the empty last row selected, the row before it);
// a line type the drawing uses stays.
void CLtypeListDlg::OnDelLinetype()
{
    const int rows = m_list.GetCount();
    int selection = m_list.GetCurSel();
    if (!m_work || rows < 2 || selection < 0)
        return;
    if (selection == rows - 1)
        --selection;
    auto* lineType = static_cast<CLineType2*>(m_work->GetAt(selection));
    if (lineType && lineType->m_inUse)
        return;
    m_work->RemoveAt(selection);
    m_list.DeleteString((UINT)selection);
    delete lineType;
    m_list.SetCurSel(selection);
    UpdateEnableControls();
}
