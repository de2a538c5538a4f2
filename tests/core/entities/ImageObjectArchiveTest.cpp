// Tests of the raster image's archive record: the bytes of a 3 x 2 picture at 24 bits, an image without a
// picture, the record read back, and damaged records (sizes that make no picture or exceed the limit,
// pixel bytes cut short) refused with the archive's exception.
#include "core/entities/ImageObject.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace archive_bytes;

std::string Fixture(const char* name) { return std::string(ZELVA_FIXTURES) + "/images/" + name; }

// The header of a new image (no view: CStroke's defaults) and of its edge polyline (no view: line type
// 0, layer 0, scale 1) at version 500.
Bytes ImageHeader() { return Le32(0) + Le32(0) + Le32(0) + Le32(100) + Le32(0xFFFFFFFF) + ShortText(""); }
Bytes EdgeHeader() { return Le32(0) + Le32(0) + Le32(0) + Le32(1) + Le32(0xFFFFFFFF) + ShortText(""); }

Bytes CornerPoints(double lbx, double lby, double rtx, double rty)
{
    return Double(lbx) + Double(lby) + Double(rtx) + Double(lby) + Double(rtx) + Double(rty) + Double(lbx) +
           Double(rty) + Double(lbx) + Double(lby);
}

// A record of an image with corners (10, 20) and (30, 5), the given path and picture fields.
Bytes Record(const std::string& path, const Bytes& picture)
{
    return ImageHeader() + EdgeHeader() + Le32(5) + CornerPoints(10, 20, 30, 5) + ShortText(path) + Double(10) +
           Double(20) + Double(30) + Double(5) + Double(0) + picture;
}

// The pixels of rgb_3x2.png as the record keeps them: rows top-down, blue, green, red.
const Bytes kPixels3x2 = {0, 0, 255, 0, 255, 0, 255, 0, 0, 30, 20, 10, 60, 50, 40, 255, 255, 255};

class ImageObjectArchiveTest : public ::testing::Test {
protected:
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx, 500};
};

} // namespace

TEST_F(ImageObjectArchiveTest, ThreeByTwoPictureAt24BitsIsStoredWithEighteenPixelBytes)
{
    const std::string path = Fixture("rgb_3x2.png");
    CImageObject image;
    image.SetLeftBottom(CDPoint(10, 20));
    image.SetRightTop(CDPoint(30, 5));
    ASSERT_EQ(image.LoadImageA(path.c_str()), 1);

    const Bytes expected = Record(path, Le32(3) + Le32(2) + Le32(24) + kPixels3x2);
    const Bytes stored = Stored([&](CArchive& ar) { ar.WriteObject(&image); });
    EXPECT_EQ(stored, NewClassTag("CImageObject") + expected);

    std::unique_ptr<CImageObject> read = LoadObject<CImageObject>(stored);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLeftBottom(), CDPoint(10, 20));
    EXPECT_EQ(read->GetRightTop(), CDPoint(30, 5));
    EXPECT_STREQ(read->GetPath(), path.c_str());
    EXPECT_EQ(read->GetSrcImageWidth(), 3);
    EXPECT_EQ(read->GetSrcImageHeight(), 2);
    EXPECT_EQ(read->GetImage().GetBPP(), 24);
    ASSERT_EQ(read->GetEdge().GetSize(), 5) << "rebuilt from the corners";
    EXPECT_EQ(*read->GetEdge().GetPt(1), CDPoint(30, 20));
    EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), stored);
}

TEST_F(ImageObjectArchiveTest, ImageWithoutPictureStoresZeroSizesAndReadsBackWithout)
{
    CImageObject image;
    image.SetLeftBottom(CDPoint(10, 20));
    image.SetRightTop(CDPoint(30, 5));
    EXPECT_EQ(image.LoadImageA(Fixture("no_such_file.png").c_str()), 0);
    const Bytes record = Record(Fixture("no_such_file.png"), Le32(0) + Le32(0) + Le32(0));
    EXPECT_EQ(Stored([&](CArchive& ar) { image.Serialize(ar); }), record);

    // Reading such a record into an image that holds a picture leaves it without one.
    CImageObject holder;
    ASSERT_EQ(holder.LoadImageA(Fixture("rgb_3x2.png").c_str()), 1);
    Load(record, [&](CArchive& ar) { holder.Serialize(ar); });
    EXPECT_TRUE(holder.GetImage().IsNull());
    EXPECT_EQ(holder.GetSrcImageWidth(), 0);

    // A new image has no edge points yet: the record says so.
    CImageObject fresh;
    EXPECT_EQ(Stored([&](CArchive& ar) { fresh.Serialize(ar); }),
              ImageHeader() + EdgeHeader() + Le32(0) + ShortText("") + Repeat(Double(0), 5) + Repeat(Le32(0), 3));
}

TEST_F(ImageObjectArchiveTest, RecordsOfDamagedSizesOrCutPixelsAreRefused)
{
    struct Case {
        const char* what;
        Bytes picture;
        int cause;
    };
    const Case cases[] = {
        {"negative width", Le32((unsigned long)-3) + Le32(2) + Le32(24), CArchiveException::genericException},
        {"negative height", Le32(3) + Le32((unsigned long)-2) + Le32(24), CArchiveException::genericException},
        {"a depth that is none", Le32(3) + Le32(2) + Le32(12) + Repeat({0}, 9), CArchiveException::genericException},
        {"zero width beside a height", Le32(0) + Le32(2) + Le32(24), CArchiveException::genericException},
        // 65536 x 65536 x 32 / 8 wraps to 0 in 32 bits; here it is 2^32 pixels, far above the limit.
        {"above the limit", Le32(65536) + Le32(65536) + Le32(32), CArchiveException::genericException},
        {"above the limit by one row", Le32(1 << 14) + Le32((1 << 13) + 1) + Le32(8),
         CArchiveException::genericException},
        // Within the limit (2^27 pixels, 512 MiB) but the stream ends: refused at its end, read in pieces.
        {"pixels cut short", Le32(3) + Le32(2) + Le32(24) + Repeat({7}, 17), CArchiveException::endOfFile},
        {"largest picture, no pixels", Le32(1 << 14) + Le32(1 << 13) + Le32(32), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageObject image;
        ASSERT_EQ(image.LoadImageA(Fixture("rgb_3x2.png").c_str()), 1);
        const Bytes record = Record("", c.picture);
        EXPECT_EQ(LoadFailure(record, [&](CArchive& ar) { image.Serialize(ar); }), c.cause);
        EXPECT_EQ(image.GetSrcImageWidth(), 3) << "the picture held before stays";
    }
}

TEST_F(ImageObjectArchiveTest, EveryCutOfTheRecordFailsCleanly)
{
    CImageObject image;
    image.SetLeftBottom(CDPoint(10, 20));
    image.SetRightTop(CDPoint(30, 5));
    ASSERT_EQ(image.LoadImageA(Fixture("rgb_3x2.png").c_str()), 1);
    const Bytes stored = Stored([&](CArchive& ar) { ar.WriteObject(&image); });
    for (size_t length = 0; length < stored.size(); ++length) {
        int failure = -1;
        LoadObject<CImageObject>(Bytes(stored.begin(), stored.begin() + (long)length), failure);
        EXPECT_EQ(failure, CArchiveException::endOfFile) << length;
    }
}
