// CCom130DefSuuDlg: "数量設定" (darvex5's template 213), the quantity settings of the net's quantity
// table: the rope end fold-back, the grips per place and the mesh's overlap and top fold, kept as the
// shared quantity settings.
#pragma once

#include "platform/dialogs/Dialog.h"

constexpr UINT IDD_COM130_QUANTITY = 213;
constexpr int IDC_COM130Q_FOLD_ON = 1002;       // "折り返し長を考慮する"
constexpr int IDC_COM130Q_FOLD_LENGTH = 1325;   // per rope and side, m
constexpr int IDC_COM130Q_GRIPS_MAIN = 1349;    // per place, main and hanging ropes
constexpr int IDC_COM130Q_GRIPS_SUB = 1350;     // per place, auxiliary ropes
constexpr int IDC_COM130Q_OVERLAP = 1326;       // "重ねしろ", m
constexpr int IDC_COM130Q_TOP_FOLD = 1021;      // "上部折り返し長", m

class CCom130DefSuuDlg : public CDialog {
public:
    explicit CCom130DefSuuDlg(CWnd* pParent = nullptr);

    int m_foldOn = 0;
    double m_foldLength = 0.0;
    double m_overlap = 0.0;
    double m_topFold = 0.0;
    int m_gripsMain = 0;
    int m_gripsSub = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The shared settings into the fields.
    BOOL OnInitDialog() override;
    // OK (and Enter on it) stores the fields as the shared settings; Enter elsewhere moves the focus on.
    void OnOK() override;
};
