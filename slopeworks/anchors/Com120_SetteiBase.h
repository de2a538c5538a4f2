// CCom120_SetteiBase: what the two output-column dialogs share: check boxes exchanged with flags of a
// copy of the anchor settings, "存在する土質のみ出力する" greying the five soil boxes after it, a reset of
// the copy's flags, and the settings taking the whole copy on OK.
#pragma once

#include "platform/dialogs/Dialog.h"
#include "slopeworks/anchors/AncSettei.h"

#include <memory>
#include <vector>

class CCom120_SetteiBase : public CDialog {
public:
    // The check boxes in the order of their flags; the soil-only box is followed by the five soil boxes.
    CCom120_SetteiBase(UINT nIDTemplate, CWnd* pParent, std::vector<int> ids, int soilOnlyId, int resetId);

    // The settings; the dialog works on a copy of them until OK.
    void SetSettei(CAncSettei* pSettei);

    // The check boxes' states, in the order of the ids.
    std::vector<int> m_checks;

protected:
    // The flags of settings in the order of the ids.
    virtual std::vector<int*> Flags(CAncSettei& settei) const = 0;
    // The copy's flags of this table to their defaults.
    virtual void ResetFlags(CAncSettei& settei) const = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

private:
    void LoadChecks();
    void EnableSoil();

    std::vector<int> m_ids;
    int m_soilOnly;   // index of the soil-only box
    int m_resetId;
    CAncSettei* m_pSettei = nullptr;
    std::unique_ptr<CAncSettei> m_pCopy;
};
