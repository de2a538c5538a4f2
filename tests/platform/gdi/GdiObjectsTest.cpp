// Pens, brushes, fonts, bitmaps, palettes and stock objects: what they keep and give back, the handle
// table's lifetimes (an object deleted while selected), and bitmaps made from bad sizes.
#include "platform/gdi/Gdi.h"
#include "platform/window/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Makes GDI objects through their wrapper classes or the plain handle calls, then reads them back
// through the structures GDI fills in. Wrappers and handle calls work on the same handle table, so
// several tests mix them to see what one side does to the other. Tests of selection put a context
// on a recording surface, because a context keeps a selected object alive. Refused creations have
// to return false, and where the handle is checked it stays null. The bitmap resource test adds
// entries to the shared host module and removes them at its end.
TEST(GdiObjectsTest, PensGiveBackStyleWidthAndColourWhicheverWayTheyWereMade)
{
    struct Case {
        const char* what;
        bool extended;
        UINT style;
        int width;
        COLORREF color;
        // What GetObjectType reports depends on the way the pen was made, not on its style:
        // OBJ_EXTPEN for the one made with a LOGBRUSH, OBJ_PEN otherwise.
        UINT type;
    };
    const Case cases[] = {
        {"cosmetic dashed", false, PS_DASH, 1, RGB(255, 0, 0), OBJ_PEN},
        {"wide solid", false, PS_SOLID, 4, RGB(0, 0, 255), OBJ_PEN},
        {"null", false, PS_NULL, 0, RGB(0, 0, 0), OBJ_PEN},
        {"geometric, square ends, miter joins", true, PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_MITER | PS_SOLID, 25,
         RGB(1, 2, 3), OBJ_EXTPEN},
        {"cosmetic made with a brush", true, PS_COSMETIC | PS_DOT, 1, RGB(9, 8, 7), OBJ_EXTPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPen pen;
        if (c.extended) {
            // In this form the colour comes from the brush, and the pen call has no colour
            // argument.
            LOGBRUSH brush{BS_SOLID, c.color, 0};
            ASSERT_TRUE(pen.CreatePen((int)c.style, c.width, &brush));
        } else {
            ASSERT_TRUE(pen.CreatePen((int)c.style, c.width, c.color));
        }
        LOGPEN logPen{};
        EXTLOGPEN extLogPen{};
        // Both structures can be read from either kind of pen. The return value is the number of
        // bytes filled in, so it equals the size of the structure.
        ASSERT_EQ(pen.GetLogPen(&logPen), (int)sizeof(LOGPEN));
        ASSERT_EQ(pen.GetExtLogPen(&extLogPen), (int)sizeof(EXTLOGPEN));
        // The style comes back whole, with the type, end cap and join bits still in it.
        EXPECT_EQ(logPen.lopnStyle, c.style);
        // lopnWidth is a POINT, and only its x holds the width.
        EXPECT_EQ(logPen.lopnWidth.x, c.width);
        EXPECT_EQ(logPen.lopnColor, c.color);
        EXPECT_EQ(extLogPen.elpPenStyle, c.style);
        EXPECT_EQ(extLogPen.elpWidth, (DWORD)c.width);
        EXPECT_EQ(extLogPen.elpColor, c.color);
        EXPECT_EQ(extLogPen.elpBrushStyle, (UINT)BS_SOLID);
        EXPECT_EQ(pen.GetObjectType(), c.type);
    }

    CPen wideCosmetic, hatchedCosmetic, badStyle;
    LOGBRUSH solid{BS_SOLID, 0, 0}, hatched{BS_HATCHED, 0, HS_CROSS};
    EXPECT_FALSE(wideCosmetic.CreatePen(PS_COSMETIC | PS_SOLID, 3, &solid)) << "a cosmetic pen is one pixel wide";
    // Width 1 is allowed here, so it is the hatched brush alone that gets this cosmetic pen
    // refused.
    EXPECT_FALSE(hatchedCosmetic.CreatePen(PS_COSMETIC | PS_SOLID, 1, &hatched));
    EXPECT_FALSE(badStyle.CreatePen(12, 1, RGB(0, 0, 0)));
}

TEST(GdiObjectsTest, BrushesSolidHatchedAndHollow)
{
    // The first two brushes are made by their constructors. The other two start without a handle
    // until a create call succeeds.
    CBrush solid(RGB(10, 20, 30)), hatched(HS_BDIAGONAL, RGB(1, 1, 1)), hollow, badHatch;
    LOGBRUSH nullBrush{BS_NULL, 0, 0};
    ASSERT_TRUE(hollow.CreateBrushIndirect(&nullBrush));
    LOGBRUSH logBrush{};
    solid.GetLogBrush(&logBrush);
    EXPECT_EQ(logBrush.lbStyle, (UINT)BS_SOLID);
    EXPECT_EQ(logBrush.lbColor, RGB(10, 20, 30));
    hatched.GetLogBrush(&logBrush);
    EXPECT_EQ(logBrush.lbStyle, (UINT)BS_HATCHED);
    EXPECT_EQ(logBrush.lbHatch, (ULONG_PTR)HS_BDIAGONAL);
    hollow.GetLogBrush(&logBrush);
    // BS_NULL and BS_HOLLOW are two names for the same value, so a brush made with one compares
    // equal to the other.
    EXPECT_EQ(logBrush.lbStyle, (UINT)BS_HOLLOW);
    // The hatch styles run from 0 to 5, so 6 is the first value past them.
    EXPECT_FALSE(badHatch.CreateHatchBrush(6, RGB(0, 0, 0)));
    EXPECT_EQ(badHatch.m_hObject, nullptr);
}

TEST(GdiObjectsTest, FontsKeepEveryCreationParameter)
{
    CFont font;
    // Neighbouring arguments differ, such as escapement 450 and orientation 0, or underline FALSE
    // between two TRUE flags, so a swapped pair would show up in the checks below.
    ASSERT_TRUE(font.CreateFont(-37, 12, 450, 0, FW_BOLD, TRUE, FALSE, TRUE, SHIFTJIS_CHARSET, OUT_RASTER_PRECIS, 0x30,
                                PROOF_QUALITY, FIXED_PITCH | FF_ROMAN, "ＭＳ 明朝"));
    LOGFONT logFont{};
    ASSERT_EQ(font.GetLogFont(&logFont), (int)sizeof(LOGFONT));
    // The sign is kept: a negative height asks for a character height and a positive one for a
    // cell height.
    EXPECT_EQ(logFont.lfHeight, -37);
    EXPECT_EQ(logFont.lfWidth, 12);
    EXPECT_EQ(logFont.lfEscapement, 450);
    EXPECT_EQ(logFont.lfOrientation, 0);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfItalic, TRUE);
    EXPECT_EQ(logFont.lfUnderline, FALSE);
    EXPECT_EQ(logFont.lfStrikeOut, TRUE);
    EXPECT_EQ(logFont.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(logFont.lfOutPrecision, OUT_RASTER_PRECIS);
    EXPECT_EQ(logFont.lfClipPrecision, 0x30);
    EXPECT_EQ(logFont.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(logFont.lfPitchAndFamily, FIXED_PITCH | FF_ROMAN);
    EXPECT_STREQ(logFont.lfFaceName, "ＭＳ 明朝");

    CFont copy;
    ASSERT_TRUE(copy.CreateFontIndirect(&logFont));
    LOGFONT again{};
    copy.GetLogFont(&again);
    // The comparison covers all 32 bytes of the face name, so the bytes after its terminator have
    // to match as well.
    EXPECT_EQ(0, memcmp(&again, &logFont, sizeof logFont));
}

TEST(GdiObjectsTest, FaceNamesAreCutWithoutSplittingACharacter)
{
    // Sixteen double-byte characters are 32 bytes; 31 fit, so fifteen characters stay.
    CFont font;
    // The name field has 32 bytes including the terminator. Byte 31 would be the first half of the
    // sixteenth character, so it is left out too and 30 bytes remain.
    ASSERT_TRUE(font.CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "ああああああああああああああああ"));
    LOGFONT logFont{};
    font.GetLogFont(&logFont);
    EXPECT_EQ(strlen(logFont.lfFaceName), 30u);
    EXPECT_STREQ(logFont.lfFaceName, "あああああああああああああああ");
}

TEST(GdiObjectsTest, PointFontsFollowTheContextsResolution)
{
    struct Case {
        int dpi;
        int tenthsOfPoints;
        LONG height;
    };
    // A point is 1/72 inch and the size is in tenths, so the height is tenths * dpi / 720: 90 * 96
    // / 720 = 12, while 100 * 96 / 720 = 13.3 becomes 13 and 120 * 254 / 720 = 42.3 becomes 42.
    // The negative sign makes it a character height.
    const Case cases[] = {{96, 90, -12}, {96, 100, -13}, {192, 90, -24}, {254, 120, -42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        CRecordingSurface surface(SurfaceInfo{100, 100, c.dpi, c.dpi, DT_RASDISPLAY});
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenthsOfPoints, "Gothic", &dc));
        LOGFONT logFont{};
        font.GetLogFont(&logFont);
        EXPECT_EQ(logFont.lfHeight, c.height);
    }
    CFont withoutContext;
    ASSERT_TRUE(withoutContext.CreatePointFont(90, "Gothic"));
    LOGFONT logFont{};
    withoutContext.GetLogFont(&logFont);
    EXPECT_EQ(logFont.lfHeight, -12) << "96 dots per inch without a context";
}

TEST(GdiObjectsTest, StockObjectsStayAndAreSharedByEveryContext)
{
    struct Case {
        int index;
        UINT type;
    };
    const Case cases[] = {{WHITE_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH}, {BLACK_PEN, OBJ_PEN}, {NULL_PEN, OBJ_PEN},
                          {SYSTEM_FONT, OBJ_FONT},  {DEFAULT_GUI_FONT, OBJ_FONT}, {DEFAULT_PALETTE, OBJ_PAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        HGDIOBJ handle = GetStockObject(c.index);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(GetObjectType(handle), (DWORD)c.type);
        // Deleting a stock object reports success although nothing is removed, so callers need not
        // tell stock handles from their own.
        EXPECT_TRUE(DeleteObject(handle));
        EXPECT_EQ(GetObjectType(handle), (DWORD)c.type) << "deleting a stock object leaves it";
    }
    // Index 9 is a gap in the stock object numbers, between NULL_PEN and the fonts, so it is
    // refused like a negative index.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);

    LOGBRUSH logBrush{};
    GetObject(GetStockObject(NULL_BRUSH), sizeof logBrush, &logBrush);
    EXPECT_EQ(logBrush.lbStyle, (UINT)BS_NULL);

    CBrush stockWrapper;
    ASSERT_TRUE(stockWrapper.CreateStockObject(LTGRAY_BRUSH));
    // Deleting through a wrapper is held to the same rule: the wrapper may let go, but the stock
    // brush remains for everyone else.
    stockWrapper.DeleteObject();
    EXPECT_EQ(GetObjectType(GetStockObject(LTGRAY_BRUSH)), (DWORD)OBJ_BRUSH);
}

TEST(GdiObjectsTest, SelectionHandsBackThePreviousObject)
{
    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // The black pen selected at the start was never wrapped by the test, yet a CPen for it comes
    // back. It has to stay valid across the next selections, because it is selected again below.
    CPen* stockPen = dc.SelectObject(&red);
    ASSERT_NE(stockPen, nullptr);
    EXPECT_EQ(stockPen->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.SelectStockObject(NULL_PEN), &red) << "the wrapper that made the pen comes back";
    dc.SelectObject(stockPen);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    // A null pointer and a pen without a handle both give a null result. The context keeps its
    // pen, so there is no moment with nothing selected.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    CPen unmade;
    EXPECT_EQ(dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN)) << "a failed selection changes nothing";
}

TEST(GdiObjectsTest, AnObjectDeletedWhileSelectedLivesUntilTheContextLetsGo)
{
    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    // The pen is on the heap so that its wrapper can be destroyed while the context still has the
    // handle selected. The handle is noted first, since the wrapper cannot be asked afterwards.
    CPen* pen = new CPen(PS_SOLID, 1, RGB(0, 200, 0));
    HGDIOBJ handle = pen->m_hObject;
    dc.SelectObject(pen);
    delete pen;
    EXPECT_EQ(GetObjectType(handle), (DWORD)OBJ_PEN) << "still selected";
    dc.LineTo(5, 5);
    ASSERT_EQ(surface.Primitives().size(), 1u);
    // The line is drawn with the colour of the deleted pen, so the context still reads the real
    // object and has not fallen back to the stock pen.
    EXPECT_EQ(surface.Primitives()[0].state.pen.color, RGB(0, 200, 0));
    EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), nullptr) << "the deleted pen is gone once released";
    EXPECT_EQ(GetObjectType(handle), 0u);

    // The same through the handle calls, and a context deleted with the object still selected.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    {
        // The inner scope destroys the context while the brush is still selected. That drops the
        // last hold on it, so the type read after the scope is 0.
        CDC other;
        ASSERT_TRUE(other.CreateSurfaceDC(&surface));
        HGDIOBJ previous = SelectObject(other.GetSafeHdc(), brush);
        EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
        // The call succeeds at once, but the brush only goes when the context releases it, as the
        // next line shows.
        EXPECT_TRUE(DeleteObject(brush));
        EXPECT_EQ(GetObjectType(brush), (DWORD)OBJ_BRUSH);
    }
    EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST(GdiObjectsTest, DeletingAHandleReleasesTheWrapperThatHeldIt)
{
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ handle = pen.m_hObject;
    // The deletion goes past the wrapper, so the table has to know which CPen holds the handle and
    // clear it.
    EXPECT_TRUE(DeleteObject(handle));
    EXPECT_EQ(pen.m_hObject, nullptr) << "the wrapper no longer deletes what may be another object's handle";
    EXPECT_FALSE(DeleteObject(handle));
}

TEST(GdiObjectsTest, BitmapBitsRoundTripWithTheStoredByteCount)
{
    // A 3 x 2 picture of 24 bits per pixel is 18 bytes, rows without padding.
    std::vector<BYTE> bytes(18);
    // The values run from 1 to 17 * 13 + 1 = 222, all different and without overflow. None is 0 or
    // the 0xEE used as filler below, so a byte that was not written stands out.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (BYTE)(i * 13 + 1);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 24, nullptr));
    EXPECT_EQ(bitmap.SetBitmapBits((DWORD)bytes.size(), bytes.data()), 18u);
    std::vector<BYTE> back(32, 0xEE);
    EXPECT_EQ(bitmap.GetBitmapBits((DWORD)back.size(), back.data()), 18u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
    EXPECT_EQ(back[18], 0xEE) << "nothing written past the bits";
    // A buffer shorter than the bits is filled as far as it goes, and the return value is the
    // count actually copied.
    EXPECT_EQ(bitmap.GetBitmapBits(5, back.data()), 5u);

    BITMAP info{};
    ASSERT_EQ(bitmap.GetBitmap(&info), (int)sizeof(BITMAP));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    // Three pixels of 3 bytes make 9. The row is not rounded up to an even number of bytes.
    EXPECT_EQ(info.bmWidthBytes, 9);
    EXPECT_EQ(info.bmBitsPixel, 24);
    EXPECT_EQ(info.bmPlanes, 1);

    // A short buffer fills only the first bytes.
    CBitmap partial;
    // Created without initial bits, the bitmap starts as zeros. After 4 bytes are set, byte 4
    // reads 0, although the buffer held 4 * 13 + 1 = 53 there from the first bitmap.
    ASSERT_TRUE(partial.CreateBitmap(3, 2, 1, 24, nullptr));
    EXPECT_EQ(partial.SetBitmapBits(4, bytes.data()), 4u);
    partial.GetBitmapBits(18, back.data());
    EXPECT_EQ(back[3], bytes[3]);
    EXPECT_EQ(back[4], 0);
}

TEST(GdiObjectsTest, BitmapsOfImpossibleSizesOrDepthsAreRefused)
{
    struct Case {
        int width, height;
        UINT planes, depth;
    };
    // Besides zero and negative sizes, these cover a depth of 7 or 0 and two planes of 24 bits.
    // The last two are about arithmetic: 100000 * 100000 * 4 is 40,000,000,000 bytes, beyond 32
    // bits, so the size must be refused and not wrapped to a small one.
    const Case cases[] = {{0, 2, 1, 24}, {3, 0, 1, 24}, {-3, 2, 1, 24},         {3, 2, 1, 7},
                          {3, 2, 2, 24}, {3, 2, 1, 0},  {100000, 100000, 1, 32}, {0x7FFFFFFF, 0x7FFFFFFF, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.depth);
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.CreateBitmap(c.width, c.height, c.planes, c.depth, nullptr));
        EXPECT_EQ(bitmap.m_hObject, nullptr);
    }
}

TEST(GdiObjectsTest, LoadBitmapTakesItsPixelsFromTheResourceChain)
{
    // This module is shared by the whole process, which is why the test takes its two bitmaps out
    // again at the end.
    CResourceModule* host = AfxGetResourceModule(AfxGetInstanceHandle());
    ASSERT_NE(host, nullptr);
    host->AddBitmap(61001, BitmapResource{2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)}});
    // Two by two needs four pixels and only one is given, so loading has to fail instead of
    // reading past the list.
    host->AddBitmap(61002, BitmapResource{2, 2, {RGB(1, 2, 3)}});
    CBitmap bitmap, damaged, missing;
    ASSERT_TRUE(bitmap.LoadBitmap(61001));
    BYTE bits[8] = {};
    EXPECT_EQ(bitmap.GetBitmapBits(sizeof bits, bits), 8u);
    // Each pixel is stored as blue, green, red and a zero byte, the reverse of the order in RGB,
    // so RGB(1, 2, 3) becomes 3, 2, 1, 0.
    const BYTE expected[] = {3, 2, 1, 0, 6, 5, 4, 0};
    EXPECT_EQ(0, memcmp(bits, expected, sizeof bits));
    EXPECT_FALSE(damaged.LoadBitmap(61002)) << "fewer pixels than its size";
    EXPECT_FALSE(missing.LoadBitmap(61003));
    host->RemoveBitmap(61001);
    host->RemoveBitmap(61002);
}

TEST(GdiObjectsTest, PalettesKeepTheirEntries)
{
    // LOGPALETTE already contains one entry, so three entries need room for two more.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    LOGPALETTE* logPalette = reinterpret_cast<LOGPALETTE*>(storage.data());
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = 3;
    PALETTEENTRY* entries = reinterpret_cast<PALETTEENTRY*>(storage.data() + offsetof(LOGPALETTE, palPalEntry));
    entries[0] = {0, 0, 0, 0};
    entries[1] = {250, 10, 10, 0};
    entries[2] = {10, 10, 250, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(logPalette));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    // RGB(200, 0, 0) is 50 away from entry 1 in red and 10 in green and blue, but 200 away from
    // black in red, so the index is 1.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(200, 0, 0)), 1u);
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 0, 200)), 2u);
    PALETTEENTRY back[3] = {};
    // Starting at entry 1 only two of the three are left, so asking for five returns 2. Starting
    // at 3, just past the end, returns 0.
    EXPECT_EQ(palette.GetPaletteEntries(1, 5, back), 2u);
    EXPECT_EQ(back[0].peRed, 250);
    EXPECT_EQ(palette.GetPaletteEntries(3, 1, back), 0u);

    CRecordingSurface surface;
    CDC dc;
    ASSERT_TRUE(dc.CreateSurfaceDC(&surface));
    CPalette* previous = dc.SelectPalette(&palette, TRUE);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->m_hObject, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(dc.RealizePalette(), 0u);
    EXPECT_EQ(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0) << "the devices are not palette-based";
    // The default palette goes back in, so the context no longer holds the test's palette when
    // both are destroyed.
    dc.SelectPalette(previous, TRUE);
}

} // namespace
