// Small slope area data for the tests: triangles and blocks made from side lengths, and the rounding
// settings set for one test and put back after it.
#pragma once

#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/TriangleBlock.h"
#include "tests/support/StaticGuard.h"

#include <initializer_list>

struct SideRow {
    double a, b, c;
    int direction = kTriangleLeft;
    int step = kStepUp;
    int shape = kShapeTriangle;
};

inline CTriangle* MakeTriangle(const SideRow& row)
{
    auto* t = new CTriangle(row.a, row.b, row.c);
    t->m_Direction = row.direction;
    t->m_Step = row.step;
    t->m_Shape = row.shape;
    return t;
}

// A new block of the rows, named name.
inline CTriangleBlock* MakeBlock(std::initializer_list<SideRow> rows, const char* name = "1")
{
    auto* block = new CTriangleBlock(name);
    for (const SideRow& row : rows)
        block->AddTriangle(MakeTriangle(row));
    return block;
}

// Every kind with the same display and kept decimals, rounding mode and steps of five.
inline void SetSiteRounding(CBlockArray& site, int keta1, int keta2, int marume, int five)
{
    for (int k = 0; k < kAreaKindCount; ++k) {
        site.m_Keta1[k] = keta1;
        site.m_Keta2[k] = keta2;
        site.m_Marume[k] = marume;
        site.m_5Tan[k] = five;
    }
}

// Puts the rounding settings in force back as the test found them.
using RoundingGuard = StaticGuard<AreaRounding>;
