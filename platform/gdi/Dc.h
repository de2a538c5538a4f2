// CDC, the device context: the drawing state (selected objects, raster operation, colours, modes,
// mapping, clip region) and every drawing call, forwarded to a surface in device pixels. The window
// contexts (CClientDC, CWindowDC, CPaintDC) draw into the surface registered for their window.
#pragma once

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

class CWnd;
struct DcData;

class CDC : public CObject {
    ZV_DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC() override;            // deletes the context when this object made it

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;  // the context queries go to; null when it has none

    // ---- Making and attaching ------------------------------------------------------------------
    // A memory context: it draws into the 32-bit bitmap selected into it (a 1 x 1 bitmap at first).
    BOOL CreateCompatibleDC(CDC* dc);
    // A context that draws into the given surface (the caller keeps the surface alive); printing marks
    // a printer or plotter context (IsPrinting).
    BOOL CreateSurfaceDC(CSurface* surface, BOOL printing = FALSE);
    // A context that draws into the surface registered for the window (see SetWindowSurface); its
    // area is the window's client rectangle.
    BOOL CreateWindowDC(HWND hWnd);
    BOOL DeleteDC();
    BOOL Attach(HDC hDC);       // wraps a context made elsewhere (it stays that maker's)
    HDC Detach();               // a context this object made is then deleted by ::DeleteDC
    static CDC* FromHandle(HDC hDC);
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    void SetAttribDC(HDC hDC);
    void SetOutputDC(HDC hDC);
    void ReleaseAttribDC();
    void ReleaseOutputDC();
    BOOL IsPrinting() const;
    CSurface* GetSurface() const;
    CWnd* GetWindow() const;
    int GetDeviceCaps(int index) const;

    // ---- Objects -------------------------------------------------------------------------------
    // Each returns the object selected before (null on failure). A bitmap goes only into a memory
    // context, only 32-bit, and only into one context at a time.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);             // as SelectClipRgn
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);
    template <GdiHandle Handle>
    HGDIOBJ SelectObject(Handle object) { return SelectObject((HGDIOBJ)object); }
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();                       // 0: the devices are not palette-based

    // ---- State ---------------------------------------------------------------------------------
    int SetROP2(int drawMode);
    int GetROP2() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    BOOL SetMiterLimit(float limit);
    float GetMiterLimit() const;
    int SetArcDirection(int direction);
    int GetArcDirection() const;
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint GetBrushOrg() const;

    // ---- Mapping -------------------------------------------------------------------------------
    // device = (logical - window origin) x viewport extent / window extent + viewport origin; the
    // fixed modes take their extents from the surface's resolution (MM_LOMETRIC: 0.1 mm, y upwards).
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point);
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point);
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);        // MM_ISOTROPIC and MM_ANISOTROPIC only
    CSize SetViewportExt(SIZE size);
    CSize GetViewportExt() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size);
    CSize GetWindowExt() const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(LPSIZE size) const;

    // ---- Clipping (regions in device pixels, rectangles in logical units) -----------------------
    int SelectClipRgn(CRgn* region);             // null: no clip region
    int SelectClipRgn(CRgn* region, int mode);   // RGN_AND/OR/XOR/DIFF/COPY with the current one
    int GetClipBox(LPRECT rect) const;
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT rect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT rect);
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const;
    BOOL RectVisible(LPCRECT rect) const;        // any pixel of it inside the surface and the clip

    // ---- Lines ---------------------------------------------------------------------------------
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point);
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point);
    BOOL Polyline(const POINT* points, int count);
    // Polylines one after another, counts[i] points each, as many Polyline calls would draw them.
    BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polylineCount);
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT rect, POINT start, POINT end);

    // ---- Figures -------------------------------------------------------------------------------
    BOOL Polygon(const POINT* points, int count);
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygonCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT rect);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Pie(LPCRECT rect, POINT start, POINT end);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(LPCRECT rect, POINT start, POINT end);
    void FillRect(LPCRECT rect, CBrush* brush);
    // Fills with the colour, which becomes the background colour (as the class library does it).
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void DrawFocusRect(LPCRECT rect);

    // ---- Pixels and block transfers ------------------------------------------------------------
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT point, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const;
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD rop);
    // A device-independent bitmap (1, 4, 8, 16, 24 or 32 bits, uncompressed or bit fields, or 4 and 8
    // bits run-length encoded; colours DIB_RGB_COLORS). ySource counts from the bottom row for a bottom-up bitmap. Returns the number
    // of rows drawn, 0 on failure.
    int StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                      int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, BLENDFUNCTION blend);

    // ---- Text ----------------------------------------------------------------------------------
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* advances);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* advances);
    // Lines end at LF (a CR before it is dropped); DT_SINGLELINE, DT_WORDBREAK, DT_CALCRECT, the
    // horizontal and (single-line) vertical alignments, DT_NOPREFIX, DT_EXPANDTABS and DT_NOCLIP are
    // honoured. Each line reaches the surface as a text run. Returns the text's height (from the
    // rectangle's top to the text's bottom with DT_VCENTER or DT_BOTTOM).
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(LPCTSTR text, int count) const;
    CSize GetOutputTextExtent(const CString& text) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
    int GetTextFace(int count, LPTSTR faceName) const;
    int GetTextFace(CString& faceName) const;

private:
    DcData* Data() const;
    bool m_bOwner = false;      // this object made the context and deletes it
};

class CClientDC : public CDC {
    ZV_DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
    ZV_DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    HWND m_hWnd = nullptr;
};

// Begins painting: takes the window's update rectangle as its clip and validates the window.
class CPaintDC : public CDC {
    ZV_DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* wnd);
    HWND m_hWnd = nullptr;
    PAINTSTRUCT m_ps{};
};
