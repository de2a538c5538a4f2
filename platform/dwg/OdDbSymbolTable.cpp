// OdDbSymbolTable: lookup and adding of records.
#include "platform/dwg/OdDbSymbolTable.h"

#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbDatabase.h"

// Finds records through a name index that is built lazily: each lookup first indexes the records
// added since the last one, then searches by folded name. Both forms of getAt and the duplicate
// check in add go through this lookup. Renaming a record empties the index, and the next lookup
// rebuilds it from the record list.
OdDbSymbolTableRecord* OdDbSymbolTable::findRecord(const OdString& name) const
{
    for (; m_indexed < m_records.size(); ++m_indexed) {
        OdDbSymbolTableRecord* record = m_records[m_indexed].get();
        // emplace keeps an existing entry, so the earliest record wins if two names fold alike.
        m_byName.emplace(record->getName().folded(), record);
    }
    auto found = m_byName.find(name.folded());
    return found != m_byName.end() ? found->second : nullptr;
}

void OdDbSymbolTable::forgetNames() const
{
    m_byName.clear();
    // Must be reset together with the map, or the records already counted would never be indexed
    // again.
    m_indexed = 0;
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name) const
{
    recordCall("getAt", QuoteDwgString(name));
    OdDbSymbolTableRecord* record = findRecord(name);
    return record ? record->objectId() : OdDbObjectId();
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool openErasedRecord) const
{
    recordCall("getAt", QuoteDwgString(name) + ", " + FormatDwgOpenMode(mode));
    return OdDbSymbolTableRecordPtr(findRecord(name));
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
    if (!record)
        throw OdError(eNullEntityPointer);
    if (!acceptsRecord(record))
        throw OdError(eNotThatKindOfClass);
    if (!database())
        throw OdError(eNoDatabase);
    // A record that already has an owner is refused, even if the owner is this table.
    if (!record->ownerId().isNull() || (record->database() && record->database() != database()))
        throw OdError(eAlreadyInDb);
    if (!OdDbSymbolTableRecord::isValidName(record->getName()))
        throw OdError(eInvalidSymbolTableName);
    if (findRecord(record->getName()))
        throw OdError(eDuplicateRecordName);
    database()->adoptRecord(this, record);
    // Reached only after the checks have passed, so a refused record leaves no add entry.
    recordCall("add", record->callTarget());
    return record->objectId();
}
