// The dimensions of a DXF file just read, placed as the view paints them.
#include "host/exchange/DxfDimensions.h"

#include "core/dimensions/SizeObj.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "host/HostView.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"

void PlaceDimensionsAsPainted(CHostView* view)
{
    CObjManage* manage = view ? view->GetManage() : nullptr;
    CMyObList* entities = manage ? manage->GetStrokeList() : nullptr;
    if (entities == nullptr)
        return;
    CRecordingSurface surface;
    CDC dc;
    if (!dc.CreateSurfaceDC(&surface))
        return;
    CDPoint noOffset(0.0, 0.0);
    for (CStroke* entity : ListEntities(*entities)) {
        if (auto* dimension = dynamic_cast<CSizeObj*>(entity)) {
            dimension->Draw(&dc, view, kDrawNormal, &noOffset, 1);
            surface.Clear();
        }
    }
}
