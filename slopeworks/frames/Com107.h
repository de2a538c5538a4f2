// CCom107, "独立板の配置": copies of a part drawing (an independent plate of the parts library) on a
// rectangular grid inside a picked range. The range, the base point and the base edge are picked as
// for the range frame command; the part comes from the parts library dialog and the two pitches from
// the plate dialog; the preview (the part's bounding rectangle at every grid point, the part itself at
// the base point) is moved or turned with the palette; after the finish a click may give the direction
// every plate is turned to about its own origin, and each plate is added in a group of its own.
//
// The grid points are O + (k·m_dPitchV, l·m_dPitchH) in the frame of the base edge (u along it, v
// across), for the integers k, l whose points lie inside the range.
#pragma once

#include "slopeworks/frames/Com102.h"

// The host's guide texts 0 .. 6.
constexpr UINT IDS_COM107_GUIDE_FIRST = 33136;

// The parts library dialog's caption and extension.
inline constexpr const char* kCom107PartsTitle = "独立板の選択";
inline constexpr const char* kCom107PartsExt = "ccp";
// The message of a range with more grid points than one placement makes.
inline constexpr const char* kCom107TooLarge =
    "範囲が大きすぎるため、独立板を配置できません。\n（格子点は 200000 個まで）";

class CCom107 : public CCom102 {
public:
    CCom107();
    ~CCom107() override;
    CCom107(const CCom107&) = delete;
    CCom107& operator=(const CCom107&) = delete;

    using CCom102::OnLButtonDown;
    using CCom102::OnMouseMove;
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // At the drags: to the direction step (the command stays). At the direction step or after its
    // click: the plates are added and the command ends. Without enough: the command ends.
    CStroke* OnEntryStroke() override;
    void DrawTemp(CDC* pDC) override;
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
    // The preview: MakeBlock(angle, offset, 1, 0).
    void SetTempData(double angle, CDPoint offset) override;

    // The last part file chosen (given to the parts library dialog as its start) and its scale.
    static CString cPathName;
    static double fMagnification;

    CMyObList* m_pParts = nullptr;       // the part, in its own coordinates (owned)
    CMyObList* m_pPartsEdge = nullptr;   // the closed rectangle around the part (owned)
    double m_dPartAngle = 0.0;           // the plates' turn about their origin, from the frame angle
    CDPoint m_ptDir;                     // where the direction line was last drawn to

    // ---- The layout (also run by the fuzz target and the benchmark) --------------------------------
    // m_pTemp becomes the plates at the grid points inside the range for the base point moved by
    // offset and the frame angle: the part's rectangle (preview 1, with the real part once at the base
    // point) or the part itself with the group ids group, group + 1, ... (preview 0). False, with
    // m_pTemp empty, when the grid has more points than one placement makes.
    bool MakeBlock(double angle, CDPoint offset, int preview, int group);
    // The closed rectangle around the list's entities in a new list; null for a null list, an empty
    // list for an empty one.
    CMyObList* CreatePartsEdge(CMyObList* list);

private:
    // The base-edge click: the parts library, the plate dialog, the part and the preview.
    void TakePlate(CDC* pDC, CDPoint point);
    // The preview at the plates' turn, drawn (or, drawn again, erased) in XOR.
    void DrawPlates(CDC* pDC, double turn);
    // The direction line from the base point to m_ptDir, in XOR.
    void DrawDirection(CDC* pDC);
    void EndCommand();
    static void DropList(CMyObList*& list);
    // The coordinates of one direction's grid lines in the order the plates are laid: those below the
    // start outwards first, then the start and those above it.
    static std::vector<double> PlateOrder(const std::vector<GridLine>& lines);
};
