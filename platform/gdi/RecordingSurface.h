// The recording surface: keeps every primitive it receives, in order, with the state it was drawn with,
// so that tests can read exactly what was drawn (points in device pixels, pen, brush, raster operation).
#pragma once

#include "platform/gdi/Surface.h"

#include <string>
#include <vector>

enum class PrimitiveKind {
    Line,
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    Arc,
    Pie,
    Chord,
    Text,
    FillRect,
    FocusRect,
    SetPixel,
    PatBlt,
    Blt,
    AlphaBlend,
};

struct RecordedPrimitive {
    PrimitiveKind kind = PrimitiveKind::Line;
    DrawState state;
    std::vector<POINT> points;      // Line: from, to; Polyline, Polygon: all points; Arc/Pie/Chord: start, end radials; SetPixel: the pixel
    std::vector<int> polygonCounts; // Polygon: points of each polygon
    RECT rect{0, 0, 0, 0};          // Rectangle, Ellipse, arcs (box), FillRect, FocusRect, PatBlt, Blt/AlphaBlend (destination), Text (ETO rectangle)
    RECT sourceRect{0, 0, 0, 0};    // Blt, AlphaBlend
    TextRun text;                   // Text
    SurfaceBrush brush;             // FillRect: the brush it was given
    COLORREF color = 0;             // SetPixel
    DWORD rop = 0;                  // PatBlt, Blt
    BLENDFUNCTION blend{0, 0, 0, 0};
    int sourceWidth = 0;            // Blt, AlphaBlend: size of the source image (0 when it had no pixels)
    int sourceHeight = 0;
    std::vector<uint32_t> sourcePixels; // copy of the source rectangle's pixels, rows top-down
};

const char* PrimitiveKindName(PrimitiveKind kind);
// One line for a primitive, e.g. "Line (0,0)-(10,5) pen 0/1/#0000FF rop 7".
std::string DescribePrimitive(const RecordedPrimitive& primitive);

class CRecordingSurface : public CSurface {
public:
    explicit CRecordingSurface(SurfaceInfo info = SurfaceInfo{1024, 768, 96, 96, DT_RASDISPLAY});

    const std::vector<RecordedPrimitive>& Primitives() const { return m_primitives; }
    size_t Count(PrimitiveKind kind) const;
    std::vector<std::string> Describe() const;
    std::vector<std::string> Texts() const;    // the text of every Text primitive, in order
    void Clear()
    {
        m_primitives.clear();
        ForgetOutline();
    }
    // With keep false only the last primitive drawn is kept, so that a program nobody reads the
    // recording of draws in constant memory however long it runs; true (the start) keeps every one.
    void SetKeeping(bool keep) { m_keep = keep; }
    void SetInfo(const SurfaceInfo& info) { m_info = info; }

    SurfaceInfo GetInfo() const override { return m_info; }
    void Line(const DrawState& state, POINT from, POINT to) override;
    void Polyline(const DrawState& state, const POINT* points, int count) override;
    void Polygons(const DrawState& state, const POINT* points, const int* counts, int polygonCount) override;
    void Rectangle(const DrawState& state, const RECT& rect) override;
    void Ellipse(const DrawState& state, const RECT& box) override;
    void Arc(const DrawState& state, ArcShape shape, const RECT& box, POINT start, POINT end) override;
    void Text(const DrawState& state, const TextRun& run) override;
    void FillRect(const DrawState& state, const RECT& rect, const SurfaceBrush& brush) override;
    void FocusRect(const DrawState& state, const RECT& rect) override;
    COLORREF SetPixel(const DrawState& state, POINT at, COLORREF color) override;
    void PatBlt(const DrawState& state, const RECT& rect, DWORD rop) override;
    void Blt(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
             DWORD rop) override;
    void AlphaBlend(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
                    BLENDFUNCTION blend) override;

private:
    RecordedPrimitive& Add(PrimitiveKind kind, const DrawState& state);
    void KeepSource(RecordedPrimitive& primitive, const SurfaceImage& source, const RECT& sourceRect);

    SurfaceInfo m_info;
    std::vector<RecordedPrimitive> m_primitives;
    bool m_keep = true;
};
