// The independent plates' layout for the slope frames' benchmark: the example part laid at 1,000 and
// 10,000 grid points of a rectangular range (the build's MakeBlock, the part copied to every point with
// a group each), timed with the memory it needs, and the preview of the same grid (rectangles).
#pragma once

#include "bench/BenchSupport.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/operations/PatternFile.h"
#include "slopeworks/frames/Com107.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The example part: the build names it (ZELVA_EXAMPLE_PART, an absolute path); without, it is looked
// for through this header's own path, which holds only when that path is absolute.
#ifndef ZELVA_EXAMPLE_PART
#define ZELVA_EXAMPLE_PART ""
#endif

inline std::string BenchExamplePart()
{
    const std::string named = ZELVA_EXAMPLE_PART;
    if (!named.empty())
        return named;
    std::string here = __FILE__;
    here.erase(here.find_last_of('/') + 1);
    return here + "../examples/parts/anchor-head.ccp";
}

// Prints the figures of the layouts; runs each step `runs` times in this process.
inline void BenchPlatePlacement(const char* program = "bench_slope_frames", int runs = 3)
{
    CVect extent;
    CMyObList* part = ReadPatternFile(BenchExamplePart().c_str(), extent);
    if (part == nullptr || part->IsEmpty())
        BenchFail(program, "the example part does not read");
    constexpr double kPitch = 30.0;   // 3000 mm at scale 100
    PrintFiguresHeader("plates");
    for (auto [columns, rows] : {std::pair{40, 25}, {100, 100}}) {
        CCom107 command;
        command.m_pParts = part->Copy(nullptr);
        command.m_pPartsEdge = command.CreatePartsEdge(command.m_pParts);
        command.m_dPitchV = command.m_dPitchH = kPitch;
        // The range holds exactly columns x rows grid points from the base point (0, 0).
        auto* range = new CLine;
        const double half = kPitch / 2.0;
        const double right = columns * kPitch - half, top = rows * kPitch - half;
        for (auto [x, y] : {std::pair{-half, -half}, {right, -half}, {right, top}, {-half, top}, {-half, -half}})
            range->AddPt(x, y);
        command.m_pEdge = range;
        const int plates = columns * rows;
        for (int preview : {0, 1}) {
            std::vector<StepSample> samples;
            for (int run = 0; run < runs; ++run) {
                samples.push_back(MeasureHere(program, [&](StepSample& sample) {
                    const bool laid = command.MakeBlock(0.3, CDPoint(0.0, 0.0), preview, 1);
                    sample.count = command.m_pTemp->GetCount();
                    return laid;
                }));
            }
            const std::string label = std::to_string(plates) + (preview ? " plates, preview" : " plates, build");
            PrintFigures(label.c_str(), Summary(samples), 0.0, plates);
            std::printf("  %lld entities laid\n", (long long)samples.front().count);
        }
    }
    part->DeleteAll();
    delete part;
}
