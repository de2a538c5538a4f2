// The plate dialog: the exchange of the name and the pitches, the refusal of a pitch that would never
// step, and the stored pitches.
#include "slopeworks/frames/Com107_Dlg.h"

#include "platform/dialogs/DataExchange.h"
#include "platform/window/MessageBox.h"

#include <utility>

ZV_IMPLEMENT_DYNAMIC(CCom107_Dlg, CDialog)

namespace {

struct PlatePitches {
    double horizontal = 3000.0;
    double vertical = 3000.0;
};

PlatePitches& StoredPitches()
{
    static PlatePitches pitches;
    return pitches;
}

} // namespace

double Com107PitchH() { return StoredPitches().horizontal; }
double Com107PitchV() { return StoredPitches().vertical; }

CCom107_Dlg::CCom107_Dlg(CWnd* pParent)
    : CDialog(IDD_COM107_PLATE, pParent), m_dPitchH(StoredPitches().horizontal), m_dPitchV(StoredPitches().vertical)
{
}

void CCom107_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COM107_NAME, m_strName);
    DDX_Text(pDX, IDC_COM107_PITCH_H, m_dPitchH);
    DDX_Text(pDX, IDC_COM107_PITCH_V, m_dPitchV);
}

void CCom107_Dlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The plates are laid out by stepping the pitches: one that is not above 0 would never end.
    for (const auto& [pitch, id] : {std::pair{m_dPitchH, IDC_COM107_PITCH_H}, std::pair{m_dPitchV, IDC_COM107_PITCH_V}}) {
        if (!(pitch > 0.0)) {
            AfxMessageBox(kCom107BadPitch, MB_OK);
            if (CWnd* edit = GetDlgItem(id))
                GotoDlgCtrl(edit);
            return;
        }
    }
    StoredPitches().horizontal = m_dPitchH;
    StoredPitches().vertical = m_dPitchV;
    EndDialog(IDOK);
}
