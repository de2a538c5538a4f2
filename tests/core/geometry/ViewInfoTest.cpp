// Tests of the paper-to-device transform: every device type with its rounding, the inverse on the
// screen, fitting the sheet, zooming about the cursor, scroll positions, and far or degenerate input.
#include "core/geometry/ViewInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The screen transform of the examples: 800 x 600 pixels, centre (0, 0), zoom 2.
CViewInfo ScreenView(int width = 800, int height = 600, double zoom = 2.0)
{
    CViewInfo view;
    view.m_ScreenSize = CSize(width, height);
    view.m_dZoom = zoom;
    return view;
}

}  // namespace

TEST(ViewInfoTest, DefaultTransform)
{
    CViewInfo view;
    EXPECT_EQ(view.m_ScreenSize, CSize(0, 0));
    EXPECT_EQ(view.m_Center.x, 0.0);
    EXPECT_EQ(view.m_Center.y, 0.0);
    EXPECT_EQ(view.m_Center.flag, 0);
    EXPECT_EQ(view.m_dZoom, 0.0);
    EXPECT_EQ(view.GetDcType(), kDcScreen);
    EXPECT_EQ(view.m_pPaper, nullptr);
    EXPECT_EQ(view.GetPenPlotter(), 0);
}

TEST(ViewInfoTest, CopiesShareThePaper)
{
    CPaperSpec paper(420.0, 297.0);
    CDPoint originPaper(1, 2), originReal(3, 4);
    CViewInfo view = ScreenView();
    view.m_pPaper = &paper;
    view.m_Center = CDPoint(5, 6);
    view.SetDcType(kDcPrinter);
    view.SetPrintScale(0.5);
    view.SetPenPlotter(1);
    view.m_pOriginPaper = &originPaper;
    view.m_pOriginReal = &originReal;

    CViewInfo copy(view);
    CViewInfo assigned;
    assigned = view;
    for (const CViewInfo* other : {&copy, &assigned}) {
        EXPECT_EQ(other->m_ScreenSize, CSize(800, 600));
        EXPECT_EQ(other->m_Center, CDPoint(5, 6));
        EXPECT_EQ(other->m_dZoom, 2.0);
        EXPECT_EQ(other->m_pPaper, &paper);
        EXPECT_EQ(other->GetDcType(), kDcPrinter);
        EXPECT_EQ(other->GetPrintScale(), 0.5);
        EXPECT_EQ(other->GetPenPlotter(), 1);
        EXPECT_EQ(other->m_pOriginPaper, &originPaper);
        EXPECT_EQ(other->m_pOriginReal, &originReal);
    }
}

// Paper to device by device type, with the truncation each one applies.
TEST(ViewInfoTest, PaperToDeviceByDeviceType)
{
    struct Case {
        UINT type;
        double printScale;
        double x, y;
        CPoint expected;
    };
    const Case cases[] = {
        {kDcScreen, 1.0, 10, 10, CPoint(420, 280)},
        {kDcScreen, 1.0, -10, -10, CPoint(380, 320)},
        // Screen coordinates truncate toward zero: -0.7 lands on pixel 0, 0.9 on 0, -1.2 on -1.
        {kDcScreen, 1.0, -200.35, 0, CPoint(0, 300)},
        {kDcScreen, 1.0, -199.55, 0, CPoint(0, 300)},
        {kDcScreen, 1.0, -200.6, 150.6, CPoint(-1, -1)},
        {kDcPrinter, 0.5, 10, 20, CPoint(50, 100)},
        {kDcPrinter, 2.0, 1.04, 1.06, CPoint(21, 21)},
        // The printer adds 0.5 before truncating toward zero: -0.3 device units give 0, -1.7 give -1.
        {kDcPrinter, 1.0, -0.03, -0.17, CPoint(0, -1)},
        {kDcTenthMmYDown, 0.5, 10, 20, CPoint(100, -200)},
        {kDcTenthMmYDown, 1.0, 0.04, 0.06, CPoint(0, -1)},
        {kDcTenthMmYUp, 0.5, 10, 20, CPoint(100, 200)},
        {kDcTenthMmYUp, 1.0, 0.04, 0.06, CPoint(0, 1)},
        // Unknown types work as the screen.
        {4, 1.0, 10, 10, CPoint(420, 280)},
        {0xFFFFFFFF, 1.0, 10, 10, CPoint(420, 280)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at (" << c.x << ", " << c.y << ")");
        CViewInfo view = ScreenView();
        view.SetDcType(c.type);
        view.SetPrintScale(c.printScale);
        EXPECT_EQ(view.PapToView(c.x, c.y), c.expected);
        CDPoint p(c.x, c.y, 5);
        EXPECT_EQ(view.PapToView(&p), c.expected);
    }
}

TEST(ViewInfoTest, ScreenUsesCentreAndOddSizesInFloatingPoint)
{
    CViewInfo view = ScreenView(801, 601, 4.0);
    view.m_Center = CDPoint(100, -50);
    // x: (100.2 - 100) * 4 + 400.5 = 401.3; y: -(-50.1 + 50) * 4 + 300.5 = 300.9.
    EXPECT_EQ(view.PapToView(100.2, -50.1), CPoint(401, 300));
    CPoint device(401, 300);
    CDPoint back = view.ViewToPap(&device);
    EXPECT_DOUBLE_EQ(back.x, 100.125);
    EXPECT_DOUBLE_EQ(back.y, -49.875);
}

TEST(ViewInfoTest, DeviceToPaperIsAlwaysTheScreenTransform)
{
    for (UINT type : {kDcScreen, kDcPrinter, kDcTenthMmYDown, kDcTenthMmYUp}) {
        SCOPED_TRACE(type);
        CViewInfo view = ScreenView();
        view.SetDcType(type);
        view.SetPrintScale(3.0);
        CPoint device(420, 280);
        CDPoint paper = view.ViewToPap(&device);
        EXPECT_DOUBLE_EQ(paper.x, 10.0);
        EXPECT_DOUBLE_EQ(paper.y, 10.0);
        EXPECT_EQ(paper.flag, 0);
    }
}

TEST(ViewInfoTest, NullPointsAreTheOrigin)
{
    CViewInfo view = ScreenView();
    EXPECT_EQ(view.PapToView(static_cast<const CDPoint*>(nullptr)), CPoint(400, 300));
    CDPoint paper = view.ViewToPap(nullptr);
    EXPECT_DOUBLE_EQ(paper.x, -200.0);
    EXPECT_DOUBLE_EQ(paper.y, 150.0);
}

// Far-away or non-numeric paper points are held at the ends of the device range instead of turning into
// arbitrary coordinates.
TEST(ViewInfoTest, FarPointsAreHeldAtTheDeviceRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        UINT type;
        double x, y;
        CPoint expected;
    };
    const Case cases[] = {
        {kDcScreen, 1e300, -1e300, CPoint(INT_MAX, INT_MAX)},
        {kDcScreen, -1e12, 1e12, CPoint(INT_MIN, INT_MIN)},
        {kDcScreen, inf, nan, CPoint(INT_MAX, 0)},
        {kDcPrinter, 1e300, -inf, CPoint(INT_MAX, INT_MIN)},
        {kDcTenthMmYUp, nan, 1e20, CPoint(0, INT_MAX)},
        // y downwards: the far negative y becomes the far positive device y, not an overflow.
        {kDcTenthMmYDown, 1e9, -1e9, CPoint(INT_MAX, INT_MAX)},
        {kDcTenthMmYDown, -1e9, 1e9, CPoint(INT_MIN, INT_MIN)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at (" << c.x << ", " << c.y << ")");
        CViewInfo view = ScreenView();
        view.SetDcType(c.type);
        EXPECT_EQ(view.PapToView(c.x, c.y), c.expected);
    }
}

// The printer transform takes paper points from the page's origin before they become device units: a
// page 3e8 mm from the paper origin (3e9 device units, past the int range) gets the coordinates of its
// own size, rounded as at the paper origin, and the print scale applies to the distance from the origin.
TEST(ViewInfoTest, PrinterPointsAreTakenFromThePageOrigin)
{
    struct Case {
        CDPoint origin;
        double printScale;
        double x, y;
        CPoint expected;
    };
    const Case cases[] = {
        {CDPoint(0, 0), 1.0, 3e8, -3e8, CPoint(INT_MAX, INT_MIN)},
        {CDPoint(3e8, -3e8), 1.0, 3e8 + 420, -3e8 + 297, CPoint(4200, 2970)},
        {CDPoint(3e8, 3e8), 1.0, 3e8 + 1.04, 3e8 - 0.17, CPoint(10, -1)},
        {CDPoint(1e13, 1e13), 0.5, 1e13 + 10, 1e13 + 20, CPoint(50, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin (" << c.origin.x << ", " << c.origin.y << ") at (" << c.x << ", " << c.y << ")");
        CViewInfo view = ScreenView();
        view.SetDcType(kDcPrinter);
        view.SetPrintScale(c.printScale);
        view.m_PageOrigin = c.origin;
        EXPECT_EQ(view.PapToView(c.x, c.y), c.expected);
    }
}

// Device coordinates are truncated toward zero, and held at the end of the range from the first value
// whose truncation reaches it.
TEST(ViewInfoTest, DeviceCoordinatesTruncateTowardZeroUpToTheEndsOfTheRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, int> cases[] = {
        {0.9, 0},
        {-0.9, 0},
        {-0.0, 0},
        {2.5, 2},
        {-2.5, -2},
        {2147483646.999, INT_MAX - 1},
        {2147483647.0, INT_MAX},
        {2147483647.75, INT_MAX},
        {-2147483647.999, INT_MIN + 1},
        {-2147483648.0, INT_MIN},
        {-2147483648.75, INT_MIN},
        {inf, INT_MAX},
        {-inf, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(testing::Message() << value);
        EXPECT_EQ(view_transform::TruncToDevice(value), expected);
    }
}

TEST(ViewInfoTest, AreasAtTheEndsOfTheIntRangeAreHeldToTheDeviceArea)
{
    constexpr int kArea = kMaxDeviceAreaCoordinate;
    struct Case {
        CRect given;
        CRect expected;
    };
    const Case cases[] = {
        {CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), CRect(-kArea, -kArea, kArea, kArea)},
        // Sides in reverse order keep their order.
        {CRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), CRect(kArea, kArea, -kArea, -kArea)},
        {CRect(INT_MAX, INT_MIN, INT_MAX, INT_MIN), CRect(kArea, -kArea, kArea, -kArea)},
        {CRect(INT_MIN + 1, 0, INT_MAX - 1, 1), CRect(-kArea, 0, kArea, 1)},
        {CRect(-kArea - 1, kArea + 1, kArea, -kArea), CRect(-kArea, kArea, kArea, -kArea)},
        // Within the area nothing changes.
        {CRect(-kArea, -5, kArea, 7), CRect(-kArea, -5, kArea, 7)},
        {CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.given.left << ", " << c.given.top << ", " << c.given.right
                                        << ", " << c.given.bottom << ")");
        CRect held = ClampToDeviceArea(c.given);
        EXPECT_EQ(held, c.expected);
        // What the invalidation does with it stays within the int range (the sanitizer build checks).
        held.NormalizeRect();
        EXPECT_GE(held.Width(), 0);
        EXPECT_GE(held.Height(), 0);
        CRect united;
        united.UnionRect(&held, &c.expected);
        united.InflateRect(2, 2, 3, 3);
        EXPECT_LE(united.Width(), 2 * kArea + 5);
    }
}

TEST(ViewInfoTest, InitZoomFitsTheSheet)
{
    CPaperSpec paper(420.0, 297.0);
    CViewInfo view;
    view.m_pPaper = &paper;
    view.m_Center = CDPoint(30, 40, 1);
    view.InitZoom(CSize(840, 600));
    EXPECT_EQ(view.m_ScreenSize, CSize(840, 600));
    EXPECT_EQ(view.m_Center.x, 0.0);
    EXPECT_EQ(view.m_Center.y, 0.0);
    EXPECT_DOUBLE_EQ(view.m_dZoom, 0.95 * 2.0);   // min(840 / 420, 600 / 297) = 2

    // The height limits a tall narrow area.
    view.InitZoom(CSize(1000, 297));
    EXPECT_DOUBLE_EQ(view.m_dZoom, 0.95);
}

// Without a paper, or with one that cannot be fitted, the size and centre are taken and the zoom stays.
TEST(ViewInfoTest, InitZoomWithoutAUsableSheetKeepsTheZoom)
{
    CPaperSpec flat(420.0, 0.0);
    CPaperSpec sheet(420.0, 297.0);
    struct Case {
        const char* name;
        CPaperSpec* paper;
        CSize area;
    };
    const Case cases[] = {
        {"no paper", nullptr, CSize(840, 600)},
        {"paper without height", &flat, CSize(840, 600)},
        {"empty area", &sheet, CSize(0, 0)},
        {"area without height", &sheet, CSize(840, 0)},
        {"negative area", &sheet, CSize(-10, -10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewInfo view;
        view.m_pPaper = c.paper;
        view.m_dZoom = 3.0;
        view.m_Center = CDPoint(7, 8);
        view.InitZoom(c.area);
        EXPECT_EQ(view.m_ScreenSize, c.area);
        EXPECT_EQ(view.m_Center.x, 0.0);
        EXPECT_EQ(view.m_Center.y, 0.0);
        EXPECT_EQ(view.m_dZoom, 3.0);
    }
}

// Zooming keeps the paper point under the cursor where it was (within half a pixel for odd sizes).
TEST(ViewInfoTest, ZoomKeepsThePointUnderTheCursor)
{
    struct Case {
        int width, height;
        double factor;
        CPoint at;
    };
    const Case cases[] = {
        {800, 600, 2.0, CPoint(420, 280)},
        {800, 600, 0.5, CPoint(13, 577)},
        {800, 600, 3.7, CPoint(400, 300)},
        {801, 601, 2.0, CPoint(100, 500)},
        {799, 333, 1.25, CPoint(-40, 900)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " factor " << c.factor);
        CViewInfo view = ScreenView(c.width, c.height, 2.0);
        view.m_Center = CDPoint(12.5, -7.25);
        CDPoint before = view.ViewToPap(&c.at);
        view.Zoom(c.factor, c.at);
        EXPECT_DOUBLE_EQ(view.m_dZoom, 2.0 * c.factor);
        CDPoint after = view.ViewToPap(&c.at);
        double halfPixel = 0.5 / view.m_dZoom + 1e-9;
        EXPECT_NEAR(after.x, before.x, c.width % 2 ? halfPixel : 1e-9);
        EXPECT_NEAR(after.y, before.y, c.height % 2 ? halfPixel : 1e-9);
        // The point is drawn at the cursor again.
        CPoint device = view.PapToView(&before);
        EXPECT_NEAR(device.x, c.at.x, 1);
        EXPECT_NEAR(device.y, c.at.y, 1);
    }
}

TEST(ViewInfoTest, ZoomWithoutAUsableResultChangesNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double factor : {0.0, -2.0, inf, std::nan("")}) {
        SCOPED_TRACE(factor);
        CViewInfo view = ScreenView();
        view.m_Center = CDPoint(1, 2);
        view.Zoom(factor, CPoint(10, 10));
        EXPECT_EQ(view.m_dZoom, 2.0);
        EXPECT_EQ(view.m_Center.x, 1.0);
        EXPECT_EQ(view.m_Center.y, 2.0);
    }
}

TEST(ViewInfoTest, ScrollPositions)
{
    CPaperSpec paper(420.0, 297.0);
    CViewInfo view = ScreenView();
    view.m_pPaper = &paper;
    view.m_Center = CDPoint(-5, 3);

    // Setting x alone leaves y.
    CDPoint centre = view.SetScrollPosition(1000, kScrollKeep);
    EXPECT_DOUBLE_EQ(centre.x, 210.0);
    EXPECT_DOUBLE_EQ(centre.y, 3.0);
    EXPECT_EQ(view.GetScrollPosition().x, 1000);

    // y is counted downwards; setting y alone leaves x.
    centre = view.SetScrollPosition(kScrollKeep, 500);
    EXPECT_DOUBLE_EQ(centre.x, 210.0);
    EXPECT_DOUBLE_EQ(centre.y, -74.25);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(1000, 500));

    // Positions truncate toward zero: 1.06 mm of 420 is 5.05 units, -0.3 mm of 297 is 2.02 units.
    view.m_Center = CDPoint(1.06, -0.3);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(5, 2));
    view.m_Center = CDPoint(-1.06, 0.3);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(-5, -2));

    centre = view.SetScrollPosition(kScrollKeep, kScrollKeep);
    EXPECT_DOUBLE_EQ(centre.x, -1.06);
    EXPECT_DOUBLE_EQ(centre.y, 0.3);
}

TEST(ViewInfoTest, ScrollWithoutPaperKeepsTheCentre)
{
    CViewInfo view = ScreenView();
    view.m_Center = CDPoint(4, 5);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    CDPoint centre = view.SetScrollPosition(1000, 1000);
    EXPECT_EQ(centre.x, 4.0);
    EXPECT_EQ(centre.y, 5.0);
}

TEST(ViewInfoTest, ScrollRangesAreTheVisiblePaper)
{
    CViewInfo view = ScreenView(800, 600, 2.5);
    CDPoint range = view.GetScrollRanges();
    EXPECT_DOUBLE_EQ(range.x, 320.0);
    EXPECT_DOUBLE_EQ(range.y, 240.0);
    EXPECT_EQ(range.flag, 0);
}
