// OdDbObject: the base of everything a drawing database holds. It knows its database, owner and handle,
// and reports every call it receives to its database's record (calls made before it joined a database
// wait and are reported, in order, when it joins).
#pragma once

#include "platform/dwg/OdDbObjectId.h"
#include "platform/dwg/OdString.h"

#include <string>
#include <utility>
#include <vector>

class OdDbObject : public OdRxObject {
public:
    OdDbDatabase* database() const { return m_database; }
    OdDbObjectId objectId() const;                // null while the object is in no database
    OdDbObjectId ownerId() const;
    OdUInt64 getDbHandle() const { return m_handle; }
    virtual const char* className() const = 0;

    // The name under which the database's record of calls shows this object: the class with its
    // number among the objects the callers made ("OdDbPolyline#3"), or for the database's own
    // records the class with the record's name.
    virtual std::string callTarget() const;

protected:
    OdDbObject() = default;
    ~OdDbObject() override = default;

    void recordCall(const char* method, std::string arguments = std::string()) const;
    // False when the object's database does not record calls: the arguments need not be formatted.
    bool recordingCalls() const;
    OdDbObject* owner() const { return m_owner; }
    bool madeByDatabase() const { return m_database && m_serial == 0; }
    // Called when the object has joined its database, after its earlier calls were reported.
    virtual void joinedDatabase() {}
    // The setters an entity and a layer share: a colour number up to most (else OdError eInvalidInput)
    // and a line type by name (an invalid name: OdError eInvalidSymbolTableName; the database adds it
    // to its table when missing) are kept in member and recorded.
    void takeColorIndex(OdUInt16& member, OdUInt16 colorIndex, OdUInt16 least, OdUInt16 most);
    void takeLinetype(OdString& member, const OdString& name);

private:
    friend class OdDbDatabase;
    friend class OdDbObjectId;

    OdDbDatabase* m_database = nullptr;
    OdDbObject* m_owner = nullptr;
    OdUInt64 m_handle = 0;
    int m_serial = 0;                             // 0: made by the database itself
    mutable std::vector<std::pair<std::string, std::string>> m_pendingCalls;
};
