// CCom65, "連続線を分解": every selected polyline is replaced by its separate two-point segments in one
// operation; other selected entities are deselected and left alone. The command ends after it.
#pragma once

#include "commands/Com21.h"

class CMyObList;

class CCom65 : public CCom21 {
public:
    CCom65();

    // Splits the selected polylines at once when there is a selection; otherwise waits for one.
    void OnCommandChoice() override;
    // The selection is there: automatic setting off, and the split.
    void SetSelectEnter() override;
    // The split as one operation (nothing when no polyline is selected); the command ends. Null.
    CStroke* OnEntryStroke() override;
    // Leaves the guide text as it is.
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
    // A new list of the separate segments of the list's polylines (other entities are dropped); the
    // caller owns it and its entities. Null for a null list.
    CMyObList* MakeSeparateLines(CMyObList* list);
};
