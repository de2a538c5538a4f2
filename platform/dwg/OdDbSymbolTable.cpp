// OdDbSymbolTable: lookup and adding of records.
#include "platform/dwg/OdDbSymbolTable.h"

#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbDatabase.h"

OdDbSymbolTableRecord* OdDbSymbolTable::findRecord(const OdString& name) const
{
    for (const OdDbSymbolTableRecordPtr& record : m_records) {
        if (record->getName().iCompare(name) == 0)
            return record.get();
    }
    return nullptr;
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
    if (!record->ownerId().isNull() || (record->database() && record->database() != database()))
        throw OdError(eAlreadyInDb);
    if (!OdDbSymbolTableRecord::isValidName(record->getName()))
        throw OdError(eInvalidSymbolTableName);
    if (findRecord(record->getName()))
        throw OdError(eDuplicateRecordName);
    database()->adoptRecord(this, record);
    recordCall("add", record->callTarget());
    return record->objectId();
}
