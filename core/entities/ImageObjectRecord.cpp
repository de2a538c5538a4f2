// The archive record of the raster image entity, with the picture's pixels.
//
// After the common header: the edge polyline's own record (no class tag), the path, the lower-left and
// upper-right corners (x, y each), the reserved double, then int width, height and bits per pixel of the
// picture (0, 0, 0 without one), then width x height x depth / 8 bytes of pixels, the division truncated.
// The pixel bytes are those CBitmap::GetBitmapBits gives for the picture's section: rows top-down, each
// (width x depth + 7) / 8 bytes without padding, the whole cut off after the record's count. At 24 and 32
// bits that is exactly width x height x depth / 8 bytes of blue, green, red (and the fourth byte) per
// pixel; at depths below 8 bits the truncated count may leave off the end of the last row, as it always
// has in stored files.
#include "core/entities/ImageObject.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <vector>

namespace {

// The pixel bytes are read in pieces of this size, so that a record whose sizes promise more than the
// stream holds ends at the end of the stream, not in an allocation of all it promised.
constexpr size_t kPixelPiece = 1 << 20;

// The number of pixel bytes of a picture (0 for none), in 64 bits. A record whose width, height and depth
// make no picture (negative, a depth that is none, a zero beside a non-zero) or one larger than the
// layer's pictures can be is refused as damaged.
size_t PixelByteCount(int width, int height, int bitsPerPixel)
{
    if (width == 0 && height == 0 && bitsPerPixel == 0)
        return 0;
    if (!CImage::IsCreatable(width, height, bitsPerPixel))
        AfxThrowArchiveException(CArchiveException::genericException);
    return (size_t)((long long)width * height * bitsPerPixel / 8);
}

} // namespace

void CImageObject::Serialize(CArchive& ar)
{
    CStroke::Serialize(ar);
    m_edge.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_path;
        ar << m_leftBottom.x << m_leftBottom.y << m_rightTop.x << m_rightTop.y << m_reserved;
        const int width = m_image.GetWidth();
        const int height = m_image.GetHeight();
        const int depth = m_image.GetBPP();
        ar << width << height << depth;
        const size_t count = PixelByteCount(width, height, depth);
        if (count == 0)
            return;
        std::vector<BYTE> pixels(count);
        CBitmap::FromHandle((HBITMAP)m_image)->GetBitmapBits((DWORD)count, pixels.data());
        ar.Write(pixels.data(), (UINT)count);
        return;
    }

    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
    int width = 0, height = 0, depth = 0;
    ar >> m_path;
    ar >> left >> bottom >> right >> top >> m_reserved;
    ar >> width >> height >> depth;
    m_leftBottom.SetXY(left, bottom);
    m_rightTop.SetXY(right, top);
    ResetEdgeCoord();

    const size_t count = PixelByteCount(width, height, depth);
    std::vector<BYTE> pixels;
    while (pixels.size() < count) {
        const size_t have = pixels.size();
        const size_t piece = std::min(kPixelPiece, count - have);
        pixels.resize(have + piece);
        if (ar.Read(pixels.data() + have, (UINT)piece) != piece)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // The picture held before gives way only once the whole record is read.
    m_image.Destroy();
    if (width == 0)     // 0, 0, 0: no picture
        return;
    if (!m_image.Create(width, height, depth))
        AfxThrowArchiveException(CArchiveException::genericException);
    if (count > 0)
        CBitmap::FromHandle((HBITMAP)m_image)->SetBitmapBits((DWORD)count, pixels.data());
}
