// CDib, the device-independent bitmap in the layout of a BMP file: the preview picture at the head of
// every part and hatch-pattern file, and the bitmap the parts preview draws stretched.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/Object.h"
#include "platform/gdi/Dc.h"

#include <cstddef>

class CFile;

// The file type at the head of every BMP file: "BM".
constexpr WORD kBitmapFileType = 0x4D42;

// What CDib::Read shows for a picture it refuses: a file that ends inside the file header, one that
// ends inside the information block or the pixel rows (or fails while they are read), and a header of
// no bitmap it reads.
inline constexpr const char* kDibEndsInHeader = "read error 1";
inline constexpr const char* kDibEndsEarly = "Read error 1";
inline constexpr const char* kDibInvalid = "Invalid bitmap file";

// The information block is a 40-byte BITMAPINFOHEADER followed by the colour table; the pixel rows are
// bottom-up, each padded to 4 bytes unless compressed.
class CDib : public CObject {
    ZV_DECLARE_SERIAL(CDib)
public:
    // Who frees the information block and the pixel rows.
    enum Allocation { kNotOwned = 0, kOwnedArray = 1, kOwnedGlobal = 2 };

    CDib();
    // A header of its own for size and bitCount, the colour table filled with the standard colours;
    // no pixel rows yet (CreateSection makes them).
    CDib(CSize size, int bitCount);
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // ---- Metrics ------------------------------------------------------------------------------------
    int GetSizeImage() const { return (int)m_imageSize; }
    // 40 + 4 x colour entries.
    int GetSizeHeader() const { return (int)sizeof(BITMAPINFOHEADER) + 4 * m_colorEntries; }
    // (biWidth, biHeight); (0, 0) without a header.
    CSize GetDimensions() const;
    // What the object holds, for its readers: the header (null when empty), the colour table and the rows.
    const BITMAPINFOHEADER* GetHeader() const { return m_header; }
    const void* GetColorTable() const { return m_colorTable; }
    const BYTE* GetImage() const { return m_image; }
    int GetColorTableEntries() const { return m_colorEntries; }
    HPALETTE GetPalette() const { return m_palette; }

    // ---- Files and archives -------------------------------------------------------------------------
    // The whole BMP file image at the archive's position, straight on the archive's file; a failure of
    // Read or Write is shown to the user and not passed on.
    void Serialize(CArchive& ar) override;
    // A BMP file image from or to the file's current position: 1, or 0 after showing what failed. Read
    // refuses a damaged picture (a header it cannot hold, a colour table or pixel rows longer than the
    // file) before it allocates or reads beyond what the file holds, and leaves the bitmap empty.
    int Read(CFile* file);
    // Read without a word to the user, for a reader that decides itself what a refused picture means
    // (a cell of the parts library left empty): null when the picture was read, else the text Read
    // shows for it.
    const char* ReadWithoutShowing(CFile* file);
    int Write(CFile* file);
    // Maps an existing BMP file read-only and uses its pixel rows in place until Empty.
    int AttachMapFile(const char* path, int share);
    // Writes the bitmap into a new mapped file (created or emptied) and goes on with that copy.
    int CopyToMapFile(const char* path);
    // Uses an information block in memory with its pixel rows right after the colour table. owned: the
    // block is freed by the object, with GlobalUnlock and GlobalFree when it lies in block, else as an
    // array of bytes.
    int AttachMemory(void* header, int owned = 0, HGLOBAL block = nullptr);

    // ---- Drawing ------------------------------------------------------------------------------------
    // Selects and realises the palette; the entries realised (0 without a palette).
    unsigned UsePalette(CDC* dc, int background = 0);
    // The whole bitmap stretched over (origin, size); 0 without a header.
    int Draw(CDC* dc, CPoint origin, CSize size);
    // For a bitmap without a colour table on a palette-based device: its system palette becomes ours.
    int SetSystemPalette(CDC* dc);
    // A logical palette of the colour table; 0 without colour entries.
    int MakePalette();
    // A DIB section of the header whose memory becomes the pixel rows (the section is the object's).
    HBITMAP CreateSection(CDC* dc = nullptr);
    // A device bitmap of the pixel rows, the caller's.
    HBITMAP CreateBitmap(CDC* dc);
    // Run-length encodes (compress non-zero) or expands a 4- or 8-bit bitmap through the device.
    int Compress(CDC* dc, int compress = 1);

    // Frees what the object owns and resets every field.
    void Empty();

    // The colour entries a header gives (biClrUsed, else by bit count; other bit counts give previous),
    // and its image size in bytes (biSizeImage, else the padded rows), computed without overflow.
    static int ColorEntriesOf(const BITMAPINFOHEADER& header, int previous);
    static unsigned long long SizeImageOf(const BITMAPINFOHEADER& header);
    // Whether an information block of blockSize bytes taken from a file is one the object can hold and
    // draw: a 40-byte header of a positive size within the layer's largest bitmap, 1, 4, 8, 16, 24 or
    // 32 bits uncompressed or 4 and 8 bits run-length encoded with the stream's length given, a colour
    // table that the block holds and the bit count can index, and a biSizeImage that holds the rows.
    static bool AcceptableHeader(const BITMAPINFOHEADER& header, size_t blockSize);

private:
    // Colour entries, image size and the colour table's address, from the header.
    void ComputeMetrics();
    // The 14-byte file header of the image as held.
    BITMAPFILEHEADER FileHeader() const;
    // Uses the BMP image of a mapped file: its information block through a copy, its rows in place.
    void UseMappedImage(BYTE* view);
    // Unmaps and closes an attached mapped file.
    void CloseMapping();

    LPVOID m_colorTable = nullptr;
    HBITMAP m_section = nullptr;
    BYTE* m_image = nullptr;
    BITMAPINFOHEADER* m_header = nullptr;
    HGLOBAL m_globalBlock = nullptr;
    int m_headerAlloc = kNotOwned;
    int m_imageAlloc = kNotOwned;
    DWORD m_imageSize = 0;
    int m_colorEntries = 0;
    // The mapped file: its descriptor (-1 none), the view of the whole file and the view's length.
    int m_mapFile = -1;
    size_t m_mapLength = 0;
    LPVOID m_mapView = nullptr;
    HPALETTE m_palette = nullptr;
};
