// The assembly reader's converters: arrows, dimensions, labels and balloons, placements of composite
// figures (raster pictures only from the SXF file's own folder), fills and hatches of composite curves,
// and the two predefined hatch symbols.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/entities/Block.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "core/leaders/PulloutBalloon.h"
#include "core/operations/Hatch.h"
#include "tests/host/TempFolder.h"
#include "tests/sxf/SxfReaderFixture.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace {

// The tests hand hand-filled SXF feature records to the assembly reader's converters and check the
// host objects that come out. Each converter appends what it makes to the list behind Made(), so a
// test reads its result from the tail, or by index when it counts several. Converters that refer
// to a figure or a curve look it up by name among the blocks of m_blocks, which a test must fill
// with AddSquareBlock first. The records start zeroed, so a field a test leaves unset reaches the
// converter as 0.
class SxfAssemblyReaderTest : public SxfReaderTest {
protected:
    ~SxfAssemblyReaderTest() override
    {
        // A CObList holds bare pointers and does not delete them, so the blocks handed out by
        // AddSquareBlock are freed here; a test must not delete one itself.
        for (POSITION pos = m_blocks.GetHeadPosition(); pos;)
            delete m_blocks.GetNext(pos);
    }

    // A block of one closed square polyline from (x, y) of side 10, on SXF layer 1.
    CBlock* AddSquareBlock(const char* name, double x = 0.0, double y = 0.0)
    {
        auto* block = new CBlock(name, nullptr);
        auto* line = new CLine;
        // Five points, the first repeated at the end to close the square. Spelling out std::pair
        // in the first element gives the braced list its element type; the others convert to it.
        for (const auto& [px, py] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})
            line->AddPt(x + px, y + py);
        block->GetSourceList()->AddTail(line);
        m_blocks.AddTail(block);
        return block;
    }

    CObList m_blocks;
    // The group ids the placement test expects, 1 and 2, count from this start value.
    StaticGuard<int> m_groups{sxfGroupCounter, 1};
};

// Fills the text fields that the dimension, label and balloon records have in common; a template
// because the records are separate types. It leaves textFlag alone: the linear dimension, label
// and balloon tests set it themselves, while the radius record keeps 0 and its text is expected
// all the same.
template <typename Record>
void SetText(Record& r, const char* text)
{
    SxfReaderTest::Name(r.text, text);
    r.textHeight = 3.5;
    r.textWidth = 7.0;
    r.textBasePoint = 2;
}

}  // namespace

TEST_F(SxfAssemblyReaderTest, ArrowCodesGiveMarkTypesAndSizes)
{
    // All cases are read at scale 2. The arrows and the slash measure 7.5 a unit, so 2 x 7.5 = 15;
    // the circles of codes 3 and 7 measure 1.25, so 2 x 1.25 = 2.5. Codes 0, 12 and -1 give no
    // mark but still carry the arrow's length and angle.
    const struct {
        int code;
        int type;
        double length;
        double halfAngleDegrees;
    } cases[] = {
        {0, kMarkNone, 15.0, 9.0},  {1, 2, 15.0, 9.0},  {3, 6, 2.5, 9.0},   {7, 7, 2.5, 9.0},
        {8, 5, 15.0, 45.0},         {11, 2, 15.0, 9.0}, {12, kMarkNone, 15.0, 9.0}, {-1, kMarkNone, 15.0, 9.0},
    };
    for (const auto& c : cases) {
        CMarkPoint mark;
        SetArrowSxf(&mark, c.code, 2.0, 5);
        EXPECT_EQ(mark.m_type, c.type) << c.code;
        EXPECT_DOUBLE_EQ(mark.m_length, c.length) << c.code;
        // The mark holds its half angle in radians: 9 degrees is about 0.157.
        EXPECT_NEAR(mark.m_halfAngle, c.halfAngleDegrees / 180.0 * kPi, 1e-12) << c.code;
        EXPECT_EQ(mark.GetLineType(), 5);
    }
}

// A scale near the largest number, as another writer's file may give it, leaves a mark of a length that
// is a number; the scale written of it is one too, and read again gives the same mark.
TEST_F(SxfAssemblyReaderTest, AScaleBeyondTheLargestLengthGivesTheLargestMark)
{
    constexpr double kLargest = std::numeric_limits<double>::max();
    // An arrow, both circles and the slash, each measured in a unit of its own.
    for (const int code : {6, 3, 7, 8}) {
        // At 7.5 a unit even 1e308 would overflow to infinity, while at a circle's 1.25 it still
        // fits as 1.25e308; the largest double overflows with both.
        for (const double scale : {kLargest, -kLargest, 1e308}) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", scale " << scale);
            CMarkPoint mark;
            SetArrowSxf(&mark, code, scale, 5);
            EXPECT_TRUE(std::isfinite(mark.m_length));
            // The sign of the scale survives the limiting: a negative scale must not come out as a
            // positive length.
            EXPECT_EQ(mark.m_length > 0.0, scale > 0.0);
            const double written = mark.GetStepArrowScale();
            ASSERT_TRUE(std::isfinite(written));
            CMarkPoint again;
            SetArrowSxf(&again, code, written, 5);
            // Compared exactly, not nearly: a limited length has to be stable when it is written
            // and read again, or a drawing would change with each exchange.
            EXPECT_EQ(again.m_length, mark.m_length);
        }
    }
    // A scale whose length is a number keeps it exactly.
    CMarkPoint mark;
    SetArrowSxf(&mark, 6, 1e19, 5);
    EXPECT_EQ(mark.m_length, 7.5e19);
    EXPECT_EQ(mark.GetStepArrowScale(), 1e19);
}

TEST_F(SxfAssemblyReaderTest, LinearDimensionArrowsByTheirDirectionCodes)
{
    // The measured points are (0, 0) and (100, 0), the arrows lie at (5, 25) and (95, 15). An end
    // with a direction code sits at its arrow; an end without one is the other end moved by the
    // measured vector. So "first" gives (5, 25) + (100, 0) = (105, 25), and "second" gives (95,
    // 15) - (100, 0) = (-5, 15).
    const struct {
        const char* what;
        int direction1, direction2;
        CDPoint start, end;
        int directType;
        int startMark;
    } cases[] = {
        // No direction code: the dimension line's ends; drawn with its extension, without marks.
        {"none", 0, 0, CDPoint(0, 20, 0), CDPoint(100, 20, 0), 3, kMarkNone},
        // Only the first: the second follows the measured points.
        {"first", 1, 0, CDPoint(5, 25, 0), CDPoint(105, 25, 0), 1, 2},
        {"second", 0, 2, CDPoint(-5, 15, 0), CDPoint(95, 15, 0), 3, kMarkNone},
        {"both", 2, 2, CDPoint(5, 25, 0), CDPoint(95, 15, 0), 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SxfLinearDimFeature r{};
        r.layer = 2;
        r.colour = r.lineType = r.width = 1;
        r.x1 = 0;
        r.y1 = 20;
        r.x2 = 100;
        r.y2 = 20;
        // After the leading code come three points: the measured point, the start of the extension
        // line and its end. Here the line starts at y 2 above a point at y 0, which is the gap of
        // 2 expected in m_dSubBlk.
        r.projection1 = {1, 0, 0, 0, 2, 0, 22};
        r.projection2 = {1, 100, 0, 100, 2, 100, 22};
        r.arrow1 = {1, c.direction1, 5, 25, 1.0};
        r.arrow2 = {1, c.direction2, 95, 15, 1.0};
        r.textFlag = 1;
        SetText(r, "100");
        Transe_LinearDim(&Made(), &r);
        auto* dim = static_cast<CSizeLine*>(Made().GetTail());
        EXPECT_EQ(dim->m_ptSizeS, c.start);
        EXPECT_EQ(dim->m_ptSizeE, c.end);
        EXPECT_EQ(dim->m_ptSubS, CDPoint(0, 0, 0));
        EXPECT_EQ(dim->m_ptSubE, CDPoint(100, 0, 0));
        EXPECT_EQ(dim->m_nDirectType, c.directType);
        EXPECT_EQ(dim->m_nTextPos, -3);
        // Arrow code 1 would give mark type 2, but the start mark is dropped when its own
        // direction code is 0, as in "none" and "second".
        EXPECT_EQ(dim->m_pMarkS->m_type, c.startMark);
        EXPECT_DOUBLE_EQ(dim->m_dSubBlk, 2.0);
        EXPECT_EQ(dim->m_pText->GetString(), CString("100"));
        // Property 1 is the layer, one below the record's: SXF layer 2 becomes 1.
        EXPECT_EQ(dim->GetProperty(1), 1);
    }
}

TEST_F(SxfAssemblyReaderTest, RadiusAngleAndDiameterDimensions)
{
    SxfRadiusDimFeature radius{};
    radius.layer = radius.colour = radius.lineType = radius.width = 1;
    radius.x1 = 10;
    radius.x2 = 25;
    radius.arrow = {2, 2, 20, 0, 3.0};
    SetText(radius, "R10");
    Transe_RadiusDim(&Made(), &radius);
    auto* r = static_cast<CSizeRadius*>(Made().GetTail());
    EXPECT_EQ(r->m_ptSizeS, CDPoint(10, 0, 0));
    EXPECT_EQ(r->m_ptSizeE, CDPoint(20, 0, 0));   // at the arrow, not the extended line's end
    EXPECT_EQ(r->m_nDirectType, 3);
    EXPECT_EQ(r->m_pMarkS->m_type, 7);
    // The start mark has the type and the 1.25 unit of arrow code 7, at a scale of 0.3, so 0.375.
    // The record's one arrow, code 2 at scale 3, lies at the end point (20, 0).
    EXPECT_DOUBLE_EQ(r->m_pMarkS->m_length, 0.3 * 1.25);
    EXPECT_EQ(r->m_pMarkE->m_type, 1);
    EXPECT_EQ(r->m_pText->GetString(), CString("R10"));

    // Only the arrows are given positions; the dimension line's own ends stay 0, so the expected
    // points can come from the arrows alone.
    SxfDiameterDimFeature diameter{};
    diameter.layer = diameter.colour = diameter.lineType = diameter.width = 1;
    diameter.arrow1 = {1, 1, -5, 0, 1.0};
    diameter.arrow2 = {1, 1, 5, 0, 1.0};
    Transe_DiameterDim(&Made(), &diameter);
    auto* d = static_cast<CSizeRadius*>(Made().GetTail());
    EXPECT_EQ(d->m_ptSizeS, CDPoint(-5, 0, 0));
    EXPECT_EQ(d->m_ptSizeE, CDPoint(5, 0, 0));
    EXPECT_EQ(d->m_nDirectType, 1);

    SxfAngularDimFeature angle{};
    angle.layer = angle.colour = angle.lineType = angle.width = 1;
    angle.radius = 99.0;   // not used: the radius reaches arrow 1
    angle.start = 0;
    angle.end = 90;
    angle.projection1 = {1, 5, 0, 6, 0, 21, 0};
    angle.projection2 = {1, 0, 5, 0, 6, 0, 21};
    angle.arrow1 = {1, 0, 20, 0, 1.0};
    angle.arrow2 = {1, 0, 0, 20, 1.0};
    SetText(angle, "90°");
    Transe_AngularDim(&Made(), &angle);
    auto* a = static_cast<CSizeAngle*>(Made().GetTail());
    EXPECT_EQ(a->m_nDirectType, 0);
    EXPECT_EQ(a->m_pMarkS->m_type, kMarkNone);
    // The end angle of 90 degrees on the radius of 20 that arrow 1 gives; with the record's 99
    // this would be (0, 99).
    EXPECT_NEAR(a->GetSizeE().x, 0.0, 1e-6);
    EXPECT_NEAR(a->GetSizeE().y, 20.0, 1e-6);
    // Both from projection 1, along the x axis: it starts at 6, 1 off the measured point at 5, and
    // ends at 21, 1 beyond the arc's radius of 20.
    EXPECT_DOUBLE_EQ(a->m_dSubBlk, 1.0);
    EXPECT_DOUBLE_EQ(a->m_dSubExt, 1.0);
}

TEST_F(SxfAssemblyReaderTest, LabelsAndBalloonsTakeTheirTexts)
{
    SxfLabelFeature label{};
    label.layer = label.colour = label.lineType = label.width = 1;
    Points(label.x, label.y, label.count, {{0, 0}, {10, 10}, {30, 10}});
    label.arrowCode = 7;
    label.arrowScale = 1.0;
    label.textFlag = 1;
    SetText(label, "法面");
    Transe_Label(&Made(), &label);
    auto* leader = static_cast<CPulloutLine*>(Made().GetTail());
    EXPECT_EQ(leader->m_pLine->GetSize(), 3);
    EXPECT_EQ(leader->m_pMark->m_type, 7);
    EXPECT_EQ(leader->m_pText->GetString(), CString("法面"));
    EXPECT_EQ(leader->m_bFixText, 1);

    // A label without text (flag 0, empty text) empties the leader's.
    SxfLabelFeature bare{};
    bare.layer = bare.colour = bare.lineType = bare.width = 1;
    Points(bare.x, bare.y, bare.count, {{0, 0}, {10, 10}});
    Transe_Label(&Made(), &bare);
    EXPECT_EQ(static_cast<CPulloutLine*>(Made().GetTail())->m_pText->GetString(), CString(""));

    SxfBalloonFeature balloon{};
    balloon.layer = balloon.colour = balloon.lineType = balloon.width = 1;
    Points(balloon.x, balloon.y, balloon.count, {{0, 0}, {20, 20}});
    balloon.centreX = 25;
    balloon.centreY = 25;
    balloon.radius = 5;
    balloon.textFlag = 1;
    SetText(balloon, "A1");
    Transe_Balloon(&Made(), &balloon);
    auto* b = static_cast<CPulloutBalloon*>(Made().GetTail());
    // The record's two vertices, and the balloon's centre appended as the third point. The count
    // is asserted first because the next line reads index 2.
    ASSERT_EQ(b->m_pLine->GetSize(), 3);
    EXPECT_EQ(*b->m_pLine->GetPt(2), CDPoint(25, 25, 0));
    ASSERT_NE(b->GetCircleText(), nullptr);
    EXPECT_EQ(b->GetCircleText()->GetString(), CString("A1"));
    // A balloon's text goes into the circle; the leader's main text stays empty, unlike a label's.
    EXPECT_EQ(b->m_pText->GetString(), CString(""));
}

TEST_F(SxfAssemblyReaderTest, PlacementsCopyTheirFigureAndGroupEachPlacement)
{
    AddSquareBlock("部品A");
    SxfFigLocateFeature r{};
    Name(r.name, "部品A");
    r.x = 100;
    r.y = 50;
    r.angle = 90;
    r.ratioX = 2;
    r.ratioY = 2;
    Transe_FigLocate(&Made(), &r, &m_blocks);
    r.x = 200;
    Transe_FigLocate(&Made(), &r, &m_blocks);
    // No block has this name, so the third call adds nothing and the count below stays 2.
    Name(r.name, "none");
    Transe_FigLocate(&Made(), &r, &m_blocks);
    ASSERT_EQ(Made().GetCount(), 2);
    EXPECT_EQ(MadeAt(0)->GetGroupID(), 1);
    EXPECT_EQ(MadeAt(1)->GetGroupID(), 2);
    // Scaled by 2 and turned a quarter about the placement point.
    CVect box = MadeAt(0)->GetMinMax();
    // The square 0 to 10 becomes 0 to 20 by the scale; the quarter turn takes (x, y) to (-y, x),
    // giving x -20 to 0 and y 0 to 20; moved by (100, 50) that is x 80 to 100 and y 50 to 70.
    EXPECT_NEAR(box.start.x, 80.0, 1e-6);
    EXPECT_NEAR(box.end.x, 100.0, 1e-6);
    EXPECT_NEAR(box.start.y, 50.0, 1e-6);
    EXPECT_NEAR(box.end.y, 70.0, 1e-6);
}

TEST_F(SxfAssemblyReaderTest, RasterPicturesComeOnlyFromTheFilesOwnFolder)
{
    TempFolder folder("zelva-sxf-raster");
    std::filesystem::copy_file(std::string(ZELVA_FIXTURES) + "/images/mono1.bmp", folder.Folder() / "site.bmp");
    StaticGuard<CString> where(sxfFileFolder, CString((folder.Folder().string() + "/").c_str()));
    // The list is global and grows with each picture not found, so it has to be empty before the
    // exact comparison at the end.
    sxfMissingPictures.clear();
    const struct {
        const char* name;
        bool loaded;
    } cases[] = {{"site.bmp", true}, {"../site.bmp", false}, {"sub/site.bmp", false}, {"..", false},
                 {"absent.bmp", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string figure = std::string("$$RASTER$$") + c.name;
        // The figure's square, (10, 20) to (20, 30), serves as the picture's frame; the placement
        // itself is at the origin with ratio 1.
        AddSquareBlock(figure.c_str(), 10, 20);
        SxfFigLocateFeature r{};
        r.layer = 3;
        Name(r.name, figure.c_str());
        r.ratioX = r.ratioY = 1;
        Transe_FigLocate(&Made(), &r, &m_blocks);
        auto* image = dynamic_cast<CImageObject*>(static_cast<CObject*>(Made().GetTail()));
        // A picture that cannot be loaded still gives an image object with its frame and layer;
        // only its source width stays 0.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetLeftBottom(), CDPoint(10, 20, 0));
        EXPECT_EQ(image->GetRightTop(), CDPoint(20, 30, 0));
        EXPECT_EQ(image->GetProperty(1), 2);
        EXPECT_EQ(image->GetSrcImageWidth() > 0, c.loaded);
    }
    // The names are kept in the order met, without the $$RASTER$$ prefix.
    EXPECT_EQ(sxfMissingPictures, (std::vector<std::string>{"../site.bmp", "sub/site.bmp", "..", "absent.bmp"}));
}

TEST_F(SxfAssemblyReaderTest, FillsAndHatchesOfCompositeCurves)
{
    // The curve that outer = 1 refers to: the number is the end of the block's name. Number 7
    // below has no block.
    AddSquareBlock("CCURVE_ORG1");
    // A fill naming no curve makes nothing.
    SxfFillColourFeature lost{};
    lost.layer = 3;
    lost.colour = 2;
    lost.outer = 7;
    Transe_Hatch(&Made(), "FILL_AREA_STYLE_COLOUR", &lost, &m_blocks);
    EXPECT_EQ(Made().GetCount(), 0);
    // Colour codes outside the table fill nothing either.
    SxfFillColourFeature fill{};
    fill.layer = 3;
    fill.outer = 1;
    fill.colour = 0;
    Transe_Hatch(&Made(), "FILL_AREA_STYLE_COLOUR", &fill, &m_blocks);
    EXPECT_EQ(Made().GetCount(), 0);
    fill.colour = 2;
    Transe_Hatch(&Made(), "FILL_AREA_STYLE_COLOUR", &fill, &m_blocks);
    ASSERT_EQ(Made().GetCount(), 1);
    EXPECT_EQ(MadeAt(0)->GetProperty(1), 2);
    EXPECT_EQ(MadeAt(0)->GetFillColor(), RGB(255, 0, 0));

    // A hatching: the boundary and the hatch lines; a set of spacing 0 adds no lines.
    for (double spacing : {2.0, 0.0, -1.0}) {
        SCOPED_TRACE(spacing);
        SxfUserHatchFeature hatching{};
        hatching.layer = 4;
        hatching.sets = 1;
        hatching.spacing[0] = spacing;
        hatching.angle[0] = 45;
        hatching.outer = 1;
        // Made() keeps the objects of earlier passes, so each pass counts from here.
        const int before = Made().GetCount();
        Transe_Hatch(&Made(), "FILL_AREA_STYLE_HATCHING", &hatching, &m_blocks);
        ASSERT_EQ(Made().GetCount(), before + 2);
        EXPECT_EQ(MadeAt(before)->GetStrokeType(), 1u);
        auto* hatch = static_cast<CHatch*>(Made().GetTail());
        EXPECT_EQ(hatch->GetProperty(1), 3);
        // With a spacing of 0 or below the hatch object is still made, but its list of lines is
        // empty.
        EXPECT_EQ(hatch->m_pHatchList->IsEmpty(), spacing <= 0.0);
    }

    // Tiles of a pattern figure; a fifth value of 0 keeps only the boundary.
    AddSquareBlock("タイル");
    for (double scale : {1.0, 0.0}) {
        SCOPED_TRACE(scale);
        SxfTilesFeature tiles{};
        tiles.layer = 1;
        Name(tiles.name, "タイル");
        tiles.value[0] = 5;
        tiles.value[2] = 5;
        tiles.value[4] = scale;
        tiles.outer = 1;
        const int before = Made().GetCount();
        Transe_Hatch(&Made(), "FILL_AREA_STYLE_TILES", &tiles, &m_blocks);
        // Without the fifth value only the boundary is added, not an empty hatch as with a spacing
        // of 0.
        EXPECT_EQ(Made().GetCount(), before + (scale != 0.0 ? 2 : 1));
    }
}

TEST_F(SxfAssemblyReaderTest, PredefinedHatchSymbols)
{
    const struct {
        const char* name;
        std::vector<int> points;   // per polyline
    } cases[] = {{"sxf_hatch_style_7_symbol", {2, 4}}, {"sxf_hatch_style_8_symbol", {2, 5, 2, 2}}};
    for (const auto& c : cases) {
        // The symbol comes as a new block that the caller owns.
        std::unique_ptr<CBlock> block(CreateExternallyDefinedSymbol(c.name));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->m_strName, CString(c.name));
        std::vector<int> points;
        for (POSITION pos = block->GetSourceList()->GetHeadPosition(); pos;)
            points.push_back(static_cast<CLine*>(block->GetSourceList()->GetNext(pos))->GetSize());
        // Compares the number of polylines, their order and the points of each, not where the
        // points lie.
        EXPECT_EQ(points, c.points) << c.name;
    }
    // An unknown symbol name gives null, so a caller has to check the result.
    EXPECT_EQ(CreateExternallyDefinedSymbol("sxf_hatch_style_9_symbol"), nullptr);
}
