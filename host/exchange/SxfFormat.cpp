// The SXF format of the host: writing drives the exchange library's exports in their order (open, layer
// map, tables, composite curves, composite figures, the sheet and its features, close).
#include "host/exchange/SxfFormat.h"

#include "core/document/ObjManage.h"
#include "core/entities/Block.h"
#include "core/entities/ImageObject.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LineType2.h"
#include "host/HostDocument.h"
#include "host/HostDrawingSummary.h"
#include "host/HostFileErrors.h"
#include "host/HostView.h"
#include "platform/base/FileWriter.h"
#include "platform/sxf/SxfLibrary.h"
#include "sxf/OrstenState.h"
#include "sxf/SxfCodeTables.h"
#include "sxf/SxfDrawingWriter.h"
#include "sxf/SxfFile.h"
#include "sxf/SxfRecordExports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <functional>
#include <string>
#include <vector>

bool CSxfFormat::Recognizes(const unsigned char* head, std::size_t count) const
{
    // The ISO 10303-21 header of an SXF file in either form: its description names the SXF level
    // ("SCADEC level2 feature_mode" or "... AP202_mode"), its schema is associative draughting. Other
    // STEP files are none of the host's.
    static const char kMagic[] = "ISO-10303-21;";
    const std::size_t length = sizeof(kMagic) - 1;
    if (count < length || std::memcmp(head, kMagic, length) != 0)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(head), count);
    const std::size_t header = text.find("ENDSEC;");
    const std::string_view fields = text.substr(0, header);
    return fields.find("'SCADEC level2 ") != std::string_view::npos &&
           fields.find("ASSOCIATIVE_DRAUGHTING") != std::string_view::npos;
}

bool CSxfFormat::Read(CHostView* view, const char* path, const DrawingExchangeSettings& settings,
                      HostReadReport& report, CString& error, const HostProgress& progress) const
{
    return ReadSxfDrawing(view, path, settings, report, error, progress);
}

bool CSxfFormat::Write(CHostView* view, const char* path, const DrawingExchangeSettings&, CString& error,
                       const HostProgress& progress) const
{
    return WriteSxfDrawing(view, path, error, progress);
}

namespace {

struct CodeArrays {
    CPtrArray colors;
    CPtrArray ltypes;
    CPtrArray widths;
    std::vector<std::array<int, 4>> codes;
    CPtrArray codePointers;
    ~CodeArrays()
    {
        for (int i = 0; i < colors.GetSize(); ++i)
            delete static_cast<SxfColorRecord*>(colors[i]);
        for (int i = 0; i < ltypes.GetSize(); ++i)
            delete static_cast<SxfLTypeRecord*>(ltypes[i]);
        for (int i = 0; i < widths.GetSize(); ++i)
            delete static_cast<double*>(widths[i]);
    }
};

// Every entity of the list and of the blocks it holds, blocks within blocks too.
void VisitEntities(CMyObList* list, const std::function<void(CStroke*)>& visit)
{
    for (CStroke* entity : ListEntities(*list)) {
        visit(entity);
        if (entity->GetStrokeType() == kStrokeBlock) {
            CMyObList* source = static_cast<CBlock*>(entity)->GetSourceList();
            if (source != nullptr)
                VisitEntities(source, visit);
        }
    }
}

std::string ExtensionOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot);
}

// The sheet's name: the file's name without folder and extension.
CString SheetNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return CString(name.c_str());
}

SxfFace FaceOfPath(const std::string& path)
{
    const std::string extension = ExtensionOf(path);
    return extension == ".sfc" || extension == ".SFC" ? SxfFace::FeatureComment : SxfFace::Ap202;
}

// The drawing as the SXF file named path, through the library's calls; out, when given, is where the
// library writes it.
bool WriteDrawing(CHostView* view, const std::string& path, const FileWriter* out, CString& error)
{
    CObjManage* manage = view->GetManage();
    CMyObList* list = manage->GetStrokeList();
    CLTypeArray* lineTypes = view->GetLineTypes();
    CLayerActivation* layers = view->GetLayers();
    const CPaperSpec paper = view->GetHostDocument()->m_paper;
    const SxfFace face = FaceOfPath(path);
    // A write that failed (the disk full, the file past its size limit) is told as for the other forms,
    // not as the call or the entity it came with.
    const auto fileFailed = [&] {
        if (out == nullptr || out->Failure() == 0)
            return false;
        error.Format("%s: %s", path.c_str(), DescribeSystemError(out->Failure()));
        return true;
    };
    auto failed = [&](const char* doing) {
        if (fileFailed())
            return false;
        const std::string why = SxfLastFailure(face);
        error.Format("%s: %s (%s)", path.c_str(), doing, why.empty() ? "the SXF library refused it" : why.c_str());
        return false;
    };

    // 1. Open, and the layers in use.
    if (STEP_FileOpen(path.c_str(), 2, "", "") != 0)
        return failed("cannot be opened for writing");
    MakeOptimizedLayerTable(list);
    for (int layer = 0; layer < kSxfHostLayers; ++layer) {
        if (sxfLayerMap[layer] < 0)
            continue;
        CLayer* known = layers ? layers->GetLayer(layer) : nullptr;
        CString name = known ? known->GetExportName() : CString();
        if (name.IsEmpty())
            name = known ? known->m_name : CString();
        if (name.IsEmpty())
            name.Format("%d", layer);
        STEP_WriteTableLayer(name, known ? (known->m_visible ? 1 : 0) : 1);
    }

    // 2. Colours: the line types' and the fills' (kept in each entity as its fill colour code).
    CodeArrays arrays;
    CreatePreColorsSTEP(&arrays.colors);
    STEP_WriteTablePreColor();
    const int typeCount = lineTypes ? lineTypes->GetSize() : 0;
    arrays.codes.assign((std::size_t)typeCount, {0, 1, 1, 1});
    for (int i = 0; i < typeCount; ++i)
        arrays.codes[(std::size_t)i][1] =
            SetColorsSTEP(static_cast<CLineType2*>(lineTypes->GetAt(i))->m_stdColor, &arrays.colors, 0);
    VisitEntities(list, [&](CStroke* entity) {
        if (entity->GetFillColor() != 0xFFFFFFFF)
            entity->SetSxfFillColor(SetColorsSTEP(entity->GetFillColor(), &arrays.colors, 0));
    });

    // 3. Line types, then the widths, every line type's width among them before any is looked up.
    CreatePreLTypesSTEP(&arrays.ltypes);
    STEP_WriteTablePreLineType();
    for (int i = 0; i < typeCount; ++i)
        arrays.codes[(std::size_t)i][2] = SetLTypesSTEP(static_cast<CLineType2*>(lineTypes->GetAt(i)), &arrays.ltypes);
    CreatePreWidthsSTEP(&arrays.widths);
    CreateUserLineWidth(&arrays.widths, lineTypes);
    STEP_WriteTablePreLineWidth(&arrays.widths);
    for (int i = 0; i < typeCount; ++i)
        arrays.codes[(std::size_t)i][3] =
            SetWidthsSTEP(static_cast<CLineType2*>(lineTypes->GetAt(i))->m_widthMm, &arrays.widths);

    // 4. The texts' fonts in the order they are first used (one at least: texts drawn from pieces
    //    name font 1).
    CStringArray fonts;
    VisitEntities(list, [&](CStroke* entity) {
        const CString font = entity->GetFontName();
        if (font.IsEmpty())
            return;
        for (int i = 0; i < fonts.GetSize(); ++i) {
            if (fonts[i] == font)
                return;
        }
        fonts.Add(font);
    });
    if (fonts.GetSize() == 0)
        fonts.Add(CText::curFontname.IsEmpty() ? CString("ＭＳ ゴシック") : CText::curFontname);
    for (int i = 0; i < fonts.GetSize(); ++i)
        STEP_WriteTableTextFont(fonts[i]);

    // 5. The table codes, one element per host line type, and the offset that puts the sheet's
    //    lower-left corner (the sheet is centred on the paper origin) at 0, 0.
    //    The offset is whole millimetres; the rest of a half (148.5 of an A3 sheet's 297) moves a copy
    //    of the drawing, which is then written in its place.
    for (std::array<int, 4>& code : arrays.codes)
        arrays.codePointers.Add(code.data());
    const CSize offset((int)std::floor(paper.width / 2.0), (int)std::floor(paper.height / 2.0));
    CDPoint rest(offset.cx - paper.width / 2.0, offset.cy - paper.height / 2.0);
    OwnedList moved;
    if (rest.x != 0.0 || rest.y != 0.0) {
        moved.reset(list->Copy(&rest));
        list = moved.get();
    }

    // 6. Curves, figures, the sheet and its features.
    STEP_WriteHatchCurve(list, &arrays.codePointers, &fonts, offset);
    STEP_WriteFigParts(list, &arrays.codePointers, &fonts, offset);
    int size = 9;
    int orientation = 1;
    SxfSheetSize(paper.width, paper.height, size, orientation);
    STEP_WriteAssemblySheet(SheetNameOf(path), size, orientation, (int)std::lround(paper.width),
                            (int)std::lround(paper.height));
    STEP_WriteFeature(list, &arrays.codePointers, &fonts, offset);
    // The first call the library refused ends the file, unwritten: named once, with the entity it came
    // with.
    if (!sxfWriteRefusal.empty()) {
        const std::string why = sxfWriteRefusal;
        STEP_FileClose();
        if (fileFailed())
            return false;
        if (sxfRefusedEntity != nullptr)
            error.Format("%s: entity %lld (%s) cannot be written as SXF (%s)", path.c_str(), sxfRefusedIndex,
                         EntityKindName(sxfRefusedEntity).c_str(), why.c_str());
        else
            error.Format("%s: cannot be written (%s)", path.c_str(), why.c_str());
        return false;
    }
    if (STEP_FileClose() != 0)
        return failed("cannot be written");
    return true;
}

}  // namespace

std::vector<std::string> SxfRasterImageFiles(CHostView* view)
{
    std::vector<std::string> files;
    CObjManage* manage = view ? view->GetManage() : nullptr;
    if (manage == nullptr)
        return files;
    for (CStroke* entity : ListEntities(*manage->GetStrokeList())) {
        if (entity->GetStrokeType() == kStrokeImage)
            files.push_back(static_cast<CImageObject*>(entity)->GetPath().GetString());
    }
    return files;
}

void SxfSheetSize(double width, double height, int& size, int& orientation)
{
    static const double kSides[5][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}};
    const double shorter = std::min(width, height);
    const double longer = std::max(width, height);
    orientation = width > height ? 1 : 0;
    size = 9;
    for (int i = 0; i < 5; ++i) {
        if (std::fabs(shorter - kSides[i][0]) < 0.5 && std::fabs(longer - kSides[i][1]) < 0.5)
            size = i;
    }
}

namespace {

// The drawing as the SXF file named path, written into out when given (SxfWriteNextInto), else into a
// file of the library's own that replaces path.
bool WriteSxf(CHostView* view, const std::string& path, FileWriter* out, CString& error, const HostProgress& progress)
{
    if (view == nullptr || view->GetManage() == nullptr) {
        error.Format("%s: no drawing to write", path.c_str());
        return false;
    }
    if (progress)
        progress(0, 1);
    // The library names the file inside it, and takes its form, from the name it opens; with out, that
    // is the name the file is to have, whatever out is written under meanwhile.
    const SxfFace face = FaceOfPath(path);
    SxfWriteNextInto(face, out);
    bool written = false;
    try {
        written = WriteDrawing(view, path, out, error);
    } catch (...) {
        // A session still open on out would write into it after the caller dropped it: closed now, its
        // last bytes going into a file that is given up anyway. (A file of the library's own is left
        // unclosed, as closing would put the part written in place.)
        SxfWriteNextInto(face, nullptr);
        if (out != nullptr)
            STEP_FileClose();
        throw;
    }
    if (!written)
        return false;
    if (progress)
        progress(1, 1);
    return true;
}

}  // namespace

bool WriteSxfDrawing(CHostView* view, const char* path, CString& error, const HostProgress& progress)
{
    return WriteSxf(view, path ? path : "", nullptr, error, progress);
}

bool WriteSxfDrawing(CHostView* view, FileWriter& out, CString& error, const HostProgress& progress)
{
    return WriteSxf(view, out.Name(), &out, error, progress);
}

bool CSxfFormat::WriteInto(CHostView* view, FileWriter& out, const DrawingExchangeSettings&, CString& error,
                           const HostProgress& progress) const
{
    return WriteSxfDrawing(view, out, error, progress);
}
