// The entities of a drawn table as lines of text, in list order: "L x,y x,y ..." for a polyline and
// "T text @x,y a<alignment> s<spacing>" for a text, numbers with up to four decimals; and the fixture of
// the table tests, which draws the tables of the process-wide anchor data in a host and puts that data
// back afterwards.
#pragma once

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "slopeworks/anchors/Com120.h"
#include "tests/support/HostFixture.h"

#include <memory>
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

class AnchorTableFixture : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        m_command = std::make_unique<CCom120>();
    }
    void TearDown() override
    {
        m_command.reset();
        CCom120::m_anchor.RemoveAllAnc();
        CCom120::m_anchor.Init();
        CCom120::m_ancType.RemoveAllType();
        CCom120::m_ancType.InitTotal();
        CCom120::m_ancType.CalcTotal();
        CCom120::m_ancSettei.InitData();
    }
    // The dump of the tier table of tier dan, or (dan 0) of the type table.
    std::vector<std::string> Table(int dan = 0)
    {
        std::unique_ptr<CMyObList> list(dan == 0 ? m_command->MakeAncTypeHyouList() : m_command->MakeAncHyouList(dan));
        std::vector<std::string> dump = Dump(*list);
        list->DeleteAll();
        return dump;
    }

    std::unique_ptr<CCom120> m_command;
};

}  // namespace anchor_tables
