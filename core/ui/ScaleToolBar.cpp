// The scale combo and the text field beside it: the host's scales, and the scales the user types.
#include "core/ui/ScaleToolBar.h"

#include "platform/window/MessageBox.h"

#include <memory>

ZV_IMPLEMENT_DYNAMIC(CScaleToolBar, CMyToolBar)

namespace {

constexpr int kTextTop = 8;

} // namespace

CScaleToolBar::CScaleToolBar() = default;

CScaleToolBar::~CScaleToolBar()
{
    if (m_text.m_hWnd)
        m_text.DestroyWindow();
    if (m_combo.m_hWnd)
        m_combo.DestroyWindow();
}

int CScaleToolBar::CreateCombo1()
{
    if (!m_hWnd)
        return 0;
    CClientDC dc(this);
    if (CreateEditCombo(m_combo, IDC_SCALE_COMBO, "1/10000000000", dc)) {
        InitComboInfo(nullptr);
        m_combo.SetCurSel(0);
    }
    // 5. The text field beside it.
    const CSize text = dc.GetTextExtent(" 1000 X 1000 ");
    CRect rect;
    if (ButtonToSeparator(IDC_SCALE_TEXT, text.cx, rect)) {
        const int itemHeight = rect.Height();
        rect.top = kTextTop;
        rect.bottom = itemHeight;
        m_text.Create("", WS_VISIBLE | SS_CENTER, rect, this, IDC_SCALE_TEXT);
    }
    return m_combo.m_hWnd && m_text.m_hWnd ? 1 : 0;
}

void CScaleToolBar::InitComboInfo(CCombo1Array* list)
{
    m_pList = list;
    if (!m_combo.m_hWnd)
        return;
    m_combo.ResetContent();
    if (!list)
        return;
    for (int index = 0; index < list->GetSize(); ++index)
        m_combo.AddString(list->GetCaption(index));
}

void CScaleToolBar::UpdateScaleCombo(CCombo1Array* list, CString text)
{
    if (m_text.m_hWnd)
        m_text.SetWindowText(text);
    InitComboInfo(list);
    if (list && m_combo.m_hWnd)
        m_combo.SetCurSel(list->GetCurrent());
}

int CScaleToolBar::OnChangeCurrentScale()
{
    int item = m_combo.m_hWnd ? m_combo.GetCurSel() : CB_ERR;
    if (m_pList)
        m_pList->SetCurrent(item);
    return item;
}

CString CScaleToolBar::GetComboStr()
{
    return ChosenText(m_combo);
}

void CScaleToolBar::OnKeyEnter()
{
    if (!m_pList || !m_combo.m_hWnd)
        return;
    // 1. The typed text as a scale.
    CString text;
    m_combo.GetWindowText(text);
    auto entry = std::make_unique<CCombo1Info>(text, 0, 0.0);
    if (!entry->TranseCaption2()) {
        // 4. Refused: the current scale again.
        AfxMessageBox("「" + text + "」" + " この縮尺は指定できません。", MB_OK | MB_ICONQUESTION);
        m_combo.SetCurSel(m_pList->GetCurrent());
        return;
    }
    int existing = m_pList->FindScale(entry.get());
    if (existing >= 0) {
        // 3. A scale already listed is chosen; the list's current scale stays until the host asks.
        m_combo.SetCurSel(existing);
        return;
    }
    // 2. A new scale: the list's owner owns it from now on.
    CString caption = entry->m_caption;
    m_pList->Add(entry.release());
    m_combo.AddString(caption);
    int last = m_combo.GetCount() - 1;
    m_combo.SetCurSel(last);
    m_pList->SetCurrent(last);
}
