// Tests of the dimension base: construction with and without a view, the properties of its parts, the
// value text, the extension-line rule, the end marks and the conversion into plain entities.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeObj.h"
#include "core/entities/Block.h"
#include "core/entities/BlockDxfInput.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/File.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/DxfFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A dimension whose measured value is set by the test, with the protected helpers in reach.
class MeasuredDimension : public CSizeObj {
public:
    // The arguments are line type, layer, scale and group, so a measured dimension stands at 1:100
    // until a test sets another scale.
    MeasuredDimension() : CSizeObj(0, 0, 100, 0) {}
    using CSizeObj::GetMinMax2;
    using CSizeObj::GetOnlineNear2;
    using CSizeObj::GetScaleStr;
    using CSizeObj::GetSizeAtan;
    using CSizeObj::Magnify;
    using CSizeObj::TransformIntoLinesSub;
    using CSizeObj::WhichTypeUorD;

    // All three measuring overrides return this number, so a test can pick a value without
    // building geometry that yields it.
    double value = 0.0;

protected:
    // The strokes are ignored here and in the two overrides below, which is what lets the value
    // tests pass null pointers for them.
    double GetScaleReal(CStroke*) override { return value; }
    double GetScaleShadow(CStroke*, CStroke*) override { return value; }
    double GetScaleAngle(CStroke*) override { return value; }
};

// The length comes from the string itself and not from a terminating zero, so a stray zero byte
// inside a result would show as a mismatch.
std::string Str(const CString& s) { return std::string((const char*)s, (size_t)s.GetLength()); }

} // namespace

// ---- Construction -----------------------------------------------------------------------------------------

TEST(SizeObjTest, NewDimensionTakesTheClassDefaults)
{
    // The defaults are static members shared by the whole test program, so they are changed
    // through guard objects that live as long as this test body.
    const StaticGuard<int> direct(CSizeObj::defDirectType, 3);
    const StaticGuard<double> blank(CSizeObj::defSubBlk, 1.5);
    const StaticGuard<int> markE(CSizeObj::defMarkEType, 8);
    const StaticGuard<CString> font(CSizeObj::defTextFont, "ＭＳ 明朝");
    const StaticGuard<int> charset(CSizeObj::defTextCharset, 128);
    const StaticGuard<CString> header(CSizeObj::defTextHeader, "L=");
    const StaticGuard<int> digits(CSizeObj::defTextLDigit, 2);

    // Line type 4, layer 5, scale 200 and group 6 all differ, so two swapped constructor arguments
    // would fail below.
    CSizeObj dim(4, 5, 200, 6);
    EXPECT_EQ(dim.GetStrokeType(), 7u);
    EXPECT_EQ(dim.GetSizeType(), 0u);
    EXPECT_EQ(dim.m_nDirectType, 3);
    EXPECT_EQ(dim.m_dSizeExt, 10.0);
    EXPECT_EQ(dim.m_dSubExt, 1.0);
    EXPECT_EQ(dim.m_dSubBlk, 1.5);
    EXPECT_EQ(dim.m_nTextPos, 0);
    EXPECT_EQ(dim.m_dTextDist, 0.5);
    EXPECT_EQ(dim.m_strTextHeader, "L=");
    EXPECT_EQ(dim.m_nTextLDigit, 2);
    EXPECT_EQ(dim.m_nScaleMode, 3);
    EXPECT_EQ(dim.GetLineType(), 4);
    EXPECT_EQ(dim.GetProperty(kPropLayer), 5);
    EXPECT_EQ(dim.GetScale(), 200);
    EXPECT_EQ(dim.GetGroupID(), 6);

    ASSERT_NE(dim.m_pMarkS, nullptr);
    ASSERT_NE(dim.m_pMarkE, nullptr);
    // No guard sets the start mark's default, so 1 is the built-in type, while the end mark takes
    // the 8 set above.
    EXPECT_EQ(dim.m_pMarkS->m_type, 1);
    EXPECT_EQ(dim.m_pMarkE->m_type, 8);
    // The length has to follow the mark type: type 8 starts with the circle length.
    EXPECT_EQ(dim.m_pMarkE->m_length, CMarkPoint::defMarkLengthCircle);

    ASSERT_NE(dim.m_pText, nullptr);
    EXPECT_EQ(dim.m_pText->GetString(), "");
    EXPECT_EQ(dim.m_pText->GetCharWidth(), 2.5);
    EXPECT_EQ(dim.m_pText->GetCharHeight(), 2.5);
    EXPECT_EQ(dim.m_pText->GetPosition(), 14u);
    EXPECT_EQ(dim.GetFontName(), "ＭＳ 明朝");
    EXPECT_EQ(dim.m_pText->GetCharset(), 128);
}

TEST(SizeObjTest, WithoutAViewTheDefaultConstructorKeepsTheFallbackProperties)
{
    // This is a plain TEST without the host fixture, so the constructor finds no view to ask. Line
    // type and layer fall back to 0, but the scale falls back to 1, because it is a factor of the
    // measured value.
    CSizeObj dim;
    EXPECT_EQ(dim.GetLineType(), 0);
    EXPECT_EQ(dim.GetProperty(kPropLayer), 0);
    EXPECT_EQ(dim.GetScale(), 1);
    EXPECT_EQ(dim.Get2ndProperty(kPropLineType), 0);
}

class SizeObjViewTest : public HostFixture {};

TEST_F(SizeObjViewTest, DefaultConstructorTakesTheViewsDimensionLineTypes)
{
    // The five document values differ from one another, so a constructor that read the ordinary
    // line type 2 in place of the dimension line type 5 would be caught.
    Document()->m_nLineType = 2;
    Document()->m_nLayer = 3;
    Document()->m_nScale = 50;
    Document()->m_nDimLineType = 5;
    Document()->m_nDimLineType2 = 6;

    CSizeObj dim;
    EXPECT_EQ(dim.GetLineType(), 5);
    EXPECT_EQ(dim.GetProperty(kPropLayer), 3);
    EXPECT_EQ(dim.GetScale(), 50);
    EXPECT_EQ(dim.Get2ndProperty(kPropLineType), 6);
    EXPECT_EQ(dim.m_pMarkS->GetLineType(), 6);
    EXPECT_EQ(dim.m_pMarkE->GetLineType(), 6);

    // The constructor with properties asks nothing: its parts keep what they were made with.
    CSizeObj given(1, 1, 100, 0);
    EXPECT_EQ(given.GetLineType(), 1);
    // The 2 is the document's ordinary line type set above, not the 6 kept for dimension marks and
    // text.
    EXPECT_EQ(given.Get2ndProperty(kPropLineType), 2);
}

TEST(SizeObjTest, CopyOwnsCopiesOfTheMarksAndTextButNotTheExtensionFlags)
{
    CSizeObj src(4, 5, 200, 6);
    // The flags are set in the source so that the zeros expected in the copy prove a reset and not
    // just an unset value.
    src.m_bSubLineS = 1;
    src.m_bSubLineE = 1;
    src.m_nDirectType = 2;
    src.m_dSizeExt = 7.0;
    src.m_strTextHeader = "R";
    src.m_nScaleMode = 1;
    src.m_pText->SetString("12");
    src.m_pMarkS->m_position = CDPoint(3.0, 4.0, 0);
    src.SetEntName("d1");
    // The dimension owns its marks, so the pointer is cleared together with the delete; otherwise
    // the copy and the destructor would work on a dead object.
    delete src.m_pMarkE;
    src.m_pMarkE = nullptr;

    CSizeObj copy(&src);
    EXPECT_EQ(copy.m_bSubLineS, 0);
    EXPECT_EQ(copy.m_bSubLineE, 0);
    EXPECT_EQ(copy.m_nDirectType, 2);
    EXPECT_EQ(copy.m_dSizeExt, 7.0);
    EXPECT_EQ(copy.m_strTextHeader, "R");
    EXPECT_EQ(copy.m_nScaleMode, 1);
    EXPECT_EQ(copy.GetEntName(), "d1");
    EXPECT_EQ(copy.GetScale(), 200);
    ASSERT_NE(copy.m_pText, nullptr);
    // Different addresses matter because both dimensions delete their parts; a shared text would
    // be freed twice.
    EXPECT_NE(copy.m_pText, src.m_pText);
    EXPECT_EQ(copy.m_pText->GetString(), "12");
    ASSERT_NE(copy.m_pMarkS, nullptr);
    EXPECT_NE(copy.m_pMarkS, src.m_pMarkS);
    EXPECT_EQ(copy.m_pMarkS->m_position.x, 3.0);
    // A part missing in the source stays missing in the copy and is not replaced by a default
    // mark.
    EXPECT_EQ(copy.m_pMarkE, nullptr);
}

// ---- Properties of the parts --------------------------------------------------------------------------------

TEST(SizeObjTest, PropertiesReachTheParts)
{
    CSizeObj dim(1, 1, 100, 0);
    // The parts get line type 3 first, so that the later change of the dimension's own line type
    // to 7 can be seen not to reach them.
    dim.Set2ndProperty(kPropLineType, 3);

    // The line type is the dimension's own; every other property is shared with marks and text.
    dim.SetProperty(kPropLineType, 7);
    dim.SetProperty(kPropLayer, 8);
    // A scale of 0 is not stored. It becomes 1 in the dimension and in its parts alike.
    dim.SetProperty(kPropScale, 0);
    dim.SetProperty(kPropGroup, 9);
    EXPECT_EQ(dim.GetLineType(), 7);
    EXPECT_EQ(dim.GetScale(), 1);
    for (CStroke* part : {(CStroke*)dim.m_pMarkS, (CStroke*)dim.m_pMarkE, (CStroke*)dim.m_pText}) {
        EXPECT_EQ(part->GetLineType(), 3);
        EXPECT_EQ(part->GetProperty(kPropLayer), 8);
        EXPECT_EQ(part->GetScale(), 1);
        EXPECT_EQ(part->GetGroupID(), 9);
    }
    EXPECT_EQ(dim.Get2ndProperty(kPropLayer), 8);

    dim.SetFontName("Arial");
    EXPECT_EQ(dim.GetFontName(), "Arial");

    // Without a text there is no second property, no font, and setting them touches what is left.
    delete dim.m_pText;
    dim.m_pText = nullptr;
    EXPECT_EQ(dim.Get2ndProperty(kPropLineType), -1);
    EXPECT_EQ(dim.GetFontName(), "");
    dim.SetFontName("x");
    // The setter still has to reach the marks when there is no text, which is why the check reads
    // the start mark and not the getter.
    dim.Set2ndProperty(kPropLineType, 4);
    EXPECT_EQ(dim.m_pMarkS->GetLineType(), 4);
}

TEST(SizeObjTest, SecondLineTypeIndexBecomesTheLineTypesId)
{
    // The ids 10 to 12 lie outside the index range 0 to 2, so an index that was left unconverted
    // cannot pass for an id.
    CLTypeArray table;
    for (int id : {10, 11, 12})
        table.Add(new CLineType2("", 0, 1, RGB(0, 0, 0), RGB(0, 0, 0), id));
    struct Case {
        int index;
        int expected;
    };
    const Case cases[] = {
        {0, 10}, {2, 12},
        {3, 10},    // past the table: the first line type
        {-1, -1},   // the layer's line type stays so
        {-5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Each case needs a fresh dimension, because the conversion replaces the index with the
        // id. Run twice on one dimension, index 2 would become 12, and 12, taken as an index, lies
        // past the three entries and would become 10.
        CSizeObj dim(0, 0, 100, 0);
        dim.Set2ndProperty(kPropLineType, c.index);
        dim.Set2ndLineType(&table);
        EXPECT_EQ(dim.Get2ndProperty(kPropLineType), c.expected);
        // The getter reads the text's line type, so the end mark is checked as well to show that
        // the id reached the marks too.
        EXPECT_EQ(dim.m_pMarkE->GetLineType(), c.expected);
    }

    // An empty table has no first line type to fall back on: the layer's line type, not a fault.
    CLTypeArray empty;
    CSizeObj dim(0, 0, 100, 0);
    dim.Set2ndProperty(kPropLineType, 2);
    dim.Set2ndLineType(&empty);
    EXPECT_EQ(dim.Get2ndProperty(kPropLineType), -1);
    table.InitLType();
}

TEST(SizeObjTest, LineTypeSettingsTakeProfileStrings)
{
    // The update calls write to static settings, so these guards are made without a new value,
    // just to hold the present one for the length of the test.
    const StaticGuard<CString> size(CSizeObj::defSizeLineStr);
    const StaticGuard<CString> mark(CSizeObj::defMarkLineStr);
    CLTypeArray table;
    table.Add(new CLineType2("solid", 0, 1, RGB(1, 2, 3), RGB(4, 5, 6), 0));
    table.Add(new CLineType2("dash", 1, 2, RGB(7, 8, 9), RGB(4, 5, 6), 1));

    // The two settings take different entries, 1 and 0, so a call that wrote to the wrong setting
    // would fail one of the checks.
    CSizeObj::UpdateSizeLTypeStr(&table, 1);
    CSizeObj::UpdateMarkLTypeStr(&table, 0);
    EXPECT_EQ(CSizeObj::defSizeLineStr, table.GetLtype(1)->MakeProfileString());
    EXPECT_EQ(CSizeObj::defMarkLineStr, table.GetLtype(0)->MakeProfileString());

    // Index -1 stands for the layer's line type. It names no table entry, so the setting becomes a
    // fixed text instead of a profile string.
    CSizeObj::UpdateSizeLTypeStr(&table, -1);
    EXPECT_EQ(CSizeObj::defSizeLineStr, "レイヤ基本線種");
    // No table: nothing to take, the setting stays.
    CSizeObj::UpdateMarkLTypeStr(nullptr, 1);
    EXPECT_EQ(CSizeObj::defMarkLineStr, table.GetLtype(0)->MakeProfileString());
    table.InitLType();
}

// A block keeps a table of the line types its entities use: a dimension's second line type (that of
// its marks and text) is one of them and is renumbered with it.
TEST(SizeObjTest, BlockTableHoldsTheSecondLineType)
{
    // The drawing offers four line types, but the dimension uses just two of them: 1 for itself
    // and 3 for its marks and text.
    CLTypeArray drawing;
    for (int id : {0, 1, 2, 3})
        drawing.Add(new CLineType2("", 0, 1, RGB(id, 0, 0), RGB(id, 0, 0), id));
    // The list and the dimension are handed on as raw pointers. The block works on this very
    // dimension and not on a copy, so the renumbering can be read back through dim afterwards.
    auto* list = new CMyObList;
    auto* dim = new CSizeObj(1, 0, 100, 0);
    dim->Set2ndProperty(kPropLineType, 3);
    list->AddTail(dim);
    CBlock block(CString("dims"), list);
    block.SetLineTypeArray(&drawing);
    ASSERT_NE(block.GetLineTypeArray(), nullptr);
    // Two entries mean that both line types were collected; a walk that looked at the dimension's
    // own line type alone would give one.
    ASSERT_EQ(block.GetLineTypeArray()->GetSize(), 2);
    EXPECT_EQ(dim->GetLineType(), 0);
    // The numbers now point into the block's table: drawing type 1 became entry 0 and drawing type
    // 3 became entry 1.
    EXPECT_EQ(dim->Get2ndProperty(kPropLineType), 1);
    EXPECT_EQ(dim->m_pMarkS->GetLineType(), 1);
    drawing.InitLType();
}

TEST(SizeObjTest, BlockReaderTakesTheDimensionTextFace)
{
    // The reader has no font setting of its own. It takes the face from the dimension defaults, so
    // changing these changes the text of blocks read from DXF.
    const StaticGuard<CString> font(CSizeObj::defTextFont, "ＭＳ 明朝");
    const StaticGuard<int> charset(CSizeObj::defTextCharset, 128);
    const DxfTextFace face = DxfBlockTextFace();
    EXPECT_EQ(face.font, "ＭＳ 明朝");
    EXPECT_EQ(face.charset, 128);
}

TEST(SizeObjTest, FamilyDefaultsOfTheBase)
{
    CSizeObj dim(0, 0, 100, 0);
    // The base class measures nothing by itself: the form without strokes gives an empty text, and
    // subclasses supply the value.
    EXPECT_EQ(dim.GetScaleStr(), "");
    EXPECT_EQ(dim.Divide(nullptr), nullptr);
    dim.SetIsAuto(1);
    EXPECT_EQ(dim.m_nScaleMode, 0);

    // The snap filter depends on this static switch and not on the dimension, so it is turned off
    // through a guard.
    const StaticGuard<int> snap(CSizeObj::bAbleSnap, 0);
    EXPECT_EQ(dim.SnapFilter(), 0);

    // The two arrays are read in step: arrangements 0 and 1 give 1, 2 and 3 give 2, and values
    // outside 0 to 3, here 4 and -1, give 0.
    const int expected[] = {1, 1, 2, 2, 0, 0};
    const int arrangements[] = {0, 1, 2, 3, 4, -1};
    for (int i = 0; i < 6; ++i) {
        dim.m_nDirectType = arrangements[i];
        EXPECT_EQ(dim.GetStepArrowDirection(), expected[i]) << arrangements[i];
    }
}

// ---- Value text -----------------------------------------------------------------------------------------------

TEST(SizeObjTest, ValueTextInEveryUnit)
{
    struct Case {
        int mode;
        double value;
        int scale;
        int unit;
        int digits;
        int label;
        const char* header;
        const char* expected;
    };
    // Angle values are handed over in radians, so a right angle must come out as 90.0 in unit 0
    // and as 1.6, rounded from 1.5708, in unit 1.
    const double halfPi = kPi / 2.0;
    // A length is the paper value times the scale in millimetres, then divided for its unit: 12.5
    // x 100 = 1250 mm, /10 = 125.0 cm, /1000 = 1.25 m, /1000000 = 0.00125 km. The halfway cases
    // are exact in binary, so a formatter that rounds ties to even would print 12 for 12.5 and 1.2
    // for 1.25, where 13 and 1.3 are expected.
    const Case cases[] = {
        // 12.5 paper millimetres at 1:100
        {3, 12.5, 100, 0, 0, 0, "", "1250"},
        {3, 12.5, 100, 0, 0, 1, "", "1250mm"},
        {3, 12.5, 100, 1, 1, 0, "", "125.0"},
        {3, 12.5, 100, 1, 1, 1, "", "125.0cm"},
        {2, 12.5, 100, 2, 2, 1, "L=", "L=1.25m"},
        {3, 12.5, 100, 3, 5, 0, "", "0.00125"},
        {3, 12.5, 100, 3, 5, 1, "", "0.00125km"},
        // a unit outside 0 .. 3: the paper value, no label
        {3, 12.5, 100, 4, 1, 1, "L=", "L=12.5"},
        {3, 12.5, 100, -1, 0, 1, "", "13"},
        // halfway values round away from zero
        {3, 12.5, 1, 0, 0, 0, "", "13"},
        {3, 12.5, 100, 2, 1, 1, "", "1.3m"},
        {3, -0.125, 1, 0, 2, 0, "", "-0.13"},
        {3, 2.5, 1, 0, 0, 1, "", "3mm"},
        // angles
        {4, halfPi, 100, 0, 1, 0, "", "90.0"},
        {4, halfPi, 100, 0, 1, 1, "", "90.0°"},
        {4, halfPi, 100, 1, 1, 0, "", "1.6"},
        {4, halfPi, 100, 1, 1, 1, "", "1.6rad"},
        {4, halfPi, 100, 2, 1, 1, "A=", "A="},     // no angle unit: the header alone
        // modes without a measured value
        {1, 12.5, 100, 0, 0, 1, "", "0mm"},
        {0, 12.5, 100, 0, 1, 0, "", "0.0"},
        // a negative decimal count is no precision: the formatter's six places
        {3, 1.0, 1, 0, -1, 0, "", "1.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MeasuredDimension dim;
        dim.value = c.value;
        dim.SetProperty(kPropScale, c.scale);
        // The mode decides which measuring function is asked, or whether one is asked at all:
        // modes 0 and 1 print zero although the overrides would return 12.5.
        dim.m_nScaleMode = c.mode;
        dim.m_nTextLUnit = c.unit;
        dim.m_nTextLDigit = c.digits;
        dim.m_nTextLBUnit = c.label;
        dim.m_strTextHeader = c.header;
        EXPECT_EQ(Str(dim.GetScaleStr(nullptr, nullptr)), c.expected);
    }
}

TEST(SizeObjTest, ValueTextOfADamagedDecimalCountStaysALine)
{
    MeasuredDimension dim;
    dim.value = 1.0 / 3.0;
    dim.SetProperty(kPropScale, 1);
    // The largest int as a decimal count would ask for a text of about two billion characters. The
    // formatter stops at 20 decimals, as the expected string shows.
    dim.m_nTextLDigit = std::numeric_limits<int>::max();
    EXPECT_EQ(Str(dim.GetScaleStr(nullptr, nullptr)), "0.33333333333333331483");
    // The limit applies to the formatting alone; the stored count stays as it was set.
    EXPECT_EQ(dim.m_nTextLDigit, std::numeric_limits<int>::max());
}

// ---- Extension lines ------------------------------------------------------------------------------------------

TEST(SizeObjTest, ExtensionLineOnlyBeyondTheGap)
{
    struct Case {
        double distance;    // of the measured point below the point on the dimension line
        bool line;
    };
    // The default gap is 2.0 and the comparison is strict: a distance of exactly 2.0 gives no
    // line, and 2.0000001 already gives one.
    const Case cases[] = {{2.0, false}, {1.0, false}, {0.0, false}, {2.0000001, true}, {10.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        MeasuredDimension dim;      // gap 2.0, overrun 1.0
        const CDPoint onLine(5.0, 20.0, 0);
        const CDPoint measured(5.0, 20.0 - c.distance, 0);
        // These odd start values are markers: when no line is due, the function must return 0 and
        // leave both output points untouched.
        CDPoint from(-1.0, -1.0, 0);
        CDPoint to(-2.0, -2.0, 0);
        ASSERT_EQ(dim.GetSubLinePoints(onLine, measured, CDPoint(), &from, &to), c.line ? 1 : 0);

        OwnedList list(new CMyObList);
        dim.TransformIntoLinesSub(list.get(), onLine, measured);
        if (!c.line) {
            EXPECT_EQ(from.x, -1.0);
            EXPECT_EQ(to.y, -2.0);
            EXPECT_EQ(list->GetCount(), 0);
            continue;
        }
        EXPECT_NEAR(from.x, 5.0, 1e-12);
        // The line starts one gap away from the measured point and ends one overrun past the
        // dimension line. For a distance of 10 it runs from y = 10 + 2 = 12 to y = 20 + 1 = 21.
        EXPECT_NEAR(from.y, 20.0 - c.distance + 2.0, 1e-12);
        EXPECT_NEAR(to.y, 21.0, 1e-12);
        ASSERT_EQ(list->GetCount(), 1);
        auto* line = dynamic_cast<CLine*>(list->GetFirstStroke());
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->GetSize(), 2);
        // The entity runs from the overrun end back to the gap end, the reverse of the order in
        // which the points are returned.
        EXPECT_EQ(*line->GetPt(0), to);
        EXPECT_EQ(*line->GetPt(1), from);
    }
}

TEST(SizeObjTest, ExtensionLineCarriesTheDimensionsProperties)
{
    MeasuredDimension dim;
    dim.SetProperty(kPropLineType, 3);
    dim.SetProperty(kPropLayer, 4);
    dim.SetProperty(kPropScale, 50);
    dim.SetProperty(kPropGroup, 5);
    dim.SetEntName("dim");
    // The second line type is set to 9 so that the check below can tell whose line type the
    // extension line takes: the dimension's own 3, not that of marks and text.
    dim.Set2ndProperty(kPropLineType, 9);
    OwnedList list(new CMyObList);
    // The points are 10 apart, well beyond the gap of 2, so a line is certain to be made.
    dim.TransformIntoLinesSub(list.get(), CDPoint(0.0, 10.0, 0), CDPoint(0.0, 0.0, 0));
    ASSERT_EQ(list->GetCount(), 1);
    CStroke* line = list->GetFirstStroke();
    EXPECT_EQ(line->GetLineType(), 3);
    EXPECT_EQ(line->GetProperty(kPropLayer), 4);
    EXPECT_EQ(line->GetScale(), 50);
    EXPECT_EQ(line->GetGroupID(), 5);
    EXPECT_EQ(line->GetEntName(), "dim");
}

// Settings that only a damaged record holds give no extension line rather than one with coordinates
// that are no numbers.
TEST(SizeObjTest, ExtensionLineOfDegenerateSettingsIsNone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double blank;
        double overrun;
        CDPoint onLine;
    };
    // The plain distance test does not catch these. Coincident points have distance 0, which is
    // more than a gap of -1, yet they give no direction to draw in. A comparison with NaN is false
    // either way round, and a gap of minus infinity is exceeded by any distance. So the computed
    // coordinates have to be finite as well.
    const Case cases[] = {
        {"coincident points, negative gap", -1.0, 1.0, CDPoint(0.0, 0.0, 0)},
        {"gap no number", nan, 1.0, CDPoint(0.0, 5.0, 0)},
        {"overrun no number", 2.0, nan, CDPoint(0.0, 5.0, 0)},
        {"infinite overrun", 2.0, inf, CDPoint(0.0, 5.0, 0)},
        {"infinite gap below", -inf, 1.0, CDPoint(0.0, 5.0, 0)},
        {"point at infinity", 2.0, 1.0, CDPoint(0.0, inf, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeasuredDimension dim;
        dim.m_dSubBlk = c.blank;
        dim.m_dSubExt = c.overrun;
        CDPoint from;
        CDPoint to;
        // Both ways in are checked: the function that computes the points and, below, the
        // conversion that would add the line to a list.
        EXPECT_EQ(dim.GetSubLinePoints(c.onLine, CDPoint(0.0, 0.0, 0), CDPoint(), &from, &to), 0);
        OwnedList list(new CMyObList);
        dim.TransformIntoLinesSub(list.get(), c.onLine, CDPoint(0.0, 0.0, 0));
        EXPECT_EQ(list->GetCount(), 0);
    }
}

// ---- End marks ----------------------------------------------------------------------------------------------

TEST(SizeObjTest, OneSidedHeadsKeepTheirSideForEveryDirection)
{
    const double halfPi = kPi / 2.0;
    struct Case {
        int arrangement;
        bool start;         // the start mark, else the end mark
        int type;
        double angle;
        int expected;
    };
    // The sign of the type is the side of the head. It is set from the angle and the mark's place,
    // whatever sign was there before: 3 and -3 both become -3 for an inside end mark on a line to
    // the right. The right-hand range leaves out -90 degrees and includes +90, so the two vertical
    // directions fall on different sides.
    const Case cases[] = {
        // end mark inside (and start mark outside): -k for a line to the right, +k to the left
        {1, false, -3, 0.0, -3},
        {1, false, 3, halfPi, -3},
        {1, false, -3, halfPi + 0.01, 3},
        {1, false, -3, -halfPi, 3},
        {1, false, 3, 0.5, -3},
        {2, true, 4, 0.0, -4},
        {2, true, -4, kPi, 4},
        // start mark inside (and end mark outside): the other way round
        {1, true, -3, 0.0, 3},
        {1, true, 3, kPi, -3},
        {1, true, -3, -halfPi + 0.01, 3},
        {3, false, -4, 0.0, 4},
        {3, false, 4, 2.0, -4},
        // other mark types are left alone
        {1, true, 1, kPi, 1},
        {1, false, 8, kPi, 8},
        {1, false, 0, kPi, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arrangement << (c.start ? " start " : " end ") << c.type << " "
                                        << c.angle);
        MeasuredDimension dim;
        dim.m_nDirectType = c.arrangement;
        CMarkPoint* mark = c.start ? dim.m_pMarkS : dim.m_pMarkE;
        mark->m_type = c.type;
        // The side follows from the angle argument alone, so the two end points can be null here.
        dim.WhichTypeUorD(mark, nullptr, nullptr, c.angle);
        EXPECT_EQ(mark->m_type, c.expected);
    }
}

class SizeObjDrawTest : public DrawFixture {};

TEST_F(SizeObjDrawTest, MarksAreTurnedAlongOrAgainstTheDimensionLine)
{
    struct Case {
        int arrangement;
        double startDirection;
        double endDirection;
    };
    const double angle = 0.5;
    // The end mark's direction is the start mark's plus a half turn. Arrangements 2 and 3 add
    // another half turn to both, and the sum is not brought back into one turn: the end mark holds
    // 0.5 + 2 pi, not 0.5.
    const Case cases[] = {
        {0, angle, angle + kPi},
        {1, angle, angle + kPi},
        {2, angle + kPi, angle + 2 * kPi},
        {3, angle + kPi, angle + 2 * kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        MeasuredDimension dim;
        dim.m_nDirectType = c.arrangement;
        CDPoint s(1.0, 2.0, 0);
        CDPoint e(11.0, 7.0, 0);
        // The surface is emptied for each case, since the counts below must hold just the
        // primitives of this pair of marks.
        m_surface.Clear();
        dim.DrawMark(&m_dc, &m_window, 0, dim.m_pMarkS, &s, &s, &e, angle);
        EXPECT_EQ(dim.m_pMarkS->m_position, s);
        EXPECT_DOUBLE_EQ(dim.m_pMarkS->m_direction, c.startDirection);
        // The count after the start mark is kept so that the end mark can be shown to add
        // primitives of its own.
        const size_t drawnForStart = m_surface.Primitives().size();
        EXPECT_GT(drawnForStart, 0u);

        dim.DrawMark(&m_dc, &m_window, 0, dim.m_pMarkE, &e, &s, &e, angle);
        EXPECT_EQ(dim.m_pMarkE->m_position, e);
        EXPECT_DOUBLE_EQ(dim.m_pMarkE->m_direction, c.endDirection);
        EXPECT_GT(m_surface.Primitives().size(), drawnForStart);
    }

    // A missing mark draws nothing.
    MeasuredDimension dim;
    CDPoint p(0.0, 0.0, 0);
    m_surface.Clear();
    dim.DrawMark(&m_dc, &m_window, 0, nullptr, &p, &p, &p, 0.0);
    EXPECT_TRUE(m_surface.Primitives().empty());
}

TEST_F(SizeObjDrawTest, ExtensionLineIsDrawnOnlyWhenAskedAndBeyondTheGap)
{
    MeasuredDimension dim;
    CDPoint onLine(0.0, 10.0, 0);
    CDPoint measured(0.0, 0.0, 0);
    CDPoint level(0.0, 8.0, 0);     // exactly the gap away

    dim.DrawSubLine(&m_dc, &m_view, 0, &onLine, &measured, nullptr);
    // Here level plays the point on the dimension line and onLine the measured point. They are 10
    // - 8 = 2 apart, exactly the gap, so nothing is drawn even though the line is asked for.
    dim.DrawSubLine(&m_dc, &m_view, 1, &level, &onLine, nullptr);
    EXPECT_TRUE(m_surface.Primitives().empty());

    dim.DrawSubLine(&m_dc, &m_view, 1, &onLine, &measured, nullptr);
    const auto lines = OfKind(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The drawn line starts at the gap end, y = 0 + 2, and ends at the overrun, y = 10 + 1. The
    // converted entity has its points the other way round.
    EXPECT_EQ(lines[0]->points[0].x, Dev(0.0, 2.0).x);
    EXPECT_EQ(lines[0]->points[0].y, Dev(0.0, 2.0).y);
    EXPECT_EQ(lines[0]->points[1].y, Dev(0.0, 11.0).y);
}

// ---- Pieces for the subclasses --------------------------------------------------------------------------------

TEST(SizeObjTest, LevelDirectionsAreExact)
{
    MeasuredDimension dim;
    CDPoint p(1.0, 1.0, 0);
    // The points are off level by 5e-9. A bare atan2 would give about 1e-9 to the right and,
    // worse, about minus pi to the left, where the slight fall flips the sign. Nearly level lines
    // must therefore snap to exactly 0 and pi.
    CDPoint right(5.0, 1.0 + 5e-9, 0);
    CDPoint left(-5.0, 1.0 - 5e-9, 0);
    CDPoint up(1.0, 3.0, 0);
    EXPECT_EQ(dim.GetSizeAtan(&p, &right), 0.0);
    EXPECT_EQ(dim.GetSizeAtan(&p, &left), kPi);
    EXPECT_DOUBLE_EQ(dim.GetSizeAtan(&p, &up), std::atan2(2.0, 0.0));
}

TEST(SizeObjTest, PickKeepsTheNearestCandidateSegment)
{
    MeasuredDimension dim;
    CDPoint best;
    // The caller keeps the best distance between calls. It has to start very large, or the first
    // candidate could not win.
    double dist = kFarDistance;
    int found = 0;
    int inSegment = -1;
    int index = 42;
    CVect seg;
    CDPoint p(5.0, 3.0, 0);

    CDPoint a1(0.0, 0.0, 0), b1(10.0, 0.0, 0);
    dim.GetOnlineNear2(best, &a1, &b1, &p, found, dist, inSegment, &seg, index);
    EXPECT_EQ(found, 1);
    // The foot of (5, 3) on the segment along y = 0 is (5, 0), inside the segment and 3 away.
    EXPECT_EQ(best, CDPoint(5.0, 0.0, 0));
    EXPECT_DOUBLE_EQ(dist, 3.0);
    EXPECT_EQ(inSegment, 1);
    EXPECT_EQ(seg.start, a1);
    EXPECT_EQ(seg.end, b1);

    // A farther candidate changes nothing; a nearer one whose foot lies outside wins with its start.
    CDPoint a2(20.0, 20.0, 0), b2(30.0, 20.0, 0);
    dim.GetOnlineNear2(best, &a2, &b2, &p, found, dist, inSegment, &seg, index);
    EXPECT_EQ(best, CDPoint(5.0, 0.0, 0));
    // Seen from (6, 4) towards (9, 8), the point (5, 3) lies behind the start: (-1, -1) times (3,
    // 4) is -7. So the start itself is the nearest point, at a distance of the square root of 2,
    // less than 3.
    CDPoint a3(6.0, 4.0, 0), b3(9.0, 8.0, 0);
    dim.GetOnlineNear2(best, &a3, &b3, &p, found, dist, inSegment, &seg, index);
    EXPECT_EQ(best, a3);
    EXPECT_DOUBLE_EQ(dist, std::sqrt(2.0));
    EXPECT_EQ(inSegment, 0);
    // A hit on an end point updates the point, distance and flag but leaves the segment alone, so
    // seg still holds the first candidate. Callers must look at the flag before they use seg.
    EXPECT_EQ(seg.start, a1);
    EXPECT_EQ(index, 42);
}

TEST(SizeObjTest, BoxGrowsAndOverrunScales)
{
    MeasuredDimension dim;
    CVect box(CDPoint(0.0, 0.0, 0), CDPoint(1.0, 1.0, 0));
    CDPoint p(-2.0, 5.0, 0);
    dim.GetMinMax2(box, &p);
    // One point can move both corners: x = -2 lowers the start and y = 5 raises the end, while the
    // other two coordinates stay.
    EXPECT_EQ(box.start, CDPoint(-2.0, 0.0, 0));
    EXPECT_EQ(box.end, CDPoint(1.0, 5.0, 0));

    // The overrun grows from 1.0 to 2.5 with the factor, but the gap keeps its 2.0.
    dim.Magnify(2.5, nullptr);
    EXPECT_EQ(dim.m_dSubExt, 2.5);
    EXPECT_EQ(dim.m_dSubBlk, 2.0);
}

// A dimension whose value text is empty (one read without its value) draws no text: its box is that of
// its lines, which lie far from the paper origin where an empty text stands.
TEST(SizeObjTest, BoxOfEveryKindLeavesOutAnEmptyValueText)
{
    // The kinds are held through base pointers, so the loop below can put them through the same
    // calls and the vector frees them.
    std::vector<std::unique_ptr<CSizeObj>> dimensions;
    auto* radius = new CSizeRadius;
    radius->m_ptSizeS = CDPoint(100.0, 50.0, 0);
    radius->m_ptSizeE = CDPoint(110.0, 60.0, 0);
    dimensions.emplace_back(radius);
    auto* linear = new CSizeLine;
    linear->m_ptSubS = CDPoint(100.0, 50.0, 0);
    linear->m_ptSubE = CDPoint(130.0, 50.0, 0);
    linear->m_ptSizeS = CDPoint(100.0, 60.0, 0);
    linear->m_ptSizeE = CDPoint(130.0, 60.0, 0);
    dimensions.emplace_back(linear);
    CDPoint vertex(100.0, 50.0, 0), p1(130.0, 50.0, 0), p2(100.0, 80.0, 0);
    dimensions.emplace_back(new CSizeAngle(&vertex, &p1, &p2));
    CLine measured(0, 0, 1, 0);
    for (const CDPoint& p : {CDPoint(100.0, 50.0, 0), CDPoint(130.0, 50.0, 0), CDPoint(130.0, 80.0, 0)})
        measured.AddPt(p.x, p.y);
    dimensions.emplace_back(new CSizeJntLine(&measured));
    for (const auto& dimension : dimensions) {
        SCOPED_TRACE(dimension->GetRuntimeClass()->m_lpszClassName);
        // Manual values come first, so that the empty string set below counts as the value and no
        // measured one takes its place.
        dimension->SetIsAuto(0);
        ASSERT_NE(dimension->m_pText, nullptr);
        dimension->m_pText->SetString(CString());
        const CVect box = dimension->GetMinMax();
        // The geometry starts at x = 100 and y = 50, and the limits leave 10 on each side for
        // marks and overruns. An empty text counted at the origin would pull the minimum down to
        // 0. The smaller corner is taken because the order of the corners is not assumed.
        EXPECT_GE(std::min(box.start.x, box.end.x), 90.0);
        EXPECT_GE(std::min(box.start.y, box.end.y), 40.0);
        EXPECT_LE(std::max(box.start.x, box.end.x), 140.0);
    }
}

// ---- Conversion into plain entities -----------------------------------------------------------------------------

TEST(SizeObjTest, TransformIntoLinesGivesMarksThenTextInTheDimensionsGroup)
{
    struct Case {
        const char* what;
        int startType;      // -1: no start mark
        int endType;        // -1: no end mark
        bool text;
        int count;          // entities of the result
    };
    // An arrow gives one entity, a cross two, and the text one: two crosses with text make 2 + 2 +
    // 1 = 5, an arrow and a cross without text 1 + 2 = 3.
    const Case cases[] = {
        {"two arrows and the text", 1, 1, true, 3},
        {"crosses: two lines each", 8, 8, true, 5},
        {"marks of type 0 give nothing", 0, 0, true, 1},
        {"no marks", -1, -1, true, 1},
        {"no text", 1, 8, false, 3},
        {"nothing", -1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSizeObj dim(1, 2, 100, 7);
        dim.m_pText->SetString("25");
        dim.m_pText->SetOrg(CDPoint(5.0, 5.0, 0));
        // The parts are put in group 3 and the dimension in 7, so it can be seen which entities
        // are moved to the dimension's group.
        dim.m_pText->SetGroupID(3);
        // The mark pointer is taken by reference, because the dimension's own member has to become
        // null when the mark is deleted.
        auto arrange = [](CMarkPoint*& mark, int type) {
            if (type < 0) {
                delete mark;
                mark = nullptr;
            } else {
                mark->ChangeMarkType(type);
                mark->SetGroupID(3);
            }
        };
        arrange(dim.m_pMarkS, c.startType);
        arrange(dim.m_pMarkE, c.endType);
        if (!c.text) {
            delete dim.m_pText;
            dim.m_pText = nullptr;
        }

        OwnedList list(dim.TransformIntoLines());
        // With no parts left the result is still a list, just an empty one.
        ASSERT_NE(list, nullptr);
        const std::vector<CStroke*> entities = ListEntities(*list);
        // The size is asserted before the walk below, which indexes the entities by position.
        ASSERT_EQ((int)entities.size(), c.count);
        // The first entity of each part is in the dimension's group; the second line of a cross keeps
        // the mark's group.
        size_t i = 0;
        for (int type : {c.startType, c.endType}) {
            // Neither a missing mark (-1) nor type 0 leaves an entity, so the position must not
            // advance for them.
            if (type <= 0)
                continue;
            EXPECT_EQ(entities[i]->GetGroupID(), 7);
            EXPECT_EQ(entities[i]->GetStrokeType(), (UINT)kStrokeLine);
            if (type == 8) {
                EXPECT_EQ(entities[++i]->GetGroupID(), 3);
            }
            ++i;
        }
        if (c.text) {
            ASSERT_LT(i, entities.size());
            auto* text = dynamic_cast<CText*>(entities[i]);
            ASSERT_NE(text, nullptr);
            // The list gets a copy of the text. The dimension still owns the original, and both
            // are freed on their own.
            EXPECT_NE(text, dim.m_pText);
            EXPECT_EQ(text->GetString(), "25");
            EXPECT_EQ(text->GetGroupID(), 7);
        }
    }
}

// ---- DXF entry point ------------------------------------------------------------------------------------------

class SizeObjDxfEntryTest : public DxfReaderTest {
protected:
    SizeObjDxfEntryTest() : DxfReaderTest("sizeobj_dxf_") {}
};

// A DIMENSION of a type no dimension is built for (ordinate) makes none; the reading goes on at the
// next entity.
TEST_F(SizeObjDxfEntryTest, DimensionOfNoKindIsPassedOverToTheNextEntity)
{
    CStdioFile file;
    // The lines are pairs of group code and value: layer, dimension type 6, text, then code 0,
    // which opens the next entity. The 0 / DIMENSION pair itself is left out, since the reader is
    // called after it.
    ASSERT_TRUE(OpenText(file, "8\nwalls\n70\n6\n1\n12.5\n0\nLINE\n8\n0\n"));
    // The string works both ways: it goes in as the current entity name and comes back as the name
    // of the next.
    CString value = "DIMENSION";
    int result = 0;
    std::unique_ptr<CSizeObj> dim(CSizeObj::GetSizeObjFromDxf(&file, &context, value, &result));
    EXPECT_EQ(dim, nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(value, "LINE");
    CString next;
    // The reader must stop right after LINE. The next line read is then the group code 8 of that
    // entity, so nothing of it is lost.
    ASSERT_TRUE(file.ReadString(next));
    EXPECT_EQ(next, "8");
}
