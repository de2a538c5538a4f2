// OdDbObjectId: opening an object through its id.
#include "platform/dwg/OdDbObjectId.h"

#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbObject.h"

// Opening checks the id and the mode first, then records the call on the object and hands out a
// counted pointer; the other readers answer null or 0 for a null id.
const OdDbObjectId OdDbObjectId::kNull;

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErasedOne) const
{
    if (!m_object)
        throw OdError(eNullObjectId);
    if (mode != OdDb::kForRead && mode != OdDb::kForWrite && mode != OdDb::kForNotify)
        throw OdError(eInvalidInput);
    m_object->recordCall("safeOpenObject", FormatDwgOpenMode(mode));
    // The smart pointer adds a reference, so the object lives at least as long as the caller holds
    // it.
    return OdDbObjectPtr(m_object);
}

OdDbDatabase* OdDbObjectId::database() const
{
    return m_object ? m_object->database() : nullptr;
}

OdUInt64 OdDbObjectId::getHandle() const
{
    return m_object ? m_object->getDbHandle() : 0;
}
