// CCom106, the frame quantity table "のり枠数量表": asks for the data of a slope-frame work, draws the
// quantities as a table that follows the mouse and places it with one click as one new group. Its
// exported statics keep the last accepted input and table for the next run, and the frame size and the
// drip-concrete state the slope frame commands leave.
#pragma once

#include "commandbase/ComBase.h"
#include "core/geometry/DPoint.h"
#include "slopeworks/frames/WakuSuuryouHyouData.h"

class CMyObList;

// The host strings of the guide texts: the input dialog, placing the table.
constexpr UINT IDS_COM106_GUIDE_DIALOG = 33134;
constexpr UINT IDS_COM106_GUIDE_PLACE = 33135;

class CCom106 : public CComBase {
public:
    CCom106();
    CCom106(const CCom106&) = delete;
    CCom106& operator=(const CCom106&) = delete;
    // Deletes a table that was built and never handed over, with its entities.
    ~CCom106() override;

    CString GetComCaption() override;
    void GetGuideString(CString& guide) override;

    // The last accepted input and the last computed table.
    static WAKU_INPUTDATA m_inputData;
    static CWakuSuuryouHyouData m_Suuryouhyoudata;
    // Left by the slope frame commands: the frame width and the drip-concrete size in metres when frames
    // are entered, and 1 when drip-concrete lines were made. The table does not read them.
    static double FrameSize;
    static double MizukiriSize;
    static int MizukiriOn;

    CMyObList* m_pHyou = nullptr;  // the table under placement; the command's until handed over
    CDPoint m_ptLast;              // where the rubber-band table was last drawn
    CDPoint m_ptOffset;            // the clicked point negated
};
