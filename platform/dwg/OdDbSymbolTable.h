// OdDbSymbolTable: a table of named records (layers, line types, text styles). Lookup by name ignores
// the case of ASCII letters; the records keep the order in which they joined the table.
#pragma once

#include "platform/dwg/OdDbSymbolTableRecord.h"

#include <string>
#include <unordered_map>
#include <vector>

class OdDbSymbolTable : public OdDbObject {
public:
    // The id of the record called name, null when there is none (recorded).
    OdDbObjectId getAt(const OdString& name) const;
    // The record called name, opened in the given mode; null when there is none (recorded).
    OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool openErasedRecord = false) const;
    // Adds a record that is in no table yet and returns its id. Throws OdError: eNullEntityPointer for
    // a null record, eNotThatKindOfClass for a record of another table's kind, eInvalidSymbolTableName
    // for a record without a valid name, eDuplicateRecordName when the name is taken, eAlreadyInDb for
    // a record of another table or database (recorded).
    OdDbObjectId add(OdDbSymbolTableRecord* record);

    // Reading without recording: the record called name (null when none) and all records in order.
    OdDbSymbolTableRecord* findRecord(const OdString& name) const;
    const std::vector<OdDbSymbolTableRecordPtr>& records() const { return m_records; }

    std::string callTarget() const override { return className(); }

protected:
    OdDbSymbolTable() = default;
    virtual bool acceptsRecord(const OdDbSymbolTableRecord* record) const = 0;

private:
    friend class OdDbDatabase;
    friend class OdDbSymbolTableRecord;
    // A record of the table was renamed: the names are indexed afresh on the next lookup.
    void forgetNames() const;

    std::vector<OdDbSymbolTableRecordPtr> m_records;
    // The records by name with ASCII letters in lower case, so that a lookup takes constant time: the
    // first m_indexed records are in it, those added since join it on the next lookup.
    mutable std::unordered_map<std::u16string, OdDbSymbolTableRecord*> m_byName;
    mutable size_t m_indexed = 0;
};

typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;
