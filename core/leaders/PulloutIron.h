// CPulloutIron, the rebar-mark leader: a leader whose legs cross several bars, each crossing marked,
// and whose text segment carries a circle with a label and a small sub text before the main text.
#pragma once

#include "core/leaders/PulloutLine.h"

class CArc;

class CPulloutIron : public CPulloutLine {
    ZV_DECLARE_SERIAL(CPulloutIron)
public:
    // ---- Construction ---------------------------------------------------------------------------------
    // The leader of line and mainText, an empty label and sub text (the sub text at half the label's
    // size), the strings set and the text segment fitted to circle and main text (SetPulloutStr), then
    // the second line type the view hands out for label and sub text. The default constructor of the
    // class factory and the archive as well.
    CPulloutIron(CLine* line = nullptr, int markCount = 1, CString mainText = "", CString circleText = "",
                 CString subText = "");
    // The four properties as given, empty label and sub text; no message to the view. One leg is
    // marked (the count the default constructor gives).
    CPulloutIron(int lineType, int layer, int scale, int group);
    // Deep copies of the parts src has (a missing one stays missing) and its marked-leg count.
    explicit CPulloutIron(CPulloutIron* src);
    ~CPulloutIron() override;
    CPulloutIron(const CPulloutIron&) = delete;
    CPulloutIron& operator=(const CPulloutIron&) = delete;

    // ---- Label, sub text, marked legs -------------------------------------------------------------------
    // Sets the three strings (alignments untouched) and, with label, main text and polyline, moves the
    // last vertex so that the text segment holds circle and main text (GetTextWidth), keeping its
    // direction.
    void SetPulloutStr(CString mainText, CString circleText, CString subText);
    using CPulloutLine::SetPulloutStr;
    CText* GetCircleText() const { return m_pCircleText; }
    CText* GetSubText() const { return m_pSubText; }
    int GetMarkCount() const { return m_nMarkCount; }
    void SetMarkCount(int count) { m_nMarkCount = count; }
    // The circle's radius R = sqrt((0.75 w)^2 + (h / 2)^2) of the label's character size: 0 without a
    // label or, unless evenEmpty, with an empty label string.
    double GetCircleRadius(bool evenEmpty = false) const;
    // With a non-empty label: arc := the circle (radius R, centre of the stored placement). Otherwise the
    // arc stays as it is.
    void GetBalloon(CArc* arc);

    // ---- CStroke operations -----------------------------------------------------------------------
    // The leader record, then label and sub text flags, the marked-leg count and the texts' records.
    void Serialize(CArchive& ar) override;
    // The leader's box, enlarged by the circle's square (R even for an empty label).
    CVect GetMinMax() override;
    CStroke* Copy(CDPoint* d) override;
    CStroke* CopyMagnify(CDPoint factors, CDPoint* base, int withSizes) override;
    UINT GetStrokeType() override;
    void Offset(CDPoint* d, int all) override;
    // Polyline, main text, a tip mark on every marked leg, circle, label and sub text as plain entities.
    CMyObList* TransformIntoLines() override;
    // Main text, mark, label and sub text.
    void Set2ndProperty(UINT index, int value) override;
    void SetProperty(UINT index, int value) override;
    using CPulloutLine::SetProperty;

    // ---- The leader's virtual operations ------------------------------------------------------------
    UINT GetPulloutType() override;
    // The polyline and a tip mark at the start of each marked leg.
    void DrawPulloutLine(CDC* dc, CWnd* view, int mode, CLine* line) override;
    // Main text, circle, label and sub text in reading order on the segment a-b (PlaceOnSegment).
    void DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* a, CDPoint* b, double dist) override;
    // The main text's width, plus the circle's diameter with a non-empty label.
    double GetTextWidth() override;

protected:
    // Where main text, circle, label and sub text go on the text segment a-b at text distance dist:
    // the circle first in reading order, then the main text, all upright.
    struct Placement {
        CDPoint mainOrigin;
        CDPoint centre;
        CDPoint labelOrigin;
        CDPoint subOrigin;
        double angle = 0.0;
    };
    Placement PlaceOnSegment(const CDPoint& a, const CDPoint& b, double dist, double radius) const;
    // The placement on the stored polyline's text segment; false with fewer than two vertices.
    bool PlaceOnTextSegment(Placement& placement, double radius) const;
    // Gives text the origin (keeping the flag of its current one) and the angle.
    static void PlaceText(CText* text, const CDPoint& origin, double angle);
    // Appends the strokes of part's TransformIntoLines to list, the first with this leader's group.
    void AppendStrokes(CMyObList* list, CStroke* part);
    // The tip mark on legs 0 .. m_nMarkCount - 1 of line (at most its legs), each at its start vertex
    // pointing along it, appended to list.
    void AppendLegMarks(CMyObList* list, CLine* line);
    // part := source's CopyMagnify, for a part that both have (a copy's part being replaced).
    template <class Part>
    static void ReplaceMagnified(Part*& part, Part* source, CDPoint factors, CDPoint* base, int withSizes)
    {
        if (part == nullptr || source == nullptr)
            return;
        delete part;
        part = static_cast<Part*>(source->CopyMagnify(factors, base, withSizes));
    }
    // How many legs of line carry a mark: m_nMarkCount, at most the legs line has, never below 0.
    int MarkedLegs(CLine* line) const;

    CText* m_pCircleText = nullptr;
    CText* m_pSubText = nullptr;
    int m_nMarkCount = 1;
};
