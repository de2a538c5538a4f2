// The entities of a drawn table as lines of text, in list order: "L x,y x,y ..." for a polyline and
// "T text @x,y a<alignment> s<spacing>" for a text, numbers with up to four decimals.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"

#include <string>
#include <vector>

namespace anchor_tables {

inline std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value + 0.0);
    std::string number = text;
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

inline std::vector<std::string> Dump(CMyObList& list)
{
    std::vector<std::string> lines;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        CObject* entity = list.GetNext(position);
        if (auto* text = dynamic_cast<CText*>(entity)) {
            const CDPoint origin = text->GetOrg();
            lines.push_back("T " + std::string(text->GetString().GetString()) + " @" + Number(origin.x) + "," +
                            Number(origin.y) + " a" + std::to_string(text->GetPosition()) + " s" +
                            Number(text->GetSpace()));
        } else if (auto* line = dynamic_cast<CLine*>(entity)) {
            std::string points = "L";
            for (int i = 0; i < line->GetSize(); i++)
                points += " " + Number(line->GetPt(i)->x) + "," + Number(line->GetPt(i)->y);
            lines.push_back(points);
        } else {
            lines.push_back("?");
        }
    }
    return lines;
}

// The lines of dump that start with prefix.
inline std::vector<std::string> Starting(const std::vector<std::string>& dump, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : dump) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    }
    return found;
}

}  // namespace anchor_tables
