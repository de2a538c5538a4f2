// Every example script of examples/ run as the README tells a user to run it: quietly (no message box,
// status 0), with the entities it leaves counted, and the slope-area file it saves equal to the example
// file byte for byte. The anchor management and the frame quantities, which need the anchor design
// program's stand-in and the slope frames' drawing, have tests of their own in ZelvaHostRunTest.cpp.
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST_F(ZelvaHostRunTest, EveryExampleScriptRunsQuietlyAndLeavesItsEntities)
{
    const fs::path examples(ZELVA_EXAMPLES);
    const struct {
        const char* script;
        bool onThePlan;   // run with examples/slope-plan.dxf as the INPUT, else on a new drawing
        int entities;
    } cases[] = {
        {"annotated-slope-plan.run", true, 118},
        {"closed-polyline.run", false, 5},
        {"drawing-commands.run", false, 8},
        {"frame-quantity-table.run", false, 102},
        {"parallel-and-perpendicular-lines.run", false, 14},
        {"rockfall-net.run", false, 290},
        {"slope-area-figures.run", false, 73},
        {"slope-area.run", true, 245},
        {"slope-frames.run", true, 593},
    };
    const std::set<std::string> ownTests{"anchor-management.run", "frame-quantities.run"};
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() == ".run" && !ownTests.count(entry.path().filename().string()))
            found.insert(entry.path().filename().string());
    }
    std::set<std::string> tested;
    for (const auto& c : cases)
        tested.insert(c.script);
    EXPECT_EQ(found, tested) << "every example script has its row";

    // The scripts run from a copy of the folder, so that what they save beside it (../out) stays here.
    fs::copy(examples, Folder() / "examples", fs::copy_options::recursive);
    fs::create_directories(Folder() / "out");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::string> args{"run", (Folder() / "examples" / c.script).string()};
        if (c.onThePlan)
            args.push_back((examples / "slope-plan.dxf").string());
        const RunResult run = Run(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("entities: " + std::to_string(c.entities) + "\n", 0), 0u) << run.out;
    }
    const std::string saved = ReadAll(Folder() / "out" / "slope-area.txn");
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(saved, ReadAll(examples / "slope-area.txn"));
}
