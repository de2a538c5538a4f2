// OdDbSymbolTableRecord: the base of the named records of the database's tables (layers, line types,
// text styles, blocks). Names follow the drawing formats' rules and are compared without regard to
// the case of ASCII letters.
#pragma once

#include "platform/dwg/OdDbObject.h"
#include "platform/dwg/OdString.h"

class OdDbSymbolTableRecord : public OdDbObject {
public:
    // A record the database made itself (layer "0", style "Standard", the model space ...) keeps its
    // name: renaming it throws OdError(eInvalidInput). A name another record of the same table has
    // throws eDuplicateRecordName; an invalid name eInvalidSymbolTableName.
    void setName(const OdString& name);
    OdString getName() const { return m_name; }

    std::string callTarget() const override;

    // True for a name the formats accept: 1 to 255 characters, none of them a control character or
    // one of < > / \ " : ; ? * | , = `.
    static bool isValidName(const OdString& name);

protected:
    OdDbSymbolTableRecord() = default;

private:
    friend class OdDbDatabase;
    OdString m_name;
};

typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;
