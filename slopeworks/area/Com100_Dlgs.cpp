// The small dialogs of the slope area input dialog: the new site, the block name, the details of the area
// drawing and of the area table, and the settings of the site and its blocks on a private copy.
#include "slopeworks/area/Com100_Dlgs.h"

#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/area/SlopeAreaFile.h"

#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LTypeArray.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlMessages.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/Application.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"

#include <algorithm>

namespace {

// The tabs of the rounding: side lengths, areas, design side lengths, design areas.
const char* const kTabTitles[4] = {"辺長", "面積", "( )辺長", "( )面積"};
// The check of 1024 that shows blocks of differing flags.
constexpr int kMixed = 2;

CLayerActivation* DocumentLayers()
{
    CWnd* view = GetViewPtr();
    return view != nullptr ? reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS, 0, 0))
                           : nullptr;
}

// The layers of the document as "[number] name", the layer's item selected.
void FillAreaLayerCombo(CWnd* dialog, int id, CComboBox& combo, int layer)
{
    if (combo.m_hWnd == nullptr && !combo.SubclassDlgItem(id, dialog))
        return;
    combo.ResetContent();
    if (CLayerActivation* layers = DocumentLayers()) {
        for (int i = 0; i < layers->GetCount(); ++i) {
            const CLayer* entry = layers->GetLayer(i);
            CString item;
            item.Format("[%d] %s", i + 1, entry != nullptr ? entry->m_name.GetString() : "");
            combo.AddString(item);
        }
    }
    combo.SetCurSel(layer);
}

void StoreCombo(CComboBox& combo, int& value, int shift)
{
    if (combo.m_hWnd == nullptr)
        return;
    const int item = combo.GetCurSel();
    if (item >= 0)
        value = item - shift;
}

void FillLineTypes(CWnd* dialog, int id, CLTypeCombo& combo, CLTypeArray* table, int lineType)
{
    if (combo.m_hWnd == nullptr && !combo.SubclassDlgItem(id, dialog))
        return;
    combo.ResetContent();
    combo.SetComboItems(table);
    combo.SetCurSel(lineType + 1);
}

void EnableItem(CWnd* dialog, int id, BOOL enable)
{
    if (CWnd* item = dialog->GetDlgItem(id))
        item->EnableWindow(enable);
}

struct BlockDeleter {
    void operator()(CTriangleBlock* block) const
    {
        block->RemoveAllTriangles();
        delete block;
    }
};

} // namespace

// ---- 138: a new site -------------------------------------------------------------------------------------

CCom100_Dlg2::CCom100_Dlg2(CWnd* pParent) : CDialog(IDD_COM100_NEW_SITE, pParent) {}

void CCom100_Dlg2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM100_SITE_NAME, m_SiteName);
    DDX_Text(pDX, IDC_COM100_SITE_PATH, m_FilePath);
}

void CCom100_Dlg2::OnBrowse()
{
    UpdateData(TRUE);
    m_FilePath.Empty();
    CFileDialog dialog(TRUE, kCom100FileExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kCom100FileFilter, this);
    if (dialog.DoModal() == IDOK) {
        m_FilePath = dialog.GetPathName();
        m_FileName = dialog.GetFileName();
        // As the file's reader takes it; a file that does not open names no site.
        m_SiteName = ReadSlopeAreaSiteName(m_FilePath);
    }
    UpdateData(FALSE);
}

BOOL CCom100_Dlg2::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == 0 && nID == IDC_COM100_SITE_BROWSE) {
        OnBrowse();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- 140: a block name ---------------------------------------------------------------------------------

CCom100_Dlg4::CCom100_Dlg4(CWnd* pParent) : CDialog(IDD_COM100_BLOCK_NAME, pParent) {}

void CCom100_Dlg4::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM100_NAME, m_Name);
}

BOOL CCom100_Dlg4::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_Caption.IsEmpty())
        SetWindowText(m_Caption);
    return TRUE;
}

// ---- 141: the area drawing -------------------------------------------------------------------------------

CCom100_Dlg5::CCom100_Dlg5(CWnd* pParent) : CDialog(IDD_COM100_DRAWING, pParent) {}

void CCom100_Dlg5::LoadFrom(CBlockArray* site)
{
    m_pLTypes = site->m_pLTypes;
    m_BangouSize = site->m_BangouSize;
    m_KakkoOn = site->m_KakkoOn1;
    m_KakkoDisp = site->m_KakkoDisp1;
    m_TextW = site->m_ZuTextW;
    m_TextH = site->m_ZuTextH;
    m_KakkoPos = site->m_KakkoPos;
    m_LType[0] = site->m_LType1;
    m_LType[1] = site->m_LType2;
    m_Layer[0] = site->m_LayerNum1;
    m_Layer[1] = site->m_LayerNum2;
    m_Layer[2] = site->m_LayerNum3;
}

void CCom100_Dlg5::StoreTo(CBlockArray* site)
{
    site->m_BangouSize = m_BangouSize;
    site->m_KakkoOn1 = m_KakkoOn;
    site->m_KakkoDisp1 = m_KakkoDisp;
    site->m_ZuTextW = m_TextW;
    site->m_ZuTextH = m_TextH;
    site->m_KakkoPos = m_KakkoPos;
    site->m_LType1 = m_LType[0];
    site->m_LType2 = m_LType[1];
    site->m_LayerNum1 = m_Layer[0];
    site->m_LayerNum2 = m_Layer[1];
    site->m_LayerNum3 = m_Layer[2];
}

void CCom100_Dlg5::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM100_NUMBER_SIZE, m_BangouSize);
    DDV_MinMaxDouble(pDX, m_BangouSize, 2.0, 100.0);
    DDX_Check(pDX, IDC_COM100_KAKKO_ON, m_KakkoOn);
    DDX_Check(pDX, IDC_COM100_KAKKO_DISP, m_KakkoDisp);
    DDX_Text(pDX, IDC_COM100_TEXT_W, m_TextW);
    DDV_MinMaxDouble(pDX, m_TextW, 1.0, 100.0);
    DDX_Text(pDX, IDC_COM100_TEXT_H, m_TextH);
    DDV_MinMaxDouble(pDX, m_TextH, 1.0, 100.0);
    DDX_Radio(pDX, IDC_COM100_POS_ABOVE, m_KakkoPos);
    if (pDX->m_bSaveAndValidate) {
        StoreCombo(m_ComboOutline, m_LType[0], 1);
        StoreCombo(m_ComboInner, m_LType[1], 1);
        for (int i = 0; i < 3; ++i)
            StoreCombo(m_ComboLayers[i], m_Layer[i], 0);
    }
}

BOOL CCom100_Dlg5::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillLineTypes(this, IDC_COM100_LTYPE_OUTLINE, m_ComboOutline, m_pLTypes, m_LType[0]);
    FillLineTypes(this, IDC_COM100_LTYPE_INNER, m_ComboInner, m_pLTypes, m_LType[1]);
    const int layerIds[3] = {IDC_COM100_LAYER_LINES, IDC_COM100_LAYER_VALUES, IDC_COM100_LAYER_DESIGN};
    for (int i = 0; i < 3; ++i)
        FillAreaLayerCombo(this, layerIds[i], m_ComboLayers[i], m_Layer[i]);
    EnableKakko();
    return TRUE;
}

void CCom100_Dlg5::EnableKakko()
{
    const BOOL on = IsDlgButtonChecked(IDC_COM100_KAKKO_ON) == BST_CHECKED;
    for (int id : {IDC_COM100_KAKKO_DISP, IDC_COM100_POS_ABOVE, IDC_COM100_POS_BELOW, IDC_COM100_POS_UNDER_LINE})
        EnableItem(this, id, on);
}

BOOL CCom100_Dlg5::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == 0 && nID == IDC_COM100_KAKKO_ON) {
        EnableKakko();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- 142: the area table -------------------------------------------------------------------------------

CCom100_Dlg6::CCom100_Dlg6(CWnd* pParent) : CDialog(IDD_COM100_TABLE, pParent) {}

void CCom100_Dlg6::LoadFrom(CBlockArray* site)
{
    m_pLTypes = site->m_pLTypes;
    m_FontName = site->m_Font;
    m_CharSet = site->m_CharSet;
    m_CellH = site->m_CellH;
    m_CellW = site->m_CellW;
    m_StrH = site->m_StrH;
    m_StrW = site->m_StrW;
    m_KakkoOn = site->m_KakkoOn2;
    m_KakkoDisp = site->m_KakkoDisp2;
    m_KakkoLower = site->m_KakkoDisp3;
    m_TitleOn = site->m_HyouTytleOn;
    m_CellTitle = site->m_CellTytle;
    m_LType[0] = site->m_LType3;
    m_LType[1] = site->m_LType4;
    m_LType[2] = site->m_LType5;
    m_LType[3] = site->m_LType6;
    m_MaxRow = site->m_MaxRow;
    m_Layer[0] = site->m_LayerNum4;
    m_Layer[1] = site->m_LayerNum5;
    m_Layer[2] = site->m_LayerNum6;
    m_Layer[3] = site->m_LayerNum7;
}

void CCom100_Dlg6::StoreTo(CBlockArray* site)
{
    site->m_CellH = m_CellH;
    site->m_CellW = m_CellW;
    site->m_StrH = m_StrH;
    site->m_StrW = m_StrW;
    site->m_KakkoOn2 = m_KakkoOn;
    site->m_KakkoDisp2 = m_KakkoDisp;
    site->m_KakkoDisp3 = m_KakkoLower;
    site->m_HyouTytleOn = m_TitleOn;
    site->m_CellTytle = m_CellTitle;
    site->m_LType3 = m_LType[0];
    site->m_LType4 = m_LType[1];
    site->m_LType5 = m_LType[2];
    site->m_LType6 = m_LType[3];
    // A selected font sets the face and its set; with none both stay.
    if (m_Font >= 0 && m_Font < (int)m_Fonts.size()) {
        site->m_Font = m_Fonts[(size_t)m_Font].name;
        site->m_CharSet = m_Fonts[(size_t)m_Font].charset;
    }
    site->m_MaxRow = m_MaxRow;
    site->m_LayerNum4 = m_Layer[0];
    site->m_LayerNum5 = m_Layer[1];
    site->m_LayerNum6 = m_Layer[2];
    site->m_LayerNum7 = m_Layer[3];
}

void CCom100_Dlg6::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM100_CELL_H, m_CellH);
    DDV_MinMaxDouble(pDX, m_CellH, 1.0, 100.0);
    DDX_Text(pDX, IDC_COM100_CELL_W, m_CellW);
    DDV_MinMaxDouble(pDX, m_CellW, 1.0, 100.0);
    DDX_Text(pDX, IDC_COM100_STR_H, m_StrH);
    DDX_Check(pDX, IDC_COM100_T_KAKKO_ON, m_KakkoOn);
    DDX_Check(pDX, IDC_COM100_T_KAKKO_DISP, m_KakkoDisp);
    DDX_Check(pDX, IDC_COM100_TITLE_ON, m_TitleOn);
    DDX_Text(pDX, IDC_COM100_STR_W, m_StrW);
    DDX_CBIndex(pDX, IDC_COM100_CELL_TITLE, m_CellTitle);
    DDX_Check(pDX, IDC_COM100_KAKKO_LOWER, m_KakkoLower);
    DDX_Text(pDX, IDC_COM100_MAX_ROW, m_MaxRow);
    DDV_MinMaxInt(pDX, m_MaxRow, 1, 500);
    if (pDX->m_bSaveAndValidate) {
        for (int i = 0; i < 4; ++i) {
            StoreCombo(m_ComboLTypes[i], m_LType[i], 1);
            StoreCombo(m_ComboLayers[i], m_Layer[i], 0);
        }
        if (m_ComboFont.m_hWnd != nullptr)
            m_Font = m_ComboFont.GetCurSel();
    }
}

BOOL CCom100_Dlg6::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int lineTypeIds[4] = {IDC_COM100_LTYPE_BORDER, IDC_COM100_LTYPE_TABLE_INNER, IDC_COM100_LTYPE_VALUE_TEXT,
                                IDC_COM100_LTYPE_DESIGN_TEXT};
    for (int i = 0; i < 4; ++i)
        FillLineTypes(this, lineTypeIds[i], m_ComboLTypes[i], m_pLTypes, m_LType[i]);
    // The font list: the stroke font first, then the TrueType faces; a face of the same name is found
    // before the stroke font's entry.
    m_Fonts = BuildFrameLabelFonts();
    m_Font = -1;
    if (m_ComboFont.m_hWnd != nullptr || m_ComboFont.SubclassDlgItem(IDC_COM100_FONT, this)) {
        m_ComboFont.ResetContent();
        for (const FrameLabelFont& font : m_Fonts)
            m_ComboFont.AddString(font.name);
        m_Font = m_ComboFont.SelectString(0, m_FontName);
        if (m_Font < 0)
            m_ComboFont.SetCurSel(-1);
    }
    const int layerIds[4] = {IDC_COM100_T_LAYER_TITLE, IDC_COM100_T_LAYER_LINES, IDC_COM100_T_LAYER_VALUES,
                             IDC_COM100_T_LAYER_DESIGN};
    for (int i = 0; i < 4; ++i)
        FillAreaLayerCombo(this, layerIds[i], m_ComboLayers[i], m_Layer[i]);
    EnableKakko();
    return TRUE;
}

void CCom100_Dlg6::EnableKakko()
{
    const BOOL on = IsDlgButtonChecked(IDC_COM100_T_KAKKO_ON) == BST_CHECKED;
    EnableItem(this, IDC_COM100_T_KAKKO_DISP, on);
    EnableItem(this, IDC_COM100_KAKKO_LOWER, on);
}

BOOL CCom100_Dlg6::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == 0 && nID == IDC_COM100_T_KAKKO_ON) {
        EnableKakko();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- 139: the site and its blocks ------------------------------------------------------------------------

CCom100_Dlg3::CCom100_Dlg3(CWnd* pParent) : CDialog(IDD_COM100_SETTINGS, pParent) {}

CCom100_Dlg3::~CCom100_Dlg3()
{
    DeleteCut();
}

void CCom100_Dlg3::DeleteCut()
{
    for (CTriangleBlock* block : m_Cut)
        BlockDeleter()(block);
    m_Cut.clear();
}

void CCom100_Dlg3::LoadFrom(CBlockArray* site)
{
    m_SiteName = site->m_SiteName;
    m_Scale = site->m_Scale;
    m_CopyCtoA = site->m_CopyCtoA;
    m_Copy.RemoveAllBlocks();
    m_Copy.m_CurBlock = site->m_CurBlock;
    // Every drawing and table setting, the line types and a deep copy of the blocks.
    CCom100_Dlg5 drawing;
    drawing.LoadFrom(site);
    drawing.StoreTo(&m_Copy);
    CCom100_Dlg6 table;
    table.LoadFrom(site);
    table.StoreTo(&m_Copy);
    m_Copy.m_Font = site->m_Font;
    m_Copy.m_CharSet = site->m_CharSet;
    m_Copy.m_pLTypes = site->m_pLTypes;
    for (int k = 0; k < 4; ++k) {
        m_Keta1[k] = m_Copy.m_Keta1[k] = site->m_Keta1[k];
        m_Keta2[k] = m_Copy.m_Keta2[k] = site->m_Keta2[k];
        m_Marume[k] = m_Copy.m_Marume[k] = site->m_Marume[k];
        m_5Tan[k] = m_Copy.m_5Tan[k] = site->m_5Tan[k];
    }
    for (int i = 0; i < (int)site->GetSize(); ++i)
        m_Copy.Add(site->GetBlock(i)->Duplicate());
    m_ShownTab = 0;
    m_ShownKeta1 = m_Keta1[0];
    m_ShownKeta2 = m_Keta2[0];
    m_ShownMarume = m_Marume[0];
    m_Shown5Tan = m_5Tan[0];
    m_Copy.RenumberBlocks();
}

void CCom100_Dlg3::StoreTo(CBlockArray* site)
{
    m_Copy.RenumberBlocks();
    site->RemoveAllBlocks();
    site->m_SiteName = m_SiteName;
    site->m_Scale = m_Scale;
    site->m_CopyCtoA = m_CopyCtoA;
    StoreTab(m_ShownTab);
    for (int k = 0; k < 4; ++k) {
        site->m_Keta1[k] = m_Keta1[k];
        site->m_Keta2[k] = m_Keta2[k];
        site->m_Marume[k] = m_Marume[k];
        site->m_5Tan[k] = m_5Tan[k];
    }
    CCom100_Dlg5 drawing;
    drawing.LoadFrom(&m_Copy);
    drawing.StoreTo(site);
    CCom100_Dlg6 table;
    table.LoadFrom(&m_Copy);
    table.StoreTo(site);
    site->m_Font = m_Copy.m_Font;
    site->m_CharSet = m_Copy.m_CharSet;
    for (int i = 0; i < (int)m_Copy.GetSize(); ++i)
        site->Add(m_Copy.GetBlock(i)->Duplicate());
}

void CCom100_Dlg3::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM100_MOJI_COMBO, m_ComboMoji);
    DDX_Control(pDX, IDC_COM100_SYMBOL_COMBO, m_ComboSymbol);
    DDX_Control(pDX, IDC_COM100_TAB, m_Tab);
    DDX_Control(pDX, IDC_COM100_BLOCK_LIST, m_List);
    DDX_Text(pDX, IDC_COM100_SCALE, m_Scale);
    DDV_MinMaxDouble(pDX, m_Scale, kMinSiteScale, kMaxSiteScale);
    DDX_Text(pDX, IDC_COM100_SITE, m_SiteName);
    DDX_Radio(pDX, IDC_COM100_ROUND_UP, m_ShownMarume);
    DDX_Text(pDX, IDC_COM100_KETA1, m_ShownKeta1);
    DDV_MinMaxInt(pDX, m_ShownKeta1, 0, 3);
    DDX_Text(pDX, IDC_COM100_KETA2, m_ShownKeta2);
    DDV_MinMaxInt(pDX, m_ShownKeta2, 0, 3);
    DDX_Check(pDX, IDC_COM100_HEAD_FLAG, m_HeadFlag);
    DDX_Text(pDX, IDC_COM100_HEAD, m_Head);
    DDX_Check(pDX, IDC_COM100_COPY_C_TO_A, m_CopyCtoA);
    DDX_Check(pDX, IDC_COM100_FIVE, m_Shown5Tan);
}

BOOL CCom100_Dlg3::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        m_Tab.InsertItem(i, kTabTitles[i]);
    FillList();
    if (m_Copy.GetBlock(m_Copy.m_CurBlock) != nullptr)
        m_List.SetSel(m_Copy.m_CurBlock, TRUE);
    OnListSelChange();
    return TRUE;
}

void CCom100_Dlg3::FillList()
{
    m_List.ResetContent();
    for (int i = 0; i < (int)m_Copy.GetSize(); ++i) {
        const CTriangleBlock* block = m_Copy.GetBlock(i);
        const CTriangleBlock* joined = block->m_Group != i ? m_Copy.GetBlock(block->m_Group) : nullptr;
        CString line;
        if (joined != nullptr)
            line.Format("%-20s→ %s", block->m_Name.GetString(), joined->m_Name.GetString());
        else
            line = block->m_Name;
        m_List.AddString(line);
    }
    // The empty line: the place after the last block.
    m_List.AddString("");
}

std::vector<int> CCom100_Dlg3::SelectedBlocks()
{
    std::vector<int> selected;
    for (int i = 0; i < (int)m_Copy.GetSize(); ++i) {
        if (m_List.GetSel(i) > 0)
            selected.push_back(i);
    }
    return selected;
}

void CCom100_Dlg3::StoreTab(int tab)
{
    if (tab < 0 || tab > 3)
        return;
    m_Keta1[tab] = m_ShownKeta1;
    m_Keta2[tab] = m_ShownKeta2;
    if (m_ShownMarume >= 0)
        m_Marume[tab] = m_ShownMarume;
    m_5Tan[tab] = m_Shown5Tan;
}

void CCom100_Dlg3::ShowTab(int tab)
{
    m_ShownTab = tab;
    m_ShownKeta1 = m_Keta1[tab];
    m_ShownKeta2 = m_Keta2[tab];
    m_ShownMarume = m_Marume[tab];
    m_Shown5Tan = m_5Tan[tab];
}

void CCom100_Dlg3::ShowHead(int flag, int head)
{
    m_HeadFlag = flag;
    m_Head = head;
    CheckDlgButton(IDC_COM100_HEAD_FLAG, (UINT)flag);
    SetDlgItemInt(IDC_COM100_HEAD, (UINT)head, TRUE);
    if (CWnd* edit = GetDlgItem(IDC_COM100_HEAD))
        edit->SendMessage(EM_SETREADONLY, flag != 0, 0);
}

void CCom100_Dlg3::OnListSelChange()
{
    // Nothing but the empty line (or nothing at all) selected.
    const std::vector<int> selected = SelectedBlocks();
    if (selected.empty()) {
        ShowHead(kMixed, m_Head);
        return;
    }
    const CTriangleBlock* first = m_Copy.GetBlock(selected[0]);
    int flag = first->m_HeadFlag;
    int symbol = first->m_NumSymbolCode, moji = first->m_NumMojiCode;
    for (int index : selected) {
        const CTriangleBlock* block = m_Copy.GetBlock(index);
        if (block->m_NumSymbolCode != symbol)
            symbol = -1;
        if (block->m_NumMojiCode != moji)
            moji = -1;
        if (block->m_HeadFlag != first->m_HeadFlag)
            flag = kMixed;
    }
    m_ComboSymbol.SetCurSel(symbol);
    m_ComboMoji.SetCurSel(moji);
    ShowHead(flag, first->GetHead());
}

void CCom100_Dlg3::OnHeadFlag()
{
    int flag = (int)IsDlgButtonChecked(IDC_COM100_HEAD_FLAG);
    if (flag == kMixed)
        flag = 0;
    const std::vector<int> selected = SelectedBlocks();
    for (int index : selected)
        m_Copy.GetBlock(index)->m_HeadFlag = flag;
    m_Copy.RenumberBlocks();
    ShowHead(flag, selected.empty() ? m_Head : m_Copy.GetBlock(selected[0])->GetHead());
}

void CCom100_Dlg3::OnHeadKilled()
{
    BOOL read = FALSE;
    const int head = (int)GetDlgItemInt(IDC_COM100_HEAD, &read, TRUE);
    if (!read)
        return;
    m_Head = head;
    for (int index : SelectedBlocks()) {
        CTriangleBlock* block = m_Copy.GetBlock(index);
        if (block->m_HeadFlag == 0)
            block->m_Head = head;
    }
    m_Copy.RenumberBlocks();
}

void CCom100_Dlg3::OnSymbolOrMoji(int id)
{
    const int item = (id == IDC_COM100_SYMBOL_COMBO ? m_ComboSymbol : m_ComboMoji).GetCurSel();
    if (item < 0)
        return;
    for (int index : SelectedBlocks()) {
        CTriangleBlock* block = m_Copy.GetBlock(index);
        (id == IDC_COM100_SYMBOL_COMBO ? block->m_NumSymbolCode : block->m_NumMojiCode) = item;
    }
}

void CCom100_Dlg3::OnCut()
{
    const std::vector<int> selected = SelectedBlocks();
    if (selected.empty())
        return;
    for (int i = 0; i < (int)m_Copy.GetSize(); ++i)
        m_Copy.GetBlock(i)->m_Group = -1;
    std::vector<CTriangleBlock*> cut;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        cut.insert(cut.begin(), m_Copy.GetBlock(*it));
        m_Copy.RemoveAt(*it);
    }
    m_Cut.insert(m_Cut.end(), cut.begin(), cut.end());
    m_Copy.m_CurBlock = std::clamp<int>(m_Copy.m_CurBlock, 0, std::max<int>((int)m_Copy.GetSize() - 1, 0));
    m_Copy.RenumberBlocks();
    FillList();
    OnListSelChange();
}

void CCom100_Dlg3::OnInsert()
{
    if (m_Cut.empty())
        return;
    int at = std::clamp<int>(m_List.GetCaretIndex(), 0, (int)m_Copy.GetSize());
    for (CTriangleBlock* block : m_Cut)
        m_Copy.InsertAt(at++, block);
    m_Cut.clear();
    m_Copy.RenumberBlocks();
    FillList();
    OnListSelChange();
}

void CCom100_Dlg3::OnRename()
{
    CTriangleBlock* block = m_Copy.GetBlock(m_List.GetCaretIndex());
    if (block == nullptr)
        return;
    CCom100_Dlg4 ask;
    ask.SetCaption(kCom100RenameCaption);
    ask.SetName(block->m_Name);
    if (ask.DoModal() != IDOK)
        return;
    block->m_Name = ask.GetName();
    FillList();
}

void CCom100_Dlg3::OnJoin()
{
    const std::vector<int> selected = SelectedBlocks();
    if (selected.size() == 1) {
        for (int i = 0; i < (int)m_Copy.GetSize(); ++i) {
            if (m_Copy.GetBlock(i)->m_Group == selected[0])
                m_Copy.GetBlock(i)->m_Group = -1;
        }
    } else if (selected.size() > 1) {
        for (size_t k = 1; k < selected.size(); ++k)
            m_Copy.GetBlock(selected[k])->m_Group = selected[0];
    }
    FillList();
}

void CCom100_Dlg3::OnSplit()
{
    for (int index : SelectedBlocks())
        m_Copy.GetBlock(index)->m_Group = -1;
    FillList();
}

void CCom100_Dlg3::OnListMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_COM100_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kCom100ListMenu);
    if (popup == nullptr)
        return;
    const int selected = (int)SelectedBlocks().size();
    popup->EnableMenuItem(ID_COM100_CUT_BLOCK, MF_BYCOMMAND | (selected == 0 ? MF_GRAYED : MF_ENABLED));
    popup->EnableMenuItem(ID_COM100_INSERT_BLOCK, MF_BYCOMMAND | (m_Cut.empty() ? MF_GRAYED : MF_ENABLED));
    popup->EnableMenuItem(ID_COM100_RENAME_BLOCK, MF_BYCOMMAND | (selected == 1 ? MF_ENABLED : MF_GRAYED));
    POINT at{};
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CCom100_Dlg3::OnDetail(int id)
{
    if (id == IDC_COM100_DRAWING_DETAIL) {
        CCom100_Dlg5 drawing;
        drawing.LoadFrom(&m_Copy);
        if (drawing.DoModal() == IDOK)
            drawing.StoreTo(&m_Copy);
    } else {
        CCom100_Dlg6 table;
        table.LoadFrom(&m_Copy);
        if (table.DoModal() == IDOK)
            table.StoreTo(&m_Copy);
    }
}

void CCom100_Dlg3::OnOK()
{
    if (!m_Cut.empty()) {
        CString question = kCom100AskDiscardCut;
        for (const CTriangleBlock* block : m_Cut)
            question += "    " + block->m_Name + "\n";
        if (MessageBox(question, AfxGetAppName(), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return;
    }
    if (!UpdateData(TRUE))
        return;
    StoreTab(m_ShownTab);
    EndDialog(IDOK);
}

BOOL CCom100_Dlg3::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr) {
        if (nID == IDC_COM100_BLOCK_LIST && nCode == LBN_SELCHANGE) {
            OnListSelChange();
            return TRUE;
        }
        if ((nID == IDC_COM100_SYMBOL_COMBO || nID == IDC_COM100_MOJI_COMBO) && nCode == CBN_SELCHANGE) {
            OnSymbolOrMoji((int)nID);
            return TRUE;
        }
        if (nID == IDC_COM100_HEAD && nCode == EN_KILLFOCUS) {
            OnHeadKilled();
            return TRUE;
        }
        if (nCode == 0) {
            switch (nID) {
            case IDC_COM100_HEAD_FLAG: OnHeadFlag(); return TRUE;
            case IDC_COM100_DRAWING_DETAIL:
            case IDC_COM100_TABLE_DETAIL: OnDetail((int)nID); return TRUE;
            case ID_COM100_CUT_BLOCK: OnCut(); return TRUE;
            case ID_COM100_INSERT_BLOCK: OnInsert(); return TRUE;
            case ID_COM100_RENAME_BLOCK: OnRename(); return TRUE;
            case ID_COM100_JOIN_TABLES: OnJoin(); return TRUE;
            case ID_COM100_SPLIT_TABLES: OnSplit(); return TRUE;
            default: break;
            }
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCom100_Dlg3::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && (int)header->idFrom == IDC_COM100_TAB && header->code == TCN_SELCHANGE) {
        if (UpdateData(TRUE))
            StoreTab(m_ShownTab);
        const int tab = m_Tab.GetCurSel();
        ShowTab(tab >= 0 && tab < 4 ? tab : 0);
        UpdateData(FALSE);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CCom100_Dlg3::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_CONTEXTMENU && m_List.m_hWnd != nullptr && (HWND)wParam == m_List.m_hWnd) {
        OnListMenu();
        return TRUE;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
