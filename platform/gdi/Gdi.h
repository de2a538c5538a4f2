// The drawing layer in one include: device contexts, drawing objects, regions and surfaces, the surface
// of each window, and the plain API calls on handles that the system's code makes.
#pragma once

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RasterSurface.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/TextMetrics.h"

// ---- The surface of each window -----------------------------------------------------------------
// A window's client, window and paint contexts draw into the surface registered for it. A window
// without one draws into the shared recording surface, which tests read and clear. The registrant
// keeps the surface alive and removes it (SetWindowSurface(hWnd, nullptr)) before destroying it.
void SetWindowSurface(HWND hWnd, CSurface* surface);
CSurface* GetWindowSurface(HWND hWnd);          // never null
CRecordingSurface& GetSharedRecordingSurface();

// ---- Contexts of windows by handle ---------------------------------------------------------------
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint);
HDC CreateCompatibleDC(HDC hDC);
BOOL DeleteDC(HDC hDC);

// ---- Objects by handle ---------------------------------------------------------------------------
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ object);
int GetObject(HGDIOBJ object, int count, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
template <GdiHandle Handle>
BOOL DeleteObject(Handle object) { return DeleteObject((HGDIOBJ)object); }
template <GdiHandle Handle>
HGDIOBJ SelectObject(HDC hDC, Handle object) { return SelectObject(hDC, (HGDIOBJ)object); }
template <GdiHandle Handle>
int GetObject(Handle object, int count, LPVOID buffer) { return GetObject((HGDIOBJ)object, count, buffer); }
template <GdiHandle Handle>
DWORD GetObjectType(Handle object) { return GetObjectType((HGDIOBJ)object); }
HPEN CreatePen(int penStyle, int width, COLORREF color);
HPEN ExtCreatePen(DWORD penStyle, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatchIndex, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* logFont);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC hDC, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);

// ---- Device-independent bitmaps ------------------------------------------------------------------
// A section of the header's format whose zeroed pixel rows *bits receives (the section owns them;
// DeleteObject frees them). section and offset are not used.
HBITMAP CreateDIBSection(HDC hDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// A 32-bit bitmap of the header's size, its pixels taken from bits when init is CBM_INIT.
HBITMAP CreateDIBitmap(HDC hDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// Without bits: completes the header (size of the image for its format). With bits: rows start ..
// start + lines - 1 (from the bottom for a bottom-up header) in 24- or 32-bit format, or in 1, 4 or 8
// bits as indexes of the nearest colours of the header's own colour table (which stays as it is).
// BI_RLE8 on 8 bits and BI_RLE4 on 4 bits (DibRle.h): the query gives the stream's length in
// biSizeImage; with bits the whole bitmap (start 0, every line) is compressed into at most biSizeImage
// bytes (0 when it does not fit).
int GetDIBits(HDC hDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC hDC, int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// ---- Palettes ------------------------------------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
HPALETTE SelectPalette(HDC hDC, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hDC);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// The devices are not palette-based: there are no system palette entries (0).
UINT GetSystemPaletteEntries(HDC hDC, UINT start, UINT count, PALETTEENTRY* entries);

int GetDeviceCaps(HDC hDC, int index);
