// The host's table of commands and their constructors.
#include "host/HostCommandTable.h"

#include "commandbase/Com04.h"
#include "commandbase/SnapStrokeArrow.h"
#include "commandbase/SnapStrokeGroup.h"
#include "commandbase/SnapStrokeOne.h"
#include "commandbase/SnapStrokePolygon.h"
#include "commandbase/SnapStrokeRect.h"
#include "commands/Com01.h"
#include "commands/Com02.h"
#include "commands/Com03.h"
#include "commands/Com07.h"
#include "commands/Com08.h"
#include "commands/Com10.h"
#include "commands/Com11.h"
#include "commands/Com12.h"
#include "commands/Com13.h"
#include "commands/Com15.h"
#include "commands/Com16.h"
#include "commands/Com17.h"
#include "commands/Com61.h"
#include "host/HostPlacePart.h"

#include <cstring>

namespace {

template <class Command>
CComBase* Make()
{
    return new Command;
}

// The region picks that select entities with at least one point inside (and flag those points).
CComBase* MakeRectTouching()
{
    return new CSnapStrokeRect(0);
}

CComBase* MakePolygonTouching()
{
    return new CSnapStrokePolygon(0);
}

} // namespace

const std::vector<HostCommandRow>& HostCommandTable()
{
    static const std::vector<HostCommandRow> table = {
        {"CCom01", &Make<CCom01>},
        {"CCom02", &Make<CCom02>},
        {"CCom03", &Make<CCom03>},
        {"CCom04", &Make<CCom04>},
        {"CCom07", &Make<CCom07>},
        {"CCom08", &Make<CCom08>},
        {"CCom10", &Make<CCom10>},
        {"CCom11", &Make<CCom11>},
        {"CCom12", &Make<CCom12>},
        {"CCom13", &Make<CCom13>},
        {"CCom15", &Make<CCom15>},
        {"CCom16", &Make<CCom16>},
        {"CCom17", &Make<CCom17>},
        {"CCom61", &Make<CCom61>},
        {"CSnapStrokeOne", &Make<CSnapStrokeOne>},
        {"CSnapStrokeGroup", &Make<CSnapStrokeGroup>},
        {"CSnapStrokeArrow", &Make<CSnapStrokeArrow>},
        {"CSnapStrokeRect", &Make<CSnapStrokeRect>},
        {"CSnapStrokeRect0", &MakeRectTouching},
        {"CSnapStrokePolygon", &Make<CSnapStrokePolygon>},
        {"CSnapStrokePolygon0", &MakePolygonTouching},
        // The host's own: the parts library and the placement of the part it reads.
        {"PlacePart", &Make<CHostPlacePart>},
    };
    return table;
}

const HostCommandRow* FindHostCommand(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const HostCommandRow& row : HostCommandTable()) {
        if (std::strcmp(row.name, name) == 0)
            return &row;
    }
    return nullptr;
}

std::string HostCommandNames()
{
    std::string names;
    for (const HostCommandRow& row : HostCommandTable())
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names.empty() ? std::string("none") : names;
}
