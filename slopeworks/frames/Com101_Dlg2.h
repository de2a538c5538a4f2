// CCom101_Dlg2, "ﾌﾚｰﾑのｵﾌﾟｼｮﾝ" of the slope frames from centre lines: the anchor diameter and line type,
// the auxiliary anchors, the haunch size, the drip line's height and line type, the layer and line type
// of the grid-point marks.
#pragma once

#include "core/widgets/LTypeCombo.h"
#include "platform/controls/ComboBox.h"
#include "platform/dialogs/Dialog.h"

class CLayerActivation;
class CLTypeArray;

class CCom101_Dlg2 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom101_Dlg2)
public:
    explicit CCom101_Dlg2(CWnd* pParent = nullptr);

    // The tables the combos list; the view's, never freed here (null lists nothing).
    CLTypeArray* m_pLTypes = nullptr;
    CLayerActivation* m_pLayers = nullptr;

    // The values the main dialog stores when it is confirmed (full-size mm).
    double m_dAncDiameter = 0.0;
    double m_dHanti = 0.0;
    int m_bSubAnc = 0;
    double m_dMizukiri = 0.0;

    // Takes the four values from the stored settings.
    void LoadValues();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CLTypeCombo m_ancLType;
    CLTypeCombo m_gridLType;
    CLTypeCombo m_mizukiriLType;
    CComboBox m_gridLayer;
};
