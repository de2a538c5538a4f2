// Triangles from drawn figures through the figure command run as the user runs it: a rectangle with and
// without its dividing line, a figure that is not closed, two outlines, outlines drawn over each other or
// sharing sides, a figure of two strips before another, the scale of the picked outline, the first run of
// a process, and the undo of what it adds.
// The drawing's scale is 100: 100 paper mm are 10 m.
#include "slopeworks/area/Com108.h"

#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "host/HostCommandDriver.h"
#include "host/HostMainFrame.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/FigureCutting.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Rounding.h"
#include "tests/slopeworks/area/AreaSamples.h"
#include "tests/slopeworks/area/FigureShapes.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

class FigureAreaTest : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        Site().RemoveAllBlocks();
        Site().m_CurBlock = 0;
        ClearMessageBoxLog();
    }
    void TearDown() override
    {
        Site().RemoveAllBlocks();
        Site().m_CurBlock = 0;
        RasterDriverBase::TearDown();
    }
    static CBlockArray& Site() { return CCom100::trBlockArray; }

    CLine* AddLine(std::vector<CDPoint> points, int scale = 0)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        if (scale > 0)
            line->SetProperty(2, scale);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        return line;
    }
    CLine* AddRectangle(double x0, double y0, double x1, double y1, int scale = 0)
    {
        return AddLine({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}, scale);
    }
    void SelectAll()
    {
        POSITION position = Manage().GetStrokeList()->GetHeadPosition();
        while (position)
            static_cast<CStroke*>(Manage().GetStrokeList()->GetNext(position))->SetSnap(1);
    }
    // The command run on what is selected now; the entities it added.
    std::vector<CStroke*> RunOnSelection()
    {
        m_before = Driver().Entities().size();
        m_stepsBefore = Driver().UndoSteps();
        SelectAll();
        EXPECT_TRUE(Driver().Start("CCom108"));
        EXPECT_EQ(Driver().Command(), nullptr);   // one shot: ended at once
        return Added();
    }
    std::vector<CStroke*> Added()
    {
        const std::vector<CStroke*> all = Driver().Entities();
        return std::vector<CStroke*>(all.begin() + (std::ptrdiff_t)std::min(m_before, all.size()), all.end());
    }
    template <class T>
    static std::vector<T*> OfKind(const std::vector<CStroke*>& entities)
    {
        std::vector<T*> found;
        for (CStroke* e : entities) {
            if (auto* t = dynamic_cast<T*>(e))
                found.push_back(t);
        }
        return found;
    }
    static std::vector<std::string> Strings(const std::vector<CStroke*>& entities)
    {
        std::vector<std::string> texts;
        for (CText* t : OfKind<CText>(entities))
            texts.push_back(std::string(t->GetString()));
        return texts;
    }
    static int TriangleCount()
    {
        int count = 0;
        for (int i = 0; i < Site().GetSize(); ++i)
            count += (int)Site().GetBlock(i)->GetSize();
        return count;
    }
    // The Heron areas of the blocks from first to last, in square metres.
    static double HeronSum(int first, int last)
    {
        double sum = 0.0;
        for (int b = first; b <= last; ++b) {
            const CTriangleBlock* block = Site().GetBlock(b);
            for (int i = 0; i < block->GetSize(); ++i) {
                const CTriangle* t = block->GetTriangle(i);
                const double s = (t->m_A + t->m_B + t->m_C) / 2;
                sum += std::sqrt(std::max(0.0, s * (s - t->m_A) * (s - t->m_B) * (s - t->m_C)));
            }
        }
        return sum;
    }

    // A closed band of so many corners: its lower edge straight, its upper one rising and falling.
    static std::vector<CDPoint> Band(int corners)
    {
        std::vector<CDPoint> points;
        const int half = corners / 2;
        // Both edges bend at every corner: a point on the straight line through its neighbours is no
        // corner.
        for (int i = 0; i < half; ++i)
            points.emplace_back(i * 10.0, (i % 2) * 2.0);
        for (int i = half - 1; i >= 0; --i)
            points.emplace_back(i * 10.0 + 3.0, 60.0 + 8.0 * std::sin(i * 0.7) + (i % 2) * 3.0);
        points.push_back(points.front());
        return points;
    }
    // What a run added, each entity as its kind, box and text, and the sides of the blocks it filled.
    static std::vector<std::string> Picture(const std::vector<CStroke*>& added)
    {
        std::vector<std::string> picture;
        for (CStroke* e : added) {
            const CVect box = e->GetMinMax();
            auto* text = dynamic_cast<CText*>(e);
            picture.push_back(FormatString("%u %.6f %.6f %.6f %.6f %s", e->GetStrokeType(), box.start.x,
                                           box.start.y, box.end.x, box.end.y, text ? text->GetString() : ""));
        }
        for (int b = 0; b < Site().GetSize(); ++b) {
            for (int i = 0; i < Site().GetBlock(b)->GetSize(); ++i) {
                const CTriangle* t = Site().GetBlock(b)->GetTriangle(i);
                picture.push_back(FormatString("block %d: %.3f %.3f %.3f", b, t->m_A, t->m_B, t->m_C));
            }
        }
        return picture;
    }
    // The picture of a run on these outlines alone, drawn now and selected without what earlier runs left.
    std::vector<std::string> RunOn(const std::vector<std::vector<CDPoint>>& outlines)
    {
        Site().RemoveAllBlocks();
        Site().m_CurBlock = 0;
        for (CStroke* e : Driver().Entities())
            e->SetSnap(0);
        std::vector<CLine*> drawn;
        for (const std::vector<CDPoint>& outline : outlines)
            drawn.push_back(AddLine(outline));
        for (CLine* line : drawn)
            line->SetSnap(1);
        m_before = Driver().Entities().size();
        EXPECT_TRUE(Driver().Start("CCom108"));
        EXPECT_EQ(Driver().Command(), nullptr);
        return Picture(Added());
    }

    // The total the area table of a run shows: the text on the row of its label, rightmost.
    static double TableTotal(const std::vector<CStroke*>& added)
    {
        const std::vector<CText*> texts = OfKind<CText>(added);
        CText* label = nullptr;
        for (CText* t : texts)
            label = std::string(t->GetString()) == "合計" ? t : label;
        if (label == nullptr)
            return -1.0;
        CText* total = nullptr;
        for (CText* t : texts) {
            if (t != label && std::fabs(t->GetOrg().y - label->GetOrg().y) < 1e-9 &&
                (total == nullptr || t->GetOrg().x > total->GetOrg().x))
                total = t;
        }
        return total != nullptr ? std::atof(total->GetString()) : -1.0;
    }
    size_t m_before = 0;
    int m_stepsBefore = 0;
    RoundingGuard m_rounding{AreaRoundingInForce()};
};

TEST_F(FigureAreaTest, ARectangleBecomesTwoTriangles)
{
    // A block numbered on its own from 7 is refilled: its numbers follow the balloons, from 1.
    Site().Add(MakeBlock({{3, 4, 5}}, "old"));
    Site().GetBlock(0)->m_HeadFlag = 0;
    Site().GetBlock(0)->m_Head = 7;
    AddRectangle(0, 0, 100, 60);
    const std::vector<CStroke*> added = RunOnSelection();
    EXPECT_TRUE(GetMessageBoxLog().empty());
    ASSERT_EQ(Site().GetSize(), 1);
    const CTriangleBlock* block = Site().GetBlock(0);
    ASSERT_EQ(block->GetSize(), 2);
    EXPECT_EQ(block->GetHead(), 1);
    EXPECT_NEAR(HeronSum(0, 0), 60.0, 0.01);
    // The two triangles share the diagonal: C of the first is A of the second.
    EXPECT_EQ(block->GetTriangle(0)->m_C, block->GetTriangle(1)->m_A);
    CTriangleBlock* copy = block->Duplicate();
    EXPECT_EQ(copy->Layout(), -1);
    copy->RemoveAllTriangles();
    delete copy;

    const std::vector<CPulloutBalloon*> balloons = OfKind<CPulloutBalloon>(added);
    ASSERT_EQ(balloons.size(), 2u);
    const std::vector<std::string> texts = Strings(added);
    int lengths = 0;
    for (const char* t : {"10.000", "6.000", "11.670"}) {
        for (const std::string& text : texts)
            lengths += text == t;
    }
    EXPECT_EQ(lengths, 5);
    // Five triangle lines, the diagonal an inner one; the table with its total.
    EXPECT_EQ(OfKind<CLine>(added).size() >= 5, true);
    int total = 0;
    for (const std::string& text : texts)
        total += text == "合計";
    EXPECT_EQ(total, 1);
    EXPECT_EQ(Driver().UndoSteps(), m_stepsBefore + 1);
    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Driver().Entities().size(), m_before);
}

TEST_F(FigureAreaTest, ADrawnDiagonalIsUsed)
{
    AddRectangle(0, 0, 100, 60);
    AddLine({{100, 0}, {0, 60}});
    RunOnSelection();
    ASSERT_EQ(Site().GetSize(), 1);
    const CTriangleBlock* block = Site().GetBlock(0);
    ASSERT_EQ(block->GetSize(), 2);
    // The drawn diagonal is the rising one (its own diagonal would be nearer the vertical only if
    // it were steeper): both triangles have it, 11.662 m, as a side.
    EXPECT_NEAR(block->GetTriangle(0)->m_C, 11.662, 1e-9);
    EXPECT_NEAR(HeronSum(0, 0), 60.0, 0.01);
    ASSERT_NE(Site().m_pPicked, nullptr);
    EXPECT_EQ(Site().m_InnerLines.GetCount(), 1);
    EXPECT_EQ(Site().m_OuterLines.GetCount(), 1);
    // The lists point into the picked copies: they go with them.
    Site().RemoveAllBlocks();
    EXPECT_EQ(Site().m_pPicked, nullptr);
    EXPECT_EQ(Site().m_InnerLines.GetCount(), 0);
    EXPECT_EQ(Site().m_OuterLines.GetCount(), 0);
}

TEST_F(FigureAreaTest, FiguresWithoutAnOutlineAreRefused)
{
    // The refusal carries the exclamation mark (a run ends with status 1 on it) and names, after the
    // design's text, the open polyline whose ends come nearest each other with the gap between them (and
    // that arcs and curves, none of them picked, are no sides), or a closed one that closes no face.
    const double far = kMaxFigureCoordinate * 2;
    const struct Case {
        const char* name;
        std::vector<std::vector<CDPoint>> lines;
        const char* naming;
    } cases[] = {
        {"an open polyline", {{{0, 0}, {100, 0}, {100, 60}, {0, 60}}},
         "\n頂点 (0.000, 0.000) から始まる外周線が閉じていない (gap 60.000 mm)"
         "\n円弧と曲線は外周線の辺になりません (選ばれた円弧と曲線はない)"},
        {"open polylines, one of them almost closed",
         {{{0, 0}, {100, 0}, {100, 60}, {0, 60}}, {{200, 0}, {300, 0}, {300, 60}, {200, 0.3}}},
         "\n頂点 (200.000, 0.000) から始まる外周線が閉じていない (gap 0.300 mm)"
         "\n円弧と曲線は外周線の辺になりません (選ばれた円弧と曲線はない)"},
        {"a rectangle too far away", {{{far, 0}, {far + 100, 0}, {far + 100, 60}, {far, 60}, {far, 0}}},
         "\n頂点 (20000000.000, 0.000) から始まる外周線は面を囲まない"},
        {"a rectangle lost in the tolerance", {{{0, 0}, {100, 0}, {100, 0.005}, {0, 0.005}, {0, 0}}},
         "\n頂点 (0.000, 0.000) から始まる外周線は面を囲まない"},
        {"a line alone", {{{0, 0}, {100, 0}}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manage().GetStrokeList()->DeleteAll();
        Site().RemoveAllBlocks();
        Site().Add(MakeBlock({{3, 4, 5}}, "kept"));
        ClearMessageBoxLog();
        for (const std::vector<CDPoint>& line : c.lines)
            AddLine(line);
        const std::vector<CStroke*> added = RunOnSelection();
        ASSERT_EQ(GetMessageBoxLog().size(), 1u);
        EXPECT_EQ(std::string(GetMessageBoxLog()[0].text), std::string(kNoOutlineMessage) + c.naming);
        EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_TRUE(added.empty());
        ASSERT_EQ(Site().GetSize(), 1);
        EXPECT_EQ(std::string(Site().GetBlock(0)->m_Name), "kept");
        EXPECT_EQ(Site().GetBlock(0)->GetTriangle(0)->m_A, 3.0);
    }
}

// An arc or a curve is no side of an outline: a face whose top is an arc, or whose toe is a curve, is
// refused as open, and the refusal says why and names each arc and curve picked by its middle.
TEST_F(FigureAreaTest, ArcsAndCurvesPickedAreNamedWhenNoOutlineCloses)
{
    AddLine({{0, 100}, {0, 0}, {300, 0}, {300, 100}});
    CDPoint centre(150, 100);
    auto* arc = new CArc(&centre, 150.0, 1, 0.0, M_PI);
    arc->Calc3Points();
    Manage().AddTail(arc, 0);
    auto* curve = new CSpline;
    for (const CDPoint& p : {CDPoint(0, 0), CDPoint(150, -20), CDPoint(300, 0)})
        curve->AddPt(p.x, p.y);
    Manage().AddTail(curve, 0);
    Manage().CountOneUp();
    const std::vector<CStroke*> added = RunOnSelection();
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    const std::string text = GetMessageBoxLog()[0].text.GetString();
    const std::string open = std::string(kNoOutlineMessage) +
                             "\n頂点 (0.000, 100.000) から始まる外周線が閉じていない (gap 300.000 mm)" +
                             "\n円弧と曲線は外周線の辺になりません: 円弧 (150.000, 250.000), 曲線 (";
    EXPECT_EQ(text.substr(0, open.size()), open);
    EXPECT_TRUE(added.empty());
}

TEST_F(FigureAreaTest, AnOutlinePastTheCeilingIsRefused)
{
    Site().Add(MakeBlock({{3, 4, 5}}, "kept"));
    std::vector<CDPoint> corners;
    for (int i = 0; i <= kMaxFigureCorners / 2; ++i)
        corners.emplace_back(i * 2.0, (i % 2) * 0.5);
    for (int i = kMaxFigureCorners / 2; i >= 0; --i)
        corners.emplace_back(i * 2.0 + 1.0, 30.0 + (i % 2) * 0.5);
    corners.push_back(corners.front());
    ASSERT_GT((int)corners.size() - 1, kMaxFigureCorners);
    AddLine(corners);
    const std::vector<CStroke*> added = RunOnSelection();
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(std::string(GetMessageBoxLog()[0].text),
              std::string(kTooManyCornersMessage) + "\n頂点 (0.000, 0.000) から始まる 302 角の図形");
    EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(Site().GetSize(), 1);
    EXPECT_EQ(std::string(Site().GetBlock(0)->m_Name), "kept");
}

// An outline drawn over itself is one figure, at the cost of one: drawn three times it gives what it
// gives drawn once, and at the ceiling of corners the three copies leave one figure of the outline's
// corners to cut into triangles (each copy of 300 corners cut on its own would take minutes). At the
// ceiling the figures are collected as the
// command collects them and not cut: the triangles of one figure of 300 corners take seconds of their
// own, which the test of three outlines on one lower edge spends. Traced again the other way round or
// from another corner it is the same outline, and the last one drawn stays; outlines that share only
// some of their sides are outlines of their own.
TEST_F(FigureAreaTest, AnOutlineDrawnOverItselfIsOneFigure)
{
    const std::vector<CDPoint> outline = Band(kMaxFigureCorners);
    for (int copy = 0; copy < 3; ++copy)
        AddLine(outline)->SetSnap(1);
    Site().m_pManage = &Manage();
    CMyObList figures;
    Site().CollectFigures(&figures);
    ASSERT_EQ(figures.GetCount(), 1);
    EXPECT_EQ(static_cast<CLine*>(figures.GetHead())->GetSize() - 1, kMaxFigureCorners);
    figures.DeleteAll();
    ASSERT_EQ(Site().m_OuterLines.GetCount(), 1);
    EXPECT_EQ(Site().m_InnerLines.GetCount(), 0);
    auto* left = static_cast<CLine*>(Site().m_OuterLines.GetHead());
    ASSERT_EQ(left->GetSize(), (int)outline.size());
    for (int i = 0; i < left->GetSize(); ++i)
        EXPECT_TRUE(*left->GetPt(i) == outline[i]) << i;

    const std::vector<CDPoint> small = Band(24);
    std::vector<CDPoint> reversed(small.rbegin(), small.rend());
    std::vector<CDPoint> rotated(small.begin() + 5, small.end() - 1);
    rotated.insert(rotated.end(), small.begin(), small.begin() + 6);
    const std::vector<std::string> smallOnce = RunOn({small});
    ASSERT_FALSE(smallOnce.empty());
    EXPECT_EQ(RunOn({small, small, small}), smallOnce);
    EXPECT_EQ(Site().m_OuterLines.GetCount(), 1);
    EXPECT_EQ(TriangleCount(), 24 - 2);
    for (const std::vector<CDPoint>& again : {reversed, rotated}) {
        const std::vector<std::string> alone = RunOn({again});
        EXPECT_EQ(RunOn({small, again}), alone) << "the last one drawn stays";
        EXPECT_EQ(Site().m_OuterLines.GetCount(), 1);
        EXPECT_EQ(RunOn({again, small}), smallOnce);
    }

    // The same lower edge under another upper one: two outlines.
    std::vector<CDPoint> higher = small;
    for (CDPoint& p : higher)
        p.y += p.y > 30.0 ? 5.0 : 0.0;
    RunOn({small, higher});
    EXPECT_EQ(Site().m_OuterLines.GetCount(), 2);
    EXPECT_GE(Site().GetSize(), 2);
}

// Outlines that share sides, or parts of sides, give each face of the drawing once: its triangles once,
// and the area table's total what the faces' own tables total, the area the outlines cover together: a
// shared side bounds the faces on either side of it once each.
TEST_F(FigureAreaTest, OutlinesSharingSidesGiveEachFaceOnce)
{
    auto rectangle = [](double x0, double y0, double x1, double y1) {
        return std::vector<CDPoint>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    };
    const struct Case {
        const char* name;
        std::vector<std::vector<CDPoint>> outlines;
        std::vector<std::vector<CDPoint>> faces;
        double area;   // m²
    } cases[] = {
        {"two outlines side by side", {rectangle(0, 0, 100, 60), rectangle(100, 0, 200, 60)},
         {rectangle(0, 0, 100, 60), rectangle(100, 0, 200, 60)}, 120.0},
        {"three outlines on one lower edge",
         {rectangle(0, 0, 100, 20), rectangle(0, 0, 100, 40), rectangle(0, 0, 100, 60)},
         {rectangle(0, 0, 100, 20), rectangle(0, 20, 100, 40), rectangle(0, 40, 100, 60)}, 60.0},
        {"an outline inside another along part of its side", {rectangle(0, 10, 60, 40), rectangle(0, 0, 100, 60)},
         {rectangle(0, 10, 60, 40), {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 40}, {60, 40}, {60, 10}, {0, 10}, {0, 0}}},
         60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int triangles = 0;
        double total = 0.0;
        for (const std::vector<CDPoint>& face : c.faces) {
            RunOn({face});
            triangles += TriangleCount();
            total += TableTotal(Added());
        }
        RunOn(c.outlines);
        EXPECT_EQ(TriangleCount(), triangles);
        EXPECT_NEAR(HeronSum(0, Site().GetSize() - 1), c.area, 0.01);
        EXPECT_NEAR(TableTotal(Added()), total, 1e-9);
    }
}

// Three outlines of 300 corners on one uneven lower edge, one above the other: the bottom face at the
// ceiling of corners and the two bands above it, once each (the three copies of the lower edge are one
// edge, and no face goes past the ceiling), one figure of 300 corners divided by the two upper sides
// inside it. The bottom face's long upper side against its 298 lower corners makes needles of the
// corners alone, whose sides rounded up to the centimetre would add about 2.5 %: the upper side gets
// corners of its own, more triangles than the 302 of the corners, and the table's total lies within its
// rounding of the area they cover; a face more or less is 148.5 m².
TEST_F(FigureAreaTest, ThreeOutlinesOfManyCornersOnOneLowerEdge)
{
    std::vector<CDPoint> lower;
    for (int i = 0; i < kMaxFigureCorners - 2; ++i)
        lower.emplace_back(i * 5.0, 3.0 * std::sin(i * 0.3));
    std::vector<std::vector<CDPoint>> outlines;
    for (double top : {40.0, 50.0, 60.0}) {
        std::vector<CDPoint> outline = lower;
        outline.emplace_back(lower.back().x, top);
        outline.emplace_back(0.0, top);
        outline.push_back(lower.front());
        outlines.push_back(outline);
    }
    RunOn(outlines);
    EXPECT_TRUE(GetMessageBoxLog().empty()) << GetMessageBoxLog()[0].text.GetString();
    EXPECT_GT(TriangleCount(), kMaxFigureCorners - 2 + 2 + 2);
    CLine highest;
    for (const CDPoint& p : outlines.back())
        highest.AddPt(p.x, p.y);
    const double covered = std::fabs(highest.GetArea()) / 100.0;
    EXPECT_NEAR(HeronSum(0, Site().GetSize() - 1), covered, 2.0);
    EXPECT_NEAR(TableTotal(Added()), covered, 0.01 * covered);
}

TEST_F(FigureAreaTest, TwoOutlinesFillConsecutiveBlocks)
{
    AddRectangle(0, 100, 50, 140);   // the higher one comes second
    AddRectangle(0, 0, 100, 60);
    const std::vector<CStroke*> added = RunOnSelection();
    ASSERT_EQ(Site().GetSize(), 2);
    EXPECT_EQ(Site().GetBlock(0)->GetTriangle(0)->m_A + Site().GetBlock(0)->GetTriangle(0)->m_B > 15.9, true);
    EXPECT_EQ(Site().GetBlock(1)->GetHead(), 3);
    EXPECT_EQ(Site().GetBlock(1)->m_Group, 0);
    EXPECT_NEAR(HeronSum(0, 0), 60.0, 0.01);
    EXPECT_NEAR(HeronSum(1, 1), 20.0, 0.01);
    EXPECT_EQ(OfKind<CPulloutBalloon>(added).size(), 4u);
    EXPECT_EQ(Site().m_CurBlock, 0);
}

TEST_F(FigureAreaTest, EveryStripOfAFigureIsKept)
{
    // A triangle cut at its side midpoints: the middle triangle touches the three others, so the chain
    // breaks after two of them and the last starts a strip of its own; a second figure follows.
    AddLine({{0, 0}, {60, 0}, {120, 0}, {100, 40}, {80, 80}, {40, 40}, {0, 0}});
    AddLine({{60, 0}, {100, 40}});
    AddLine({{100, 40}, {40, 40}});
    AddLine({{40, 40}, {60, 0}});
    AddRectangle(0, 200, 100, 260);
    const std::vector<CStroke*> added = RunOnSelection();
    const size_t balloons = OfKind<CPulloutBalloon>(added).size();
    EXPECT_EQ(balloons, 6u);
    EXPECT_EQ(TriangleCount(), (int)balloons);
    ASSERT_GE(Site().GetSize(), 3);
    const int last = (int)Site().GetSize() - 1;
    EXPECT_NEAR(HeronSum(0, last - 1), 4800.0 / 100.0, 0.05);   // 120 x 80 / 2 paper mm², in m²
    EXPECT_NEAR(HeronSum(last, last), 60.0, 0.01);
    for (int b = 1; b <= last; ++b)
        EXPECT_EQ(Site().GetBlock(b)->m_Group, 0) << b;
}

TEST_F(FigureAreaTest, SidesTakeTheOutlinesScale)
{
    // 50 mm at 1:200 is 10 m.
    AddRectangle(0, 0, 50, 30, 200);
    RunOnSelection();
    ASSERT_EQ(Site().GetSize(), 1);
    EXPECT_NEAR(HeronSum(0, 0), 60.0, 0.01);
}

TEST_F(FigureAreaTest, TheFirstRunMeasuresLikeTheNext)
{
    // Before the first build the site's own rounding settings are 0; sides are still kept to the
    // command's decimals: 123.45 mm at 1:100 is 12.345 m, not 12 m.
    StaticGuard<int> keta(Site().m_Keta1[0], 0);
    AddLine({{0, 0}, {123.45, 0}, {123.45, 50}, {0, 0}});
    RunOnSelection();
    ASSERT_EQ(Site().GetSize(), 1);
    const CTriangle* t = Site().GetBlock(0)->GetTriangle(0);
    const double sides[3] = {t->m_A, t->m_B, t->m_C};
    int found = 0;
    for (double side : sides)
        found += std::fabs(side - 12.345) < 1e-9;
    EXPECT_EQ(found, 1);
}

TEST_F(FigureAreaTest, WithoutASelectionThePickToolRuns)
{
    AddRectangle(0, 0, 100, 60);
    m_before = Driver().Entities().size();
    MainFrame()->m_nPickMode = kHostPickRect;
    ASSERT_TRUE(Driver().Start("CCom108"));
    ASSERT_NE(Driver().Command(), nullptr);
    EXPECT_EQ(Driver().Command()->m_bSelectPhase, 1);
    Driver().Click(CDPoint(-10, -10));
    Driver().Move(CDPoint(110, 70));
    Driver().Click(CDPoint(110, 70));
    Driver().Finish();
    EXPECT_EQ(Driver().Command(), nullptr);
    ASSERT_EQ(Site().GetSize(), 1);
    EXPECT_EQ(Site().GetBlock(0)->GetSize(), 2);
    EXPECT_EQ(OfKind<CPulloutBalloon>(Added()).size(), 2u);
}

} // namespace

namespace {

// A round outline of 20 corners, radius 100 mm, each corner slipped by up to 0.001 mm.
std::vector<CDPoint> SlippedRound(std::mt19937& random)
{
    std::uniform_real_distribution<double> slip(-0.001, 0.001);
    std::vector<CDPoint> corners;
    for (int i = 0; i < 20; ++i)
        corners.emplace_back(100.0 * std::cos(i * M_PI / 10) + slip(random), 100.0 * std::sin(i * M_PI / 10) + slip(random));
    return Closed(corners);
}

}  // namespace

// Figures as drawn, each measured against the area its outlines cover, counted by hand (m² at 1:100): a
// table never counts a face twice, nor overlapping triangles, nor leaves a face out.
TEST_F(FigureAreaTest, FiguresCoverWhatTheirOutlinesCover)
{
    const std::vector<CDPoint> square = Closed({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    const std::vector<CDPoint> hole = Closed({{30, 30}, {70, 30}, {70, 70}, {30, 70}});
    const std::vector<CDPoint> rectangle = Closed({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    // A star of 20 corners (225.04 m²) whose triangles the design's search takes include a needle whose
    // sides, rounded up, no longer close.
    const std::vector<CDPoint> twentyCorners =
        Closed({{96.26, 10.161},   {131.817, 16.877}, {96.696, 41.707},  {79.13, 121.83},   {16.887, 36.972},
                {5.03, 31.681},    {-54.918, 107.19}, {-41.16, 75.944},  {-38.599, 51.535}, {-97.392, 59.116},
                {-126.844, 40.931}, {-43.643, 2.156}, {-64.731, -12.566}, {-30.331, -12.848}, {-108.825, -50.286},
                {-24.044, -49.918}, {-30.958, -79.312}, {-6.582, -46.592}, {32.478, -121.937}, {83.118, -0.009}});
    const std::vector<std::vector<CDPoint>> touchingCorner = {Closed({{400, 500}, {200, 500}, {200, 200}, {400, 200}}),
                                                              Closed({{200, 200}, {200, 100}, {100, 100}, {100, 200}}),
                                                              Closed({{400, 0}, {400, 300}, {0, 300}, {0, 0}})};
    std::mt19937 random(11);
    std::vector<std::vector<CDPoint>> nearCopies;
    for (int copy = 0; copy < 10; ++copy)
        nearCopies.push_back(SlippedRound(random));
    const double roundArea = 10 * 100.0 * 100.0 * std::sin(M_PI / 10) / 100.0;
    // A triangle inside a rectangle, its left corner so far from the rectangle's left side.
    auto ringWithHoleAt = [](double gap) -> std::vector<std::vector<CDPoint>> {
        return {Closed({{0, 0}, {101.799055, 0}, {101.799055, 127.827802}, {0, 127.827802}}),
                Closed({{gap, 63.913901}, {50.899527, 31.956951}, {50.899527, 95.870852}})};
    };
    const double ringArea = 101.799055 * 127.827802 / 100.0;
    const struct Case {
        const char* name;
        std::vector<std::vector<CDPoint>> lines;
        double covered;   // m²
        double within = 0;   // how far the total may lie from it; 0: half a percent
        bool leftOut = false;   // a picked line divides nothing: the run names it in a note
    } cases[] = {
        {"a square in a notch, touching its corner", touchingCorner, 1600},
        {"the same outlines in the other order", {touchingCorner[2], touchingCorner[1], touchingCorner[0]}, 1600},
        {"two squares sharing a side", {square, Closed({{100, 0}, {200, 0}, {200, 100}, {100, 100}})}, 200},
        {"outlines sharing part of a side", {square, Closed({{50, 0}, {150, 0}, {150, 80}, {50, 80}})}, 140},
        {"a notch, a line across and a T-junction on it",
         {Closed({{0, 0}, {100, 0}, {100, 60}, {60, 60}, {60, 100}, {0, 100}}), {{0, 50}, {100, 50}}, {{50, 0}, {50, 50}}},
         84},
        {"squares touching at a corner", {square, Closed({{100, 100}, {200, 100}, {200, 200}, {100, 200}})}, 200},
        {"squares inside squares",
         {Closed({{-150, -150}, {150, -150}, {150, 150}, {-150, 150}}), Closed({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}),
          Closed({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}})},
         900},
        {"crossing outlines", {square, Closed({{50, 50}, {150, 50}, {150, 150}, {50, 150}})}, 175},
        {"an outline crossing itself", {Closed({{0, 0}, {100, 100}, {100, 0}, {0, 100}})}, 50},
        {"both diagonals", {square, {{0, 0}, {100, 100}}, {{100, 0}, {0, 100}}}, 100},
        {"a line between side middles", {square, {{50, 0}, {50, 100}}}, 100},
        {"a dividing line that ends inside", {square, {{50, 0}, {50, 50}}}, 100, 0, true},
        {"ten near copies of a round outline", nearCopies, roundArea},
        {"a square of loose lines inside a square",
         {square, {{30, 30}, {70, 30}}, {{70, 30}, {70, 70}}, {{70, 70}, {30, 70}}, {{30, 70}, {30, 30}}},
         100},
        {"a rectangle of loose lines between two outlines",
         {Closed({{-200, -150}, {300, -150}, {300, -120}, {-200, -120}}), {{0, 0}, {100, 0}}, {{100, 0}, {100, 60}},
          {{100, 60}, {0, 60}}, {{0, 60}, {0, 0}}, Closed({{-200, 220}, {300, 220}, {300, 250}, {-200, 250}})},
         360},
        {"a rectangle of loose lines with its diagonal between two outlines",
         {Closed({{-200, -150}, {300, -150}, {300, -120}, {-200, -120}}), {{0, 0}, {100, 0}}, {{100, 0}, {100, 60}},
          {{100, 60}, {0, 60}}, {{0, 60}, {0, 0}}, {{0, 0}, {100, 60}},
          Closed({{-200, 220}, {300, 220}, {300, 250}, {-200, 250}})},
         360},
        {"a ring with a line from its outer side to its hole, on the left", {square, hole, {{0, 50}, {30, 50}}}, 100},
        {"a ring with a line from its outer side to its hole, on the right", {square, hole, {{70, 50}, {100, 50}}}, 100},
        {"a ring with a line across it through its hole", {square, hole, {{0, 50}, {100, 50}}}, 100},
        {"a ring with two lines to its hole", {square, hole, {{0, 50}, {30, 50}}, {{50, 70}, {50, 100}}}, 100},
        // A hole whose corner lies within the tolerance of the outline touches it there.
        {"a ring whose hole comes 0.003 mm from its outline", ringWithHoleAt(0.003), ringArea},
        {"a ring whose hole comes 0.006 mm from its outline", ringWithHoleAt(0.006), ringArea},
        {"a ring whose hole comes 0.009 mm from its outline", ringWithHoleAt(0.009), ringArea},
        {"a ring whose hole comes 0.02 mm from its outline", ringWithHoleAt(0.02), ringArea},
        // Measured, not refused: each of its triangles is flat (0.1 m high on 5 to 10 m), and their sides
        // rounded up to the centimetre give them about twice their area.
        {"a strip with a corner just off the line of two others",
         {Closed({{-400, 50}, {-350, 49.99985}, {-300, 50}, {-300, 51}, {-400, 51}})}, 1, 1.2},
        {"a star whose triangles of the design's search are needles", {twentyCorners}, 225.04},
        // Sides 5.0004, 5.0004 and 10.0006 m: kept as 5.000, 5.000 and 10.001, then rounded up to 5.00,
        // 5.00 and 10.01, which no longer close; cut at the foot of its top corner and again along its
        // base, its rows meet the rounding of their own triangles.
        {"a triangle flatter than the rounding of its sides", {Closed({{0, 0}, {100.006, 0}, {50.003, 0.316}})},
         0.158, 0.05},
        // Every face the lines close is covered, polylines and lines alike: 100 x 60 and 110 x 70 mm
        // overlapping by 60 x 40 mm; a square of 100 mm under a triangle of base 100 and height 100 whose
        // lower half (1,875 mm² of it) lies inside the square.
        {"a rectangle of lines over an outline", {rectangle, {{40, 20}, {150, 20}}, {{150, 20}, {150, 90}},
         {{150, 90}, {40, 90}}, {{40, 90}, {40, 20}}}, 113},
        {"the same rectangle as an outline", {rectangle, Closed({{40, 20}, {150, 20}, {150, 90}, {40, 90}})}, 113},
        {"a triangle of lines over a square", {square, {{50, 50}, {150, 50}}, {{150, 50}, {100, 150}},
         {{100, 150}, {50, 50}}}, 131.25},
        {"the same triangle as an outline", {square, Closed({{50, 50}, {150, 50}, {100, 150}})}, 131.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMessageBoxLog();
        RunOn(c.lines);
        ASSERT_EQ(GetMessageBoxLog().size(), c.leftOut ? 1u : 0u);
        if (c.leftOut)
            EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONINFORMATION));
        ASSERT_GT(Site().GetSize(), 0);
        const double within = c.within > 0 ? c.within : 0.005 * c.covered;
        EXPECT_NEAR(HeronSum(0, Site().GetSize() - 1), c.covered, within);
        EXPECT_NEAR(TableTotal(Added()), c.covered, within);
    }
}

namespace {

// A face whose toe is surveyed as 60 short sides of a curve (0.84 m at 1:100) under a straight top.
std::vector<CDPoint> CurvedToe()
{
    std::vector<CDPoint> corners = {{0, 160}, {500, 160}};
    for (int i = 0; i <= 60; ++i) {
        const double x = 500.0 - i * 500.0 / 60;
        corners.emplace_back(x, 25.0 * std::sin(M_PI * x / 500) + 8.0 * std::sin(5 * M_PI * x / 500));
    }
    return Closed(corners);
}

// A figure of so many corners at random distances round a centre, in the order of their directions.
std::vector<CDPoint> RandomFigure(unsigned seed, int corners)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(0.0, 2 * M_PI);
    std::uniform_real_distribution<double> reach(30.0, 150.0);
    std::vector<double> directions;
    for (int i = 0; i < corners; ++i)
        directions.push_back(turn(random));
    std::sort(directions.begin(), directions.end());
    std::vector<CDPoint> points;
    for (double direction : directions) {
        const double r = reach(random);
        points.emplace_back(r * std::cos(direction), r * std::sin(direction));
    }
    return Closed(points);
}

// The figure with a corner added in the middle of its first side.
std::vector<CDPoint> WithMidpoint(std::vector<CDPoint> outline)
{
    outline.insert(outline.begin() + 1, (outline[0] + outline[1]) / 2.0);
    return outline;
}

double CoveredArea(const std::vector<CDPoint>& outline)
{
    CLine line;
    for (const CDPoint& p : outline)
        line.AddPt(p.x, p.y);
    return std::fabs(line.GetArea()) / 100.0;
}

}  // namespace

// Figures whose triangles include needles, the design's or the cutting's: the table rounds each side up to
// the centimetre before Heron's formula, which moves a needle's area far from its own (0.277 m² listed as
// 1.22, a figure 3 % high). Each row, as the table takes it, lies within 5 % or 0.05 m² of the area its
// sides as the block keeps them give (to the millimetre: the triangle's own), new corners where needed; so
// the total lies within the table's rounding of its rows of the area covered.
TEST_F(FigureAreaTest, EveryRowLiesWithinTheRoundingOfItsTriangle)
{
    const std::vector<CDPoint> trapezoid = Closed({{0, 0}, {400, 0}, {370, 180}, {30, 180}});
    const std::vector<CDPoint> sixty = RandomFigure(5, 60);
    const std::vector<CDPoint> rings[] = {
        Closed({{145.755, 61.874}, {141.307, 78.49}, {60.624, 141.003}, {-119.256, 99.73}, {-147.777, 27.533},
                {-34.8, -147.702}, {102.55, -118.96}}),
        Closed({{115.033, 23.862}, {50.596, 105.074}, {-20.025, 117.107}, {-64.056, -99.176}, {-6.148, -120.717},
                {45.553, -120.116}, {124.035, -27.357}}),
        Closed({{84.214, 8.826}, {77.363, 33.226}, {50.232, 67.12}, {-62.145, 52.567}, {-70.977, -48.825},
                {5.284, -89.164}, {38.698, -78.334}})};
    const struct Case {
        const char* name;
        std::vector<std::vector<CDPoint>> lines;
        double covered;   // m²
    } cases[] = {
        // The design's diagonal passes 0.51 mm from a corner of the basin: a row of 0.277 m² listed as 1.22.
        {"a face with a basin inside and a line to it",
         {trapezoid, Closed({{188.0466, 64.3657}, {225.6343, 78.0466}, {211.9534, 115.6343}, {174.3657, 101.9534}}),
          {{193.1596, 108.7939}, {190, 180}}},
         666.0},
        {"a face whose toe is a curve of 60 sides", {CurvedToe()}, CoveredArea(CurvedToe())},
        {"a figure of 60 corners", {sixty}, CoveredArea(sixty)},
        {"the same figure with a corner on a side", {WithMidpoint(sixty)}, CoveredArea(sixty)},
        // A corner of the middle ring 0.39 mm from a side of the outer one: no triangle of the drawing's
        // corners avoids a needle there, so the figure gets corners of its own.
        {"rings with a corner near the outer side", {rings[0], rings[1], rings[2]}, CoveredArea(rings[0])},
        // 4 cm wide and 50 m long, its corners on one long side only.
        {"a strip with corners on one side", {Closed({{0, 0}, {500, 0}, {500, 0.4}, {350, 0.4}, {200, 0.4}, {0, 0.4}})},
         2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMessageBoxLog();
        const std::vector<std::string> picture = RunOn(c.lines);
        ASSERT_TRUE(GetMessageBoxLog().empty()) << GetMessageBoxLog()[0].text.GetString();
        int rows = 0;
        for (int b = 0; b < Site().GetSize(); ++b) {
            for (int i = 0; i < Site().GetBlock(b)->GetSize(); ++i) {
                const CTriangle* t = Site().GetBlock(b)->GetTriangle(i);
                const double s = (t->m_A + t->m_B + t->m_C) / 2;
                const double own = std::sqrt(std::max(0.0, s * (s - t->m_A) * (s - t->m_B) * (s - t->m_C)));
                EXPECT_NEAR(t->GetArea(0), own, std::max(0.05 * own, 0.05) + 0.005)
                    << "row " << rows + 1 << ": " << t->m_A << " " << t->m_B << " " << t->m_C;
                ++rows;
            }
        }
        // Each row's sides are rounded up to the centimetre: the total lies a little above the area, up
        // to the bound of each row on a strip of small ones.
        EXPECT_NEAR(TableTotal(Added()), c.covered, std::max(0.01 * c.covered, 0.05 * rows));
    }
}

// A rectangle drawn with the line command over an outline drawn with the polyline command, as a user
// draws them: 100 x 60 and 110 x 70 mm overlapping by 60 x 40 mm cover 113 m² at 1:100, the faces of the
// lines outside the outline included (taken as dividing lines of the outline alone, they would give
// 60.09 m²).
TEST_F(FigureAreaTest, LinesDrawnOverAnOutlineCoverEveryFaceTheyClose)
{
    auto drawCorners = [&](const char* command, const std::vector<CDPoint>& corners) {
        ASSERT_TRUE(Driver().Start(command));
        Driver().Click(corners.front());
        for (size_t i = 1; i < corners.size(); ++i) {
            Driver().Move(corners[i]);
            Driver().Click(corners[i]);
        }
    };
    drawCorners("CCom04", {{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    Driver().Finish();
    const std::vector<CDPoint> rectangle = {{40, 20}, {150, 20}, {150, 90}, {40, 90}, {40, 20}};
    for (size_t i = 0; i + 1 < rectangle.size(); ++i)
        drawCorners("CCom01", {rectangle[i], rectangle[i + 1]});
    const std::vector<CStroke*> added = RunOnSelection();
    EXPECT_TRUE(GetMessageBoxLog().empty());
    EXPECT_NEAR(TableTotal(added), 113.0, 0.005 * 113.0);
}

// A dividing line whose end lies within the tolerance of the polygon builder (0.01 mm) of a side joins the
// side there, at its foot, as one that runs on past the side does: across a rectangle of 300 x 100 mm it
// divides it into two, 4 rows of 300 m² in all. A line that divides nothing (0.02 mm short of the sides,
// or outside the figure) is named by its ends in a note, the first five of them, without the
// exclamation mark: the run goes on without it.
TEST_F(FigureAreaTest, ALineWithinTheToleranceOfASideJoinsItAndOneThatDividesNothingIsNamed)
{
    const std::vector<CDPoint> rectangle = Closed({{-400, 50}, {-100, 50}, {-100, 150}, {-400, 150}});
    std::vector<std::vector<CDPoint>> sevenShort;
    for (int k = 1; k <= 7; ++k)
        sevenShort.push_back({{-400 + k * 37.5, 149.98}, {-400 + k * 37.5, 50.02}});
    const struct Case {
        const char* name;
        std::vector<std::vector<CDPoint>> lines;
        int rows;
        std::string note;   // what the note names; empty: no note
    } cases[] = {
        {"0.004 mm short of both sides", {{{-250, 149.996}, {-250, 50.004}}}, 4, ""},
        {"0.009 mm short of one side, 0.3 mm past the other", {{{-250, 50.009}, {-250, 150.3}}}, 4, ""},
        {"slanting, 0.006 mm short of both sides", {{{-300, 149.994}, {-200, 50.006}}}, 4, ""},
        {"0.3 mm past both sides", {{{-250, 150.3}, {-250, 49.7}}}, 4, ""},
        {"0.02 mm short of both sides", {{{-250, 149.98}, {-250, 50.02}}}, 2,
         "次の線は面を分けないため使われていません: (-250.000, 149.980)-(-250.000, 50.020)"},
        {"outside the figure", {{{-250, 160}, {-200, 160}}}, 2,
         "次の線は面を分けないため使われていません: (-250.000, 160.000)-(-200.000, 160.000)"},
        {"seven lines 0.02 mm short of both sides", sevenShort, 2,
         "(-250.000, 149.980)-(-250.000, 50.020), (-212.500, 149.980)-(-212.500, 50.020) ほか 2 本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMessageBoxLog();
        std::vector<std::vector<CDPoint>> drawn = {rectangle};
        drawn.insert(drawn.end(), c.lines.begin(), c.lines.end());
        RunOn(drawn);
        EXPECT_EQ(TriangleCount(), c.rows);
        EXPECT_NEAR(TableTotal(Added()), 300.0, 0.005 * 300.0);
        if (c.note.empty()) {
            EXPECT_TRUE(GetMessageBoxLog().empty());
            continue;
        }
        ASSERT_EQ(GetMessageBoxLog().size(), 1u);
        const std::string text = GetMessageBoxLog()[0].text.GetString();
        EXPECT_NE(text.find(c.note), std::string::npos) << text;
        EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONINFORMATION));
    }
}

// Where the rows cannot meet the rounding without more of them than a table can hold, the run is refused
// and names where the figure is too thin: sides rounded up to the whole metre make no triangle of a strip
// 0.5 m wide within 0.05 m² of its area, however it is cut.
TEST_F(FigureAreaTest, AFigureTooThinForTheRoundingIsRefused)
{
    StaticGuard<int> wholeMetres(CCom100::defKeta2[kAreaKindSide], 0);
    Site().Add(MakeBlock({{3, 4, 5}}, "kept"));
    AddRectangle(0, 0, 1000, 5);
    const std::vector<CStroke*> added = RunOnSelection();
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    const std::string text = GetMessageBoxLog()[0].text.GetString();
    EXPECT_NE(text.find("細すぎて"), std::string::npos) << text;
    EXPECT_NE(text.find(FormatString("（三角形は %d 個まで）", kMaxFigureRows)), std::string::npos) << text;
    EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(Site().GetSize(), 1);
    EXPECT_EQ(std::string(Site().GetBlock(0)->m_Name), "kept");
}

// The design's search cuts a figure of up to kMaxDesignSearchPoints corners and dividing-line points, the
// figure cutting a larger one: the band of 60 corners gets the search's triangles, the band of 62 those
// the cutting gives the same band, side for side.
TEST_F(FigureAreaTest, TheSearchCutsFiguresUpToItsPointsAndTheCuttingLargerOnes)
{
    auto sides = [](double a, double b, double c) {
        std::vector<double> three = {a, b, c};
        std::sort(three.begin(), three.end());
        return FormatString("%.3f %.3f %.3f", three[0], three[1], three[2]);
    };
    for (int corners : {kMaxDesignSearchPoints, kMaxDesignSearchPoints + 2}) {
        SCOPED_TRACE(corners);
        const std::vector<CDPoint> band = Band(corners);
        RunOn({band});
        std::multiset<std::string> rows;
        for (int b = 0; b < Site().GetSize(); ++b) {
            for (int i = 0; i < Site().GetBlock(b)->GetSize(); ++i) {
                const CTriangle* t = Site().GetBlock(b)->GetTriangle(i);
                rows.insert(sides(t->m_A, t->m_B, t->m_C));
            }
        }
        std::multiset<std::string> cut;
        for (const FigureTriangle& t : CutFigure(band, {})) {
            auto metres = [](const CDPoint& p, const CDPoint& q) { return Marume45(Hypot(p, q) / 10.0, -3, 1, 0); };
            cut.insert(sides(metres(t[0], t[1]), metres(t[1], t[2]), metres(t[2], t[0])));
        }
        EXPECT_EQ((int)rows.size(), corners - 2);
        EXPECT_EQ(rows == cut, corners > kMaxDesignSearchPoints);
    }
}

namespace {

// The rows of the site as the table lists them, each against the area between the corners its sides
// come from (Heron's formula on the sides the block keeps); how many there are.
int ExpectRowsWithinTheirBound()
{
    int rows = 0;
    for (int b = 0; b < CCom100::trBlockArray.GetSize(); ++b) {
        const CTriangleBlock* block = CCom100::trBlockArray.GetBlock(b);
        for (int i = 0; i < block->GetSize(); ++i) {
            const CTriangle* t = block->GetTriangle(i);
            const double s = (t->m_A + t->m_B + t->m_C) / 2;
            const double own = std::sqrt(std::max(0.0, s * (s - t->m_A) * (s - t->m_B) * (s - t->m_C)));
            EXPECT_NEAR(ListedRowArea(*t, 0, kShapeTriangle), own, std::max(0.05 * own, 0.05))
                << "row " << rows + 1 << ": " << t->m_A << " " << t->m_B << " " << t->m_C;
            ++rows;
        }
    }
    return rows;
}

}  // namespace

// The total the table lists lies within 2 % (or 0.1 m²) of the area the figures cover, each row within its
// own bound as listed, however fine the drawing: a saw of teeth closer than the centimetre the sides are
// rounded to (5.81 listed for 1.31 m²), strips 10 and 20 cm wide with corners 3 mm off their line (+13.6 %,
// refused past 3,000 rows), beside a figure measured with its own triangles.
TEST_F(FigureAreaTest, TheTotalLiesWithinTheRoundingOfTheAreaCovered)
{
    const std::vector<CDPoint> square = Closed({{0, -100}, {100, -100}, {100, -20}, {0, -20}});
    const struct Case {
        const char* name;
        std::vector<std::vector<CDPoint>> lines;
    } cases[] = {
        {"a saw of teeth 0.02 mm apart", {Saw(2.58, 50.856762, 0.01, 128, 0.01, 0.035396)}},
        {"a saw of teeth 0.2 mm apart", {Saw(4.6, 22.492441, 0.1, 22, 0.1, 0.0175982)}},
        {"a strip 10 cm wide and 400 m long", {Strip(0, 0, 1, 4000, 100, 0.03)}},
        {"a strip 20 cm wide and 400 m long", {Strip(0, 0, 2, 4000, 100, 0.03)}},
        {"a square beside a saw", {square, Saw(2.58, 50.856762, 0.01, 128, 0.01, 0.035396)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMessageBoxLog();
        RunOn(c.lines);
        ASSERT_TRUE(GetMessageBoxLog().empty()) << GetMessageBoxLog()[0].text.GetString();
        double covered = 0.0;
        for (const std::vector<CDPoint>& outline : c.lines)
            covered += CoveredArea(outline);
        ExpectRowsWithinTheirBound();
        EXPECT_NEAR(TableTotal(Added()), covered, std::max(0.02 * covered, 0.1));
    }
}

// Each row within its bound as the table lists it, the area rounded up: a sliver of 0.0132 m² is cut
// where it was listed whole as 0.07 (its area before rounding within the bound).
TEST_F(FigureAreaTest, EveryRowIsWithinItsBoundAsListed)
{
    RunOn({Closed({{0, 0}, {15.625, 0}, {11.7188, 0.1689}})});
    ASSERT_TRUE(GetMessageBoxLog().empty()) << GetMessageBoxLog()[0].text.GetString();
    EXPECT_GT(ExpectRowsWithinTheirBound(), 1);
}

// Where no table of sides rounded to the centimetre lists a figure within the total's bound, plain, refined
// by shape or simplified, the run is refused naming the figure and why: a saw of teeth 1 cm apart and
// 1.76 cm deep (rows of 0.00, 0.75 listed for 1.04 m²), a band 20 cm wide whose top zigzags by 3 cm (3.57
// for 3.09), a circle of radius 2 m drawn with 1,000 corners (13.86 for 12.57; simplified within half a
// centimetre it keeps 90 corners, and every row, of sides rounded up to the centimetre and listed rounded
// up, comes out above its triangle).
TEST_F(FigureAreaTest, AFigureNoTableMeasuresWithinTheTotalsBoundIsRefused)
{
    std::vector<CDPoint> band = {{0, 0}, {153.049721, 0}};
    for (int k = 0; k <= 19; ++k)
        band.emplace_back(153.049721 - 8.055248 * k, k % 2 ? 2.173814 : 1.862128);
    band.back().x = 0;
    const std::vector<CDPoint> cases[] = {Saw(4.6, 22.492441, 0.1, 22, 0.1, 0.1759819), Closed(band),
                                          Circle({0, 0}, 20.0, 1000, 0.0)};
    for (const std::vector<CDPoint>& outline : cases) {
        ClearMessageBoxLog();
        RunOn({outline});
        ASSERT_EQ(GetMessageBoxLog().size(), 1u);
        const std::string text = GetMessageBoxLog()[0].text.GetString();
        EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_NE(text.find("0.01 m に丸めて測るには細かすぎるか細すぎる"), std::string::npos) << text;
        const CDPoint& first = outline.front();
        EXPECT_NE(text.find(FormatString("頂点 (%.3f, %.3f) から始まる", first.x, first.y)), std::string::npos) << text;
        const size_t area = text.find("図形の面積 ");
        ASSERT_NE(area, std::string::npos) << text;
        EXPECT_NEAR(std::atof(text.c_str() + area + std::string("図形の面積 ").size()), CoveredArea(outline), 0.01);
        EXPECT_TRUE(Added().empty());
    }
}

// Faces narrower than the tolerance (hairlines) are left out while together they hold less than the
// total's bound; a comb of hairline teeth 0.0099 mm wide and 6.9 km long under a bar of 415 m² (1:1000)
// holds far more, and the run is refused naming them.
TEST_F(FigureAreaTest, HairlineFacesAreLeftOutOnlyWithinTheTotalsBound)
{
    const struct Case {
        const char* name;
        int teeth;
        double length;
        bool refused;
    } cases[] = {
        {"three teeth 6.9 km long", 3, 6900, true},
        {"one tooth 10 m long", 1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Site().RemoveAllBlocks();
        for (CStroke* e : Driver().Entities())
            e->SetSnap(0);
        AddLine(Comb(c.teeth, 0.0099, 0.9901, c.length, 5, 4.9901, 5), 1000)->SetSnap(1);
        ClearMessageBoxLog();
        m_before = Driver().Entities().size();
        EXPECT_TRUE(Driver().Start("CCom108"));
        if (!c.refused) {
            EXPECT_TRUE(GetMessageBoxLog().empty());
            EXPECT_NEAR(TableTotal(Added()), (c.teeth + 9) * 5.0, 0.1);
            continue;
        }
        ASSERT_EQ(GetMessageBoxLog().size(), 1u);
        const std::string text = GetMessageBoxLog()[0].text.GetString();
        EXPECT_EQ(GetMessageBoxLog()[0].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_NE(text.find(FormatString("（%.2f ㎡）", c.teeth * 0.0099 * c.length)), std::string::npos) << text;
        EXPECT_NE(text.find("頂点 (0.000, 0.000) の細い面"), std::string::npos) << text;
        EXPECT_TRUE(Added().empty());
    }
}
