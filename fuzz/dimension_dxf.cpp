// Fuzz target: the DXF DIMENSION reader (CSizeObj::GetSizeObjFromDxf) alone, as the host's reader and the
// block reader call it after a "0 DIMENSION" line. What it makes must be of the kind it answers, with
// points that are numbers; it must turn into plain entities of finite coordinates, and its archive
// record must store, read back whole and store the same bytes.
//
// Input: the first byte picks the DXF unit factor (byte % 3: 1, 1000, 0.001); the rest is the DXF text
// after the entity's name line, from its first group-code line on.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeObj.h"
#include "core/dimensions/SizeRadius.h"
#include "core/dxf/DxfLTypes.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Text.h"
#include "core/linetypes/LayerActivation.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostTables.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

#include <cmath>
#include <iterator>
#include <memory>

namespace {

const double kUnitFactors[] = {1.0, 1000.0, 0.001};

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The points that define the dimension, by its class.
void CheckPoints(CSizeObj& dimension)
{
    if (auto* linear = dynamic_cast<CSizeLine*>(&dimension)) {
        fuzz::Check(IsFinite(linear->m_ptSubS) && IsFinite(linear->m_ptSubE),
                    "a linear dimension's measured points are numbers");
    }
    if (auto* radius = dynamic_cast<CSizeRadius*>(&dimension)) {
        fuzz::Check(IsFinite(radius->m_ptSizeS) && IsFinite(radius->m_ptSizeE),
                    "a dimension's end points are numbers");
    }
    if (auto* angle = dynamic_cast<CSizeAngle*>(&dimension)) {
        fuzz::Check(angle->m_pDimArc != nullptr, "an angle dimension has its arc");
        CArc& arc = *angle->m_pDimArc;
        fuzz::Check(IsFinite(arc.GetOri()) && std::isfinite(arc.GetRad()) && std::isfinite(arc.GetStartAngle()) &&
                        std::isfinite(arc.GetEndAngle()),
                    "an angle dimension's arc is numbers");
        fuzz::Check(IsFinite(angle->m_ptMeasuredS) && IsFinite(angle->m_ptMeasuredE),
                    "an angle dimension's measured points are numbers");
    }
    if (dimension.m_pText != nullptr)
        fuzz::Check(IsFinite(dimension.m_pText->GetOrg()), "the value text stands on a point of numbers");
}

// The plain entities: polylines and texts whose points are numbers.
void CheckPlainEntities(CSizeObj& dimension)
{
    OwnedList lines(dimension.TransformIntoLines());
    if (!lines)
        return;
    for (CStroke* entity : ListEntities(*lines)) {
        if (auto* line = dynamic_cast<CLine*>(entity)) {
            for (int i = 0; i < line->GetSize(); ++i)
                fuzz::Check(IsFinite(*line->GetPt(i)), "a dimension turns into lines of numbers");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const DxfUnitFactorScope unitFactor(kUnitFactors[data[0] % std::size(kUnitFactors)]);
    const fuzz::MemoryFile input({reinterpret_cast<const char*>(data) + 1, size - 1});
    CStdioFile file;
    fuzz::OpenText(file, input);
    fuzz::DxfReadingTables tables;

    CString value = "DIMENSION";
    int kind = 0;
    std::unique_ptr<CSizeObj> dimension;
    try {
        dimension.reset(CSizeObj::GetSizeObjFromDxf(&file, &tables.context, value, &kind));
    } catch (const CException&) {
        return 0;   // the host's reader reports the file as one that cannot be read
    }
    if (!dimension) {
        fuzz::Check(kind == -1, "no dimension answers kind -1");
        return 0;
    }
    const UINT sizeType = dimension->GetSizeType();
    fuzz::Check((kind == 2 && sizeType == 2) || (kind == 1 && sizeType == 1) || (kind == 3 && sizeType == 5),
                "the kind answered is the kind of the dimension made");
    const int layer = dimension->GetProperty(kPropLayer);
    fuzz::Check(layer >= 0 && layer < tables.layers.GetCount(), "the dimension's layer is one of the table");
    CheckPoints(*dimension);
    CheckPlainEntities(*dimension);

    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { dimension->Serialize(ar); });
    std::unique_ptr<CObject> again(dimension->GetRuntimeClass()->CreateObject());
    fuzz::CheckStoresAgain(dimension->GetRuntimeClass()->m_lpszClassName, stored, *again);
    return 0;
}
