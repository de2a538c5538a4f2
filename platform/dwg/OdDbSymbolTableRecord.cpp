// OdDbSymbolTableRecord: naming a record.
#include "platform/dwg/OdDbSymbolTableRecord.h"

#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbSymbolTable.h"

#include <string_view>

// Renames a record after checking the name, then the record's origin, then the other names of its
// table, so a refused name changes nothing. The same record may take its own name in another case,
// such as "Wall" for "WALL". The table's name index is dropped after the change, because it still
// holds the old name.
void OdDbSymbolTableRecord::setName(const OdString& name)
{
    if (!isValidName(name))
        throw OdError(eInvalidSymbolTableName);
    if (madeByDatabase())
        throw OdError(eInvalidInput);
    auto* table = dynamic_cast<OdDbSymbolTable*>(owner());
    if (table) {
        OdDbSymbolTableRecord* existing = table->findRecord(name);
        if (existing && existing != this)
            throw OdError(eDuplicateRecordName);
    }
    m_name = name;
    if (table)
        table->forgetNames();
    recordCall("setName", QuoteDwgString(name));
}

std::string OdDbSymbolTableRecord::callTarget() const
{
    if (madeByDatabase())
        return std::string(className()) + "(" + m_name.toCp932() + ")";
    return OdDbObject::callTarget();
}

bool OdDbSymbolTableRecord::isValidName(const OdString& name)
{
    constexpr std::u16string_view forbidden = u"<>/\\\":;?*|,=`";
    const std::u16string& text = name.str();
    // The length is counted in UTF-16 units: 255 pass, 256 do not, and a surrogate pair counts as
    // two.
    if (text.empty() || text.size() > 255)
        return false;
    for (char16_t c : text) {
        if (c < 0x20 || c == 0x7F || forbidden.find(c) != std::u16string_view::npos)
            return false;
    }
    return true;
}
