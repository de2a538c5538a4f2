// The balloon leader: the leader with a text's input, a balloon leader made from the remembered
// settings, and the balloon dialog.
#include "commands/Com62.h"

#include "commands/Com62_Dlg.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "core/leaders/PulloutBalloon.h"

namespace {

// Builds balloon leaders from one shared set of settings and updates that set after each accepted
// dialog. MakeLeader copies the settings into a new balloon, EditLeader writes the edited values
// back, and both reach them through this function. The static is filled on the first call, so the
// current font name is asked for then and not at program start.
BalloonLeaderSettings& Remembered()
{
    static BalloonLeaderSettings settings = [] {
        BalloonLeaderSettings first;
        first.font = CText::GetCurFontname();
        return first;
    }();
    return settings;
}

} // namespace

BalloonLeaderSettings GetRememberedBalloonSettings()
{
    return Remembered();
}

CPulloutLine* CCom62::MakeLeader()
{
    auto* leader = new CPulloutBalloon(m_pInputLine, 1, "", "", "");
    const BalloonLeaderSettings& settings = Remembered();
    if (CText* text = leader->m_pText) {
        text->SetString(settings.mainText);
        text->SetCharWidth(settings.width);
        text->SetCharHeight(settings.height);
        text->SetSpace(settings.spacing);
        text->SetFontName(settings.font);
        text->SetCharset(settings.charset);
    }
    if (CText* label = leader->GetCircleText())
        label->SetString(settings.label);
    leader->SetBalloonType(settings.shape);
    return leader;
}

bool CCom62::EditLeader(CPulloutLine* leader)
{
    // The cast is unchecked: the leader must be a CPulloutBalloon, as MakeLeader creates.
    auto* balloon = static_cast<CPulloutBalloon*>(leader);
    CSetPulloutBalloonTextDlg dialog(balloon, GetViewPtr());
    if (dialog.DoModal() != IDOK)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the settings for the next run untouched.
    // The values come from the balloon, which the dialog has already updated.
    BalloonLeaderSettings& settings = Remembered();
    if (CText* text = balloon->m_pText) {
        settings.mainText = text->GetString();
        settings.width = text->GetCharWidth();
        settings.height = text->GetCharHeight();
        settings.spacing = text->GetSpace();
        settings.font = text->GetFontName();
        settings.charset = text->GetCharset();
    }
    if (CText* label = balloon->GetCircleText())
        settings.label = label->GetString();
    settings.shape = balloon->GetBalloonType();
    balloon->SetPulloutTextPosAngle(balloon->m_dTextDist);
    return true;
}

CString CCom62::GetComCaption()
{
    return "引出し(バルーン)線";
}
