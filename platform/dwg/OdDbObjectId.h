// OdDbObjectId: the id of an object that lives in a drawing database; opening it gives the object.
#pragma once

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdSmartPtr.h"

class OdDbDatabase;
class OdDbObject;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

class OdDbObjectId {
public:
    OdDbObjectId() = default;
    explicit OdDbObjectId(OdDbObject* object) : m_object(object) {}

    bool isNull() const { return m_object == nullptr; }
    // The object; a null id throws OdError(eNullObjectId). Opening is recorded by the object's database.
    OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErasedOne = false) const;
    OdDbDatabase* database() const;
    // The object without opening it: nothing is recorded.
    OdDbObject* object() const { return m_object; }
    OdUInt64 getHandle() const;

    bool operator==(const OdDbObjectId& other) const { return m_object == other.m_object; }
    bool operator!=(const OdDbObjectId& other) const { return m_object != other.m_object; }

    static const OdDbObjectId kNull;

private:
    OdDbObject* m_object = nullptr;
};
