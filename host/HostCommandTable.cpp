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
#include "commands/Com05.h"
#include "commands/Com06.h"
#include "commands/Com07.h"
#include "commands/Com08.h"
#include "commands/Com09.h"
#include "commands/Com10.h"
#include "commands/Com11.h"
#include "commands/Com12.h"
#include "commands/Com13.h"
#include "commands/Com14.h"
#include "commands/Com15.h"
#include "commands/Com16.h"
#include "commands/Com17.h"
#include "commands/Com19.h"
#include "commands/Com20.h"
#include "commands/Com21.h"
#include "commands/Com22.h"
#include "commands/Com23.h"
#include "commands/Com24.h"
#include "commands/Com25.h"
#include "commands/Com26.h"
#include "commands/Com27.h"
#include "commands/Com29.h"
#include "commands/Com30.h"
#include "commands/Com31.h"
#include "commands/Com32.h"
#include "commands/Com33.h"
#include "commands/Com34.h"
#include "commands/Com35.h"
#include "commands/Com36.h"
#include "commands/Com37.h"
#include "commands/Com38.h"
#include "commands/Com39.h"
#include "commands/Com41.h"
#include "commands/Com42.h"
#include "commands/Com43.h"
#include "commands/Com51.h"
#include "commands/Com52.h"
#include "commands/Com53.h"
#include "commands/Com54.h"
#include "commands/Com55.h"
#include "commands/Com56.h"
#include "commands/Com57.h"
#include "commands/Com58.h"
#include "commands/Com60.h"
#include "commands/Com61.h"
#include "commands/Com62.h"
#include "commands/Com63.h"
#include "commands/Com64.h"
#include "commands/Com65.h"
#include "commands/Com66.h"
#include "host/HostPlacePart.h"
#include "slopeworks/anchors/Com120.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/Com108.h"
#include "slopeworks/frames/Com101.h"
#include "slopeworks/frames/Com102.h"
#include "slopeworks/frames/Com103.h"
#include "slopeworks/frames/Com104.h"
#include "slopeworks/frames/Com105.h"
#include "slopeworks/frames/Com106.h"
#include "slopeworks/frames/Com107.h"
#include "slopeworks/nets/Com132.h"
#include "slopeworks/nets/Com130.h"
#include "slopeworks/nets/Com131.h"

#include <cstring>

namespace {

// Turns a command class into a plain function of the type HostCommandRow::make points to, since
// the address of a constructor cannot be taken. Each `&Make<X>` in the table instantiates one such
// function. The class needs a default constructor and must convert to CComBase; a class that does
// not derive from it fails to compile here instead of when the command is started.
template <class Command>
CComBase* Make()
{
    // Every call creates a new object and nothing here keeps a pointer to it, so two starts of the
    // same command share no instance and the caller has to release each one.
    return new Command;
}

// The region picks that select entities with at least one point inside (and flag those points).
CComBase* MakeRectTouching()
{
    // Make can pass no argument, so the variant that needs the 0 has its own function; the plain
    // CSnapStrokeRect row goes through Make and takes the default constructor.
    return new CSnapStrokeRect(0);
}

// The polygon counterpart of MakeRectTouching, reached through the row "CSnapStrokePolygon0",
// while "CSnapStrokePolygon" builds the same class by its default constructor.
CComBase* MakePolygonTouching()
{
    return new CSnapStrokePolygon(0);
}

} // namespace

// The lookup and the name list below both read this one table, so a command added here becomes
// findable and listed at once. The compiler does not check a row's name against its class: a
// mistyped name still builds, and the command is then found only under the mistyped name.
const std::vector<HostCommandRow>& HostCommandTable()
{
    // Built on the first call and kept until the program ends. Being const, the vector never grows
    // or reallocates, which keeps the row pointers FindHostCommand returns valid. The order is not
    // numeric (CCom21 follows CCom17, and CCom19 comes much later), and sorting the rows would
    // change the order HostCommandNames reports.
    static const std::vector<HostCommandRow> table = {
        {"CCom01", &Make<CCom01>},
        {"CCom02", &Make<CCom02>},
        {"CCom03", &Make<CCom03>},
        {"CCom04", &Make<CCom04>},
        {"CCom05", &Make<CCom05>},
        {"CCom06", &Make<CCom06>},
        {"CCom07", &Make<CCom07>},
        {"CCom08", &Make<CCom08>},
        {"CCom09", &Make<CCom09>},
        {"CCom10", &Make<CCom10>},
        {"CCom11", &Make<CCom11>},
        {"CCom12", &Make<CCom12>},
        {"CCom13", &Make<CCom13>},
        {"CCom14", &Make<CCom14>},
        {"CCom15", &Make<CCom15>},
        {"CCom16", &Make<CCom16>},
        {"CCom17", &Make<CCom17>},
        {"CCom21", &Make<CCom21>},
        {"CCom22", &Make<CCom22>},
        {"CCom23", &Make<CCom23>},
        {"CCom24", &Make<CCom24>},
        {"CCom25", &Make<CCom25>},
        {"CCom51", &Make<CCom51>},
        {"CCom54", &Make<CCom54>},
        {"CCom55", &Make<CCom55>},
        {"CCom57", &Make<CCom57>},
        {"CCom58", &Make<CCom58>},
        {"CCom60", &Make<CCom60>},
        {"CCom61", &Make<CCom61>},
        {"CCom63", &Make<CCom63>},
        {"CCom64", &Make<CCom64>},
        {"CCom65", &Make<CCom65>},
        {"CSnapStrokeOne", &Make<CSnapStrokeOne>},
        {"CSnapStrokeGroup", &Make<CSnapStrokeGroup>},
        {"CSnapStrokeArrow", &Make<CSnapStrokeArrow>},
        {"CSnapStrokeRect", &Make<CSnapStrokeRect>},
        {"CSnapStrokeRect0", &MakeRectTouching},
        {"CSnapStrokePolygon", &Make<CSnapStrokePolygon>},
        {"CSnapStrokePolygon0", &MakePolygonTouching},
        {"CCom19", &Make<CCom19>},
        {"CCom20", &Make<CCom20>},
        {"CCom26", &Make<CCom26>},
        {"CCom27", &Make<CCom27>},
        {"CCom30", &Make<CCom30>},
        {"CCom31", &Make<CCom31>},
        {"CCom32", &Make<CCom32>},
        {"CCom33", &Make<CCom33>},
        {"CCom36", &Make<CCom36>},
        {"CCom37", &Make<CCom37>},
        {"CCom38", &Make<CCom38>},
        {"CCom39", &Make<CCom39>},
        {"CCom41", &Make<CCom41>},
        {"CCom42", &Make<CCom42>},
        {"CCom43", &Make<CCom43>},
        {"CCom52", &Make<CCom52>},
        {"CCom53", &Make<CCom53>},
        {"CCom56", &Make<CCom56>},
        {"CCom66", &Make<CCom66>},
        // The slope frames over a range.
        {"CCom102", &Make<CCom102>},
        // The leaders.
        {"CCom29", &Make<CCom29>},
        {"CCom34", &Make<CCom34>},
        {"CCom35", &Make<CCom35>},
        {"CCom62", &Make<CCom62>},
        // The slope works of darvex5: the frame quantity table.
        {"CCom106", &Make<CCom106>},
        // The slope frames from centre lines.
        {"CCom101", &Make<CCom101>},
        // The rockfall net's quantity summary.
        {"CCom132", &Make<CCom132>},
        // The slope works: the anchor management drawing.
        {"CCom120", &Make<CCom120>},
        // The slope area drawing and table.
        {"CCom100", &Make<CCom100>},
        // End-point gathering and the independent plates over a range.
        {"CCom104", &Make<CCom104>},
        {"CCom107", &Make<CCom107>},
        // The frame length labels and the frame quantity setting.
        {"CCom103", &Make<CCom103>},
        {"CCom105", &Make<CCom105>},
        // The area drawing and table from figures.
        {"CCom108", &Make<CCom108>},
        // The rockfall net's development drawing and its accessories.
        {"CCom130", &Make<CCom130>},
        {"CCom131", &Make<CCom131>},
        // The host's own: the parts library and the placement of the part it reads.
        {"PlacePart", &Make<CHostPlacePart>},
    };
    return table;
}

// Searches the table from the top and returns a pointer into it, so the caller must not delete the
// row. Were a name entered twice, the earlier row would win and the later one could not be
// reached.
const HostCommandRow* FindHostCommand(const char* name)
{
    // strcmp has undefined behaviour on a null pointer, so null is answered here as an unknown
    // name.
    if (name == nullptr)
        return nullptr;
    // The loop variable must stay a reference: with a copy, the address returned below would point
    // to a local that is gone after the return.
    for (const HostCommandRow& row : HostCommandTable()) {
        // The whole string has to match, so "CSnapStrokeRect" does not stop at "CSnapStrokeRect0",
        // and "ccom01" finds nothing.
        if (std::strcmp(row.name, name) == 0)
            return &row;
    }
    return nullptr;
}

std::string HostCommandNames()
{
    std::string names;
    // The separator goes before each name except the first, which is recognised by the text still
    // being empty: "CCom01", then "CCom01, CCom02", with no trailing comma to cut off. The
    // std::string around row.name is needed because two char pointers cannot be added.
    for (const HostCommandRow& row : HostCommandTable())
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names.empty() ? std::string("none") : names;
}
