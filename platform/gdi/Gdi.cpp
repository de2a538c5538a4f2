// The surface of each window, the device contexts of windows (CWnd::GetDC and friends), and the plain
// API calls on drawing handles and palettes (those on device-independent bitmaps are in Dib.cpp).
#include "platform/gdi/Gdi.h"

#include "platform/window/Window.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

// Connects windows to the surfaces they draw on and offers the handle-based calls as thin layers
// over the CDC and CGdiObject wrappers. One mutex guards both the surface map and the set of
// heap-allocated contexts that CWnd handed out. A context enters that set when it is made and must
// leave it through ReleaseDC or EndPaint, which delete it. The creating calls build a local
// wrapper and detach its handle for the caller, while the other calls mostly look up the wrapper
// of a handle and forward to it.
struct WindowSurfaces {
    std::mutex mutex;
    std::unordered_map<HWND, CSurface*> surfaces;
    std::unordered_set<CDC*> windowContexts; // made by CWnd::GetDC, GetWindowDC and BeginPaint
};

WindowSurfaces& Surfaces()
{
    // Allocated once and never deleted, so windows and contexts torn down during static
    // destruction can still reach it.
    static WindowSurfaces* surfaces = new WindowSurfaces;
    return *surfaces;
}

CDC* Track(CDC* dc)
{
    WindowSurfaces& s = Surfaces();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.windowContexts.insert(dc);
    return dc;
}

// The result decides who deletes: the erase succeeds once per tracked context, so of two competing
// releases only one gets true. Callers untrack before deleting, because a later context may be
// allocated at the same address.
bool Untrack(CDC* dc)
{
    WindowSurfaces& s = Surfaces();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.windowContexts.erase(dc) != 0;
}

} // namespace

// ---- The surface of each window ---------------------------------------------------------------------

CRecordingSurface& GetSharedRecordingSurface()
{
    // Also never deleted, so a pointer returned by GetWindowSurface for an unregistered window
    // stays valid until the process ends.
    static CRecordingSurface* surface = new CRecordingSurface;
    return *surface;
}

void SetWindowSurface(HWND hWnd, CSurface* surface)
{
    WindowSurfaces& s = Surfaces();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (surface)
        s.surfaces[hWnd] = surface;
    else
        s.surfaces.erase(hWnd);
}

CSurface* GetWindowSurface(HWND hWnd)
{
    {
        WindowSurfaces& s = Surfaces();
        std::lock_guard<std::mutex> lock(s.mutex);
        // The lock covers only the lookup; the returned pointer is used after it is released, so
        // it depends on the registrant keeping the surface alive.
        auto it = s.surfaces.find(hWnd);
        if (it != s.surfaces.end())
            return it->second;
    }
    return &GetSharedRecordingSurface();
}

// ---- Contexts of windows ----------------------------------------------------------------------------

CDC* CWnd::GetDC() { return Track(new CClientDC(this)); }

CDC* CWnd::GetWindowDC() { return Track(new CWindowDC(this)); }

int CWnd::ReleaseDC(CDC* pDC)
{
    // Null, a context already released, or one that CWnd did not hand out gives 0 and is not
    // deleted.
    if (!pDC || !Untrack(pDC))
        return 0;
    delete pDC;
    return 1;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    CPaintDC* dc = new CPaintDC(this);
    // The caller's copy carries the hdc by which EndPaint later finds this context again, so it
    // must come back with that field unchanged.
    if (lpPaint)
        *lpPaint = dc->m_ps;
    return Track(dc);
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    if (!lpPaint)
        return;
    CDC* dc = CDC::FromHandle(lpPaint->hdc);
    // A context that is not in the set, such as a CPaintDC on the stack, is left to its own owner.
    if (dc && Untrack(dc))
        delete dc;
}

HDC GetDC(HWND hWnd)
{
    CDC dc;
    // Detach takes the handle away from the local wrapper, whose destructor would otherwise end
    // it. The context is not tracked, so ReleaseDC has to finish it through DeleteDC.
    return dc.CreateWindowDC(hWnd) ? dc.Detach() : nullptr;
}

HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

int ReleaseDC(HWND hWnd, HDC hDC)
{
    // Two kinds of handle arrive here: those of contexts made by CWnd, whose wrapper is deleted
    // too, and bare ones from GetDC, which go to DeleteDC. hWnd plays no part in the choice.
    CDC* dc = CDC::FromHandle(hDC);
    if (dc && Untrack(dc)) {
        delete dc;
        return 1;
    }
    return DeleteDC(hDC) ? 1 : 0;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT paint)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd)
        return nullptr;
    // Only the handle is returned; the CDC behind it stays in the tracked set until EndPaint gets
    // the same hdc.
    CDC* dc = wnd->BeginPaint(paint);
    return dc ? dc->GetSafeHdc() : nullptr;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd || !paint)
        return FALSE;
    // CWnd::EndPaint takes a non-const pointer, hence the copy. TRUE means that the window was
    // found, even if the hdc matched no tracked context.
    PAINTSTRUCT copy = *paint;
    wnd->EndPaint(&copy);
    return TRUE;
}

HDC CreateCompatibleDC(HDC hDC)
{
    CDC dc;
    return dc.CreateCompatibleDC(CDC::FromHandle(hDC)) ? dc.Detach() : nullptr;
}

// ---- Objects by handle ------------------------------------------------------------------------------

HGDIOBJ GetStockObject(int index)
{
    std::shared_ptr<GdiObjectData> data = StockObjectData(index);
    return data ? data->Handle() : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) { return DeleteGdiObject(object); }

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ object)
{
    CDC* dc = CDC::FromHandle(hDC);
    return dc ? dc->SelectObject(object) : nullptr;
}

int GetObject(HGDIOBJ object, int count, LPVOID buffer)
{
    CGdiObject* wrapper = CGdiObject::FromHandle(object);
    return wrapper ? wrapper->GetObject(count, buffer) : 0;
}

DWORD GetObjectType(HGDIOBJ object)
{
    // Contexts are tried first, and a memory context found here is reported as OBJ_DC too, not as
    // OBJ_MEMDC.
    if (CDC::FromHandle(reinterpret_cast<HDC>(object)))
        return OBJ_DC;
    CGdiObject* wrapper = CGdiObject::FromHandle(object);
    return wrapper ? wrapper->GetObjectType() : 0;
}

HPEN CreatePen(int penStyle, int width, COLORREF color)
{
    CPen pen;
    // As in the other creating calls, the handle outlives the local wrapper only because of
    // Detach; a failed creation returns null.
    return pen.CreatePen(penStyle, width, color) ? (HPEN)pen.Detach() : nullptr;
}

HPEN ExtCreatePen(DWORD penStyle, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles)
{
    CPen pen;
    return pen.CreatePen((int)penStyle, (int)width, brush, (int)styleCount, styles) ? (HPEN)pen.Detach() : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    CBrush brush;
    return brush.CreateSolidBrush(color) ? (HBRUSH)brush.Detach() : nullptr;
}

HBRUSH CreateHatchBrush(int hatchIndex, COLORREF color)
{
    CBrush brush;
    return brush.CreateHatchBrush(hatchIndex, color) ? (HBRUSH)brush.Detach() : nullptr;
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    CFont font;
    return font.CreateFontIndirect(logFont) ? (HFONT)font.Detach() : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    CBitmap bitmap;
    return bitmap.CreateBitmap(width, height, planes, bitsPerPixel, bits) ? (HBITMAP)bitmap.Detach() : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC hDC, int width, int height)
{
    CBitmap bitmap;
    return bitmap.CreateCompatibleBitmap(CDC::FromHandle(hDC), width, height) ? (HBITMAP)bitmap.Detach() : nullptr;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits)
{
    CBitmap* wrapper = CBitmap::FromHandle(bitmap);
    // The sign is checked before the cast, since a count of -1 would become 4294967295 as a DWORD.
    return wrapper && count > 0 ? (LONG)wrapper->GetBitmapBits((DWORD)count, bits) : 0;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits)
{
    CBitmap* wrapper = CBitmap::FromHandle(bitmap);
    return wrapper ? (LONG)wrapper->SetBitmapBits(count, bits) : 0;
}

// ---- Palettes ---------------------------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* logPalette)
{
    CPalette palette;
    return palette.CreatePalette(logPalette) ? (HPALETTE)palette.Detach() : nullptr;
}

HPALETTE SelectPalette(HDC hDC, HPALETTE palette, BOOL forceBackground)
{
    CDC* dc = CDC::FromHandle(hDC);
    CPalette* wrapper = CPalette::FromHandle(palette);
    // Both handles must resolve before anything is selected, so a null result can mean a failed
    // call as well as no previous palette.
    if (!dc || !wrapper)
        return nullptr;
    CPalette* previous = dc->SelectPalette(wrapper, forceBackground);
    return previous ? (HPALETTE)previous->m_hObject : nullptr;
}

UINT RealizePalette(HDC hDC)
{
    CDC* dc = CDC::FromHandle(hDC);
    return dc ? dc->RealizePalette() : 0;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries)
{
    CPalette* wrapper = CPalette::FromHandle(palette);
    return wrapper ? wrapper->GetPaletteEntries(start, count, entries) : 0;
}

UINT GetSystemPaletteEntries(HDC hDC, UINT start, UINT count, PALETTEENTRY* entries) { return 0; }

int GetDeviceCaps(HDC hDC, int index)
{
    CDC* dc = CDC::FromHandle(hDC);
    return dc ? dc->GetDeviceCaps(index) : 0;
}
