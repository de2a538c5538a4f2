// The accessories page: the nine accessory kinds with their spec, size and direction combos, filled from
// the part files of the parts folder, in its placement and its settings mode.
#include "slopeworks/nets/Com131PageDlg2.h"

#include "slopeworks/nets/Com131Dlg1.h"

#include "platform/controls/ControlMessages.h"
#include "platform/dialogs/DataExchange.h"

// Fills, reads and stores nine rows of accessory controls, with m_placeMode deciding where the
// values live. In placement mode row i works on g_choices and changes call the owner's
// CreateTmpPart; in settings mode it works on the CCom130Setting tables at [net type][i].
// OnInitDialog reads the mode once to show or hide controls, so it has to be set before the page
// opens. SaveBuhinPage copies the controls back to the same place. Combo selections are kept as
// item indexes, so the order of the text tables is part of the stored data.
const NetPartRow kNetPartRows[kPartKinds] = {
    {1046, 1002, 1257, 1263, 1269, 0x202, "クロスクリップ （主）"},
    {1047, 1004, 1258, 1264, 1270, 0x202, "クロスクリップ （補助）"},
    {1048, 1003, 1259, 1265, 1271, 0x202, "クロスクリップ （端部）"},
    {1235, 1005, 1260, 1266, 1272, 0x202, "グリップ（主・吊）"},
    {1236, 1013, 1261, 1267, 1273, 0x202, "グリップ（補助）"},
    {1237, 1014, 1262, 1268, 1274, 0x102, "アンカー"},
    {1049, 1015, 1278, 1276, 1277, 0x202, "結合コイル"},
    {1050, 1016, 1279, 1280, 1281, 0x102, "支柱"},
    {1051, 1017, 1282, 1283, 1284, 0x102, "ターンバックル"},
};
const char* const kNetPartDirectionTexts[kNetPartDirections] = {"↑", "→", "←"};
// Parallel to kNetPartDirectionTexts, as anticlockwise turns from "↑": "→" is three quarters of a
// turn (3π/2) and "←" is one quarter (π/2).
const double kNetPartDirectionAngles[kNetPartDirections] = {0.0, 4.712388981, 1.570796327};
const char* const kNetPartSizeTexts[kNetPartSizes] = {"大", "中", "小"};
// Parallel to kNetPartSizeTexts. Index 1, "中", has the factor 1.0 that GetBuhinScale also gives
// without a selection.
const double kNetPartSizeFactors[kNetPartSizes] = {1.5, 1.0, 0.5};

namespace {

// The placement choices, kept for the process.
struct PlacementChoices {
    int kind = 0;
    int spec[kPartKinds] = {};
    int direction[kPartKinds] = {};
    // Indexes into the size items: the first eight kinds start at 1, "中", and the last, the
    // turnbuckle row, at 0, "大".
    int size[kPartKinds] = {1, 1, 1, 1, 1, 1, 1, 1, 0};
};
PlacementChoices g_choices;

bool ValidKind(int kind)
{
    // Guards the table lookups, since the radio group yields -1 when no button is checked.
    return kind >= 0 && kind < kPartKinds;
}

} // namespace

void CCom131PageDlg2::ForgetChoices()
{
    g_choices = PlacementChoices();
}

CCom131PageDlg2::CCom131PageDlg2(CWnd* pParent) : CDialog(IDD_COM131_PARTS_PAGE, pParent) {}

void CCom131PageDlg2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, kNetPartRows[0].radio, m_buhinType);
}

BOOL CCom131PageDlg2::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The order of these three calls matters: EnableBuhinItems reads the radio that InitBuhinPage
    // has just set, and in placement mode ends by calling the owner, which should find the combos
    // filled and selected.
    ShowModeItems();
    InitBuhinPage();
    EnableBuhinItems();
    return TRUE;
}

int CCom131PageDlg2::Selected(int id) const
{
    CWnd* combo = GetDlgItem(id);
    // A combo without a selection answers CB_ERR, which is -1, so callers test one value for both
    // a missing control and a missing choice.
    return combo != nullptr ? (int)combo->SendMessage(CB_GETCURSEL, 0, 0) : -1;
}

void CCom131PageDlg2::Select(int id, int index)
{
    if (CWnd* combo = GetDlgItem(id))
        combo->SendMessage(CB_SETCURSEL, (WPARAM)index, 0);
}

int CCom131PageDlg2::GetBuhinType()
{
    UpdateData(TRUE);
    return m_buhinType;
}

CString CCom131PageDlg2::GetKikakuName()
{
    const int kind = GetBuhinType();
    if (!ValidKind(kind))
        return CString();
    CString text;
    if (CWnd* combo = GetDlgItem(kNetPartRows[kind].spec))
        combo->GetWindowText(text);
    return text;
}

double CCom131PageDlg2::GetBuhinAngle()
{
    const int kind = GetBuhinType();
    const int index = ValidKind(kind) ? Selected(kNetPartRows[kind].direction) : -1;
    // For example, kind 5 with "→" selected gives index 1 and so 4.712388981.
    return index >= 0 && index < kNetPartDirections ? kNetPartDirectionAngles[index] : 0.0;
}

double CCom131PageDlg2::GetBuhinScale()
{
    const int kind = GetBuhinType();
    const int index = ValidKind(kind) ? Selected(kNetPartRows[kind].size) : -1;
    return index >= 0 && index < kNetPartSizes ? kNetPartSizeFactors[index] : 1.0;
}

int CCom131PageDlg2::GetNetType() const
{
    // The id is passed on unchecked; InitBuhinPage and SaveBuhinPage compare it with kNetTypes
    // before using it as a table index.
    return m_pSetting != nullptr ? m_pSetting->m_patternId : -1;
}

void CCom131PageDlg2::ShowModeItems()
{
    // The spec and size combos serve both modes and so are not switched here.
    const int placement = m_placeMode != 0 ? SW_SHOW : SW_HIDE;
    const int settings = m_placeMode != 0 ? SW_HIDE : SW_SHOW;
    for (const NetPartRow& row : kNetPartRows) {
        if (CWnd* radio = GetDlgItem(row.radio))
            radio->ShowWindow(placement);
        if (CWnd* direction = GetDlgItem(row.direction))
            direction->ShowWindow(placement);
        if (CWnd* check = GetDlgItem(row.check))
            check->ShowWindow(settings);
    }
    if (CWnd* label = GetDlgItem(IDC_COM131_DIRECTION_LABEL))
        label->ShowWindow(placement);
}

void CCom131PageDlg2::InitBuhinPage()
{
    // 1.
    CCom130Setting::QueryPartsName();
    m_buhinType = g_choices.kind;
    const int t = GetNetType();
    // False for -1 or an id beyond the tables; in settings mode the combos are then filled but
    // nothing is checked or selected.
    const bool row = t >= 0 && t < kNetTypes;
    for (int i = 0; i < kPartKinds; ++i) {
        const NetPartRow& part = kNetPartRows[i];
        CWnd* spec = GetDlgItem(part.spec);
        CWnd* direction = GetDlgItem(part.direction);
        CWnd* size = GetDlgItem(part.size);
        // A row lacking one of its combos is skipped as a whole, and the other rows are still
        // filled.
        if (spec == nullptr || direction == nullptr || size == nullptr)
            continue;
        // 2.
        spec->SendMessage(CB_RESETCONTENT, 0, 0);
        direction->SendMessage(CB_RESETCONTENT, 0, 0);
        size->SendMessage(CB_RESETCONTENT, 0, 0);
        const CStringArray& names = CCom130Setting::m_parts_name[i];
        for (INT_PTR n = 0; n < names.GetSize(); ++n) {
            // Each name adds one item, an empty field as "-". Leaving out a blank would shift the
            // later items, and the stored spec indexes would point at other parts.
            CString field = CCom130Setting::SeparatePartsName(names[n], 1);
            if (field.IsEmpty())
                field = "-";
            spec->SendMessage(CB_ADDSTRING, 0, (LPARAM)field.GetString());
        }
        for (const char* text : kNetPartDirectionTexts)
            direction->SendMessage(CB_ADDSTRING, 0, (LPARAM)text);
        for (const char* text : kNetPartSizeTexts)
            size->SendMessage(CB_ADDSTRING, 0, (LPARAM)text);
        // 3.
        if (m_placeMode != 0) {
            // Selecting comes after the items are added, as an index has no meaning in an empty
            // combo.
            Select(part.spec, g_choices.spec[i]);
            Select(part.size, g_choices.size[i]);
            Select(part.direction, g_choices.direction[i]);
        } else if (row) {
            // The tables hold no direction, so in settings mode that combo, which is hidden, gets
            // items but no selection.
            CheckDlgButton(part.check, CCom130Setting::c130_buhinOn[t][i] != 0 ? BST_CHECKED : BST_UNCHECKED);
            Select(part.spec, CCom130Setting::c130_kikakuId2[t][i]);
            Select(part.size, CCom130Setting::c130_buhinSize[t][i]);
        }
    }
    // 4.
    UpdateData(FALSE);
}

void CCom131PageDlg2::EnableBuhinItems()
{
    // Settings mode has no chosen kind: all rows are edited together and their combos stay
    // enabled.
    if (m_placeMode == 0)
        return;
    UpdateData(TRUE);
    for (int i = 0; i < kPartKinds; ++i) {
        const BOOL chosen = i == m_buhinType;
        for (int id : {kNetPartRows[i].spec, kNetPartRows[i].direction, kNetPartRows[i].size}) {
            if (CWnd* combo = GetDlgItem(id))
                combo->EnableWindow(chosen);
        }
    }
    // Placed here, the call covers both the opening of the page and a click on a radio.
    UpdateOwnerPart();
}

void CCom131PageDlg2::SaveBuhinPage()
{
    if (m_hWnd == nullptr)
        return;
    const int t = GetNetType();
    const bool row = t >= 0 && t < kNetTypes;
    // GetBuhinType also refreshes m_buhinType from the radios; a -1 is kept and shows again as no
    // button checked.
    if (m_placeMode != 0)
        g_choices.kind = GetBuhinType();
    for (int i = 0; i < kPartKinds; ++i) {
        const NetPartRow& part = kNetPartRows[i];
        // Only one store is written per mode, so saving the settings page leaves the placement
        // choices alone and the reverse.
        if (m_placeMode != 0) {
            g_choices.spec[i] = Selected(part.spec);
            g_choices.direction[i] = Selected(part.direction);
            g_choices.size[i] = Selected(part.size);
        } else if (row) {
            CCom130Setting::c130_buhinOn[t][i] = IsDlgButtonChecked(part.check) == BST_CHECKED ? 1 : 0;
            // Both indexes come from Selected, so a combo without a selection stores -1, and
            // selecting -1 later clears the combo again.
            CCom130Setting::c130_kikakuId2[t][i] = Selected(part.spec);
            CCom130Setting::c130_buhinSize[t][i] = Selected(part.size);
        }
    }
}

void CCom131PageDlg2::UpdateOwnerPart()
{
    if (m_placeMode != 0 && m_pOwner != nullptr)
        m_pOwner->CreateTmpPart();
}

BOOL CCom131PageDlg2::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr) {
        for (const NetPartRow& part : kNetPartRows) {
            // A change of kind needs the enabled fields changed as well, and EnableBuhinItems
            // calls the owner itself.
            if (nCode == BN_CLICKED && (int)nID == part.radio) {
                EnableBuhinItems();
                return TRUE;
            }
            // A changed combo leaves the chosen kind as it was, so only the owner is called.
            if (nCode == CBN_SELCHANGE && ((int)nID == part.spec || (int)nID == part.direction || (int)nID == part.size)) {
                UpdateOwnerPart();
                return TRUE;
            }
        }
        // The page has no OK or Cancel of its own: Enter and Esc do nothing on it.
        if (nCode == BN_CLICKED && (nID == IDOK || nID == IDCANCEL))
            return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
