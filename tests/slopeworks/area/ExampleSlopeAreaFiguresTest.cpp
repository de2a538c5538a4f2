// The example script of slope areas from figures, run as zelva-host runs it: the divided face becomes one
// strip of four triangles whose areas add up to the face within the rounding of the sides, and the
// table's total and its top left corner at the origin.
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "host/program/RunScript.h"
#include "slopeworks/area/Com100.h"
#include "tests/slopeworks/area/AreaListDump.h"
#include "tests/slopeworks/area/AreaSamples.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

class ExampleSlopeAreaFiguresTest : public RasterDriverBase {
protected:
    void TearDown() override
    {
        CCom100::trBlockArray.RemoveAllBlocks();
        CCom100::trBlockArray.m_CurBlock = 0;
        RasterDriverBase::TearDown();
    }
    RoundingGuard m_rounding{AreaRoundingInForce()};
};

TEST_F(ExampleSlopeAreaFiguresTest, TheFaceIsMeasuredIntoTheTable)
{
    const std::string folder = std::string(ZELVA_FIXTURES) + "/../../examples";
    std::string text, why;
    ASSERT_TRUE(ReadRunScriptFile(folder + "/slope-area-figures.run", text, why)) << why;
    std::vector<RunStep> steps;
    std::vector<RunScriptProblem> problems;
    ASSERT_TRUE(ParseRunScript(text, steps, problems));
    EXPECT_TRUE(RunScriptSteps(Driver(), steps, folder, problems, nullptr));
    for (const RunScriptProblem& problem : problems)
        ADD_FAILURE() << "line " << problem.line << ": " << problem.text;

    const CBlockArray& site = CCom100::trBlockArray;
    ASSERT_EQ(site.GetSize(), 1);
    const CTriangleBlock* block = site.GetBlock(0);
    ASSERT_EQ(block->GetSize(), 4);
    double heron = 0.0;
    for (int i = 0; i < 4; ++i) {
        const CTriangle* t = block->GetTriangle(i);
        const double s = (t->m_A + t->m_B + t->m_C) / 2;
        heron += std::sqrt(s * (s - t->m_A) * (s - t->m_B) * (s - t->m_C));
    }
    EXPECT_NEAR(heron, 268.0, 0.1);   // the face's shoelace area, 26,800 paper mm² at 1:100

    // The strip lays out whole, and its area drawing has a line for every side: the outline's six and
    // the three inner ones.
    CTriangleBlock* copy = block->Duplicate();
    EXPECT_EQ(copy->Layout(), -1);
    copy->RemoveAllTriangles();
    delete copy;
    CCom100::trBlockArray.m_CurBlock = 0;
    OwnedList drawing(CCom100::trBlockArray.MakeZuList());
    ASSERT_TRUE(drawing);
    EXPECT_EQ(LinesOf(*drawing).size(), 9u);
    EXPECT_EQ(BalloonsOf(*drawing).size(), 4u);

    bool total = false;
    double top = -1e9, left = 1e9;
    for (CStroke* entity : Driver().Entities()) {
        if (auto* t = dynamic_cast<CText*>(entity))
            total = total || std::string(t->GetString()) == "268.13 ";
        auto* line = dynamic_cast<CLine*>(entity);
        if (line != nullptr && line->GetSize() == 2 && line->GetPt(0)->x >= 0) {
            top = std::max({top, line->GetPt(0)->y, line->GetPt(1)->y});
            left = std::min({left, line->GetPt(0)->x, line->GetPt(1)->x});
        }
    }
    EXPECT_TRUE(total);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(left, 0.0);
}
