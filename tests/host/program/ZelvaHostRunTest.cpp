// zelva-host run as a person runs it: the example script on a new drawing with its outputs, and scripts
// that are refused, one line per refused step, with status 1 and no output written.
#include "commandbase/LoadPart.h"
#include "core/document/ObjManage.h"
#include "core/draw/Dib.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "host/exchange/DocumentFile.h"
#include "host/HostResources.h"
#include "host/program/RunScript.h"
#include "platform/base/File.h"
#include "platform/base/String.h"
#include "platform/dialogs/DialogPicture.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/image/Image.h"
#include "tests/host/program/ZelvaHostRun.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

const fs::path kExampleScript = fs::path(ZELVA_EXAMPLES) / "closed-polyline.run";

// The strings of the texts of a saved drawing document in their order; none when it cannot be read.
std::vector<std::string> TextsInOrder(const std::string& path)
{
    std::vector<std::string> texts;
    TestHost host;
    if (!host.Open() || !LoadDocumentFile(*host.Document(), path.c_str())) {
        ADD_FAILURE() << path << " cannot be read";
        return texts;
    }
    CMyObList* list = host.Document()->m_pManage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        if (auto* text = dynamic_cast<CText*>(static_cast<CStroke*>(list->GetNext(pos))))
            texts.push_back(text->GetString().GetString());
    }
    return texts;
}

std::multiset<std::string> TextsSaved(const std::string& path)
{
    const std::vector<std::string> texts = TextsInOrder(path);
    return std::multiset<std::string>(texts.begin(), texts.end());
}

// The example draws a closed polyline, picks it with a rectangle and places the anchor head part
// inside it; the document written afterwards holds all of it.
TEST_F(ZelvaHostRunTest, TheExampleScriptDrawsPicksAndPlacesAPart)
{
    const std::string saved = PathOf("closed.zdoc");
    const std::string png = PathOf("closed.png");
    const RunResult run = Run({"run", kExampleScript.string(), "--save", saved, "--png", png});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "selected: 1"), lines.end()) << run.out;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "written: " + png), lines.end());
    EXPECT_TRUE(fs::is_regular_file(png));

    TestHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(LoadDocumentFile(*host.Document(), saved.c_str()));
    CMyObList* entities = host.Document()->m_pManage->GetStrokeList();
    ASSERT_GE(entities->GetCount(), 2);
    // First the closed polyline of the four clicks, its first vertex repeated at its end.
    auto* outline = static_cast<CLine*>(entities->GetHead());
    const std::vector<CDPoint> expected{CDPoint(60, 40), CDPoint(340, 40), CDPoint(300, 240), CDPoint(100, 240),
                                        CDPoint(60, 40)};
    ASSERT_EQ(outline->GetSize(), (int)expected.size());
    for (int i = 0; i < outline->GetSize(); ++i)
        EXPECT_EQ(*outline->GetPt(i), expected[i]) << i;
    // Then the part's entities, around the point it was placed at.
    POSITION pos = entities->GetHeadPosition();
    entities->GetNext(pos);
    while (pos != nullptr) {
        const CVect box = static_cast<CStroke*>(entities->GetNext(pos))->GetMinMax();
        EXPECT_NEAR((box.start.x + box.end.x) / 2.0, 200.0, 10.0);
        EXPECT_NEAR((box.start.y + box.end.y) / 2.0, 140.0, 10.0);
    }
}

// The drawing commands' example: a line, a polyline with a back step, a rectangle and the polyline of
// the point file beside the script, then a curve, a circle of a typed radius, an arc and an ellipse,
// each one entity of the saved document, in the order drawn.
TEST_F(ZelvaHostRunTest, TheDrawingCommandsExampleDrawsEachEntity)
{
    const std::string saved = PathOf("drawing.zdoc");
    const std::string png = PathOf("drawing.png");
    const RunResult run = Run({"run", (fs::path(ZELVA_EXAMPLES) / "drawing-commands.run").string(), "--save", saved,
                               "--png", png});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_regular_file(png));

    TestHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(LoadDocumentFile(*host.Document(), saved.c_str()));
    std::vector<CStroke*> entities;
    CMyObList* list = host.Document()->m_pManage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        entities.push_back(static_cast<CStroke*>(list->GetNext(pos)));
    const std::vector<std::vector<CDPoint>> polylines{
        {CDPoint(30, 30), CDPoint(390, 30)},
        {CDPoint(40, 60), CDPoint(120, 150), CDPoint(200, 160), CDPoint(300, 150), CDPoint(380, 60)},
        {CDPoint(60, 200), CDPoint(120, 200), CDPoint(120, 250), CDPoint(60, 250), CDPoint(60, 200)},
        {CDPoint(140, 190), CDPoint(200, 215), CDPoint(260, 205), CDPoint(330, 220), CDPoint(385, 190)},
    };
    ASSERT_GE(entities.size(), polylines.size());
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        SCOPED_TRACE(i);
        auto* line = dynamic_cast<CLine*>(entities[i]);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->GetSize(), (int)polylines[i].size());
        for (int k = 0; k < line->GetSize(); ++k) {
            EXPECT_NEAR(line->GetPt(k)->x, polylines[i][k].x, 1e-9) << k;
            EXPECT_NEAR(line->GetPt(k)->y, polylines[i][k].y, 1e-9) << k;
        }
    }
    ASSERT_EQ(entities.size(), polylines.size() + 4);
    EXPECT_NE(dynamic_cast<CSpline*>(entities[4]), nullptr);
    auto* circle = dynamic_cast<CArc*>(entities[5]);
    ASSERT_NE(circle, nullptr);
    // 1.5 m full size at 1:100.
    EXPECT_NEAR(circle->GetRad(), 15.0, 1e-9);
    EXPECT_NE(dynamic_cast<CArc*>(entities[6]), nullptr);
    EXPECT_NE(dynamic_cast<CEllipse*>(entities[7]), nullptr);
}

// Lines that are no step are all reported before anything runs; a step the drawing refuses stops the
// run there, and the steps after it, which would fail only because of it, are not run. Either way: one
// line each, status 1, no output.
TEST_F(ZelvaHostRunTest, RefusedStepsAreOneLineEachAndWriteNothing)
{
    const struct {
        const char* name;
        const char* script;
        std::vector<std::string> refusals;   // after "zelva-host: SCRIPT:"
    } cases[] = {
        {"unknown command", "command CCom999\n", {"1: unknown command 'CCom999' (the host runs "}},
        {"step out of place", "# nothing started yet\nclick 10 20\nfinish\n",
         {"2: 'click' needs a running command: expected 'command NAME' before it"}},
        {"bad number", "command CCom04\nclick 10 abc\nvalue 12,5 paper-mm\n",
         {"2: 'abc' is no paper coordinate (a number of mm, at most 1e6 either way): expected 'click X Y'",
          "3: '12,5' is no value (a number, at most 1e12 either way): expected 'value NUMBER UNIT'"}},
        {"menu item not offered", "command CCom04\nclick 10 10\r\nmenu finish\nundo\n",
         {"3: the command's menu does not offer 'finish' enabled"}},
        {"dialog without the control", "dialog 166 click 4242\ncommand PlacePart\n",
         {"1: dialog 166 has no control 4242"}},
        {"dialog without the page", "dialog 171 page 999 click 1\ndialog 171 cancel\ncommand CCom120\n",
         {"1: dialog 171 has no page 999"}},
        {"parts library cancelled: nothing to place", "dialog 166 cancel\ncommand PlacePart\nclick 1 1\n",
         {"3: 'click' needs a running command: expected 'command NAME' before it"}},
        {"press without a point", "command CCom04\npress 1\nrelease 1 2 3\n",
         {"2: too few words: expected 'press X Y'", "3: too many words: expected 'release X Y'"}},
        {"unknown step and wrong word count", "comand CCom04\nmove 1\n",
         {"1: unknown step 'comand': expected command, click, move, press, release, value, menu, finish, back, "
          "cancel, undo, redo, repaint, pick-mode, part-file, open-file, save-file or dialog",
          "2: too few words: expected 'move X Y'"}},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        const std::string script = Write("bad.run", bad.script);
        const std::string png = PathOf("bad.png");
        const RunResult run = Run({"run", script, "--png", png});
        EXPECT_EQ(run.status, 1);
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), bad.refusals.size()) << run.err;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind("zelva-host: " + script + ":" + bad.refusals[i], 0), 0u) << lines[i];
        EXPECT_FALSE(fs::exists(png));
    }
}

// --dialogs: the dialog the script answers is drawn before the action that closes it, written with
// the other outputs into the folder named, made when it is not there; a run that fails writes none of
// them.
TEST_F(ZelvaHostRunTest, DialogPicturesAreWrittenWithTheOtherOutputs)
{
    const std::string script = Write("dialog.run", "dialog 166 cancel\ncommand PlacePart\n");
    // The folder is made, as mkdir -p makes it.
    const std::string folder = PathOf("dialogs/of/the/run");
    const std::string png = PathOf("drawing.png");
    RunResult run = Run({"run", script, "--png", png, "--dialogs", folder});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(png));
    const fs::path picture = fs::path(folder) / "166-1.png";
    ASSERT_TRUE(fs::exists(picture)) << run.out;
    EXPECT_EQ(ReadAll(picture).substr(1, 3), "PNG");
    EXPECT_NE(run.out.find("written: " + picture.string()), std::string::npos) << run.out;

    // A refused step afterwards: no picture, no drawing.
    fs::remove(picture);
    fs::remove(png);
    const std::string failing = Write("failing.run", "dialog 166 cancel\ncommand PlacePart\nundo\n");
    run = Run({"run", failing, "--png", png, "--dialogs", folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_FALSE(fs::exists(png));
    // A file under the folder's name: one line that says so, and no drawing.
    const std::string file = Write("taken", "a file");
    run = Run({"run", script, "--png", png, "--dialogs", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zelva-host: " + file + ": is a file, not a folder\n");
    EXPECT_FALSE(fs::exists(png));
    // The option belongs to run.
    EXPECT_EQ(Run({"convert", "x.dxf", "--dialogs", folder}).status, 2);
}

// With an input the script works on the drawing read: the triangle joins the document's entities.
// The annotated slope plan: the example script on the example plan adds the chained and angle
// dimensions, the balloon leader on the anchor and the hachures of the middle face.
TEST_F(ZelvaHostRunTest, TheAnnotatedSlopePlanExample)
{
    const fs::path script = fs::path(ZELVA_EXAMPLES) / "annotated-slope-plan.run";
    const fs::path input = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";
    const std::string saved = PathOf("annotated.zdoc");
    const std::string png = PathOf("annotated.png");
    const RunResult run = Run({"run", script.string(), input.string(), "--save", saved, "--png", png});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // The plan's own two linear dimensions and one angle, and those of the script.
    for (const char* line : {"  dimension (linear): 9", "  dimension (angle): 2", "  leader (balloon): 1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << run.out;
    EXPECT_TRUE(fs::is_regular_file(png));

    TestHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(LoadDocumentFile(*host.Document(), saved.c_str()));
    std::vector<CStroke*> entities;
    CMyObList* list = host.Document()->m_pManage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        entities.push_back(static_cast<CStroke*>(list->GetNext(pos)));
    // The balloon leader with its text and label.
    const auto balloon = std::find_if(entities.begin(), entities.end(), [](CStroke* stroke) {
        return stroke->GetStrokeType() == kStrokePullout && dynamic_cast<CPulloutBalloon*>(stroke) != nullptr;
    });
    ASSERT_NE(balloon, entities.end());
    auto* leader = static_cast<CPulloutBalloon*>(*balloon);
    EXPECT_EQ(leader->m_pText->GetString(), CString("受圧板"));
    EXPECT_EQ(leader->GetCircleText()->GetString(), CString("A1"));
    // The hachures come last: four strokes each, one group, every tail from 9.9 mm below the berm line
    // at the face's top (y 10) down to the one at its foot (y -37), 35.25 mm apart (0.75 of 47 mm).
    std::vector<CStroke*> hachures(balloon + 1, entities.end());
    ASSERT_FALSE(hachures.empty());
    ASSERT_EQ(hachures.size() % 4, 0u);
    double previousX = 0.0;
    for (std::size_t i = 0; i < hachures.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(hachures[i]->GetStrokeType(), (UINT)kStrokeLine);
        auto* stroke = static_cast<CLine*>(hachures[i]);
        ASSERT_EQ(stroke->GetSize(), 2);
        EXPECT_EQ(stroke->GetGroupID(), hachures[0]->GetGroupID());
        if (i % 4 != 3)
            continue;
        const CDPoint top = *stroke->GetPt(0), foot = *stroke->GetPt(1);
        EXPECT_NEAR(top.y, 10.0 - (0.5 + 2 * 4.7), 1e-6);
        EXPECT_NEAR(foot.y, -37.0, 1e-6);
        EXPECT_NEAR(top.x, foot.x, 1e-6);
        if (i > 3) {
            EXPECT_NEAR(top.x - previousX, 35.25, 1e-6);
        }
        previousX = top.x;
    }
}

// The slope frames example: the plan's hand-drawn anchors erased, the lower face framed over its range
// with the preview moved by a drag (press, moves, release) in the palette's move mode, the top face
// framed from drawn centre lines and plates laid over the middle face.
TEST_F(ZelvaHostRunTest, TheSlopeFramesExample)
{
    const fs::path script = fs::path(ZELVA_EXAMPLES) / "slope-frames.run";
    const fs::path input = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";
    const std::string saved = PathOf("frames.zdoc");
    const RunResult run = Run({"run", script.string(), input.string(), "--save", saved});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    TestHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(LoadDocumentFile(*host.Document(), saved.c_str()));
    std::map<double, int> circles;   // by radius
    std::set<int> groups;
    bool movedGridMark = false;
    CMyObList* list = host.Document()->m_pManage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* stroke = static_cast<CStroke*>(list->GetNext(pos));
        if (stroke->GetGroupID() != 0)
            groups.insert(stroke->GetGroupID());
        if (stroke->GetStrokeType() != kStrokeArc)
            continue;
        auto* circle = static_cast<CArc*>(stroke);
        ++circles[circle->GetRad()];
        // The grid point (0, 0): the base point moved by the drag (4, 3), then half the width.
        const CDPoint at = circle->GetOri();
        movedGridMark = movedGridMark || (circle->GetRad() == 2.0 && std::fabs(at.x - (-179.4 + 4 + 1.5)) < 1e-6 &&
                                          std::fabs(at.y - (-94.5 + 3 + 1.5)) < 1e-6);
    }
    EXPECT_EQ(circles.count(3.0), 0u) << "the plan's anchors are erased";
    EXPECT_GT(circles[1.0], 0) << "anchors";
    EXPECT_GT(circles[0.25], 0) << "auxiliary anchors";
    EXPECT_GT(circles[2.0], 0) << "grid marks";
    EXPECT_TRUE(movedGridMark);
    // The range frame and its centre lines, the frame from centre lines and its grid marks, and the 8 x 2
    // plates of the middle face, each a group of its own.
    EXPECT_EQ(groups.size(), 2u + 2u + 16u);
}

// The frame quantities example on the framed drawing: fourteen frame edges labelled, their lengths
// registered as Lb and tabled with their total, and the frame quantity table built from Lb and the
// typed La.
TEST_F(ZelvaHostRunTest, TheFrameQuantitiesExampleTablesTheLabelledLengths)
{
    const fs::path examples(ZELVA_EXAMPLES);
    const std::string framed = PathOf("frames.zdoc");
    RunResult run = Run({"run", (examples / "slope-frames.run").string(), (examples / "slope-plan.dxf").string(),
                         "--save", framed});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string saved = PathOf("quantities.zdoc");
    run = Run({"run", (examples / "frame-quantities.run").string(), framed, "--save", saved});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    TestHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(LoadDocumentFile(*host.Document(), saved.c_str()));
    std::vector<std::string> labels, lengths;
    std::multiset<std::string> texts;
    CMyObList* list = host.Document()->m_pManage->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* stroke = static_cast<CStroke*>(list->GetNext(pos));
        if (auto* balloon = dynamic_cast<CPulloutBalloon*>(stroke)) {
            labels.push_back(balloon->GetCircleText()->GetString().GetString());
            lengths.push_back(balloon->m_pText->GetString().GetString());
        } else if (auto* text = dynamic_cast<CText*>(stroke)) {
            texts.insert(text->GetString().GetString());
        }
    }
    ASSERT_EQ(labels.size(), 14u);
    std::sort(labels.begin(), labels.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    });
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], std::to_string(i + 1));
    EXPECT_EQ(std::count(lengths.begin(), lengths.end(), "1.70"), 12);
    // The frame-length table lists every balloon and their total; the quantity table takes it as Lb.
    EXPECT_EQ(texts.count("1.70"), 12u);
    EXPECT_EQ(texts.count("21.28"), 1u);
    EXPECT_EQ(texts.count("Lb ＝ 21.28 m"), 1u);
    EXPECT_EQ(texts.count("La ＝ 63.70 m"), 1u);
    EXPECT_EQ(texts.count("21.28 "), 1u);
}

// The rockfall net example: the net's quantity table counts the ropes as made (210 m of auxiliary
// rope); the summary of the selected drawing counts the added rope and coils too.
TEST_F(ZelvaHostRunTest, TheRockfallNetExampleSumsTheAddedAccessories)
{
    const std::string saved = PathOf("net.zdoc");
    const RunResult run =
        Run({"run", (fs::path(ZELVA_EXAMPLES) / "rockfall-net.run").string(), "--save", saved});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::multiset<std::string> texts = TextsSaved(saved);
    EXPECT_EQ(texts.count("210.0"), 1u) << "the net's own table";
    EXPECT_EQ(texts.count("240.0"), 1u) << "the summary with the added 30 m rope";
    EXPECT_EQ(texts.count("結合コイル"), 1u);
    EXPECT_EQ(texts.count("360.0"), 2u) << "main ropes in both tables";
}

// A box a dialog shows as it opens is answered by the answers written before the dialog's other
// actions: the net summary asked again with a new selection keeps its rows when answered no, and the
// answer reaches no later box.
TEST_F(ZelvaHostRunTest, AnAnswerWrittenFirstAnswersTheBoxADialogShowsAsItOpens)
{
    const std::string script =
        Write("again.run", ReadAll(fs::path(ZELVA_EXAMPLES) / "rockfall-net.run") +
                               "command CSnapStrokeRect\nclick -190 -225\nmove 0 0\nclick 0 0\n"
                               "dialog 195 answer no\ndialog 195 ok\n"
                               "command CCom132\nmove -150 -330\nclick -150 -330\n");
    const std::string saved = PathOf("net.zdoc");
    const RunResult run = Run({"run", script, "--save", saved});
    ASSERT_EQ(run.status, 0) << run.err;
    // The box stands at the line of the command whose dialog shows it.
    EXPECT_EQ(run.err, "zelva-host: " + script + ":68: message: " +
                           Utf8FromCp932("選択された図形を集計して、表を更新しますか？ [no]") + "\n");

    const std::multiset<std::string> texts = TextsSaved(saved);
    EXPECT_EQ(texts.count("240.0"), 2u) << "both summaries count the whole net's auxiliary ropes";
}

// Every example script's drawing gives the same picture and the same DXF when drawn at the end of its
// run and when the document it saved is converted (placed blocks, as the rockfall net's parts, drawn
// whole from the document too). The anchor management example, which needs the anchor design program,
// is left to its own test.
TEST_F(ZelvaHostRunTest, EveryExampleDrawsTheSameFromItsSavedDocument)
{
    struct Case {
        const char* script;
        const char* input;      // of examples/ or of the test's folder; empty for a new drawing
    };
    const Case cases[] = {
        {"closed-polyline", ""}, {"drawing-commands", ""}, {"parallel-and-perpendicular-lines", ""},
        {"annotated-slope-plan", "slope-plan.dxf"}, {"frame-quantity-table", ""}, {"slope-frames", "slope-plan.dxf"},
        {"frame-quantities", "slope-frames.zdoc"}, {"slope-area-figures", ""}, {"rockfall-net", ""},
        {"slope-area", "slope-plan.dxf"},
    };
    // The slope area example saves its file beside the folder of its script.
    const fs::path examples = Folder() / "examples";
    fs::create_directories(examples);
    fs::create_directories(Folder() / "out");
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "slope-area.run", examples / "slope-area.run");
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "slope-area.txn", examples / "slope-area.txn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string name = c.script;
        const fs::path script = fs::exists(examples / (name + ".run")) ? examples / (name + ".run")
                                                                       : fs::path(ZELVA_EXAMPLES) / (name + ".run");
        std::vector<std::string> args{"run", script.string()};
        if (*c.input != '\0')
            args.push_back(fs::exists(PathOf(c.input)) ? PathOf(c.input) : (fs::path(ZELVA_EXAMPLES) / c.input).string());
        const std::string saved = PathOf(name + ".zdoc");
        const auto outputs = [&](const std::string& from) {
            return std::vector<std::string>{"--svg", PathOf(name + from + ".svg"), "--dxf", PathOf(name + from + ".dxf")};
        };
        args.insert(args.end(), {"--save", saved});
        for (const std::string& output : outputs("-run"))
            args.push_back(output);
        const RunResult run = Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> convertArgs{"convert", saved};
        for (const std::string& output : outputs("-doc"))
            convertArgs.push_back(output);
        const RunResult convert = Run(convertArgs);
        ASSERT_EQ(convert.status, 0) << convert.err;
        for (const char* kind : {".svg", ".dxf"}) {
            const std::string atRun = ReadAll(PathOf(name + "-run" + kind));
            const std::string fromDocument = ReadAll(PathOf(name + "-doc" + kind));
            EXPECT_FALSE(atRun.empty()) << kind;
            EXPECT_TRUE(atRun == fromDocument) << kind << ": " << atRun.size() << " bytes at the run's end, "
                                               << fromDocument.size() << " from the saved document";
        }
    }
}

// The anchor management example: the dialog answered page by page on the slope plan, the check sheet
// written, five tables placed, the dialogs drawn, and the anchor file it saves is the example anchor
// file byte for byte.
TEST_F(ZelvaHostRunTest, TheAnchorManagementExampleSavesTheExampleAnchorFile)
{
    fs::create_directories(Folder() / "examples");
    fs::create_directories(Folder() / "out");
    fs::create_directories(Folder() / "dialogs");
    const fs::path script = Folder() / "examples" / "anchor-management.run";
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "anchor-management.run", script);
    const fs::path input = fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf";
    const std::string png = PathOf("anchors.png");
    // The anchor design program the script pulls the material from and hands the types to: the peer that
    // plays it, answering with the material the script types, its sockets in a folder of the test's own.
    fs::create_directories(Folder() / "veldor");
    fs::create_directories(Folder() / "runtime");
    fs::permissions(Folder() / "runtime", fs::perms::owner_all);   // a runtime folder no one else may write in
    fs::create_symlink(ZELVA_VELDOR_PEER, Folder() / "veldor" / "VELDOR");
    const fs::path record = Folder() / "record.txt";
    const std::string environment = "ZELVA_VELDOR_PROGRAM='" + (Folder() / "veldor" / "VELDOR").string() +
                                    "' ZELVA_RUNTIME_DIR='" + (Folder() / "runtime").string() +
                                    "' ZELVA_PEER_RECORD='" + record.string() +
                                    "' ZELVA_PEER_LIFETIME=60 ZELVA_PEER_REPLY='PCより線,ZLアンカー工法,ZL-F70,F70TA,1200,0,0,0,115,' ";
    const RunResult run = Run(
        {"run", script.string(), input.string(), "--png", png, "--dialogs", (Folder() / "dialogs").string()},
        environment);
    ASSERT_EQ(run.status, 0) << run.err;
    // The pull started the program with the page's handle and asked it over DDE; it is ended through its
    // mail slot. (Whether the hand-over reached it depends on what else named VELDOR runs on the machine.)
    const std::string seen = ReadAll(record);
    EXPECT_EQ(seen.rfind("command-line /DDE#", 0), 0u) << seen;
    EXPECT_NE(seen.find("poke SET_TENDON PCより線,ZLアンカー工法,ZL-F70,F70TA,\nadvise-start SET_TENDON\n"),
              std::string::npos) << seen;
    const std::string end = "ZELVA_RUNTIME_DIR='" + (Folder() / "runtime").string() + "' '" +
                            (Folder() / "veldor" / "VELDOR").string() + "' --end";
    EXPECT_EQ(std::system(end.c_str()), 0);
    const std::string saved = ReadAll(Folder() / "out" / "slope-anchors.cak");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, ReadAll(fs::path(ZELVA_EXAMPLES) / "slope-anchors.cak"));
    // The check sheet of every tier, written from the list page as a workbook (a zip archive).
    const std::string book = ReadAll(Folder() / "out" / "anchor-check-sheet.xlsx");
    EXPECT_EQ(book.substr(0, 2), "PK");
    for (const char* picture :
         {"171-1.png", "171-2.png", "171-3.png", "238-1.png", "175-1.png", "202-1.png", "190-1.png"})
        EXPECT_TRUE(fs::is_regular_file(Folder() / "dialogs" / picture)) << picture;
    // The plan's 77 entities and the five tables beside it.
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("entities: ", 0), 0u);
    EXPECT_GT(std::stoi(lines[0].substr(10)), 77 + 5 * 20) << run.out;
}

// A control of the parts library's template where the dialog's picture shows it: its rectangle in
// pixels, below the picture's caption; empty when the template has no such control.
RECT PartsDialogItem(UINT id)
{
    RegisterHostResources();
    const DialogTemplate* dialog = FindDialogTemplate(IDD_CAD_LOADPART);
    if (dialog == nullptr)
        return RECT{};
    const auto item = std::find_if(dialog->items.begin(), dialog->items.end(),
                                   [&](const DialogItemTemplate& each) { return each.id == id; });
    if (item == dialog->items.end())
        return RECT{};
    RECT rect{item->x, item->y, item->x + item->cx, item->y + item->cy};
    MapDialogUnits(dialog->fontSize, rect);
    rect.top += kDialogPictureCaption;
    rect.bottom += kDialogPictureCaption;
    return rect;
}

const UINT kPartsDialogFrames[] = {IDC_LOADPART_PREVIEW0, IDC_LOADPART_PREVIEW1, IDC_LOADPART_PREVIEW2,
                                   IDC_LOADPART_PREVIEW3};

COLORREF PixelOf(const CImage& picture, int x, int y)
{
    const BYTE* at = static_cast<const BYTE*>(picture.GetBits()) + (ptrdiff_t)y * picture.GetPitch() +
                     (ptrdiff_t)x * (picture.GetBPP() / 8);
    return RGB(at[2], at[1], at[0]);
}

// The parts dialog of the slope frames example, drawn with --dialogs as it stands before OK: its first
// frame holds the stored preview of the example part, inverted as the file chosen, pixel for pixel, and
// the three frames without a file are black, each within its black frame.
TEST_F(ZelvaHostRunTest, ThePartsDialogsPictureHoldsThePreviewsItsPaintCopies)
{
    const fs::path examples(ZELVA_EXAMPLES);
    const std::string png = PathOf("frames.png");
    const RunResult run = Run({"run", (examples / "slope-frames.run").string(), (examples / "slope-plan.dxf").string(),
                               "--png", png, "--dialogs", Folder().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    CImage picture;
    ASSERT_EQ(picture.Load((Folder() / "166-1.png").string().c_str()), S_OK);

    CDib preview;
    CFile part((examples / "parts" / "anchor-head.ccp").string().c_str(), CFile::modeRead);
    ASSERT_EQ(ReadPartPreview(&part, preview), 1);
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        const RECT frame = PartsDialogItem(kPartsDialogFrames[cell]);
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        ASSERT_GT(width, 0);
        // The preview as the dialog stretches it over a cell.
        CDC cellDC;
        ASSERT_TRUE(cellDC.CreateCompatibleDC(nullptr));
        CBitmap surface;
        ASSERT_TRUE(surface.CreateCompatibleBitmap(&cellDC, width, height));
        cellDC.SelectObject(&surface);
        cellDC.PatBlt(0, 0, width, height, BLACKNESS);
        if (cell == 0)
            preview.Draw(&cellDC, CPoint(0, 0), CSize(width, height));
        int edge = 0, different = 0, varied = 0;
        COLORREF first = PixelOf(picture, frame.left + 1, frame.top + 1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF shown = PixelOf(picture, frame.left + x, frame.top + y);
                if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
                    edge += shown != RGB(0, 0, 0);
                    continue;
                }
                const COLORREF stored = cellDC.GetPixel(x, y);
                different += shown != (cell == 0 ? (~stored & 0xFFFFFF) : stored);
                varied += shown != first;
            }
        EXPECT_EQ(edge, 0) << "pixels of the frame that are not black";
        EXPECT_EQ(different, 0) << "pixels inside the frame that are not the cell's";
        if (cell == 0) {
            EXPECT_GT(varied, 0) << "the part's preview is more than its background";
        }
    }
}

// A parts folder where the example part lies beside a file of garbage and an empty file: the part is
// placed, the dialog drawing the neighbours' frames black with their names under them, and nothing is
// said about them; either damaged file chosen itself is refused, the refusal naming that file.
TEST_F(ZelvaHostRunTest, DamagedNeighboursLeaveThePartsFolderUsable)
{
    fs::create_directory(Folder() / "parts");
    fs::copy_file(fs::path(ZELVA_EXAMPLES) / "parts" / "anchor-head.ccp", Folder() / "parts" / "anchor-head.ccp");
    std::mt19937 random(1998);
    std::string garbage(3000, '\0');
    for (char& byte : garbage)
        byte = (char)random();
    Write("parts/broken.ccp", garbage);
    Write("parts/empty.ccp", "");

    const std::string placing = Write("place.run", "part-file parts/anchor-head.ccp\ndialog 166 ok\ncommand PlacePart\n"
                                                   "move 10 10\nclick 10 10\n");
    const fs::path dialogs = Folder() / "dialogs";
    const RunResult placed = Run({"run", placing, "--dialogs", dialogs.string()});
    ASSERT_EQ(placed.status, 0) << placed.err;
    EXPECT_EQ(placed.err, "");
    ASSERT_FALSE(placed.out.empty());
    EXPECT_EQ(Lines(placed.out)[0], "entities: 4") << "the anchor head's four polylines";

    // The frames of the damaged files are as black as the one without a file; a name stands under each
    // file's frame and none under the last.
    CImage picture;
    ASSERT_EQ(picture.Load((dialogs / "166-1.png").string().c_str()), S_OK);
    for (int cell = 1; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        const RECT frame = PartsDialogItem(kPartsDialogFrames[cell]);
        ASSERT_LT(frame.left, frame.right);
        int lit = 0;
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.left; x < frame.right; ++x)
                lit += PixelOf(picture, x, y) != RGB(0, 0, 0);
        EXPECT_EQ(lit, 0) << "pixels of the frame that are not black";
        const RECT label = PartsDialogItem(IDC_LOADPART_NAME0 + cell);
        ASSERT_LT(label.left, label.right);
        const COLORREF ground = PixelOf(picture, label.left, label.top);
        int ink = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                ink += PixelOf(picture, x, y) != ground;
        if (cell < 3)
            EXPECT_GT(ink, 0) << "the file's name";
        else
            EXPECT_EQ(ink, 0) << "no file, no name";
    }

    for (const char* damaged : {"broken.ccp", "empty.ccp"}) {
        SCOPED_TRACE(damaged);
        const std::string script = Write("choose.run", std::string("part-file parts/") + damaged +
                                                           "\ndialog 166 ok\ncommand PlacePart\nmove 10 10\nclick 10 10\n");
        const RunResult refused = Run({"run", script, "--png", PathOf("drawing.png")});
        EXPECT_EQ(refused.status, 1);
        const std::vector<std::string> lines = Lines(refused.err);
        ASSERT_EQ(lines.size(), 1u) << refused.err;
        const std::string named = "zelva-host: " + script + ":1: " + PathOf("parts/") + damaged + ": ";
        EXPECT_EQ(lines[0].rfind(named, 0), 0u) << lines[0];
        EXPECT_FALSE(fs::exists(PathOf("drawing.png")));
    }
}

TEST_F(ZelvaHostRunTest, TheScriptRunsOnTheInputRead)
{
    const fs::path input = fs::path(ZELVA_EXAMPLES) / "slope-dimensions.zdoc";
    const std::string script =
        Write("triangle.run", "command CCom04\nclick 10 10\nclick 50 10\nclick 30 40\nmenu finish\n");
    const std::string saved = PathOf("with-triangle.zdoc");
    const RunResult run = Run({"run", script, input.string(), "--save", saved});
    ASSERT_EQ(run.status, 0) << run.err;
    TestHost before, after;
    ASSERT_TRUE(before.Open());
    ASSERT_TRUE(LoadDocumentFile(*before.Document(), input.string().c_str()));
    ASSERT_TRUE(after.Open());
    ASSERT_TRUE(LoadDocumentFile(*after.Document(), saved.c_str()));
    CMyObList* read = before.Document()->m_pManage->GetStrokeList();
    CMyObList* written = after.Document()->m_pManage->GetStrokeList();
    ASSERT_EQ(written->GetCount(), read->GetCount() + 1);
    auto* triangle = static_cast<CLine*>(written->GetTail());
    ASSERT_EQ(triangle->GetSize(), 4);
    EXPECT_EQ(*triangle->GetPt(3), CDPoint(10, 10));
}

// Arcs far beyond the device range (a three-point arc of a radius of about 5e11 mm from clicks near
// the ends of the paper, an arc typed with a radius of 1e12 m) are undone, and a selection of one is
// cleared, without an arithmetic overflow of the areas they invalidate (the sanitizer build checks).
TEST_F(ZelvaHostRunTest, FarArcsAreUndoneAndUnselected)
{
    const struct {
        const char* name;
        const char* script;
        const char* summary;
        const char* shown;   // the message box a step shows, after "SCRIPT:"
    } cases[] = {
        {"far-arc-undo.run", "command CCom11\nclick -1000000 0\nclick 999999 0\nclick 1000000 0.001\nundo\n",
         "entities: 0\n", ""},
        // The typed value goes to the command's value box, which refuses it: a refusal, no failure.
        {"far-circle-undo.run",
         "command CCom13\nclick 0 0\nvalue 1e12 full-m\nvalue 0 none\nvalue 90 none\nundo\n", "entities: 0\n",
         "3: message: 0 から 99999 までの数値を入力してください。 [ok]\n"},
        {"far-arc-clear-selection.run",
         "command CCom11\nclick -1000000 0\nclick 999999 0\nclick 1000000 0.001\ncommand CSnapStrokeOne\n"
         "click -1000000 0\nmenu clear-selection\n",
         "entities: 1\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = Write(c.name, c.script);
        const RunResult run = Run({"run", script});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, *c.shown ? "zelva-host: " + script + ":" + Utf8FromCp932(c.shown) : "");
        EXPECT_EQ(run.out.rfind(c.summary, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("selected: 0\n"), std::string::npos) << run.out;
    }
}

// Editors on Windows start a script saved as UTF-8 with the byte-order mark; the script runs as without
// it, whatever its first line is: the mark is no part of its first step.
TEST_F(ZelvaHostRunTest, AScriptStartingWithAByteOrderMarkRuns)
{
    const std::string steps = "command CCom04\nclick 10 10\nclick 50 10\nclick 30 40\nmenu finish\n";
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"marked-step.run", "\xEF\xBB\xBF" + steps},
        {"marked-comment.run", "\xEF\xBB\xBF# a triangle\r\n" + steps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = Run({"run", Write(c.name, c.script)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("entities: 1\n", 0), 0u) << run.out;
    }
}

TEST_F(ZelvaHostRunTest, AScriptThatCannotBeReadAndTheHelp)
{
    const RunResult missing = Run({"run", PathOf("missing.run")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zelva-host: " + PathOf("missing.run") + ": no such file or folder\n");
    const RunResult folder = Run({"run", Folder().string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(Lines(folder.err).size(), 1u);
    const RunResult none = Run({"run"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no script file given"), std::string::npos);
    const RunResult help = Run({"run", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: zelva-host run SCRIPT [INPUT] [OPTIONS]\n", 0), 0u);
    EXPECT_NE(help.out.find(RunScriptFormat()), std::string::npos);
}

// Scripts read before they run: every kind of step with its words, and what a step carries.
TEST(RunScriptReading, StepsCarryWhatTheirLinesSay)
{
    std::vector<RunStep> steps;
    std::vector<RunScriptProblem> problems;
    ASSERT_TRUE(ParseRunScript("command CCom04\n  click -1.5 2e1  \nvalue 2500 full-mm\nmenu 32858\n"
                               "pick-mode polygon\npart-file parts/a b.ccp \ndialog 166 type 1087 50 %\n"
                               "dialog 182 choose 1088 3\n",
                               steps, problems));
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[1].kind, RunStepKind::Click);
    EXPECT_EQ(steps[1].line, 2);
    EXPECT_EQ(steps[1].point, CDPoint(-1.5, 20.0));
    EXPECT_EQ(steps[2].number, 0);
    EXPECT_EQ(steps[2].value, 2500.0);
    EXPECT_EQ(steps[3].number, 32858);
    EXPECT_EQ(steps[4].number, 4);
    EXPECT_EQ(steps[5].text, "parts/a b.ccp");
    EXPECT_EQ(steps[6].action, DialogAction::Type);
    EXPECT_EQ(steps[6].control, 1087);
    EXPECT_EQ(steps[6].text, "50 %");
    EXPECT_EQ(steps[7].index, 3);

    // Grid steps: cells by column and row, the typed text the rest of the line, keys by name.
    steps.clear();
    ASSERT_TRUE(ParseRunScript("dialog 700 cell 1201 2 3 12.5 m\ndialog 700 cell-choose 1201 3 -1000 1\n"
                               "dialog 700 cell-key 1201 delete\ndialog 700 cell-key 1201 a\n"
                               "dialog 700 cell-select 1201 1 1 9 200\ndialog 700 cell-right 1201 0 5\n",
                               steps, problems));
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].action, DialogAction::Cell);
    EXPECT_EQ(steps[0].cell[0], 2);
    EXPECT_EQ(steps[0].cell[1], 3);
    EXPECT_EQ(steps[0].text, "12.5 m");
    EXPECT_EQ(steps[1].cell[1], -1000);
    EXPECT_EQ(steps[1].index, 1);
    EXPECT_EQ(steps[2].index, VK_DELETE);
    EXPECT_EQ(steps[3].index, 'A');
    EXPECT_EQ(steps[4].cell[3], 200);
    EXPECT_EQ(steps[5].action, DialogAction::CellRight);

    // Pages of a tab by their template, popup menu and message box answers, scrolling, the save dialog.
    steps.clear();
    ASSERT_TRUE(ParseRunScript("dialog 171 page 192 cell-click 1166 2 0\ndialog 171 page 193 type 1256 PC より線\n"
                               "dialog 171 menu 32783\ndialog 171 answer yes\ndialog 171 page 192 cell-scroll 1166 3 1\n"
                               "save-file ../out/a b.cak\n",
                               steps, problems));
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].page, 192);
    EXPECT_EQ(steps[0].number, 171);
    EXPECT_EQ(steps[0].action, DialogAction::CellClick);
    EXPECT_EQ(steps[0].cell[0], 2);
    EXPECT_EQ(steps[1].page, 193);
    EXPECT_EQ(steps[1].text, "PC より線");
    EXPECT_EQ(steps[2].action, DialogAction::Menu);
    EXPECT_EQ(steps[2].index, 32783);
    EXPECT_EQ(steps[2].page, 0);
    EXPECT_EQ(steps[3].action, DialogAction::Answer);
    EXPECT_EQ(steps[3].index, IDYES);
    EXPECT_EQ(steps[4].action, DialogAction::CellScroll);
    EXPECT_EQ(steps[5].kind, RunStepKind::SaveFile);
    EXPECT_EQ(steps[5].text, "../out/a b.cak");
    const struct {
        const char* line;
        const char* problem;
    } refused[] = {
        {"dialog 700 cell 1201 2 3", "too few words: expected 'dialog TEMPLATE cell ID COL ROW TEXT'"},
        {"dialog 700 cell-click 1201 2 -1001", "'-1001' is no row (a whole number, -1000 to 100000)"},
        {"dialog 700 cell-click 1201 1.5 1", "'1.5' is no column (a whole number, -1000 to 100000)"},
        {"dialog 700 cell-key 1201 pageup", "unknown key 'pageup': expected enter, tab, delete, left, right, up, "
                                            "down, escape, space, back, a letter or digit, or a key code 1 to 255"},
        {"dialog 700 cell-select 1201 1 1 2", "too few words: expected 'dialog TEMPLATE cell-select ID COL ROW COL2 ROW2'"},
        {"dialog 700 cell-drag 1201 1 1", "unknown dialog action 'cell-drag': expected cell, cell-click, cell-right, "
                                          "cell-choose, cell-key, cell-select or cell-scroll"},
        {"dialog 171 page 192", "too few words: expected 'dialog TEMPLATE page PAGE ACTION'"},
        {"dialog 171 page 0 click 1", "'0' is no page template number (1 to 65535)"},
        {"dialog 171 page 192 ok", "'ok' is no action on a page: expected it without 'page PAGE'"},
        {"dialog 171 page 192 cell-click 1166 1", "too few words: expected 'dialog TEMPLATE cell-click ID COL ROW'"},
        {"dialog 171 answer maybe", "unknown answer 'maybe': expected ok, cancel, yes or no"},
        {"dialog 171 menu", "too few words: expected 'dialog TEMPLATE menu ITEM'"},
        {"save-file", "too few words: expected 'save-file PATH'"},
    };
    for (const auto& bad : refused) {
        problems.clear();
        EXPECT_FALSE(ParseRunScript(bad.line, steps, problems)) << bad.line;
        ASSERT_EQ(problems.size(), 1u) << bad.line;
        EXPECT_EQ(problems[0].text, bad.problem);
    }

    // Any blank a stream skips separates words, in the texts that are the rest of a line too.
    steps.clear();
    problems.clear();
    ASSERT_TRUE(ParseRunScript("dialog\v166\ttype\f1087\vhello there\ndialog 700 cell 1201 2 3\f12.5 m\n"
                               "dialog 171 page 193\vtype 1256\fPC\n"
                               "part-file\fparts/a.ccp\v\n",
                               steps, problems))
        << (problems.empty() ? "" : problems[0].text);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].control, 1087);
    EXPECT_EQ(steps[0].text, "hello there");
    EXPECT_EQ(steps[1].text, "12.5 m");
    EXPECT_EQ(steps[2].page, 193);
    EXPECT_EQ(steps[2].text, "PC");
    EXPECT_EQ(steps[3].text, "parts/a.ccp");

    // Numbers a drawing has no use for, and bytes no script holds.
    problems.clear();
    steps.clear();
    static const char bad[] = "click 1e7 0\nvalue nan none\nclick inf 1\nmove 1 2\0\n";
    EXPECT_FALSE(ParseRunScript(std::string(bad, sizeof(bad) - 1), steps, problems));
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[3].text, "the line holds a NUL byte");
}

} // namespace

namespace {

struct FigureXY {
    int x, y;
};

// A script that draws the closed outlines and the lines on a new drawing, picks them all and makes the
// area drawing and table from them.
std::string FigureScript(const std::vector<std::vector<FigureXY>>& outlines,
                         const std::vector<std::pair<FigureXY, FigureXY>>& lines)
{
    std::ostringstream script;
    for (const auto& outline : outlines) {
        script << "command CCom04\nclick " << outline[0].x << " " << outline[0].y << "\n";
        for (size_t i = 1; i < outline.size(); ++i)
            script << "move " << outline[i].x << " " << outline[i].y << "\nclick " << outline[i].x << " " << outline[i].y
                   << "\n";
        script << "menu finish\n";
    }
    for (const auto& [from, to] : lines)
        script << "command CCom01\nclick " << from.x << " " << from.y << "\nmove " << to.x << " " << to.y << "\nclick "
               << to.x << " " << to.y << "\n";
    script << "command CSnapStrokeRect\nclick -1000 -1000\nmove 1000 1000\nclick 1000 1000\ncommand CCom108\n";
    return script.str();
}

}  // namespace

// Figures as drawn on a new drawing at 1:100 (100 paper mm are 10 m), each either measured whole, its
// area table's total the area its outlines cover (off only by the rounding of the sides the triangles
// are measured by), or refused with a message and status 1: dividing lines that cross, a line from side
// to side with no corner at its ends, outlines inside outlines, an outline that crosses itself, and lines
// that divide a figure into pieces the triangles cannot follow. Crossing diagonals are not measured as
// four overlapping halves (200 m²), the line between side middles and the self-crossing outline do not
// end with status 0 and nothing drawn, and the outer of nested squares is not dropped without a word.
TEST_F(ZelvaHostRunTest, FiguresAreMeasuredAsDrawnOrRefused)
{
    const std::vector<FigureXY> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    auto centred = [](int half) {
        return std::vector<FigureXY>{{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    };
    const struct {
        const char* name;
        std::vector<std::vector<FigureXY>> outlines;
        std::vector<std::pair<FigureXY, FigureXY>> lines;
        double covered;   // m², 0 when the figure is refused
    } cases[] = {
        {"a square and both its diagonals", {square}, {{{0, 0}, {100, 100}}, {{100, 0}, {0, 100}}}, 100},
        {"a line between the middles of two sides", {square}, {{{50, 0}, {50, 100}}}, 100},
        {"two rectangles side by side crossed by a line",
         {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{100, 0}, {200, 0}, {200, 100}, {100, 100}}},
         {{{-20, 50}, {220, 50}}},
         200},
        {"a square with corners at the middles of its sides and a cross",
         {{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}}},
         {{{50, 0}, {50, 100}}, {{0, 50}, {100, 50}}},
         100},
        {"three squares inside each other", {centred(150), centred(100), centred(50)}, {}, 900},
        {"an outline that crosses itself", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, {}, 50},
        {"a square of loose lines inside a square",
         {square},
         {{{30, 30}, {70, 30}}, {{70, 30}, {70, 70}}, {{70, 70}, {30, 70}}, {{30, 70}, {30, 30}}},
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = Write("figures.run", FigureScript(c.outlines, c.lines));
        const std::string saved = PathOf("figures.zdoc");
        fs::remove(saved);
        const RunResult run = Run({"run", script, "--save", saved});
        if (c.covered == 0) {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("三角形に分割できない"), std::string::npos) << run.err;
            EXPECT_TRUE(TextsInOrder(saved).empty()) << "nothing is added to the drawing";
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> texts = TextsInOrder(saved);
        const auto label = std::find(texts.begin(), texts.end(), std::string("合計"));
        ASSERT_TRUE(label != texts.end() && label + 1 != texts.end()) << "no area table";
        EXPECT_NEAR(std::atof(label[1].c_str()), c.covered, 0.005 * c.covered) << label[1];
    }
}
