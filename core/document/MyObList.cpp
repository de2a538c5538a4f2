// The entity list as a container: ownership by convention, deleting the entities, appending lists.
#include "core/document/MyObList.h"

#include "core/entities/Stroke.h"
#include "platform/Archive.h"
#include "platform/Exception.h"

ZV_IMPLEMENT_SERIAL(CMyObList, CObList, 1)

CMyObList::CMyObList() : CObList(10) {}

CMyObList::~CMyObList() = default;

void CMyObList::DeleteAll()
{
    while (!IsEmpty()) {
        try {
            delete RemoveTail();    // through the entity's virtual destructor
        } catch (const CException&) {
            return;
        }
    }
}

void CMyObList::AddTailList(CMyObList* other, int del)
{
    if (!other || other == this)
        return;
    AddTail(static_cast<const CObList*>(other));
    if (del == 1)
        delete other;
}

CStroke* CMyObList::GetFirstStroke() const
{
    return IsEmpty() ? nullptr : static_cast<CStroke*>(GetHead());
}
