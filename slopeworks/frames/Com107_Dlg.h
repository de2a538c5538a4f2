// The plate dialog of the independent plate placement (template 231): the part's name, shown, and the
// two pitches in full-size millimetres, which outlive the dialog for the life of the process.
#pragma once

#include "platform/base/String.h"
#include "platform/dialogs/Dialog.h"

constexpr UINT IDD_COM107_PLATE = 231;
constexpr int IDC_COM107_NAME = 1019;
constexpr int IDC_COM107_PITCH_H = 1077;
constexpr int IDC_COM107_PITCH_V = 1078;

// The message of a pitch that is not above 0.
inline constexpr const char* kCom107BadPitch = "ピッチには 0 より大きい値を入力してください。";

// The stored pitches (full-size millimetres).
double Com107PitchH();
double Com107PitchV();

class CCom107_Dlg : public CDialog {
    ZV_DECLARE_DYNAMIC(CCom107_Dlg)
public:
    // The pitches are loaded from the stored ones.
    explicit CCom107_Dlg(CWnd* pParent = nullptr);

    CString m_strName;
    double m_dPitchH = 0.0;
    double m_dPitchV = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A pitch of 0 or less is refused with a message and the dialog stays; otherwise both are stored.
    void OnOK() override;
};
