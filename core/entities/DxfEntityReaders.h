// The entities' side of DXF input beyond the readers they register by name (DxfEntityReaders.cpp):
// the properties a file's new entities start with.
#pragma once

#include "core/dxf/DxfReaderRegistry.h"

// The line type and layer the view gives a new entity now (CStroke::SetProperty(), with its fallbacks
// when there is no view), and the drawing scale 1:scale: what every entity of a file starts with. A
// reader asks once per file instead of three messages per entity.
DxfEntityProperties DxfEntityPropertiesOfView(int scale);
