// OdDbTextStyleTable: the database's table of text styles; it takes only OdDbTextStyleTableRecord records.
#pragma once

#include "platform/dwg/OdDbTextStyleTableRecord.h"
#include "platform/dwg/OdDbSymbolTable.h"

// A symbol table that inherits lookup, adding and name indexing from its base and supplies only
// the class name and the test of which records may join.
class OdDbTextStyleTable : public OdDbSymbolTable {
public:
    static OdSmartPtr<OdDbTextStyleTable> createObject() { return new OdDbTextStyleTable; }
    const char* className() const override { return "OdDbTextStyleTable"; }

protected:
    OdDbTextStyleTable() = default;
    bool acceptsRecord(const OdDbSymbolTableRecord* record) const override
    {
        // A null record or one of another kind gives false, which makes add throw
        // eNotThatKindOfClass.
        return dynamic_cast<const OdDbTextStyleTableRecord*>(record) != nullptr;
    }
};

typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
