// OdDbLayerTable: the database's table of layers; it takes only OdDbLayerTableRecord records.
#pragma once

#include "platform/dwg/OdDbLayerTableRecord.h"
#include "platform/dwg/OdDbSymbolTable.h"

// Narrows the general symbol table to layers by overriding acceptsRecord, the test of a record's
// class.
class OdDbLayerTable : public OdDbSymbolTable {
public:
    static OdSmartPtr<OdDbLayerTable> createObject() { return new OdDbLayerTable; }
    const char* className() const override { return "OdDbLayerTable"; }

protected:
    OdDbLayerTable() = default;
    bool acceptsRecord(const OdDbSymbolTableRecord* record) const override
    {
        // The cast gives null for a record of another class and for a null pointer, so both give
        // false.
        return dynamic_cast<const OdDbLayerTableRecord*>(record) != nullptr;
    }
};

typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
