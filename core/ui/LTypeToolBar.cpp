// The line-type and layer combos of the current drawing in their toolbar.
#include "core/ui/LTypeToolBar.h"

#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"

// Hosts two owner-drawn drop-down lists in toolbar slots that are turned from buttons into
// separators. CreateCombo has to run first: without the windows the updates do nothing and the
// selection getters return -1. The update functions refill a combo from a table the caller passes,
// while SetLayerString asks the view for its layers by message.
ZV_IMPLEMENT_DYNAMIC(CLTypeToolBar, CMyToolBar)

namespace {

constexpr DWORD kComboStyle =
    WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL;
// Where the combos stand in the bar; the bottoms leave room for their lists.
constexpr int kLTypeWidth = 180;
constexpr int kLayerWidth = 200;
// Right minus left must agree with the separator widths above: 180 - 0 = 180, and 430 - 230 = 200
// for the layers.
constexpr RECT kLTypeRect{0, 4, 180, 154};
constexpr RECT kLayerRect{230, 4, 430, 400};

} // namespace

CLTypeToolBar::CLTypeToolBar() = default;

CLTypeToolBar::~CLTypeToolBar()
{
    if (m_layerCombo.m_hWnd)
        m_layerCombo.DestroyWindow();
    if (m_ltypeCombo.m_hWnd)
        m_ltypeCombo.DestroyWindow();
}

int CLTypeToolBar::CreateCombo()
{
    CRect item;
    if (ButtonToSeparator(IDC_LTYPE_COMBO, kLTypeWidth, item))
        m_ltypeCombo.Create(kComboStyle, CRect(kLTypeRect), this, IDC_LTYPE_COMBO);
    if (ButtonToSeparator(IDC_LAYER_COMBO, kLayerWidth, item))
        m_layerCombo.Create(kComboStyle, CRect(kLayerRect), this, IDC_LAYER_COMBO);
    // Reports 1 only when both combos exist; if one fails, the other stays in place.
    return m_ltypeCombo.m_hWnd && m_layerCombo.m_hWnd ? 1 : 0;
}

void CLTypeToolBar::UpdateLTypeCombo(int selection, CObArray* table)
{
    if (!m_ltypeCombo.m_hWnd)
        return;
    m_ltypeCombo.ResetContent();
    // A null table or one of another type casts to null, which is what the combo then receives.
    m_ltypeCombo.SetComboItems(dynamic_cast<CLTypeArray*>(table));
    // Selected last, because ResetContent clears the selection and the index refers to the new
    // items.
    m_ltypeCombo.SetCurSel(selection);
}

void CLTypeToolBar::UpdateLayerCombo(int selection, CObject* table)
{
    if (!m_layerCombo.m_hWnd)
        return;
    m_layerCombo.ResetContent();
    m_layerCombo.SetComboItems(dynamic_cast<CLayerActivation*>(table));
    m_layerCombo.SetCurSel(selection);
}

void CLTypeToolBar::SetLayerString()
{
    CWnd* view = GetViewPtr();
    if (!view || !m_layerCombo.m_hWnd)
        return;
    // The message result carries the pointer itself; zero leaves the combo's present items alone.
    auto* layers = reinterpret_cast<CLayerActivation*>(view->SendMessage(WM_CAD_GET_LAYERS, 0, 0));
    if (layers)
        m_layerCombo.SetComboItems(layers);
}

int CLTypeToolBar::GetLTypeSelection()
{
    const int item = m_ltypeCombo.m_hWnd ? m_ltypeCombo.GetCurSel() : CB_ERR;
    return item == CB_ERR ? -1 : item;
}

int CLTypeToolBar::GetLayerSelection()
{
    const int item = m_layerCombo.m_hWnd ? m_layerCombo.GetCurSel() : CB_ERR;
    return item == CB_ERR ? -1 : item;
}
