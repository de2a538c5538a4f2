// Slope areas: the figure path (CBlockArray::SetFromFigures with both outputs) on one selected outline
// of 50, 200 and 1,000 corners, a band of a slope face divided by nothing, which is cut into triangles
// of its own, on the outline of 300 corners drawn three times over itself (one figure), and on three
// outlines of 300 corners on one lower edge, one above the other (three faces), on a round outline of 20
// corners drawn 1, 10 and 60 times with its corners slipped by up to 0.001 mm (one figure), and on the 200 mm
// square under a grid of 16 and of 32 vertical and horizontal dividing lines, through the command's path and
// through the cutting of the figure alone, on a comb of 3,000 teeth 0.015 mm wide and 6,900 mm long at
// 1:1000 (one outline, a hostile drawing), on a circle of radius 2 m drawn with 1,000 corners; and the
// area drawing and area table builders on one block of 200 triangles, each triangle a row of the table. Each size runs R times in a child process;
// prints the median time, the rows a second and peak memory.
#include "bench/BenchSupport.h"
#include "bench/HostBench.h"
#include "bench/SlopeAreaDialogBench.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "host/HostDocument.h"
#include "platform/window/MessageBox.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/FigureCutting.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_slope_area";

// A band of corners paper mm long: the lower edge straight, the upper one rising and falling a little,
// corners / 2 on each, 10 mm apart.
CLine* MakeBand(int corners)
{
    auto* band = new CLine;
    const int half = corners / 2;
    for (int i = 0; i < half; ++i)
        band->AddPt(i * 10.0, 0.0);
    for (int i = half - 1; i >= 0; --i)
        band->AddPt(i * 10.0 + 3.0, 60.0 + 8.0 * std::sin(i * 0.7));
    band->AddPt(0.0, 0.0);
    return band;
}

// An outline on an uneven lower edge of corners - 2 points 5 mm apart, closed by a straight upper side
// top mm high.
CLine* MakeOnLowerEdge(int corners, double top)
{
    auto* outline = new CLine;
    for (int i = 0; i < corners - 2; ++i)
        outline->AddPt(i * 5.0, 3.0 * std::sin(i * 0.3));
    outline->AddPt((corners - 3) * 5.0, top);
    outline->AddPt(0.0, top);
    outline->AddPt(0.0, 0.0);
    return outline;
}

// A round outline of 20 corners, radius 100 mm, each corner slipped by up to 0.001 mm as a snap slips.
CLine* MakeSlippedRound(unsigned& randomState)
{
    auto slip = [&randomState] {
        randomState = randomState * 1103515245u + 12345u;
        return ((randomState >> 8) % 2001u - 1000.0) * 1e-6;
    };
    auto* outline = new CLine;
    for (int i = 0; i < 20; ++i)
        outline->AddPt(100.0 * std::cos(i * 0.3141592654) + slip(), 100.0 * std::sin(i * 0.3141592654) + slip());
    outline->AddPt(outline->GetPt(0)->x, outline->GetPt(0)->y);
    return outline;
}

// A comb of teeth 0.015 mm wide and 6,900 mm long, 1 mm apart, hanging from a bar 5 mm high, as one closed
// outline at 1:1000.
CLine* MakeComb(int teeth)
{
    auto* comb = new CLine;
    for (int k = 0; k < teeth; ++k) {
        comb->AddPt(k, 6900.0);
        comb->AddPt(k, 0.0);
        comb->AddPt(k + 0.015, 0.0);
        comb->AddPt(k + 0.015, 6900.0);
    }
    comb->AddPt(teeth + 4.015, 6900.0);
    comb->AddPt(teeth + 4.015, 6905.0);
    comb->AddPt(-5.0, 6905.0);
    comb->AddPt(-5.0, 6900.0);
    comb->AddPt(0.0, 6900.0);
    comb->SetScale(1000);
    return comb;
}

// A circle of radius 20 mm (2 m at 1:100) drawn with corners corners, to 0.1 µm.
CLine* MakeCircle(int corners)
{
    auto* circle = new CLine;
    for (int i = 0; i <= corners; ++i) {
        const double turn = 2.0 * 3.141592653589793 * (i % corners) / corners;
        circle->AddPt(std::round(20.0 * std::cos(turn) * 1e4) / 1e4, std::round(20.0 * std::sin(turn) * 1e4) / 1e4);
    }
    return circle;
}

// Where the n dividing lines of a grid over the 200 mm square stand, with the square's sides first and last.
std::vector<double> GridPlaces(int lines)
{
    std::vector<double> at;
    for (int k = 0; k <= lines + 1; ++k)
        at.push_back(200.0 * k / (lines + 1));
    return at;
}

// The 200 mm square and its grid of lines as drawn: the outline and one line from side to side each.
void DrawGrid(CObjManage* manage, int lines)
{
    auto* square = new CLine;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {200.0, 0.0}, {200.0, 200.0}, {0.0, 200.0}, {0.0, 0.0}})
        square->AddPt(x, y);
    manage->AddTail(square, 0);
    square->SetSnap(1);
    const std::vector<double> at = GridPlaces(lines);
    for (int k = 1; k <= lines; ++k) {
        for (bool vertical : {true, false}) {
            auto* line = new CLine;
            line->AddPt(vertical ? at[k] : 0.0, vertical ? 0.0 : at[k]);
            line->AddPt(vertical ? at[k] : 200.0, vertical ? 200.0 : at[k]);
            manage->AddTail(line, 0);
            line->SetSnap(1);
        }
    }
}

// The same grid as the figure cutting takes it: the outline through every end of a line, the lines cut
// where they cross.
void GridFigure(int lines, std::vector<CDPoint>& outline, std::vector<std::pair<CDPoint, CDPoint>>& dividers)
{
    const std::vector<double> at = GridPlaces(lines);
    const int last = lines + 1;
    for (int k = 0; k < last; ++k)
        outline.emplace_back(at[k], 0.0);
    for (int k = 0; k < last; ++k)
        outline.emplace_back(200.0, at[k]);
    for (int k = last; k > 0; --k)
        outline.emplace_back(at[k], 200.0);
    for (int k = last; k >= 0; --k)
        outline.emplace_back(0.0, at[k]);
    for (int line = 1; line <= lines; ++line) {
        for (int k = 0; k < last; ++k) {
            dividers.emplace_back(CDPoint(at[line], at[k]), CDPoint(at[line], at[k + 1]));
            dividers.emplace_back(CDPoint(at[k], at[line]), CDPoint(at[k + 1], at[line]));
        }
    }
}

// The figure path on the selected figures of the host's drawing; the count is the triangles made.
bool TakeFigures(CBenchHost& host, CBlockArray& site, StepSample& sample)
{
    CMyObList drawing, table;
    site.SetFromFigures(host.Document()->m_pManage, &drawing, &table);
    int triangles = 0;
    for (int b = 0; b < site.GetSize(); ++b)
        triangles += (int)site.GetBlock(b)->GetSize();
    sample.count = triangles;
    drawing.DeleteAll();
    table.DeleteAll();
    return true;
}

// One block of count triangles 3.2, 4.1, 5.3 standing on each other's side C.
void FillBlock(CBlockArray& site, int count)
{
    site.RemoveAllBlocks();
    auto* block = new CTriangleBlock("bench");
    for (int i = 0; i < count; ++i) {
        auto* t = new CTriangle(i == 0 ? 3.2 : 5.3, 4.1 + (i % 3) * 0.2, 5.3);
        t->m_Step = kStepNone;
        t->m_Direction = i % 2;
        t->m_KakkoA = t->m_A;
        t->m_KakkoB = t->m_B;
        t->m_KakkoC = t->m_C;
        block->AddTriangle(t);
    }
    block->Layout();
    site.Add(block);
    site.LoadSettings();
    site.m_CurBlock = 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesRuns, BenchOptions{0, 3, false});
    CBenchHost host(kProgram);
    SetMessageBoxScript({});
    CBlockArray& site = CCom100::trBlockArray;
    std::printf("%s: slope areas from a selected outline, and the area drawing and table, %d runs each in a child\n",
                kProgram, options.runs);
    PrintFiguresHeader("rows");
    // Each outline, then the outline at the ceiling of corners drawn three times over itself, and three
    // outlines at the ceiling on one lower edge.
    const struct {
        int corners;
        int copies;
        bool stacked;
        bool slipped;
    } outlines[] = {{50, 1, false, false},  {200, 1, false, false}, {1000, 1, false, false},
                    {kMaxFigureCorners, 3, false, false}, {kMaxFigureCorners, 3, true, false}, {20, 1, false, true},
                    {20, 10, false, true}, {20, 60, false, true}};
    // The figures draw puts into the drawing, taken as slope areas and printed under name.
    auto measureFigures = [&](const std::string& name, const std::function<void(CObjManage*)>& draw) {
        MeasuredStep step;
        step.prepare = [&] {
            draw(host.Document()->m_pManage);
            return true;
        };
        step.work = [&](StepSample& sample) { return TakeFigures(host, site, sample); };
        const StepSample summary = Summary(MeasureRuns(kProgram, options.runs, step));
        PrintFigures((name + (summary.count == 0 ? ": refused" : " into triangles")).c_str(), summary, 0.0,
                     (double)summary.count);
    };
    // One line, snapped, into the drawing.
    auto addLine = [](CObjManage* manage, CLine* line) {
        manage->AddTail(line, 0);
        line->SetSnap(1);
    };
    for (const auto [corners, copies, stacked, slipped] : outlines) {
        char label[96];
        if (slipped && copies == 1)
            std::snprintf(label, sizeof label, "round outline of 20 corners, slipped");
        else if (slipped)
            std::snprintf(label, sizeof label, "round outline of 20 corners drawn %d times, slipped", copies);
        else if (stacked)
            std::snprintf(label, sizeof label, "3 outlines of %d corners on one lower edge", corners);
        else
            std::snprintf(label, sizeof label, "outline of %d corners%s", corners, copies > 1 ? " drawn 3 times" : "");
        measureFigures(label, [&](CObjManage* manage) {
            unsigned randomState = 1;
            for (int copy = 0; copy < copies; ++copy) {
                addLine(manage, slipped   ? MakeSlippedRound(randomState)
                                : stacked ? MakeOnLowerEdge(corners, 40.0 + 10.0 * copy)
                                          : MakeBand(corners));
            }
        });
    }
    for (int lines : {16, 32})
        measureFigures("grid of " + std::to_string(lines) + " lines a side",
                       [&](CObjManage* manage) { DrawGrid(manage, lines); });
    measureFigures("comb of 3000 teeth", [&](CObjManage* manage) { addLine(manage, MakeComb(3000)); });
    measureFigures("circle of 1000 corners", [&](CObjManage* manage) { addLine(manage, MakeCircle(1000)); });
    for (int lines : {16, 32}) {
        MeasuredStep step;
        std::vector<CDPoint> outline;
        std::vector<std::pair<CDPoint, CDPoint>> dividers;
        GridFigure(lines, outline, dividers);
        step.work = [&](StepSample& sample) {
            sample.count = (std::int64_t)CutFigure(outline, dividers).size();
            return sample.count > 0;
        };
        char label[96];
        std::snprintf(label, sizeof label, "grid of %d lines a side cut alone", lines);
        const StepSample summary = Summary(MeasureRuns(kProgram, options.runs, step));
        PrintFigures(label, summary, 0.0, (double)summary.count);
    }
    for (int which = 0; which < 2; ++which) {
        MeasuredStep step;
        step.prepare = [&] {
            FillBlock(site, 200);
            return true;
        };
        step.work = [&](StepSample& sample) {
            CMyObList* list = which == 0 ? site.MakeZuList() : site.MakeHyouList();
            sample.count = 200;
            const bool made = list != nullptr && !list->IsEmpty();
            if (list != nullptr) {
                list->DeleteAll();
                delete list;
            }
            return made;
        };
        PrintFigures(which == 0 ? "area drawing of 200 triangles" : "area table of 200 triangles",
                     Summary(MeasureRuns(kProgram, options.runs, step)), 0.0, 200);
    }
    MeasureSlopeAreaDialogAndFile(options);
    PrintMemoryNote();
    return 0;
}
