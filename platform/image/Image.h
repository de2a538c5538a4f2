// CImage, the picture class of the layer: a device-independent section bitmap that is made empty, read
// from a PNG, JPEG or BMP file, and drawn stretched and blended into a device context.
#pragma once

#include "platform/base/Types.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/GdiObjects.h"

#include <vector>

// The result of the calls that report like the platform's component calls.
typedef LONG HRESULT;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = (HRESULT)0x80004005;
inline bool SUCCEEDED(HRESULT result) { return result >= 0; }
inline bool FAILED(HRESULT result) { return result < 0; }

class CImage {
public:
    // Create's flag for a 32-bit picture whose fourth byte is a per-pixel opacity (not premultiplied).
    enum { createAlphaChannel = 1 };

    // The largest picture made or read, in pixels: that of every bitmap of the layer (2^27, 512 MiB at
    // 32 bits). A larger size in a file or a call is refused, never allocated.
    static constexpr long long kMaxPixels = kMaxBitmapPixels;
    // A picture file larger than this is not read at all.
    static constexpr long long kMaxFileBytes = 1LL << 30;

    CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    ~CImage();

    // A new picture of width x height pixels (each at least 1, kMaxPixels at most) and depth 1, 4, 8,
    // 16, 24 or 32, every pixel 0; depths up to 8 take a grey colour table, 16 bits are 5-5-5. Rows are
    // stored bottom-up, padded to 4 bytes. FALSE (and no picture) for a size or depth outside those, or
    // when the object already holds a picture.
    BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    // Whether Create takes these sizes and depth.
    static bool IsCreatable(int width, int height, int bitsPerPixel);
    void Destroy();
    bool IsNull() const { return m_bitmap == nullptr; }

    // Reads a PNG, JPEG or BMP file (told apart by their first bytes, not by the name) into a new
    // picture: PNG with opacity at 32 bits with the alpha flag, everything else at 24 bits. S_OK then;
    // E_FAIL for a file that cannot be read, another format, a damaged or truncated picture or one larger
    // than kMaxPixels, and the picture held before stays as it was.
    HRESULT Load(LPCTSTR path);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBPP() const { return m_bitsPerPixel; }
    // Bytes from one row to the row below it: negative, as the rows are stored bottom-up.
    int GetPitch() const;
    // The top row; the row y below it starts at GetBits() + y * GetPitch(). Null without a picture.
    void* GetBits();
    const void* GetBits() const;
    bool HasAlphaChannel() const { return m_alpha; }
    // The section's handle (null without a picture): GetBitmapBits and SetBitmapBits of CBitmap reach the
    // pixels through it.
    operator HBITMAP() const { return m_bitmap; }

    // Draws the source rectangle of the picture into the destination rectangle of the context,
    // stretched, with the constant opacity sourceAlpha (and the picture's own when it has the alpha
    // flag). FALSE without a picture, for a rectangle with a negative width or height, or a source
    // rectangle outside the picture.
    BOOL AlphaBlend(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc, BYTE sourceAlpha = 0xFF,
                    BYTE blendOp = AC_SRC_OVER) const;

private:
    // The picture's pixels as 32-bit values premultiplied by their opacity, top row first (for drawing
    // a picture that cannot be drawn from in place).
    bool BlendPixels(std::vector<uint32_t>& pixels) const;
    // Takes other's picture, giving up its own.
    void TakeFrom(CImage& other);

    HBITMAP m_bitmap = nullptr;
    BYTE* m_storage = nullptr;      // the section's bits: the bottom row first
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    bool m_alpha = false;
    std::vector<BYTE> m_info;       // the section's BITMAPINFO: header, then the colour table
};
