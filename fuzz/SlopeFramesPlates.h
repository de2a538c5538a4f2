// The independent plates' layout driven from bytes, for the slope frames' fuzz target: an outline, the
// base point, the frame angle, the plates' turn and the two pitches (any sign) come from the input, and
// MakeBlock lays a small rectangular part over it, as preview and as build.
//
// Input: byte 0 the number of outline vertices (3 .. 18), byte 1 the frame angle and byte 2 the turn
// (each in 256ths of a full turn), bytes 3-6 the pitches along and across (16-bit little-endian,
// value / 16 - 64 paper mm: 0 and below included), bytes 7-10 the base point and then each vertex (16-bit
// little-endian, value / 64 - 512 paper mm). Missing bytes read as 0.
//
// Promises: the layout answers false only with nothing laid; otherwise every plate stands at a grid
// point inside the outline, their number stays within the grid-point ceiling, and the build's plates
// carry the group ids group, group + 1, ... in order.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "fuzz/FuzzSupport.h"
#include "slopeworks/frames/Com107.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace fuzz {

inline void FuzzPlateBlocks(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    auto byte = [&]() -> unsigned { return at < size ? data[at++] : 0u; };
    auto word = [&]() -> unsigned { const unsigned low = byte(); return low | byte() << 8; };
    constexpr double kTurn = 6.283185307179586;
    const int vertices = 3 + (int)(byte() % 16);
    const double angle = byte() * kTurn / 256.0;
    const double turn = byte() * kTurn / 256.0;
    const double pitchV = word() / 16.0 - 64.0;
    const double pitchH = word() / 16.0 - 64.0;
    auto coordinate = [&] { return word() / 64.0 - 512.0; };

    CCom107 command;
    command.m_ptOrigin.x = coordinate();
    command.m_ptOrigin.y = coordinate();
    command.m_dPitchV = pitchV;
    command.m_dPitchH = pitchH;
    command.m_dAngle = angle;
    auto* outline = new CLine;
    for (int i = 0; i < vertices; ++i) {
        const double x = coordinate();
        outline->AddPt(x, coordinate());
    }
    outline->AddPt(outline->GetFirstPoint()->x, outline->GetFirstPoint()->y);
    command.m_pEdge = outline;
    // The part: a 2 x 1 rectangle from its origin.
    command.m_pParts = new CMyObList;
    auto* part = new CLine;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.0}, {0.0, 1.0}, {0.0, 0.0}})
        part->AddPt(x, y);
    command.m_pParts->AddTail(part);
    command.m_pPartsEdge = command.CreatePartsEdge(command.m_pParts);

    // The frame turned back: the grid points lie at whole pitches from the base point.
    CDPoint none(0.0, 0.0);
    std::unique_ptr<CLine> turned(static_cast<CLine*>(outline->Copy(&none)));
    turned->Rot(&command.m_ptOrigin, -angle);
    const double c = std::cos(-angle), s = std::sin(-angle);
    for (int preview : {1, 0}) {
        command.m_dPartAngle = preview == 1 ? 0.0 : turn;
        const int group = 7;
        const bool laid = command.MakeBlock(angle, CDPoint(0.0, 0.0), preview, group);
        Check(command.m_pTemp != nullptr, "the layout has a list");
        if (!laid) {
            Check(command.m_pTemp->IsEmpty(), "a refused layout lays nothing");
            continue;
        }
        Check(command.m_pTemp->GetCount() <= (int)kMaxFrameMarks + 1, "the plates stay within the ceiling");
        int next = group;
        int plates = 0;
        for (POSITION pos = command.m_pTemp->GetHeadPosition(); pos != nullptr;) {
            auto* plate = static_cast<CStroke*>(command.m_pTemp->GetNext(pos));
            Check(plate->GetStrokeType() == kStrokeLine, "a plate is the part's polyline");
            auto* line = static_cast<CLine*>(plate);
            if (preview == 1 && pos == nullptr)
                break;   // the real part at the base point
            ++plates;
            const CDPoint first = *line->GetFirstPoint();
            Check(std::isfinite(first.x) && std::isfinite(first.y), "a plate stands at a number");
            const double dx = first.x - command.m_ptOrigin.x, dy = first.y - command.m_ptOrigin.y;
            if (preview == 0) {
                Check(plate->GetGroupID() == next, "the plates' groups follow one another");
                ++next;
            }
            Check(pitchV > 0.0 && pitchH > 0.0, "no plate without positive pitches");
            // The plate's origin turned back into the grid's frame: whole pitches from the base point,
            // and that grid point inside the outline.
            const double k = (dx * c - dy * s) / pitchV;
            const double l = (dx * s + dy * c) / pitchH;
            Check(std::fabs(k - std::round(k)) < 1e-6 * (1.0 + std::fabs(k)) &&
                      std::fabs(l - std::round(l)) < 1e-6 * (1.0 + std::fabs(l)),
                  "a plate stands at a grid point");
            CDPoint grid(command.m_ptOrigin.x + std::round(k) * pitchV, command.m_ptOrigin.y + std::round(l) * pitchH);
            Check(turned->PolyRgn(&grid) == 1, "a plate stands inside the range");
        }
        Check(plates <= (int)kMaxFrameMarks, "the grid points stay within the ceiling");
    }
}

} // namespace fuzz
