// The surface of each window, the device contexts of windows (CWnd::GetDC and friends), and the plain
// API calls on drawing handles, device-independent bitmaps and palettes.
#include "platform/Gdi.h"

#include "platform/Window.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

// State shared by the functions that hand out window contexts and surfaces; the one mutex guards
// both containers. The surfaces map holds plain pointers that are never deleted here, so whoever
// registers a surface keeps ownership. A context in windowContexts, by contrast, is one the
// release functions may delete.
struct WindowSurfaces {
    std::mutex mutex;
    std::unordered_map<HWND, CSurface*> surfaces;
    std::unordered_set<CDC*> windowContexts; // made by CWnd::GetDC, GetWindowDC and BeginPaint
};

// Built on first use and never destroyed, so contexts and surfaces can still be released from
// destructors that run at program exit.
WindowSurfaces& Surfaces()
{
    static WindowSurfaces* surfaces = new WindowSurfaces;
    return *surfaces;
}

// Returns its argument so that it can wrap a new expression directly.
CDC* Track(CDC* dc)
{
    WindowSurfaces& s = Surfaces();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.windowContexts.insert(dc);
    return dc;
}

// Reports whether the context was tracked, and callers delete only on true. Lookup and removal
// happen under one lock, so of two threads releasing the same context only one gets true. The
// pointer is compared, not dereferenced.
bool Untrack(CDC* dc)
{
    WindowSurfaces& s = Surfaces();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.windowContexts.erase(dc) != 0;
}

// The pixels of a bitmap as 32-bit values, rows top-down: 32- and 24-bit bitmaps and sections.
bool BitmapPixels(const BitmapData& bitmap, std::vector<uint32_t>& pixels)
{
    // A section keeps its header, masks and colour table apart, while DecodeDib wants them packed
    // behind one another, so a BITMAPINFO is rebuilt in a byte buffer. At least three four-byte
    // entries are reserved even without a colour table: 40 + 12 = 52 bytes, which is where the
    // bit-field masks go. With 256 colours it is 40 + 1024 = 1064 bytes.
    if (bitmap.dibSection) {
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * std::max<size_t>(bitmap.colours.size(), 3));
        std::memcpy(info.data(), &bitmap.header, sizeof(BITMAPINFOHEADER));
        if (bitmap.header.biCompression == BI_BITFIELDS)
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bitmap.masks, sizeof bitmap.masks);
        else if (!bitmap.colours.empty())
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bitmap.colours.data(), 4 * bitmap.colours.size());
        BITMAPINFO* header = reinterpret_cast<BITMAPINFO*>(info.data());
        header->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);   // the table is right behind it here
        header->bmiHeader.biSizeImage = 0;
        // The colour count must match the table just copied, or the decoder could look for entries
        // the buffer does not hold.
        header->bmiHeader.biClrUsed = (DWORD)bitmap.colours.size();
        return DecodeDib(*header, bitmap.Bits(), pixels);
    }
    // Other depths are refused with the output untouched; GetDIBits turns this into a result of 0.
    if (bitmap.bitsPerPixel != 32 && bitmap.bitsPerPixel != 24)
        return false;
    pixels.resize((size_t)bitmap.width * (size_t)bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const BYTE* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.width; ++x) {
            const BYTE* p = row + (size_t)x * (bitmap.bitsPerPixel / 8);
            // Bytes are stored blue, green, red and then alpha, so 10 20 30 (hex) in a 24-bit row
            // becomes 0x00302010. A 24-bit pixel has no fourth byte to read, hence the zero alpha.
            uint32_t alpha = bitmap.bitsPerPixel == 32 ? (uint32_t)p[3] << 24 : 0;
            pixels[(size_t)y * bitmap.width + x] = alpha | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
        }
    }
    return true;
}

} // namespace

// ---- The surface of each window ---------------------------------------------------------------------

CRecordingSurface& GetSharedRecordingSurface()
{
    static CRecordingSurface* surface = new CRecordingSurface;
    return *surface;
}

// A null surface removes the entry, which puts the window back on the shared recording surface.
// Since only the pointer is kept, the owner has to do this before destroying the surface.
void SetWindowSurface(HWND hWnd, CSurface* surface)
{
    WindowSurfaces& s = Surfaces();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (surface)
        s.surfaces[hWnd] = surface;
    else
        s.surfaces.erase(hWnd);
}

// Never returns null: null pointers are not stored in the map, and a window without an entry gets
// the shared surface. The lock covers only the lookup, not the caller's later use of the pointer.
CSurface* GetWindowSurface(HWND hWnd)
{
    {
        WindowSurfaces& s = Surfaces();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.surfaces.find(hWnd);
        if (it != s.surfaces.end())
            return it->second;
    }
    return &GetSharedRecordingSurface();
}

// ---- Contexts of windows ----------------------------------------------------------------------------

CDC* CWnd::GetDC() { return Track(new CClientDC(this)); }

CDC* CWnd::GetWindowDC() { return Track(new CWindowDC(this)); }

// Returns 0 and deletes nothing for null or for a context that is not tracked, such as one the
// caller constructed itself.
int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC || !Untrack(pDC))
        return 0;
    delete pDC;
    return 1;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    CPaintDC* dc = new CPaintDC(this);
    // The copy carries the hdc by which EndPaint later finds this context, so the caller has to
    // keep the structure unchanged until then.
    if (lpPaint)
        *lpPaint = dc->m_ps;
    return Track(dc);
}

// Goes from the hdc back to its CDC object and deletes it only if it is tracked. A CPaintDC that a
// caller built on its own stack is therefore left alone.
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    if (!lpPaint)
        return;
    CDC* dc = CDC::FromHandle(lpPaint->hdc);
    if (dc && Untrack(dc))
        delete dc;
}

// Detach takes the handle out of the local CDC, so its destructor does not destroy what the caller
// receives. This context is not tracked; ReleaseDC disposes of it through DeleteDC.
HDC GetDC(HWND hWnd)
{
    CDC dc;
    return dc.CreateWindowDC(hWnd) ? dc.Detach() : nullptr;
}

HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

// Two kinds of handle arrive here. One belonging to a tracked CDC from the CWnd methods is
// released by deleting that object; any other, including one from the global GetDC, goes to
// DeleteDC.
int ReleaseDC(HWND hWnd, HDC hDC)
{
    CDC* dc = CDC::FromHandle(hDC);
    if (dc && Untrack(dc)) {
        delete dc;
        return 1;
    }
    return DeleteDC(hDC) ? 1 : 0;
}

// The CDC object stays alive in the tracked set while the caller holds just its handle; EndPaint
// deletes it.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT paint)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd)
        return nullptr;
    CDC* dc = wnd->BeginPaint(paint);
    return dc ? dc->GetSafeHdc() : nullptr;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd || !paint)
        return FALSE;
    // CWnd::EndPaint takes a pointer to non-const, so it is given a copy of the caller's
    // structure.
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

// Contexts are looked up first because they are not CGdiObject wrappers. An unknown handle gives
// 0.
DWORD GetObjectType(HGDIOBJ object)
{
    if (CDC::FromHandle(reinterpret_cast<HDC>(object)))
        return OBJ_DC;
    CGdiObject* wrapper = CGdiObject::FromHandle(object);
    return wrapper ? wrapper->GetObjectType() : 0;
}

// The creation functions from here on share one pattern: a local wrapper makes the object and
// Detach passes the handle to the caller, who then has to delete it. Without Detach the wrapper's
// destructor would take the object with it. A failed creation gives null.
HPEN CreatePen(int penStyle, int width, COLORREF color)
{
    CPen pen;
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
    // The sign is tested before the cast, since a count of -1 would turn into 4294967295 as a
    // DWORD.
    return wrapper && count > 0 ? (LONG)wrapper->GetBitmapBits((DWORD)count, bits) : 0;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits)
{
    CBitmap* wrapper = CBitmap::FromHandle(bitmap);
    return wrapper ? (LONG)wrapper->SetBitmapBits(count, bits) : 0;
}

// ---- Device-independent bitmaps ---------------------------------------------------------------------

HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    // Cleared before any check, so every failing path leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || !ValidDibHeader(info->bmiHeader))
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    auto data = std::make_shared<BitmapData>();
    data->width = header.biWidth;
    // The sign of biHeight gives only the row order: -480 means 480 rows stored top-down, 480 the
    // same number stored bottom-up.
    data->height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    data->bitsPerPixel = header.biBitCount;
    data->stride = (int)DibStride(data->width, data->bitsPerPixel);
    data->bottomUp = header.biHeight > 0;
    data->dibSection = true;
    data->header = header;
    if (header.biCompression == BI_BITFIELDS)
        DibMasks(*info, data->masks);
    else
        data->colours = DibColourTable(*info);
    // Rounds the byte size up to whole four-byte units, so 10 bytes take (10 + 3) / 4 = 3 units,
    // and starts with all pixels zero.
    data->storage.assign((data->ByteSize() + 3) / 4, 0);
    HGDIOBJ handle = RegisterGdiObject(data);
    // The caller draws straight into the bitmap's own storage, so this pointer lasts only as long
    // as the bitmap and the storage must not be reallocated.
    if (bits)
        *bits = data->Bits();
    return (HBITMAP)handle;
}

HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    if (!header)
        return nullptr;
    int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // The new bitmap has 32 bits per pixel whatever depth the header asks for, matching the pixels
    // DecodeDib delivers.
    auto data = MakeBitmapData(header->biWidth, height, 32);
    if (!data)
        return nullptr;
    if ((init & CBM_INIT) && bits && info) {
        std::vector<uint32_t> pixels;
        if (usage != DIB_RGB_COLORS || !DecodeDib(*info, bits, pixels))
            return nullptr;
        // The header sets the size of the bitmap and info that of the source, and the two may
        // differ, so only the overlap is copied. For a 100 x 50 bitmap and an 80 x 60 source that
        // is 80 pixels in each of 50 rows.
        int width = std::min<int>(data->width, info->bmiHeader.biWidth);
        int rows = std::min<int>(data->height, (int)(pixels.size() / (size_t)info->bmiHeader.biWidth));
        for (int y = 0; y < rows; ++y)
            std::memcpy(data->Row(y), pixels.data() + (size_t)y * info->bmiHeader.biWidth, 4 * (size_t)width);
    }
    return (HBITMAP)RegisterGdiObject(data);
}

// Works in two modes. With null bits it only fills in the header and returns the bitmap's height;
// otherwise it copies scan lines and returns how many were written.
int GetDIBits(HDC hDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage)
{
    auto data = FindGdiObjectOf<BitmapData>((HGDIOBJ)bitmap, GdiKind::Bitmap);
    if (!data || !info || usage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (!bits) {
        // A zero bit count asks for the bitmap's own format; a header already filled in keeps its
        // format and gets only the image size.
        if (header.biBitCount == 0) {
            header.biWidth = data->width;
            header.biHeight = data->height;
            header.biPlanes = 1;
            header.biBitCount = (WORD)data->bitsPerPixel;
            header.biCompression = BI_RGB;
        }
        if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
            return 0;
        // Widened before negating, because the most negative 32-bit height has no positive
        // counterpart in an int.
        long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
        header.biSizeImage = (DWORD)(DibStride(header.biWidth, header.biBitCount) * (size_t)height);
        return data->height;
    }
    long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    // Copying neither scales nor converts to palette formats: the size must match exactly and the
    // target must be plain 24- or 32-bit.
    if ((header.biBitCount != 24 && header.biBitCount != 32) || header.biCompression != BI_RGB ||
        header.biWidth != data->width || height != data->height)
        return 0;
    std::vector<uint32_t> pixels;
    if (!BitmapPixels(*data, pixels))
        return 0;
    size_t stride = DibStride(data->width, header.biBitCount);
    bool bottomUp = header.biHeight > 0;
    int copied = 0;
    for (long long i = start; i < (long long)start + lines && i < height; ++i) {
        long long y = bottomUp ? height - 1 - i : i;
        BYTE* row = static_cast<BYTE*>(bits) + (size_t)(i - start) * stride;
        // Clears the padding after the last pixel too, which the loop below does not write.
        std::memset(row, 0, stride);
        for (int x = 0; x < data->width; ++x) {
            uint32_t p = pixels[(size_t)y * data->width + x];
            BYTE* out = row + (size_t)x * (header.biBitCount / 8);
            out[0] = (BYTE)p;
            out[1] = (BYTE)(p >> 8);
            out[2] = (BYTE)(p >> 16);
            if (header.biBitCount == 32)
                out[3] = (BYTE)(p >> 24);
        }
        ++copied;
    }
    return copied;
}

int StretchDIBits(HDC hDC, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    CDC* dc = CDC::FromHandle(hDC);
    return dc ? dc->StretchDIBits(x, y, width, height, xSource, ySource, sourceWidth, sourceHeight, bits, info, usage, rop)
              : 0;
}

// ---- Palettes ---------------------------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* logPalette)
{
    CPalette palette;
    return palette.CreatePalette(logPalette) ? (HPALETTE)palette.Detach() : nullptr;
}

// Both handles must be known, otherwise nothing is selected. The result is the handle of the
// palette selected before, for restoring it later.
HPALETTE SelectPalette(HDC hDC, HPALETTE palette, BOOL forceBackground)
{
    CDC* dc = CDC::FromHandle(hDC);
    CPalette* wrapper = CPalette::FromHandle(palette);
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

// Reports no entries and leaves the buffer as it was, so callers must go by the count.
UINT GetSystemPaletteEntries(HDC hDC, UINT start, UINT count, PALETTEENTRY* entries) { return 0; }

// An unknown context gives 0, which looks the same as a capability whose value is 0.
int GetDeviceCaps(HDC hDC, int index)
{
    CDC* dc = CDC::FromHandle(hDC);
    return dc ? dc->GetDeviceCaps(index) : 0;
}
