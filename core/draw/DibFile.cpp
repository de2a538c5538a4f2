// CDib as a BMP file image: reading and writing it at a file's position, and its archive record, which
// is the same image written straight on the archive's file.
#include "core/draw/Dib.h"

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/window/MessageBox.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// The longest information block a picture may have: the header and a colour table of 256 entries.
constexpr unsigned long long kLongestInfoBlock = sizeof(BITMAPINFOHEADER) + 4 * 256;

// The bytes a file holds from its position on.
unsigned long long BytesLeft(CFile* file)
{
    ULONGLONG length = file->GetLength();
    ULONGLONG position = file->GetPosition();
    return length > position ? length - position : 0;
}

}  // namespace

BITMAPFILEHEADER CDib::FileHeader() const
{
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = kBitmapFileType;
    fileHeader.bfOffBits = (DWORD)(sizeof(BITMAPFILEHEADER) + GetSizeHeader());
    fileHeader.bfSize = fileHeader.bfOffBits + m_imageSize;
    return fileHeader;
}

void CDib::Serialize(CArchive& ar)
{
    // The file must stand where the archive is: what the archive wrote is handed over first, and what
    // it read ahead is given back.
    ar.Flush();
    if (ar.IsStoring())
        Write(ar.GetFile());
    else
        Read(ar.GetFile());
}

int CDib::Write(CFile* file)
{
    // An empty bitmap has no image to write.
    if (!m_header || !file)
        return 0;
    BITMAPFILEHEADER fileHeader = FileHeader();
    try {
        file->Write(&fileHeader, sizeof fileHeader);
        file->Write(m_header, (UINT)GetSizeHeader());
        if (m_image) {
            file->Write(m_image, m_imageSize);
        } else {
            // Rows not made yet are written as zeros, so that the image is as long as its header says.
            std::unique_ptr<BYTE[]> zeros(new BYTE[m_imageSize]());
            file->Write(zeros.get(), m_imageSize);
        }
    } catch (const CException&) {
        AfxMessageBox("write error", MB_OK);
        return 0;
    }
    return 1;
}

int CDib::Read(CFile* file)
{
    const char* refusal = ReadWithoutShowing(file);
    if (refusal == nullptr)
        return 1;
    // Without a file there is no picture to tell the user about.
    if (file)
        AfxMessageBox(refusal, MB_OK);
    return 0;
}

const char* CDib::ReadWithoutShowing(CFile* file)
{
    Empty();
    if (!file)
        return kDibInvalid;
    try {
        BITMAPFILEHEADER fileHeader{};
        if (file->Read(&fileHeader, sizeof fileHeader) < sizeof fileHeader)
            return kDibEndsInHeader;
        if (fileHeader.bfType != kBitmapFileType)
            return kDibInvalid;
        // The information block runs up to the pixel rows; the file-size field is not used.
        long long blockSize = (long long)fileHeader.bfOffBits - (long long)sizeof(BITMAPFILEHEADER);
        if (blockSize < (long long)sizeof(BITMAPINFOHEADER) || (unsigned long long)blockSize > kLongestInfoBlock)
            return kDibInvalid;
        std::unique_ptr<BYTE[]> block(new BYTE[(size_t)blockSize]);
        if (file->Read(block.get(), (UINT)blockSize) < (UINT)blockSize)
            return kDibEndsEarly;
        const BITMAPINFOHEADER& header = *reinterpret_cast<const BITMAPINFOHEADER*>(block.get());
        if (!AcceptableHeader(header, (size_t)blockSize))
            return kDibInvalid;
        // The rows: never more than the file still holds.
        unsigned long long imageSize = SizeImageOf(header);
        if (imageSize > BytesLeft(file))
            return kDibEndsEarly;
        std::unique_ptr<BYTE[]> image(new BYTE[(size_t)imageSize]);
        if (file->Read(image.get(), (UINT)imageSize) < (UINT)imageSize)
            return kDibEndsEarly;
        m_header = reinterpret_cast<BITMAPINFOHEADER*>(block.release());
        m_headerAlloc = kOwnedArray;
        m_image = image.release();
        m_imageAlloc = kOwnedArray;
    } catch (const CException&) {
        return kDibEndsEarly;
    } catch (const std::bad_alloc&) {
        return kDibEndsEarly;
    }
    ComputeMetrics();
    MakePalette();
    return nullptr;
}
