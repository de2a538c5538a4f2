// What the parts library dialog's tests share: a running host, a folder of part files made byte by byte,
// each with a one-colour preview, and the dialog's cells read back pixel by pixel.
#pragma once

#include "commandbase/LoadPart.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PartFileBytes.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace load_part_test {

using namespace part_file_bytes;

inline std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A 2 x 2 preview of 24 bits a pixel in one colour (0x00RRGGBB).
inline Bytes OneColourPicture(unsigned colour)
{
    Bytes pixels;
    for (int row = 0; row < 2; ++row)
        pixels = pixels + Bytes{(BYTE)colour, (BYTE)(colour >> 8), (BYTE)(colour >> 16),
                                (BYTE)colour, (BYTE)(colour >> 8), (BYTE)(colour >> 16), 0, 0};
    return BmpPicture(2, 2, 24, {}, pixels, 16);
}

// A part file of that preview and one square of 10 mm on layer 0.
inline Bytes SquarePart(unsigned colour)
{
    ObjectTags tags;
    return OneColourPicture(colour) + Extent(0, 0, 10, 10) +
           EntityList({tags.Line({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})});
}

// A colour for file i that no other file and no inverted colour of another file shares.
inline unsigned ColourOf(int i) { return 0x102030u + 0x050000u * (unsigned)i; }

class LoadPartTest : public HostFixture {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) { return folder.Write(name, Text(bytes)); }
    CString PathOf(const std::string& name) const { return folder.PathOf(name).c_str(); }

    // Files p0.ccp .. p<count-1>.ccp, each with the colour of its index.
    void WriteNumbered(int count)
    {
        for (int i = 0; i < count; ++i)
            Write("p" + std::to_string(i) + ".ccp", SquarePart(ColourOf(i)));
    }

    // The colour (0x00RRGGBB) in the middle of a cell's surface.
    static unsigned CellColour(CLoadPart& dialog, int cell)
    {
        BITMAP info{};
        dialog.m_pBitmap[cell]->GetBitmap(&info);
        std::vector<BYTE> bits((size_t)info.bmWidthBytes * (size_t)info.bmHeight);
        dialog.m_pBitmap[cell]->GetBitmapBits((DWORD)bits.size(), bits.data());
        const size_t at = (size_t)(info.bmHeight / 2) * (size_t)info.bmWidthBytes + (size_t)(info.bmWidth / 2) * 4;
        return (unsigned)bits[at] | (unsigned)bits[at + 1] << 8 | (unsigned)bits[at + 2] << 16;
    }
    static unsigned Inverted(unsigned colour) { return ~colour & 0xFFFFFFu; }

    // The names under the four cells.
    static std::vector<CString> Names(CDialogUser& user)
    {
        std::vector<CString> names;
        for (int cell = 0; cell < CLoadPart::kCells; ++cell)
            names.push_back(user.GetText(IDC_LOADPART_NAME0 + cell));
        return names;
    }

    // A click of the left button in the middle of a cell's frame, in the dialog's coordinates.
    static void ClickCell(CDialogUser& user, int cell, UINT message = WM_LBUTTONDOWN)
    {
        static const int ids[] = {IDC_LOADPART_PREVIEW0, IDC_LOADPART_PREVIEW1, IDC_LOADPART_PREVIEW2,
                                  IDC_LOADPART_PREVIEW3};
        CRect frame;
        user.GetControl(ids[cell])->GetWindowRect(&frame);
        user.GetDialog()->ScreenToClient(&frame);
        const CPoint middle = frame.CenterPoint();
        user.GetDialog()->SendMessage(message, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
        user.Pump();
    }

    static int ScrollPos(CDialogUser& user)
    {
        return static_cast<CScrollBar*>(user.GetControl(IDC_LOADPART_SCROLL))->GetScrollPos();
    }
    static int ScrollMax(CDialogUser& user)
    {
        int low = 0, high = 0;
        static_cast<CScrollBar*>(user.GetControl(IDC_LOADPART_SCROLL))->GetScrollRange(&low, &high);
        return high;
    }

    TempFolder folder{"load-part-test"};
    UiScript ui;
};

} // namespace load_part_test
