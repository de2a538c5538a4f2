// CMyObList, the one list type of the drawing model: an ordered list of entity pointers that refers to
// its entities and deletes them only when told to (DeleteAll).
#pragma once

#include "platform/Collections.h"

class CStroke;

class CMyObList : public CObList {
    ZV_DECLARE_SERIAL(CMyObList)
public:
    CMyObList();
    // Frees the list nodes only; the entities stay alive.
    ~CMyObList() override;

    // Deletes every entity, from the tail, and empties the list. An exception of the class library
    // ends the deletion early and leaves the entities not yet deleted in the list.
    void DeleteAll();
    // Appends the entities of other in its order. With del 1 the list object other is deleted
    // afterwards and its entities belong to this list. A null other adds nothing.
    void AddTailList(CMyObList* other, int del);
    // The head entity, null for an empty list.
    CStroke* GetFirstStroke() const;
};
