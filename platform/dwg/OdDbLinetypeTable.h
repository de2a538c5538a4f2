// OdDbLinetypeTable: the database's table of line types; it takes only OdDbLinetypeTableRecord records.
#pragma once

#include "platform/dwg/OdDbLinetypeTableRecord.h"
#include "platform/dwg/OdDbSymbolTable.h"

// Narrows the general symbol table to line types by overriding acceptsRecord, the test of a
// record's class.
class OdDbLinetypeTable : public OdDbSymbolTable {
public:
    static OdSmartPtr<OdDbLinetypeTable> createObject() { return new OdDbLinetypeTable; }
    const char* className() const override { return "OdDbLinetypeTable"; }

protected:
    OdDbLinetypeTable() = default;
    bool acceptsRecord(const OdDbSymbolTableRecord* record) const override
    {
        // A null pointer gives false here just as a record of another class does, since the cast
        // yields null.
        return dynamic_cast<const OdDbLinetypeTableRecord*>(record) != nullptr;
    }
};

typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
