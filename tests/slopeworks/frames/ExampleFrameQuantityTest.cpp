// The example script of the frame quantity table, run as zelva-host runs it: every dialog answered
// without a refusal, the reference values taken, the table placed at the click and the five dialogs
// drawn.
#include "core/entities/Line.h"
#include "host/program/RunScript.h"
#include "tests/slopeworks/frames/FrameQuantityFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class ExampleFrameQuantityTest : public FrameQuantityFixture {};

TEST_F(ExampleFrameQuantityTest, TheExampleFillsInAndPlacesTheTable)
{
    const std::string folder = std::string(ZELVA_FIXTURES) + "/../../examples";
    std::string text, why;
    ASSERT_TRUE(ReadRunScriptFile(folder + "/frame-quantity-table.run", text, why)) << why;
    std::vector<RunStep> steps;
    std::vector<RunScriptProblem> problems;
    ASSERT_TRUE(ParseRunScript(text, steps, problems));
    DialogPictures pictures;
    EXPECT_TRUE(RunScriptSteps(Driver(), steps, folder, problems, &pictures));
    for (const RunScriptProblem& problem : problems)
        ADD_FAILURE() << "line " << problem.line << ": " << problem.text;

    const CWakuSuuryouHyouData& table = CCom106::m_Suuryouhyoudata;
    EXPECT_EQ(table.GetShowCount(), 15);
    EXPECT_EQ(table.GetNoteCount(), 7);
    EXPECT_EQ(table.m_row[11].strKikaku, "D19-800");   // F300 of the anchor reference
    EXPECT_EQ(table.m_row[12].strKikaku, "D13-500");
    EXPECT_EQ(table.m_row[14].strKikaku, "18-8-40");   // the second drip-concrete name
    EXPECT_EQ(table.m_row[8].strSuuryou, "10.301");    // corrected by the first source

    const std::vector<CStroke*> entities = Driver().Entities();
    ASSERT_EQ(entities.size(), 102u);
    auto* outline = dynamic_cast<CLine*>(entities[0]);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetPt(0)->x, 100.0);
    EXPECT_EQ(outline->GetPt(0)->y, 250.0);

    std::vector<std::string> names;
    for (const DialogPicture& picture : pictures.pictures) {
        names.push_back(picture.name);
        EXPECT_GT(picture.png.size(), 1000u) << picture.name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"158-1.png", "162-1.png", "164-1.png", "167-1.png", "169-1.png"}));
    EXPECT_TRUE(pictures.problems.empty());
}
