// Owning handles for the new entity lists and point arrays that entity operations hand back (each
// deletes its contents together with the container), and the entities of a list as a vector.
#pragma once

#include "core/entities/MyObList.h"
#include "core/geometry/DPoint.h"

#include <memory>
#include <vector>

struct ListWithEntitiesDeleter {
    void operator()(CMyObList* list) const
    {
        if (list) {
            list->DeleteAll();
            delete list;
        }
    }
};
using OwnedList = std::unique_ptr<CMyObList, ListWithEntitiesDeleter>;

struct ArrayWithPointsDeleter {
    void operator()(CDPArray* points) const
    {
        if (points) {
            points->DeleteAll();
            delete points;
        }
    }
};
using OwnedPoints = std::unique_ptr<CDPArray, ArrayWithPointsDeleter>;

// The list's entities in list order (the list keeps owning them).
inline std::vector<CStroke*> ListEntities(const CMyObList& list)
{
    std::vector<CStroke*> entities;
    POSITION position = list.GetHeadPosition();
    while (position)
        entities.push_back(static_cast<CStroke*>(list.GetNext(position)));
    return entities;
}
