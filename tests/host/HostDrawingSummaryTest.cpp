// The summary of a drawing's texts and dimensions: texts counted under "text" after the figures, their
// boxes in the extent, and the stroke-font texts that pictures leave out while no stroke font file is
// open; dimensions counted by their kind.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "host/HostDrawingSummary.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class HostDrawingSummaryTest : public HostFixture {
protected:
    void AddText(const char* string, CDPoint origin, int charset)
    {
        auto* text = new CText(string, origin, 10.0, 10.0, 0.0, 0.0, kTextLeft + kTextBottom);
        text->SetCharset(charset);
        View()->GetManage()->AddTail(text, 0);
    }
};

} // namespace

TEST_F(HostDrawingSummaryTest, TextsAreCountedAndReachTheExtent)
{
    auto* line = new CLine(0, 0, 100, 0);
    line->AddPt(0.0, 0.0);
    line->AddPt(50.0, 10.0);
    View()->GetManage()->AddTail(line, 0);
    // Two double-byte characters 10 mm wide and high from (60, 30): the box reaches (80, 40).
    AddText("法面", CDPoint(60.0, 30.0), 1);
    AddText("AB", CDPoint(-20.0, 0.0), kStrokeFontCharset);
    AddText("\\cA", CDPoint(0.0, -30.0), kStrokeFontCharset);

    HostDrawingSummary summary = SummarizeDrawing(View());
    EXPECT_EQ(summary.entities, 4);
    EXPECT_EQ(summary.entitiesByKind["text"], 3);
    EXPECT_EQ(summary.strokeFontTexts, 2);
    ASSERT_TRUE(summary.hasExtent);
    EXPECT_NEAR(summary.maxX, 80.0, 0.5);
    EXPECT_NEAR(summary.maxY, 40.0, 0.5);
    EXPECT_LE(summary.minX, -20.0);
    EXPECT_LT(summary.minY, -29.0);

    // Texts follow the figures; without a font the summary says what the pictures leave out.
    const std::string text = FormatDrawingSummary(summary);
    const auto polyline = text.find("  polyline: 1\n"), texts = text.find("  text: 3\n");
    ASSERT_NE(polyline, std::string::npos) << text;
    ASSERT_NE(texts, std::string::npos) << text;
    EXPECT_LT(polyline, texts);
    const std::string undrawn = "stroke-font texts not drawn (no stroke font file): 2\n";
    EXPECT_NE(text.find(undrawn), std::string::npos) << text;
    summary.strokeFontOpen = true;
    EXPECT_EQ(FormatDrawingSummary(summary).find("stroke-font texts"), std::string::npos);
}

TEST_F(HostDrawingSummaryTest, TextsOfSystemFontsAreNeverReportedUndrawn)
{
    AddText("法面", CDPoint(0.0, 0.0), 1);
    AddText("slope", CDPoint(0.0, 20.0), 128);
    const HostDrawingSummary summary = SummarizeDrawing(View());
    EXPECT_EQ(summary.strokeFontTexts, 0);
    EXPECT_EQ(FormatDrawingSummary(summary).find("stroke-font texts"), std::string::npos);
}

// Dimensions are counted by their kind after the texts, a kind the summary does not tell apart as
// "dimension".
TEST_F(HostDrawingSummaryTest, DimensionsAreCountedByKind)
{
    CObjManage* manage = View()->GetManage();
    AddText("法面", CDPoint(0.0, 0.0), 1);
    manage->AddTail(new CSizeRadius(0, 0, 100, 0), 0);
    manage->AddTail(new CSizeLine(0, 0, 100, 0), 0);
    manage->AddTail(new CSizeLine(0, 0, 100, 0), 0);
    manage->AddTail(new CSizeJntLine(0, 0, 100, 0), 0);
    manage->AddTail(new CSizeObj(0, 0, 100, 0), 0);
    manage->AddTail(new CSizeAngle(0, 0, 100, 0), 0);
    manage->AddTail(new CSizeArc(0, 0, 100, 0), 0);

    const HostDrawingSummary summary = SummarizeDrawing(View());
    EXPECT_EQ(summary.entities, 8);
    EXPECT_EQ(summary.entitiesByKind,
              (std::map<std::string, int>{{"text", 1}, {"dimension (radius)", 1}, {"dimension (linear)", 2},
                                          {"dimension (polyline length)", 1}, {"dimension (arc length)", 1},
                                          {"dimension (angle)", 1}, {"dimension", 1}}));
    const std::string text = FormatDrawingSummary(summary);
    EXPECT_NE(text.find("  text: 1\n  dimension (radius): 1\n  dimension (linear): 2\n"
                        "  dimension (polyline length): 1\n  dimension (arc length): 1\n"
                        "  dimension (angle): 1\n  dimension: 1\n"),
              std::string::npos)
        << text;
}

// Leaders are counted by the kind each answers, after the dimensions: plain, rebar-mark, balloon.
TEST_F(HostDrawingSummaryTest, LeadersAreCountedByKind)
{
    CObjManage* manage = View()->GetManage();
    manage->AddTail(new CSizeLine(0, 0, 100, 0), 0);
    manage->AddTail(new CPulloutBalloon(0, 0, 100, 0), 0);
    manage->AddTail(new CPulloutIron(0, 0, 100, 0), 0);
    manage->AddTail(new CPulloutLine(0, 0, 100, 0), 0);
    manage->AddTail(new CPulloutBalloon(0, 0, 100, 0), 0);

    const HostDrawingSummary summary = SummarizeDrawing(View());
    EXPECT_EQ(summary.entitiesByKind,
              (std::map<std::string, int>{{"dimension (linear)", 1}, {"leader", 1}, {"leader (rebar mark)", 1},
                                          {"leader (balloon)", 2}}));
    const std::string text = FormatDrawingSummary(summary);
    EXPECT_NE(text.find("  dimension (linear): 1\n  leader: 1\n  leader (rebar mark): 1\n  leader (balloon): 2\n"),
              std::string::npos)
        << text;
}
