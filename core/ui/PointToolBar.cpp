// The snap-point combo: its default rules, and the rules the user types into it.
#include "core/ui/PointToolBar.h"

#include "platform/window/MessageBox.h"

#include <memory>

ZV_IMPLEMENT_DYNAMIC(CPointToolBar, CMyToolBar)

namespace {

struct DefaultRule {
    const char* caption;
    int mode;
    double value;
};

// In combo order; the first is selected when the combo is made.
constexpr DefaultRule kDefaultRules[] = {
    {"端点＋交点", CCombo1Info::kEndOrIntersection, 0.0},
    {"端点", CCombo1Info::kEndPoint, 0.0},
    {"交点", CCombo1Info::kIntersection, 0.0},
    {"線上 ﾌﾘｰ", CCombo1Info::kFreeOnLine, 0.0},
    {"垂直", CCombo1Info::kPerpendicular, 0.0},
    {"/2", CCombo1Info::kDivision, 2.0},
    {"/4", CCombo1Info::kDivision, 4.0},
};

// The item selected when a typed rule is refused.
constexpr int kEndPointItem = 1;
constexpr const char* kEndPointCaption = "端点";

} // namespace

CPointToolBar::CPointToolBar() = default;

CPointToolBar::~CPointToolBar()
{
    DeleteEntries();
}

void CPointToolBar::DeleteEntries()
{
    for (CCombo1Info*& entry : m_entries) {
        delete entry;
        entry = nullptr;
    }
    m_count = 0;
}

int CPointToolBar::CreateCombo1()
{
    if (!m_hWnd)
        return 0;
    CClientDC dc(this);
    if (!CreateEditCombo(m_combo, IDC_POINT_COMBO, "WWWWWWWWWW", dc))
        return 0;
    InitComboInfo();
    m_combo.SetCurSel(0);
    return 1;
}

void CPointToolBar::InitComboInfo()
{
    DeleteEntries();
    for (const DefaultRule& rule : kDefaultRules)
        m_entries[m_count++] = new CCombo1Info(rule.caption, rule.mode, rule.value);
    if (!m_combo.m_hWnd)
        return;
    m_combo.ResetContent();
    for (int item = 0; item < m_count; ++item)
        m_combo.AddString(m_entries[item]->m_caption);
}

void CPointToolBar::OnKeyEnter()
{
    if (!m_combo.m_hWnd)
        return;
    // 1. The typed text.
    CString text;
    m_combo.GetWindowText(text);

    // 2. A full combo starts again from the defaults, if the user agrees.
    if (m_count >= kMaxEntries) {
        int answer = AfxMessageBox("設定可能な個数を越えました。\n線上切り替えｺﾝﾎﾞﾎﾞｯｸｽを初期状態にします。",
                                   MB_OKCANCEL | MB_ICONINFORMATION);
        if (answer == IDCANCEL) {
            m_combo.SetCurSel(kEndPointItem);
            return;
        }
        InitComboInfo();
    }

    // 3. An item that begins with the text is chosen as it is.
    int found = m_combo.FindString(0, text);
    if (found != CB_ERR) {
        m_combo.SetCurSel(found);
        return;
    }

    // 4. Otherwise the text names a new rule, or is refused.
    auto entry = std::make_unique<CCombo1Info>(text, CCombo1Info::kDivision, 0.0);
    if (!entry->TranseCaption()) {
        AfxMessageBox("「" + text + "」" + " 認識できない形式です", MB_OK | MB_ICONQUESTION);
        m_combo.SetCurSel(kEndPointItem);
        return;
    }
    m_entries[m_count] = entry.release();
    m_combo.AddString(text);
    m_count = m_combo.GetCount();
    m_combo.SetCurSel(m_count - 1);
}

CString CPointToolBar::GetComboStr()
{
    return ChosenText(m_combo);
}

CCombo1Info* CPointToolBar::GetComboInfo()
{
    int item = m_combo.m_hWnd ? m_combo.GetCurSel() : CB_ERR;
    if (item < 0 || item >= kMaxEntries)
        return nullptr;
    return m_entries[item];
}

int CPointToolBar::OnChangeOnlineMode()
{
    return GetComboStr() == kEndPointCaption ? 2 : 3;
}
