// Writes the entities of a drawing view to a DXF file through each entity's WriteDxf into the DWG/DXF
// layer's database: the inverse of CHostDxfReader with the same scale and unit factor.
#pragma once

#include "host/exchange/DrawingFormat.h"
#include "platform/base/String.h"

class CHostView;
class FileWriter;

// False with a one-line error when the file cannot be written; nothing is then left under path.
bool WriteDrawingDxf(CHostView* view, const char* path, int scale, double unitFactor, CString& error,
                     const HostProgress& progress = {});
// The same into out, a file being written whole (its name in out.Name()), which it leaves open.
bool WriteDrawingDxf(CHostView* view, FileWriter& out, int scale, double unitFactor, CString& error,
                     const HostProgress& progress = {});
