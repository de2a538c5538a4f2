// The frame quantity table (のり枠数量表) as data: what the user enters (WAKU_INPUTDATA), the table of
// fifteen rows of five texts with seven note lines (CWakuSuuryouHyouData), and the deformed-bar table
// the input and its three diameter combos index.
#pragma once

#include "platform/base/String.h"

// What the frame quantity dialog takes in. Unset: kNoValueDouble in a double, kNoValueInt in an int,
// -1 in a bar index.
struct WAKU_INPUTDATA {
    WAKU_INPUTDATA();

    double dLa;            // La, total length of the vertical frames, m
    double dLb;            // Lb, total length of the horizontal frames, m
    int nN;                // N, grid points
    int nWidth;            // b, frame width, mm
    int nHeight;           // h, frame height, mm
    double dK;             // K, correction of the sprayed mortar
    double dKt;            // Kt, correction of the formwork
    double dWm;            // Wm, unit mass of the main bar, kg/m
    int nNm;               // Nm, main bars on one side
    double dKm;            // Km, correction of the main reinforcement
    int nMainAnchorLen;    // mm
    int nNa;               // Na, main anchors
    int nSubAnchorLen;     // mm
    int nNb;               // Nb, auxiliary anchors
    double dAo;            // Ao, area of the whole slope, m2
    double dGradient;      // n of the gradient 1:n
    double dAngle;         // the slope angle from n, degrees (shown only)
    double dLf;            // Lf, deducted length: horizontal frames without drip concrete, m
    CString strMortar;     // spec of the sprayed mortar
    CString strMizukiri;   // spec of the drip concrete
    int bFukitsuke;        // 1: sprayed mortar, formwork and main reinforcement are counted
    int bAnchor;           // 1: main and auxiliary anchors are counted
    int bWakunai;          // 1: the area inside the frames is counted
    int bMizukiri;         // 1: drip concrete is counted
    int bHosei;            // 1: the three corrections apply
    int nRebarIndex;       // deformed-bar index of the main reinforcement; -1 none
    int nMainAnchorIndex;  // of the main anchors
    int nSubAnchorIndex;   // of the auxiliary anchors
};

// One row of the table: drawn when bShow is 1; the five column texts in the order of the columns.
struct WAKU_TABLEROW {
    int bShow = 1;
    CString strSyubetu;  // 種別
    CString strKikaku;   // 規格
    CString strSiki;     // 計算式
    CString strTani;     // 単位
    CString strSuuryou;  // 数量
};

class CWakuSuuryouHyouData {
public:
    static constexpr int kRows = 15;
    static constexpr int kUpperRows = 8;  // rows 0-7 form the upper block of the drawn table
    static constexpr int kNotes = 7;

    // Rows 0-4 shown, 5-14 hidden, every text empty.
    CWakuSuuryouHyouData();

    // Columns 1-5 (kind, spec, calculation, unit, quantity), rows 0-14. A column or a row
    // outside those changes nothing.
    void SetCellText(int col, int row, CString text);
    // The integer; in the quantity column followed by four blanks.
    void SetCellInt(int col, int row, int value);
    // value with decimals decimals; in the quantity column followed by two blanks for one decimal, one
    // for two, none otherwise, so that right-aligned quantities line up at the point.
    void SetCellDouble(int col, int row, double value, int decimals);

    // A row outside 0-14 is left alone and reads as hidden.
    void SetShow(int row, int show);
    int GetShow(int row) const;
    // Rows shown with a kind text, over all rows / over the upper block.
    int GetShowCount() const;
    int GetShowCountUpper() const;
    // The n-th (from 0) row GetShowCount counts: its index with row pointing at it, or -1 and null.
    int GetShowRow(int n, WAKU_TABLEROW*& row);

    void ClearNotes();
    // Notes 0-6; another index changes nothing and reads as empty.
    void SetNote(int i, CString note);
    CString GetNote(int i) const;
    // Note lines that are not empty.
    int GetNoteCount() const;

    // Row 0-14, or null for another index.
    WAKU_TABLEROW* GetRow(int row);
    const WAKU_TABLEROW* GetRow(int row) const;

    WAKU_TABLEROW m_row[kRows];
    CString m_note[kNotes];

private:
    int CountShown(int rows) const;
};

// The deformed-bar table: names D10 .. D51 in the order of the bar indexes and the combos' items, with
// their unit masses in kg/m.
struct DEFORMED_BAR {
    const char* name;
    double unitMass;
};
inline constexpr int kDeformedBarCount = 12;
extern const DEFORMED_BAR kDeformedBars[kDeformedBarCount];
// The bar of index, or null outside the table (an unset index included).
const DEFORMED_BAR* DeformedBar(int index);
