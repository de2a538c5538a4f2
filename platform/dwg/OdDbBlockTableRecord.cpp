// OdDbBlockTableRecord: appending entities.
#include "platform/dwg/OdDbBlockTableRecord.h"

#include "platform/dwg/OdDbDatabase.h"

// Checks the entity before anything changes, then leaves the joining to the database's
// adoptEntity.
OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity)
{
    if (!entity)
        throw OdError(eNullEntityPointer);
    if (!database())
        throw OdError(eNoDatabase);
    if (!entity->ownerId().isNull())
        throw OdError(eAlreadyInDb);
    if (entity->database() && entity->database() != database())
        throw OdError(eWrongDatabase);
    database()->adoptEntity(this, entity);
    // Recorded after the adoption, because callTarget() needs the serial number that joining gives
    // the entity.
    if (recordingCalls())
        recordCall("appendOdDbEntity", entity->callTarget());
    return entity->objectId();
}
