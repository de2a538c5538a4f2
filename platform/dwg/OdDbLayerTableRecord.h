// OdDbLayerTableRecord: a layer. The database makes one for every layer name an entity uses; a layer
// is written with colour 7, line type "Continuous" and the default line weight.
#pragma once

#include "platform/dwg/OdDbSymbolTableRecord.h"

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
public:
    static OdSmartPtr<OdDbLayerTableRecord> createObject() { return new OdDbLayerTableRecord; }
    const char* className() const override { return "OdDbLayerTableRecord"; }

protected:
    OdDbLayerTableRecord() = default;
};

typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
