// CDib::Compress: run-length encoding of 4- and 8-bit bitmaps, and their expansion, done by the device
// through a device bitmap of the pixels and GetDIBits in the other format.
#include "core/draw/Dib.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/MessageBox.h"

#include <cstring>
#include <memory>

int CDib::Compress(CDC* dc, int compress)
{
    if (!m_header || !dc || (m_header->biBitCount != 4 && m_header->biBitCount != 8) || m_section)
        return 0;
    HDC hdc = dc->GetSafeHdc();
    // 1. The pixels as a device bitmap, drawn with our palette, and a copy of the information block.
    HPALETTE oldPalette = m_palette ? ::SelectPalette(hdc, m_palette, FALSE) : nullptr;
    auto restorePalette = [&] {
        if (oldPalette)
            ::SelectPalette(hdc, oldPalette, FALSE);
    };
    HBITMAP bitmap = CreateBitmap(dc);
    if (!bitmap) {
        restorePalette();
        return 0;
    }
    int headerSize = GetSizeHeader();
    std::unique_ptr<BYTE[]> info(new BYTE[headerSize]);
    std::memcpy(info.get(), m_header, headerSize);
    BITMAPINFOHEADER* copy = reinterpret_cast<BITMAPINFOHEADER*>(info.get());
    BITMAPINFO* copyInfo = reinterpret_cast<BITMAPINFO*>(info.get());
    DWORD imageSize = 0;
    if (compress) {
        // 2. The device says how long the stream is.
        copy->biCompression = copy->biBitCount == 4 ? BI_RLE4 : BI_RLE8;
        copy->biSizeImage = 0;
        const char* failure = nullptr;
        if (!::GetDIBits(hdc, bitmap, 0, (UINT)copy->biHeight, nullptr, copyInfo, DIB_RGB_COLORS))
            failure = "Unable to compress this DIB";
        else if (copy->biSizeImage == 0)
            failure = "Driver can't do compression";
        if (failure) {
            AfxMessageBox(failure, MB_OK);
            ::DeleteObject(bitmap);
            restorePalette();
            return 0;
        }
        imageSize = copy->biSizeImage;
    } else {
        // 3. Plain rows, padded to 4 bytes.
        copy->biCompression = BI_RGB;
        BITMAPINFOHEADER plain = *copy;
        plain.biSizeImage = 0;
        imageSize = (DWORD)SizeImageOf(plain);
        copy->biSizeImage = imageSize;
    }
    // 4. The rows in the new format; the object then holds the copy and the new rows.
    std::unique_ptr<BYTE[]> image(new BYTE[imageSize]());
    int rows = ::GetDIBits(hdc, bitmap, 0, (UINT)copy->biHeight, image.get(), copyInfo, DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    if (rows == 0) {
        // The device gave no rows: the bitmap stays as it was rather than losing its pixels.
        restorePalette();
        return 0;
    }
    Empty();
    m_header = reinterpret_cast<BITMAPINFOHEADER*>(info.release());
    m_headerAlloc = kOwnedArray;
    m_image = image.release();
    m_imageAlloc = kOwnedArray;
    ComputeMetrics();
    MakePalette();
    restorePalette();
    return 1;
}
