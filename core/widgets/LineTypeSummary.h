// CLineTypeSummary: the style-detail dialog of a line type: up to three dash and three space lengths in
// paper millimetres, the edits its segment count uses enabled, and a preview of which length is which.
#pragma once

#include "platform/dialogs/Dialog.h"

class CLineType2;

class CLineTypeSummary : public CDialog {
public:
    explicit CLineTypeSummary(CWnd* pParent = nullptr);

    // The line type whose first six segments the dialog edits; its segment count picks the edits.
    void SetEditLineType(CLineType2* target);

    int m_segCount = 0;
    CLineType2* m_target = nullptr;
    double m_dash[3] = {};        // L1..L3
    double m_space[3] = {};       // S1..S3

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;

private:
    void DrawPreview(CDC& dc, const CRect& area);
};
