// Texts of the drawing database's result codes, for logs and tests.
#include "platform/dwg/OdError.h"

// Turns the stored result code into a short fixed English text, with a general answer for a code
// outside the enumeration.
std::string OdError::description() const
{
    switch (m_code) {
    case eOk: return "no error";
    case eInvalidInput: return "invalid input";
    case eInvalidIndex: return "index out of range";
    case eNullObjectId: return "null object id";
    case eNullEntityPointer: return "null entity pointer";
    case eNotThatKindOfClass: return "object is not of the expected class";
    case eAlreadyInDb: return "object is already in a database";
    case eWrongDatabase: return "object belongs to another database";
    case eNoDatabase: return "object has no database";
    case eDuplicateRecordName: return "a record of that name exists";
    case eInvalidSymbolTableName: return "invalid symbol table name";
    }
    // Reached only for a number cast to OdResult; a new result code needs its own case above, or
    // it ends here too.
    return "unknown error";
}
