// The dialogs of the range frame command: the frame settings (template 144) with its options (143),
// and the modeless palette (146) that chooses whether a drag of the preview moves or rotates it. The
// settings they show outlive the command: they are kept for the life of the process.
#pragma once

#include "core/widgets/LTypeCombo.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/dialogs/Dialog.h"

class CLayerActivation;
class CLTypeArray;

// Templates and controls.
constexpr UINT IDD_COM102_FRAME = 144;
constexpr UINT IDD_COM102_OPTIONS = 143;
constexpr UINT IDD_COM102_MOVE = 146;
// Template 144.
constexpr int IDC_COM102_WIDTH = 1076;
constexpr int IDC_COM102_PITCH_V = 1077;
constexpr int IDC_COM102_PITCH_H = 1078;
constexpr int IDC_COM102_ANCHOR = 1002;
constexpr int IDC_COM102_HANTI = 1004;
constexpr int IDC_COM102_MIZUKIRI = 1006;
constexpr int IDC_COM102_CENTER = 1082;
constexpr int IDC_COM102_DETAIL = 1092;
// Template 143.
constexpr int IDC_COM102_ANC_LTYPE = 1091;
constexpr int IDC_COM102_ANC_DIAMETER = 1001;
constexpr int IDC_COM102_LAYOUT_ALL = 1081;
constexpr int IDC_COM102_LAYOUT_STAGGER = 1083;
constexpr int IDC_COM102_SUBANC = 1122;
constexpr int IDC_COM102_SUBANC_COUNT = 1123;
constexpr int IDC_COM102_HANTI_SIZE = 1003;
constexpr int IDC_COM102_MIZU_LTYPE = 1093;
constexpr int IDC_COM102_MIZU_HEIGHT = 1002;
constexpr int IDC_COM102_CENTER_LAYER = 1088;
constexpr int IDC_COM102_CENTER_LTYPE = 1092;
// Template 146.
constexpr int IDC_COM102_ROTATE = 1078;
constexpr int IDC_COM102_MOVE = 1079;

// What the dialogs accept.
constexpr double kCom102PitchMin = 500.0;
constexpr double kCom102PitchMax = 5000.0;
constexpr double kCom102DiameterMin = 10.0;
constexpr double kCom102DiameterMax = 1000.0;
constexpr int kCom102SubAncMin = 1;
constexpr int kCom102SubAncMax = 10;
constexpr double kCom102DripMin = 0.1;
constexpr double kCom102DripMax = 9999.0;

// The message of a width that is no positive number.
inline constexpr const char* kCom102BadWidth = "ﾌﾚｰﾑの幅が正しく設定されていません。";

// The stored settings of the range frame command (full-size millimetres where lengths), shared by
// every run for the life of the process.
struct Com102Settings {
    CString width = "300";
    double pitchV = 1500.0;
    double pitchH = 1500.0;
    int anchor = 0;
    int hanti = 0;
    int mizukiri = 0;
    int centerLine = 0;
    double ancDiameter = 200.0;
    double hantiSize = 141.0;
    double mizukiriHeight = 200.0;
    int ancLayout = 0;            // 0 every grid point, 1 staggered
    int subAnc = 0;
    int subAncCount = 2;
    int ancLType = 1;             // line-type index, -1 by layer
    int centerLType = 6;
    int mizukiriLType = 1;
    int centerLayer = 15;
};
Com102Settings& Com102StoredSettings();

// The frame options (template 143): line types, anchor diameter and layout, auxiliary anchors,
// haunch size, drip height and the centre-line layer. Every value is stored when it is confirmed.
class CCom102_Dlg3 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom102_Dlg3)
public:
    CCom102_Dlg3(CLTypeArray* lineTypes, CLayerActivation* layers, CWnd* pParent = nullptr);

    CLTypeArray* m_pLTypes;
    CLayerActivation* m_pLayers;
    CLTypeCombo m_ancLType;
    CLTypeCombo m_centerLType;
    CLTypeCombo m_mizukiriLType;
    CComboBox m_layer;
    double m_dAncDiameter = 0.0;
    int m_nLayout = 0;
    int m_bSubAnc = 0;
    int m_nSubAncCount = 0;
    double m_dHanti = 0.0;
    double m_dMizukiri = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The frame settings (template 144): width, the two pitches and the four option checks; its button
// opens the options. The accessors give the lengths in paper millimetres at the given scale.
class CCom102_Dlg1 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom102_Dlg1)
public:
    CCom102_Dlg1(CLTypeArray* lineTypes, CLayerActivation* layers, CWnd* pParent = nullptr);

    double GetWidth(double scale) const;
    double GetPitchV(double scale) const;
    double GetPitchH(double scale) const;
    double GetAncDiameter(double scale) const;
    double GetHantiSize(double scale) const;
    double GetMizukiriHeight(double scale) const;
    int GetAnchor() const;
    int GetHanti() const;
    int GetMizukiri() const;
    int GetCenterLine() const;
    int GetAncLayout() const;
    int GetSubAnc() const;
    int GetSubAncCount() const;
    int GetAncLType() const;
    int GetCenterLType() const;
    int GetMizukiriLType() const;
    int GetCenterLayer() const;

    CLTypeArray* m_pLTypes;
    CLayerActivation* m_pLayers;
    CString m_strWidth;
    double m_dPitchV = 0.0;
    double m_dPitchH = 0.0;
    int m_bAnchor = 0;
    int m_bHanti = 0;
    int m_bMizukiri = 0;
    int m_bCenterLine = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
};

// The move / rotate palette (template 146, modeless): mode 1 move, 0 rotate; the pressed button shows
// the mode.
class CCom102_Dlg2 : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom102_Dlg2)
public:
    CCom102_Dlg2();

    CButton m_rotate;
    CButton m_move;
    int m_nMode = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // The palette has no close box and is not closed by Enter or Escape: the command closes it.
    void OnOK() override {}
    void OnCancel() override {}

private:
    void SetMode(int mode);
};
