// OdDbEntity: the database defaults and the common property setters.
#include "platform/dwg/OdDbEntity.h"

#include "platform/dwg/DwgChecks.h"
#include "platform/dwg/DwgText.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbSymbolTableRecord.h"

// Holds the properties common to the entities and keeps the database's tables in step with the
// names used. setDatabaseDefaults resets the properties and then joins the database; the setters
// store a value, after any check, and then record it. Names set before joining are only stored,
// and joinedDatabase adds them to the tables.
void OdDbEntity::setDatabaseDefaults(OdDbDatabase* database)
{
    OdDbDatabase* target = database ? database : this->database();
    if (!target)
        throw OdError(eNoDatabase);
    if (this->database() && this->database() != target)
        throw OdError(eWrongDatabase);
    // Reset before adoptObject, so that joinedDatabase asks for "0" and "ByLayer": a layer "A" set
    // before joining is not added to the table.
    m_layer = OdString(u"0");
    m_colorIndex = 256;
    m_linetype = OdString(u"ByLayer");
    m_linetypeScale = 1.0;
    m_lineWeight = OdDb::kLnWtByLayer;
    applyDatabaseDefaults(target);
    target->adoptObject(this);
    recordCall("setDatabaseDefaults");
}

void OdDbEntity::setLayer(const OdString& name)
{
    if (!OdDbSymbolTableRecord::isValidName(name))
        throw OdError(eInvalidSymbolTableName);
    m_layer = name;
    if (database())
        database()->useLayer(name);
    if (recordingCalls())
        recordCall("setLayer", QuoteDwgString(name));
}

void OdDbEntity::setColorIndex(OdUInt16 colorIndex) { takeColorIndex(m_colorIndex, colorIndex, 0, 256); }

void OdDbEntity::setLinetype(const OdString& name) { takeLinetype(m_linetype, name); }

void OdDbEntity::setLinetypeScale(double scale)
{
    m_linetypeScale = FiniteDwgValue(scale);
    if (recordingCalls())
        recordCall("setLinetypeScale", FormatDwgNumber(scale));
}

void OdDbEntity::setLineWeight(OdDb::LineWeight weight)
{
    m_lineWeight = weight;
    if (recordingCalls())
        recordCall("setLineWeight", std::to_string((int)weight));
}

void OdDbEntity::joinedDatabase()
{
    database()->useLayer(m_layer);
    database()->useLinetype(m_linetype);
}
