// OdDbObject: ids, the name shown in the record of calls, and reporting calls to the database.
#include "platform/dwg/OdDbObject.h"

#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbSymbolTableRecord.h"
#include "platform/dwg/OdError.h"

// Gives an object its identity in a database and routes its calls to the record there. Until the
// object joins, objectId() is null and calls collect in m_pendingCalls; afterwards they go
// straight to the database. The shared setters check first, then store, then record, so a rejected
// value leaves no trace.
OdDbObjectId OdDbObject::objectId() const
{
    return m_database ? OdDbObjectId(const_cast<OdDbObject*>(this)) : OdDbObjectId();
}

OdDbObjectId OdDbObject::ownerId() const
{
    return m_owner ? m_owner->objectId() : OdDbObjectId();
}

std::string OdDbObject::callTarget() const
{
    if (m_serial > 0)
        return std::string(className()) + "#" + std::to_string(m_serial);
    return className();
}

// True without a database, so that calls made before joining are kept with their arguments.
bool OdDbObject::recordingCalls() const { return m_database == nullptr || m_database->isRecordingCalls(); }

void OdDbObject::recordCall(const char* method, std::string arguments) const
{
    if (m_database)
        m_database->recordCall(this, method, std::move(arguments));
    else
        m_pendingCalls.emplace_back(method, std::move(arguments));
}

void OdDbObject::takeColorIndex(OdUInt16& member, OdUInt16 colorIndex, OdUInt16 least, OdUInt16 most)
{
    if (colorIndex < least || colorIndex > most)
        throw OdError(eInvalidInput);
    member = colorIndex;
    if (recordingCalls())
        recordCall("setColorIndex", std::to_string(colorIndex));
}

void OdDbObject::takeLinetype(OdString& member, const OdString& name)
{
    if (!OdDbSymbolTableRecord::isValidName(name))
        throw OdError(eInvalidSymbolTableName);
    member = name;
    // Without a database the name is only stored; an entity's is added to the table when it joins.
    if (database())
        database()->useLinetype(name);
    if (recordingCalls())
        recordCall("setLinetype", QuoteDwgString(name));
}
