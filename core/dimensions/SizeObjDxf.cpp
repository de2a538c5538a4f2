// The DXF DIMENSION reader's entry point. Until dimensions are built from their DXF groups it reads none:
// it passes over the entity's groups to the next group 0 and answers that it made nothing.
#include "core/dimensions/SizeObj.h"

#include "core/dxf/DxfGroup.h"

CSizeObj* CSizeObj::GetSizeObjFromDxf(CStdioFile* file, dxfLTypes*, CString& value, int* result)
{
    if (result != nullptr)
        *result = -1;
    int code = -1;
    CString line;
    while (ReadDxfGroup(file, code, line)) {
        if (code == kDxfCodeEntity) {
            value = line;
            break;
        }
    }
    return nullptr;
}
