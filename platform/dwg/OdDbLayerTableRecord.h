// OdDbLayerTableRecord: a layer. The database makes one for every layer name an entity uses; a layer is
// written with its colour (7 unless set), its line type ("Continuous" unless set) and the default line
// weight.
#pragma once

#include "platform/dwg/OdDbSymbolTableRecord.h"

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
public:
    static OdSmartPtr<OdDbLayerTableRecord> createObject() { return new OdDbLayerTableRecord; }
    const char* className() const override { return "OdDbLayerTableRecord"; }

    // The colour number of the layer's entities that follow it: 1 .. 255 (anything else: OdError
    // eInvalidInput).
    void setColorIndex(OdUInt16 colorIndex);
    OdUInt16 colorIndex() const { return m_colorIndex; }
    // The line type of the layer's entities that follow it, by name; the database adds it when missing.
    void setLinetype(const OdString& name);
    OdString linetype() const { return m_linetype; }

protected:
    OdDbLayerTableRecord() = default;

private:
    OdUInt16 m_colorIndex = 7;
    OdString m_linetype = OdString(u"Continuous");
};

typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
