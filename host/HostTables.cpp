// Copying and moving the line-type and layer tables of a drawing.
#include "host/HostTables.h"

#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"

void CopyLayers(CLayerActivation& from, CLayerActivation& to)
{
    to.DeleteAll();
    for (int i = 0; i < from.GetCount(); ++i)
        to.AddNewLayer(from.GetLayer(i)->m_name, CString());
    to.CopySettings(&from);
}

void MoveLineTypes(CLTypeArray& from, CLTypeArray& to)
{
    to.InitLType();
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from.GetAt(i));
    from.RemoveAll();
    to.SetCurrent(to.GetSize() > 0 ? 0 : -1);
}
