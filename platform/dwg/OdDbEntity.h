// OdDbEntity: the base of the drawing entities, with the properties every entity has: layer, colour
// index, line type, line-type scale and line weight. Layer and line-type names are those of the
// database's tables; a name the tables lack is added to them when the entity uses it.
#pragma once

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdDbObject.h"
#include "platform/dwg/OdString.h"

class OdDbEntity : public OdDbObject {
public:
    // Gives the entity the database's current properties (layer "0", colour by layer, line type by
    // layer, scale 1, weight by layer; a text also the style "Standard") and makes it join that
    // database: the given one, or its own when null. Without any: OdError(eNoDatabase); an entity of
    // another database: eWrongDatabase.
    void setDatabaseDefaults(OdDbDatabase* database = nullptr);

    // Setters (recorded). Names must be valid table names (else OdError(eInvalidSymbolTableName));
    // a colour index lies in 0 .. 256 (256: by layer, 0: by block), a scale is finite (else
    // eInvalidInput).
    void setLayer(const OdString& name);
    void setColorIndex(OdUInt16 colorIndex);
    void setLinetype(const OdString& name);
    void setLinetypeScale(double scale);
    void setLineWeight(OdDb::LineWeight weight);

    OdString layer() const { return m_layer; }
    OdUInt16 colorIndex() const { return m_colorIndex; }
    OdString linetype() const { return m_linetype; }
    double linetypeScale() const { return m_linetypeScale; }
    OdDb::LineWeight lineWeight() const { return m_lineWeight; }

protected:
    OdDbEntity() = default;
    void joinedDatabase() override;
    // The defaults of the entity's own class, from the database it is joining.
    virtual void applyDatabaseDefaults(OdDbDatabase* /*database*/) {}

private:
    OdString m_layer = OdString(u"0");
    OdUInt16 m_colorIndex = 256;
    OdString m_linetype = OdString(u"ByLayer");
    double m_linetypeScale = 1.0;
    OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
};

typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
