// OdDbLayerTableRecord: a layer's colour and line type.
#include "platform/dwg/OdDbLayerTableRecord.h"

void OdDbLayerTableRecord::setColorIndex(OdUInt16 colorIndex) { takeColorIndex(m_colorIndex, colorIndex, 1, 255); }

void OdDbLayerTableRecord::setLinetype(const OdString& name) { takeLinetype(m_linetype, name); }
