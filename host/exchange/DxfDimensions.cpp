// The dimensions of a DXF file just read, placed as the view paints them.
#include "host/exchange/DxfDimensions.h"

#include "core/dimensions/SizeObj.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "host/HostView.h"
#include "host/exchange/DrawingFormat.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"

namespace {

constexpr const char* kDimensionName = "DIMENSION";

// Whether the dimension gives anything a DXF file holds: it is written, as the writer writes it, into
// a database of its own and the entities it added are counted. Values a DXF file cannot hold refuse the
// whole file when it is written; the dimension is kept for that refusal to name it.
bool GivesAnything(CSizeObj* dimension, CHostView* view)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    CDPoint origin(0.0, 0.0);
    CDPoint base(0.0, 0.0);
    try {
        dimension->WriteDxf(db, 1.0, &origin, &base, "0", nullptr, dimension->GetLineTypeObj(view));
    } catch (const OdError&) {
        return true;
    }
    return !modelSpace->entities().empty();
}

}  // namespace

void PlaceDimensionsAsPainted(CHostView* view, HostReadReport& report)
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
    for (POSITION pos = entities->GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        auto* dimension = dynamic_cast<CSizeObj*>(static_cast<CStroke*>(entities->GetNext(pos)));
        if (dimension == nullptr)
            continue;
        dimension->Draw(&dc, view, kDrawNormal, &noOffset, 1);
        surface.Clear();
        if (GivesAnything(dimension, view))
            continue;
        entities->RemoveAt(at);
        delete dimension;
        // Counted as dropped instead of read, or of placed for one an INSERT placed (which of the two
        // the list no longer tells: read goes first).
        auto read = report.read.find(kDimensionName);
        if (read != report.read.end()) {
            if (--read->second <= 0)
                report.read.erase(read);
        } else if (report.placed > 0) {
            --report.placed;
        }
        ++report.dropped[kDimensionName];
    }
}
