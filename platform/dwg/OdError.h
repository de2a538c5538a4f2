// The drawing database's exception: thrown by value with a result code when a call cannot be carried
// out (wrong object kind, unknown or invalid name, an entity appended twice, a value it cannot store).
#pragma once

#include <string>

enum OdResult {
    eOk = 0,
    eInvalidInput,
    eInvalidIndex,
    eNullObjectId,
    eNullEntityPointer,
    eNotThatKindOfClass,
    eAlreadyInDb,
    eWrongDatabase,
    eNoDatabase,
    eDuplicateRecordName,
    eInvalidSymbolTableName,
};

class OdError {
public:
    explicit OdError(OdResult code) : m_code(code) {}
    OdResult code() const { return m_code; }
    std::string description() const;

private:
    OdResult m_code;
};
