// The list record of an entity list: a count and the entities as objects, with the older versions'
// filter (no point marks below 150, balloon leaders as their lines below 400).
#include "core/entities/MyObList.h"

#include "core/entities/Stroke.h"
#include "core/entities/ListRecord.h"
#include "platform/base/Archive.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Versions at which the list record changes.
constexpr int kVersionAllEntities = 400;   // from here every entity is written as it is
constexpr int kVersionPointMarks = 150;    // from here point marks are written

// Classes an entity list may name besides its entities, told to the archive with them.
constexpr DWORD kClassesBesideEntities = 64;

// Tells a storing archive how many objects are coming, so that its table of written objects is made
// for all of them at once rather than grown step by step through a document of millions.
void ExpectObjects(CArchive& ar, size_t entities)
{
    ar.SetHashSize((UINT)std::min<size_t>(ar.GetMapCount() + kClassesBesideEntities + entities, UINT_MAX));
}

// Frees the temporary line lists of balloon leaders, and their entities, when the record is written.
struct TemporaryLists {
    std::vector<CMyObList*> lists;
    ~TemporaryLists()
    {
        for (CMyObList* list : lists) {
            list->DeleteAll();
            delete list;
        }
    }
};

} // namespace

void CMyObList::Serialize(CArchive& ar)
{
    const CListRecordScope listRecord(ar);
    if (!ar.IsStoring()) {
        CObList::Serialize(ar);     // loading appends, whatever the version
        return;
    }

    const int version = listRecord.Version();
    if (version >= kVersionAllEntities) {
        ExpectObjects(ar, (size_t)GetCount());
        CObList::Serialize(ar);
        return;
    }

    // Older versions: the entities that version knows.
    TemporaryLists temporaries;
    std::vector<CStroke*> written;
    written.reserve((size_t)GetCount());
    for (POSITION position = GetHeadPosition(); position;) {
        auto* stroke = static_cast<CStroke*>(GetNext(position));
        if (!stroke) {
            written.push_back(stroke);
            continue;
        }
        const UINT type = stroke->GetStrokeType();
        if (type == kStrokePointMark && version < kVersionPointMarks)
            continue;
        if (type == kStrokePullout && balloonLines) {
            if (CMyObList* lines = balloonLines(stroke)) {
                temporaries.lists.push_back(lines);
                for (POSITION linePosition = lines->GetHeadPosition(); linePosition;)
                    written.push_back(static_cast<CStroke*>(lines->GetNext(linePosition)));
                continue;
            }
        }
        written.push_back(stroke);
    }

    ExpectObjects(ar, written.size());
    ar.WriteCount((DWORD)written.size());
    for (CStroke* stroke : written)
        ar << stroke;
}
