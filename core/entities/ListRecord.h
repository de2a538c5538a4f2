// What the entity records inside one list record share: the archive version, asked of the view once for
// the list rather than once per entity, and, when loading, entities made without asking the view for the
// properties that their records set anyway. A document holds up to millions of entities, and every
// question to the view is a message.
#pragma once

#include "platform/base/Archive.h"

class CMyObList;

// While one lives, the entity records read or written through its archive take the version it holds,
// and loading makes the entities it knows with placeholder properties. A list inside a list on the same
// archive takes the outer one's version without asking again.
class CListRecordScope {
public:
    explicit CListRecordScope(CArchive& ar);
    ~CListRecordScope();
    CListRecordScope(const CListRecordScope&) = delete;
    CListRecordScope& operator=(const CListRecordScope&) = delete;

    int Version() const { return m_version; }

    // The version for a record on ar: that of the innermost list open on ar, otherwise the view's answer
    // (GetArchiveVersion).
    static int VersionOf(const CArchive& ar);

private:
    CArchive* m_archive;
    const CListRecordScope* m_outer;
    CArchive::ObjectMaker m_outerMaker;
    int m_version;
};

// Reads one object that its reader is to own: a new object of class cls or a class derived from it.
// Null, an object of another class, or an object read before (which has an owner already) raises the
// archive's exception (badClass, badClass, badIndex).
CObject* ReadNewObject(CArchive& ar, const CRuntimeClass* cls);

// Reads a list record into list for a holder that owns the entities it reads (a block's source list,
// a hatch's generated entities, a pattern file's drawing). Every element must be a new entity: null, an
// object of another class, or an object read before (which the holder would own twice, or together with
// its first owner) refuses the record with the archive's exception, and the elements appended so far are
// deleted.
void LoadOwnedEntities(CArchive& ar, CMyObList& list);
