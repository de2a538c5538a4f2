// CDib on a memory-mapped BMP file: attaching an existing file read-only, and copying the bitmap into a
// new mapped file that it then lives in.
#include "core/draw/Dib.h"

#include "platform/window/MessageBox.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether a mapped file of length bytes holds a whole picture in the layout the object takes in place:
// the file header, an acceptable information block and the pixel rows right after the colour table.
bool HoldsWholePicture(const BYTE* view, size_t length)
{
    if (length < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, view + sizeof(BITMAPFILEHEADER), sizeof header);
    size_t blockSize = length - sizeof(BITMAPFILEHEADER);
    if (!CDib::AcceptableHeader(header, blockSize))
        return false;
    unsigned long long used = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) +
                              4ull * (unsigned long long)CDib::ColorEntriesOf(header, 0) + CDib::SizeImageOf(header);
    return used <= length;
}

}  // namespace

void CDib::UseMappedImage(BYTE* view)
{
    // The information block lies 14 bytes into the file, off the 4-byte alignment of its fields: the
    // object holds a copy of it, and the pixel rows in place right after the file's colour table.
    BITMAPINFOHEADER header;
    std::memcpy(&header, view + sizeof(BITMAPFILEHEADER), sizeof header);
    size_t blockSize = sizeof(BITMAPINFOHEADER) + 4 * (size_t)ColorEntriesOf(header, 0);
    BYTE* block = new BYTE[blockSize];
    std::memcpy(block, view + sizeof(BITMAPFILEHEADER), blockSize);
    AttachMemory(block, 1, nullptr);
    m_image = view + sizeof(BITMAPFILEHEADER) + GetSizeHeader();
}

int CDib::AttachMapFile(const char* path, int share)
{
    Empty();
    // Linux has no sharing modes to ask for: share makes no difference here. Opened without waiting: a
    // pipe would hold the open for ever before it is seen to be no file.
    int file = path ? ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    struct stat status {};
    void* view = MAP_FAILED;
    if (file >= 0 && ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        view = ::mmap(nullptr, (size_t)status.st_size, PROT_READ, MAP_SHARED, file, 0);
    if (view == MAP_FAILED) {
        if (file >= 0)
            ::close(file);
        AfxMessageBox("Empty bitmap file", MB_OK);
        return 0;
    }
    size_t length = (size_t)status.st_size;
    const BYTE* bytes = static_cast<const BYTE*>(view);
    WORD type = length >= 2 ? (WORD)(bytes[0] | bytes[1] << 8) : 0;
    // A file that is no picture, or whose picture runs past its end, is let go again.
    if (type != kBitmapFileType || !HoldsWholePicture(bytes, length)) {
        ::munmap(view, length);
        ::close(file);
        AfxMessageBox("Invalid bitmap file", MB_OK);
        return 0;
    }
    UseMappedImage(static_cast<BYTE*>(view));
    m_mapFile = file;
    m_mapView = view;
    m_mapLength = length;
    return 1;
}

int CDib::CopyToMapFile(const char* path)
{
    if (!m_header || !path)
        return 0;
    // The whole image first: the bitmap may itself live in the file that is about to be emptied.
    BITMAPFILEHEADER fileHeader = FileHeader();
    std::vector<BYTE> image(fileHeader.bfSize, 0);
    std::memcpy(image.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(image.data() + sizeof fileHeader, m_header, (size_t)GetSizeHeader());
    // Rows not made yet stay zero.
    if (m_image)
        std::memcpy(image.data() + fileHeader.bfOffBits, m_image, m_imageSize);

    int file = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return 0;
    void* view = MAP_FAILED;
    if (::ftruncate(file, (off_t)image.size()) == 0)
        view = ::mmap(nullptr, image.size(), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (view == MAP_FAILED) {
        ::close(file);
        return 0;
    }
    std::memcpy(view, image.data(), image.size());
    Empty();
    UseMappedImage(static_cast<BYTE*>(view));
    m_mapFile = file;
    m_mapView = view;
    m_mapLength = image.size();
    return 1;
}
