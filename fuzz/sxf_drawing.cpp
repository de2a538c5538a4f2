// Fuzz target: whole SXF files of either form through the host's SXF format into a new drawing, the
// placements of one input placing at most 20,000 entities. First byte even: a feature-comment file
// (.sfc), odd: an AP202 file (.p21); the rest is the file. Every entity read has coordinates that are
// numbers and stores its archive record, reads it back whole and stores the same bytes; a drawing that
// reads writes as a feature-comment file (one read from an AP202 file may hold texts that only its own
// form carries: it writes as an AP202 file then) that the library reads back feature for feature.
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "fuzz/FuzzSupport.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "host/exchange/DrawingFormats.h"
#include "host/exchange/SxfFormat.h"
#include "platform/sxf/SxfTransfer.h"
#include "sxf/SxfAssemblyReader.h"

#include <cmath>
#include <memory>
#include <string_view>

namespace {

constexpr int kMaxPlaced = 20000;

const IDrawingFormat& SxfFormat()
{
    static const IDrawingFormat* format = FindDrawingFormat("SXF");
    if (format == nullptr)
        fuzz::Fail("the host has no SXF format");
    return *format;
}

bool IsNumber(const CDPoint& p) { return !std::isnan(p.x) && !std::isnan(p.y); }

void CheckEntity(CStroke* entity)
{
    const CVect box = entity->GetMinMax();
    fuzz::Check(IsNumber(box.start) && IsNumber(box.end), "every coordinate read is a number");
    const std::string stored = fuzz::StoredBytes([&](CArchive& ar) { entity->Serialize(ar); });
    std::unique_ptr<CObject> again(entity->GetRuntimeClass()->CreateObject());
    fuzz::CheckStoresAgain(entity->GetRuntimeClass()->m_lpszClassName, stored, *again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool plain = data[0] % 2 == 0;
    const std::string path = fuzz::ScratchPath(plain ? "input.sfc" : "input.p21");
    fuzz::WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    const int previousLimit = sxfMaxPlacedEntities;
    sxfMaxPlacedEntities = kMaxPlaced;
    CHostView* view = fuzz::FreshDrawing();
    const DrawingExchangeSettings settings{view->GetHostDocument()->m_nScale, 1.0};
    HostReadReport report;
    CString error;
    const bool read = SxfFormat().Read(view, path.c_str(), settings, report, error, {});
    sxfMaxPlacedEntities = previousLimit;
    if (!read) {
        fuzz::Check(!error.IsEmpty(), "a file that does not read says why");
        return 0;
    }
    CMyObList* list = view->GetManage()->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
        CheckEntity(static_cast<CStroke*>(list->GetNext(pos)));

    // Written again as a feature-comment file, the library reads it back, and what it reads writes
    // and reads to the same features.
    SxfFace face = SxfFace::FeatureComment;
    std::string again = fuzz::ScratchPath("again.sfc");
    CString why;
    if (!WriteSxfDrawing(view, again.c_str(), why)) {
        fuzz::Check(!plain, "a drawing read from a feature-comment file writes as one");
        face = SxfFace::Ap202;
        again = fuzz::ScratchPath("again.p21");
        fuzz::Check(WriteSxfDrawing(view, again.c_str(), why), "a drawing read writes as a file of its form");
    }
    SxfHeldFile first, second;
    fuzz::Check(SxfReadThroughCalls(face, again, first), "the written file reads");
    const std::string twice = fuzz::ScratchPath(face == SxfFace::Ap202 ? "twice.p21" : "twice.sfc");
    fuzz::Check(SxfWriteThroughCalls(face, twice, first), "what was read writes again");
    fuzz::Check(SxfReadThroughCalls(face, twice, second), "the file written again reads");
    fuzz::Check(SxfHeldEqual(first, second, true), "the written file reads back feature for feature");
    return 0;
}
