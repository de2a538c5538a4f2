// CCom57, the two-sided parallel lines: the user selects entities, answers the offset dialog, clicks
// near one of them and moves the pointer; every selected entity gets copies on both sides, handed to
// the document as one new group. Further clicks make further sets from the same selection.
#pragma once

#include "commands/Com05.h"

// The host strings of the guide texts: the selection, the dialog, the pick, the pointer.
constexpr UINT IDS_COM57_GUIDE_SELECT = 33143;
constexpr UINT IDS_COM57_GUIDE_DIALOG = 33144;
constexpr UINT IDS_COM57_GUIDE_PICK = 33145;
constexpr UINT IDS_COM57_GUIDE_SIDE = 33146;

// The message for a selection that holds nothing a parallel can be made of.
constexpr const char* kCom57NothingUsable = "直線、円、または 曲線 を選択してください。";

class CCom57 : public CCom05 {
public:
    CCom57();
    // Frees the copies of the selection.
    ~CCom57() override;

    using CCom05::OnLButtonDown;
    using CCom05::OnMouseMove;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
    int MakeParaList(CStroke* src, CDPoint* p) override;

    // Takes the selection and runs the offset dialog; 0.
    int ShowDialog();

    CMyObList* m_pGroup = nullptr;   // copies of the selected entities (owned)

private:
    static double m_value;
    static int m_tanni;
    static int m_hon;
    static int m_haichi;
};
