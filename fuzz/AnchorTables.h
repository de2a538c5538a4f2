// What the two anchor targets share: the anchor tables drawn from the process-wide anchor data, each
// checked to have one frame per page of 20 rows.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "fuzz/FuzzSupport.h"
#include "slopeworks/anchors/Com120.h"

#include <memory>

namespace fuzz {

// The frames of a table: its closed five-point polylines.
inline int AnchorTableFrames(CMyObList& list)
{
    int frames = 0;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        auto* line = dynamic_cast<CLine*>(list.GetNext(position));
        frames += line != nullptr && line->GetSize() == 5 ? 1 : 0;
    }
    return frames;
}

// The tier table of every tier of CCom120::m_anchor and the type table of CCom120::m_ancType.
inline void DrawAnchorTables()
{
    CCom120 command;
    for (int dan = 1; dan <= CCom120::m_anchor.m_nDan; dan++) {
        std::unique_ptr<CMyObList> table(command.MakeAncHyouList(dan));
        const int rows = CCom120::m_anchor.CountDan(dan);
        const int frames = AnchorTableFrames(*table);
        table->DeleteAll();
        Check(frames == (rows + 19) / 20, "a tier table has other than one frame per page of 20 anchors");
    }
    std::unique_ptr<CMyObList> types(command.MakeAncTypeHyouList());
    const int frames = AnchorTableFrames(*types);
    types->DeleteAll();
    Check(frames == (CCom120::m_ancType.GetSize() + 19) / 20, "the type table has other than one frame per page");
}

}  // namespace fuzz
