// CCombo1Info, one entry of the editable toolbar combos (a point-input rule on lines, or a drawing
// scale), and CCombo1Array, the host's list of scale entries with its current index.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

class CCombo1Info : public CObject {
    ZV_DECLARE_DYNAMIC(CCombo1Info)
public:
    // Point-input modes of the snap-point combo.
    enum Mode {
        kEndPoint = 0,
        kFreeOnLine = 1,
        kDivision = 2,        // divide the line into m_value parts
        kDistance = 3,        // m_value full-scale millimetres along the line
        kPerpendicular = 4,
        kIntersection = 5,
        kEndOrIntersection = 6,
    };
    // A scale entry 1:n has mode 1 and the value n.
    static constexpr int kScaleMode = 1;

    CCombo1Info(CString caption, int mode, double value);

    // Reads a snap-point caption typed by the user ("/3", "150mm", "2.5m"); 1 when it names a rule.
    int TranseCaption();
    // Reads a scale caption typed by the user ("1:100", "100"); 1 when it names a scale 1:n, n >= 1,
    // and the caption is then rewritten as "1:n" with the integer part of n.
    int TranseCaption2();
    double GetScaleFromInfo() const { return m_value; }

    CString m_caption;
    int m_mode;
    double m_value;
};

// The entries are CCombo1Info objects that belong to whoever filled the array; destroying it frees
// only the array. An index that names no entry is refused with CInvalidArgException.
class CCombo1Array : public CObArray {
    ZV_DECLARE_DYNAMIC(CCombo1Array)
public:
    CCombo1Array() = default;

    void SetCurrent(int index) { m_nCurrent = index; }
    int GetCurrent() const { return m_nCurrent; }
    CString GetCaption(int index) const;
    CCombo1Info* GetCombo1Info(int index) const;
    // The entry at the current index, null when the index names no entry.
    CCombo1Info* GetCombo1Info() const;
    double GetCurrentScale() const;
    // The index of the first entry with info's mode and exactly its value, -1 when there is none.
    int FindScale(const CCombo1Info* info) const;

private:
    int m_nCurrent = 0;
};
