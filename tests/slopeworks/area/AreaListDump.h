// The entities of an area drawing or table as plain records: its texts and its two-point lines.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"

#include <cmath>
#include <string>
#include <vector>

// Flattens an entity list into values a test can compare. TextsOf and LinesOf walk the list and
// copy what they read into records, while BalloonsOf collects pointers to the entities themselves.
// CountText and FindText then search the text records by whole-string equality, so a trailing
// space or a bracket makes a different text.
struct TextRecord {
    std::string text;
    CDPoint origin;
    unsigned flags;
    double angle;
    int lineType;
    int layer;
};
struct LineRecord {
    CDPoint a, b;
    int lineType;
    int layer;
    int scale;
    double Length() const { return std::hypot(b.x - a.x, b.y - a.y); }
};

inline std::vector<TextRecord> TextsOf(const CMyObList& list)
{
    std::vector<TextRecord> texts;
    for (CStroke* entity : ListEntities(list)) {
        if (auto* text = dynamic_cast<CText*>(entity))
            texts.push_back({std::string(text->GetString()), text->GetOrg(), text->GetPosition(), text->GetAngle(),
                             text->GetProperty(0), text->GetProperty(1)});
    }
    return texts;
}

inline std::vector<LineRecord> LinesOf(const CMyObList& list)
{
    std::vector<LineRecord> lines;
    for (CStroke* entity : ListEntities(list)) {
        auto* line = dynamic_cast<CLine*>(entity);
        // The size is tested before the points are read; a CLine of three or more points adds no
        // record and is missing from line counts.
        if (line != nullptr && line->GetSize() == 2)
            lines.push_back({*line->GetPt(0), *line->GetPt(1), line->GetProperty(0), line->GetProperty(1),
                             line->GetScale()});
    }
    return lines;
}

// The pointers are borrowed from the list and must not be used once its entities are deleted.
inline std::vector<CPulloutBalloon*> BalloonsOf(const CMyObList& list)
{
    std::vector<CPulloutBalloon*> balloons;
    for (CStroke* entity : ListEntities(list)) {
        if (auto* balloon = dynamic_cast<CPulloutBalloon*>(entity))
            balloons.push_back(balloon);
    }
    return balloons;
}

inline int CountText(const std::vector<TextRecord>& texts, const std::string& text)
{
    int count = 0;
    for (const TextRecord& record : texts)
        count += record.text == text;
    return count;
}

// The first match wins. The pointer goes into texts, so it dangles once that vector grows or is
// destroyed; null means no match.
inline const TextRecord* FindText(const std::vector<TextRecord>& texts, const std::string& text)
{
    for (const TextRecord& record : texts) {
        if (record.text == text)
            return &record;
    }
    return nullptr;
}
