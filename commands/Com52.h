// CCom52, convert to lines: the selected entities are replaced by the lines they turn into, as one
// operation (a text turns into a copy of itself and so stays). Without a selection at the start the
// command waits for one; it ends after its entry.
#pragma once

#include "commandbase/ComBase.h"

class CObjManage;

constexpr UINT IDS_COM52_GUIDE_SELECT = 33088;

class CCom52 : public CComBase {
public:
    CCom52();

    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CObjManage* m_pManage = nullptr;   // the document's object manager (not owned)
};
