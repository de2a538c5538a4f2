// OdDbBlockTableRecord: a block of the database; the model space is the one the entities are appended
// to. It keeps its entities in the order they were appended.
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdDbSymbolTableRecord.h"

#include <vector>

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
public:
    const char* className() const override { return "OdDbBlockTableRecord"; }

    // Appends an entity of this record's database, or of none (it then joins it), and returns its id.
    // Throws OdError: eNullEntityPointer for null, eAlreadyInDb for an entity that has an owner,
    // eWrongDatabase for one of another database (recorded).
    OdDbObjectId appendOdDbEntity(OdDbEntity* entity);

    // The appended entities, in order (reading does not record).
    const std::vector<OdDbEntityPtr>& entities() const { return m_entities; }

protected:
    OdDbBlockTableRecord() = default;

private:
    friend class OdDbDatabase;
    std::vector<OdDbEntityPtr> m_entities;
};

typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;
