// CCom62, the balloon leader ("引出し(バルーン)線"): vertices clicked as for the leader with a text; the
// leader ends in a balloon whose label, text, sizes, font and shape the balloon dialog edits. A run
// starts with the settings the last accepted dialog left.
#pragma once

#include "commands/Com34.h"

class CCom62 : public CCom34 {
public:
    CCom62() = default;

    CString GetComCaption() override;

protected:
    CPulloutLine* MakeLeader() override;
    bool EditLeader(CPulloutLine* leader) override;
};

// The settings the next run of CCom62 offers.
struct BalloonLeaderSettings {
    CString mainText;
    CString label;
    double width = 2.0;
    double height = 2.0;
    double spacing = 0.0;
    CString font;
    int charset = -1;
    int shape = 0;
};
BalloonLeaderSettings GetRememberedBalloonSettings();
