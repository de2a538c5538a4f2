// Tests of the raster image entity: construction, corners and the edge polyline, extents, picking, the
// partial move by the corner a crossing region test flagged, the transforms it refuses, copying and
// loading pictures through LoadImageA.
#include "core/entities/ImageObject.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Fixture(const char* name) { return std::string(ZELVA_FIXTURES) + "/images/" + name; }

// The setters also build the edge: a new image has an edge of no points, and after these two calls
// it has five, before any edge query is made.
std::unique_ptr<CImageObject> MakeImage(CDPoint leftBottom, CDPoint rightTop)
{
    auto image = std::make_unique<CImageObject>();
    image->SetLeftBottom(leftBottom);
    image->SetRightTop(rightTop);
    return image;
}

// The points are copied out of the polyline because GetPt gives pointers, and comparing those
// would compare addresses instead of coordinates.
std::vector<CDPoint> EdgePoints(const CLine& edge)
{
    std::vector<CDPoint> points;
    for (int i = 0; i < edge.GetSize(); ++i)
        points.push_back(*edge.GetPt(i));
    return points;
}

// Flags need a comparison of their own, since point equality looks at the coordinates only: a
// corner stored as (40, 50) with flag 1 still equals CDPoint(40, 50).
std::vector<int> EdgeFlags(const CLine& edge)
{
    std::vector<int> flags;
    for (int i = 0; i < edge.GetSize(); ++i)
        flags.push_back((int)edge.GetPt(i)->flag);
    return flags;
}

} // namespace

TEST(ImageObjectTest, EveryConstructorMakesTheSameEmptyImage)
{
    // The source has a corner set so that a constructor which copied it would show. Neither the
    // source nor the values 3, 4, 250 and 7 reach the new image: its scale, for example, stays 100
    // and its group 0.
    CImageObject source;
    source.SetLeftBottom(CDPoint(1, 2));
    std::unique_ptr<CImageObject> images[] = {std::make_unique<CImageObject>(),
                                              std::make_unique<CImageObject>(&source),
                                              std::make_unique<CImageObject>(3, 4, 250, 7)};
    for (auto& image : images) {
        EXPECT_EQ(image->GetLeftBottom(), CDPoint(0, 0));
        EXPECT_EQ(image->GetRightTop(), CDPoint(0, 0));
        EXPECT_TRUE(image->GetImage().IsNull());
        EXPECT_EQ(image->GetSrcImageWidth(), 0);
        EXPECT_EQ(image->GetSrcImageHeight(), 0);
        EXPECT_STREQ(image->GetPath(), "");
        EXPECT_EQ(image->GetEdge().GetSize(), 0);
        EXPECT_EQ(image->GetLineType(), 0);
        EXPECT_EQ(image->GetScale(), 100);
        EXPECT_EQ(image->GetGroupID(), 0);
        EXPECT_EQ(image->GetStrokeType(), (UINT)kStrokeImage);
        EXPECT_STREQ(image->GetRuntimeClass()->m_lpszClassName, "CImageObject");
    }
}

TEST(ImageObjectTest, CornersMakeTheEdgeAndTheExtentsAsStored)
{
    auto image = MakeImage(CDPoint(10, 20), CDPoint(30, 5));
    // The order of the edge matters to picking and to partial moves: point 0 is the first corner,
    // 2 the second, 1 and 3 take one coordinate from each, and 4 repeats point 0 to close the
    // outline.
    EXPECT_EQ(EdgePoints(image->GetEdge()), (std::vector<CDPoint>{CDPoint(10, 20), CDPoint(30, 20), CDPoint(30, 5),
                                                                  CDPoint(10, 5), CDPoint(10, 20)}));
    // The extents are not sorted. Here start.y is 20 and end.y is 5, so code that needs a minimum
    // and a maximum has to put them in order itself.
    const CVect box = image->GetMinMax();
    EXPECT_EQ(box.start, CDPoint(10, 20));
    EXPECT_EQ(box.end, CDPoint(30, 5));

    // GetEdgeLine hands out a polyline that the caller owns, separate from the edge the image
    // keeps.
    std::unique_ptr<CLine> outline(image->GetEdgeLine());
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(EdgePoints(*outline), EdgePoints(image->GetEdge()));

    // SetPoint changes a corner without rebuilding the edge; the next edge query rebuilds it.
    CDPoint corner(40, 50, 1);
    // SetPoint counts differently from the edge: index 3 is the second corner here, while the same
    // corner is point 2 of the edge. Index 0 means the first corner in both.
    image->SetPoint(3, &corner);
    EXPECT_EQ(image->GetRightTop(), CDPoint(40, 50));
    EXPECT_EQ(image->GetRightTop().flag, 1);
    EXPECT_EQ(*image->GetEdge().GetPt(2), CDPoint(30, 5));
    int index = -1;
    double dist = 0.0;
    // A distance of 0 shows the rebuild: on the old edge the nearest point to (40, 50) would be
    // (30, 20) at index 1, about 31.6 away.
    const CDPoint nearest = image->GetOldPoint(&corner, index, dist);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(nearest, CDPoint(40, 50));
    EXPECT_NEAR(dist, 0.0, kEpsilon);
    CDPoint lower(0, 0);
    image->SetPoint(0, &lower);
    EXPECT_EQ(image->GetLeftBottom(), CDPoint(0, 0));
}

TEST(ImageObjectTest, PickingAnswersWithTheEdge)
{
    auto image = MakeImage(CDPoint(0, 0), CDPoint(20, 10));
    CDPoint near(10, 11);
    int found = 0, inSegment = 0, index = -1;
    double dist = 0.0;
    CVect seg;
    // The top side runs from edge point 2 at (20, 10) to point 3 at (0, 10). The foot of (10, 11)
    // on it is (10, 10), one unit away, and the index answered is 2.
    const CDPoint on = image->GetOnlineNear(&near, found, dist, inSegment, &seg, index);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(on, CDPoint(10, 10));
    EXPECT_NEAR(dist, 1.0, kEpsilon);
    EXPECT_EQ(index, 2);

    CVect around(-1, -1, 21, 11);
    EXPECT_EQ(image->IsStrokeRgnRect(&around, 1), 1);
    // With a last argument of 1 the whole outline has to lie in the region. This one holds only
    // the corner (0, 0), so the answer is 0.
    CVect part(-1, -1, 5, 5);
    EXPECT_EQ(image->IsStrokeRgnRect(&part, 1), 0);
    EXPECT_EQ(image->SnapFilter(), 1);
    StaticGuard<int> off(CImageObject::bAbleSnap, 0);
    EXPECT_EQ(image->SnapFilter(), 0);
}

TEST(ImageObjectTest, PartialMoveTakesTheCornerTheCrossingTestFlagged)
{
    struct Case {
        const char* what;
        CVect region;
        std::vector<int> flags;     // after the crossing test
        CDPoint leftBottom;         // after Offset by (-2, -3), that is a move by (2, 3)
        CDPoint rightTop;
    };
    // A flagged edge point moves the two coordinates it is made of. The lower right one, (30, 0),
    // moves the second corner's x to 32 and the first corner's y to 3. The lower left one is
    // flagged twice because the edge is closed, yet it moves once, to (2, 3) and not (4, 6).
    const Case cases[] = {
        {"upper-right", CVect(25, 15, 35, 25), {0, 0, 1, 0, 0}, CDPoint(0, 0), CDPoint(32, 23)},
        {"lower-left", CVect(-5, -5, 5, 5), {1, 0, 0, 0, 1}, CDPoint(2, 3), CDPoint(30, 20)},
        {"lower-right", CVect(25, -5, 35, 5), {0, 1, 0, 0, 0}, CDPoint(0, 3), CDPoint(32, 20)},
        {"upper-left", CVect(-5, 15, 5, 25), {0, 0, 0, 1, 0}, CDPoint(2, 0), CDPoint(30, 23)},
        {"nothing", CVect(100, 100, 110, 110), {0, 0, 0, 0, 0}, CDPoint(0, 0), CDPoint(30, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = MakeImage(CDPoint(0, 0), CDPoint(30, 20));
        CVect region = c.region;
        // The expected answer is derived from the flags: 0 when the five are all zero, otherwise
        // 1.
        EXPECT_EQ(image->IsStrokeRgnRect(&region, 0), c.flags != std::vector<int>(5, 0) ? 1 : 0);
        EXPECT_EQ(EdgeFlags(image->GetEdge()), c.flags);
        CDPoint d(-2, -3);
        // Offset subtracts its argument, so 30 - (-2) gives 32, whereas the offset passed to Draw
        // is added. The second argument 0 limits the move to what is flagged.
        image->Offset(&d, 0);
        EXPECT_EQ(image->GetLeftBottom(), c.leftBottom);
        EXPECT_EQ(image->GetRightTop(), c.rightTop);
        // The rebuilt edge carries no flags, so a second partial move needs a new region test
        // first.
        EXPECT_EQ(EdgeFlags(image->GetEdge()), std::vector<int>(5, 0)) << "rebuilt after the move";
        EXPECT_EQ(*image->GetEdge().GetPt(2), c.rightTop);
    }

    // A polygon test flags the same way; a whole move takes both corners.
    auto image = MakeImage(CDPoint(0, 0), CDPoint(30, 20));
    CLine polygon(0, 0, 100, 0);
    for (const CDPoint& p : {CDPoint(25, 15), CDPoint(35, 15), CDPoint(35, 25), CDPoint(25, 25), CDPoint(25, 15)})
        polygon.AddPt(p.x, p.y);
    EXPECT_EQ(image->IsStrokeRgnPoly(&polygon, 0), 1);
    EXPECT_EQ(EdgeFlags(image->GetEdge()), (std::vector<int>{0, 0, 1, 0, 0}));
    CDPoint d(1, 1);
    image->Offset(&d, 1);
    // With a last argument of 1 the flag left by the polygon test no longer matters: (1, 1) is
    // subtracted from both corners.
    EXPECT_EQ(image->GetLeftBottom(), CDPoint(-1, -1));
    EXPECT_EQ(image->GetRightTop(), CDPoint(29, 19));
}

TEST(ImageObjectTest, RotateMirrorAndMagnifyLeaveTheImageAlone)
{
    // Neither corner lies on the centre or on the axis, so a real transform would show: mirroring
    // (10, 20) across y = x would give (20, 10).
    auto image = MakeImage(CDPoint(10, 20), CDPoint(30, 40));
    CDPoint centre(0, 0);
    image->Rot(&centre, 1.0);
    CVect axis(0, 0, 10, 10);
    image->Mirror(&axis);
    EXPECT_EQ(image->GetLeftBottom(), CDPoint(10, 20));
    EXPECT_EQ(image->GetRightTop(), CDPoint(30, 40));
    // The refused conversions answer with a null pointer, which a caller has to expect.
    EXPECT_EQ(image->CopyMagnify(CDPoint(2, 2), &centre, 1), nullptr);
    EXPECT_EQ(image->TransformIntoLines(), nullptr);
}

TEST(ImageObjectTest, CopyKeepsPicturePathStampsAndSnapLevelButNotFillOrName)
{
    auto image = MakeImage(CDPoint(10, 20), CDPoint(30, 40));
    ASSERT_EQ(image->LoadImageA(Fixture("rgb_3x2.png").c_str()), 1);
    // The values differ from one another and from the defaults, so a property that is dropped or
    // mixed up with another shows in the copy.
    image->SetProperty(kPropLineType, 3);
    image->SetProperty(kPropLayer, 4);
    image->SetProperty(kPropScale, 250);
    image->SetProperty(kPropGroup, 9);
    image->SetAddID(7);
    image->SetDelID(8);
    image->SetSnap(2);
    image->SetIndex(5);
    image->SetEntName("picture");

    CDPoint d(5, -5);
    // The caller owns the copy through its base class; the cast below only borrows it. As in a
    // move, the offset is subtracted: (10 - 5, 20 + 5) gives (5, 25).
    std::unique_ptr<CStroke> copied(image->Copy(&d));
    auto* copy = dynamic_cast<CImageObject*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLeftBottom(), CDPoint(5, 25));
    EXPECT_EQ(copy->GetRightTop(), CDPoint(25, 45));
    EXPECT_EQ(*copy->GetEdge().GetPt(2), CDPoint(25, 45));
    EXPECT_STREQ(copy->GetPath(), image->GetPath());
    EXPECT_EQ(copy->GetLineType(), 3);
    EXPECT_EQ(copy->GetProperty(kPropLayer), 4);
    EXPECT_EQ(copy->GetScale(), 250);
    EXPECT_EQ(copy->GetGroupID(), 9);
    EXPECT_EQ(copy->GetAddID(), 7);
    EXPECT_EQ(copy->GetDelID(), 8);
    EXPECT_EQ(copy->GetSnap(), 2);
    EXPECT_EQ(copy->GetIndex(), 0);
    EXPECT_EQ(copy->GetFillColor(), 0xFFFFFFFFu);
    EXPECT_STREQ(copy->GetEntName(), "");

    const CImage& from = image->GetImage();
    const CImage& to = copy->GetImage();
    // The sizes and the depth are fatal checks because the loop below reads raw memory on the
    // strength of them.
    ASSERT_EQ(to.GetWidth(), 3);
    ASSERT_EQ(to.GetHeight(), 2);
    ASSERT_EQ(to.GetBPP(), 24);
    for (int y = 0; y < 2; ++y) {
        // Rows are found by the pitch, which is negative for a bottom-up bitmap and may include
        // padding. Only the 9 bytes of three 24-bit pixels are compared, since padding has no
        // defined content.
        const BYTE* a = static_cast<const BYTE*>(from.GetBits()) + y * from.GetPitch();
        const BYTE* b = static_cast<const BYTE*>(to.GetBits()) + y * to.GetPitch();
        EXPECT_EQ(std::vector<BYTE>(a, a + 9), std::vector<BYTE>(b, b + 9)) << y;
    }
    // Separate pixel memory lets either image be reloaded or destroyed without touching the other.
    EXPECT_NE(from.GetBits(), to.GetBits());
}

TEST(ImageObjectTest, LoadImageKeepsThePathAndOnFailureThePictureBefore)
{
    struct Case {
        const char* file;
        int result;
        int width;      // the picture afterwards (the 3 x 2 one loaded first when the load fails)
        int height;
    };
    const Case cases[] = {
        {"blocks_16x16.jpg", 1, 16, 16}, {"rgba_2x2.png", 1, 2, 2},    {"rgb_3x2.bmp", 1, 3, 2},
        {"truncated.png", 0, 3, 2},      {"truncated.jpg", 0, 3, 2},   {"bad_checksum.png", 0, 3, 2},
        {"no_such_file.png", 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto image = MakeImage(CDPoint(1, 2), CDPoint(3, 4));
        // A known 3 x 2 picture is loaded first, so a failed load can be seen to leave it in
        // place.
        ASSERT_EQ(image->LoadImageA(Fixture("rgb_3x2.png").c_str()), 1);
        const std::string path = Fixture(c.file);
        EXPECT_EQ(image->LoadImageA(path.c_str()), c.result);
        // The path changes even when the load fails, so afterwards it can name a file other than
        // the one the picture came from.
        EXPECT_STREQ(image->GetPath(), path.c_str());
        EXPECT_EQ(image->GetSrcImageWidth(), c.width);
        EXPECT_EQ(image->GetSrcImageHeight(), c.height);
        EXPECT_EQ(image->GetLeftBottom(), CDPoint(1, 2)) << "corners unchanged";
        EXPECT_EQ(image->GetRightTop(), CDPoint(3, 4));
    }
    // With no earlier picture to fall back on, a failed load leaves the image null and not partly
    // filled.
    CImageObject fresh;
    EXPECT_EQ(fresh.LoadImageA(Fixture("truncated.png").c_str()), 0);
    EXPECT_TRUE(fresh.GetImage().IsNull());
}
