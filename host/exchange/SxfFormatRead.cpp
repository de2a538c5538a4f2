// Reading SXF files into the host's drawing: the exchange library's exports in their order (open, the
// tables, the composite curves and figures as blocks, the sheet into a new list, close), then the new
// tables and list in place of the drawing's.
#include "host/exchange/SxfFormat.h"

#include "core/entities/Block.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostDocument.h"
#include "host/HostTables.h"
#include "host/HostView.h"
#include "platform/base/Exception.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfRecords.h"
#include "sxf/OrstenState.h"
#include "sxf/SxfAssemblyReader.h"
#include "sxf/SxfFile.h"
#include "sxf/SxfReaderTables.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// The paper of a sheet record: sizes 0-4 the A series (orientation 1 landscape), any other size the
// record's own width and height.
CPaperSpec PaperOf(const SxfSheetAssembly& sheet)
{
    static constexpr double kSeries[5][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}};
    if (sheet.size >= 0 && sheet.size <= 4) {
        const double shortSide = kSeries[sheet.size][0];
        const double longSide = kSeries[sheet.size][1];
        return sheet.orientation == 1 ? CPaperSpec(longSide, shortSide) : CPaperSpec(shortSide, longSide);
    }
    return CPaperSpec(sheet.width, sheet.height);
}

// Everything one reading makes until it is handed over: the tables, the blocks and the sheet's list.
class SxfDrawingReading {
public:
    explicit SxfDrawingReading(CHostView* view)
    {
        std::unique_ptr<CLTypeArray> copy(view->GetLineTypes()->Copy());
        for (int i = 0; i < copy->GetSize(); ++i)
            m_lineTypes.Add(copy->GetAt(i));
        copy->RemoveAll();
        CopyLayers(*view->GetLayers(), m_layers);
    }
    ~SxfDrawingReading()
    {
        CloseSxfTables();
        m_entities.DeleteAll();
        for (POSITION pos = m_blocks.GetHeadPosition(); pos;)
            delete m_blocks.GetNext(pos);
        m_lineTypes.InitLType();
    }

    // Reads the open file whole.
    void Read()
    {
        ReadSxfTables(&m_lineTypes, &m_layers);
        for (const char* symbol : {"sxf_hatch_style_7_symbol", "sxf_hatch_style_8_symbol"})
            m_blocks.AddTail(CreateExternallyDefinedSymbol(symbol));
        ReadAssemblies(3, [&](int number, void* record) {
            CString name;
            name.Format("CCURVE_ORG%d", number);
            Transe_SFigTable(&m_blocks, name, nullptr);
            // The curve's block carries the curve's own colour, line type and width, which its fills
            // and hatches take.
            const auto* curve = static_cast<SxfCurveAssembly*>(record);
            SetPropSxf(static_cast<CStroke*>(m_blocks.GetTail()), 1, curve->colour, curve->lineType, curve->width);
        });
        ReadAssemblies(2, [&](int, void* record) {
            Transe_SFigTable(&m_blocks, CString(static_cast<SxfFigureAssembly*>(record)->name), nullptr);
        });
        ReadAssemblies(1, [&](int, void* record) {
            const auto* sheet = static_cast<SxfSheetAssembly*>(record);
            if (!m_hasSheet)
                m_paper = PaperOf(*sheet);
            m_hasSheet = true;
            Transe_SFigTable(&m_entities, CString(sheet->name), &m_blocks);
        });
        CloseSxfTables();
        // The sheet's centre on the paper origin.
        CDPoint centre(m_paper.width / 2.0, m_paper.height / 2.0);
        m_entities.Offset(&centre, 1);
    }

    CLTypeArray m_lineTypes;
    CLayerActivation m_layers;
    CMyObList m_entities;
    CObList m_blocks;
    bool m_hasSheet = false;
    CPaperSpec m_paper;

private:
    template <typename Take>
    static void ReadAssemblies(int type, Take take)
    {
        int end = 0;
        while (!end) {
            void* record = nullptr;
            const int result = STEP_ReadSssemblyName(type, record, &end);
            if (result > 0 && record)
                take(result, record);
            if (record)
                STEP_DeleteAssembly(type, record);
            if (result <= 0)
                break;
        }
    }
};

SxfFace FaceOfFileKind() { return sxfFileKind == 1 ? SxfFace::FeatureComment : SxfFace::Ap202; }

void CountFeatures(HostReadReport& report)
{
    for (const std::string& name : SxfDeliveredFeatures(FaceOfFileKind())) {
        if (IsSxfFeatureConverted(name.c_str()))
            ++report.read[name];
        else
            ++report.skipped[name];
    }
    // The annotations that the library reads into no feature.
    for (const auto& [kind, count] : SxfPassedOver(FaceOfFileKind()))
        report.skipped[kind] += count;
    report.missingPictures = sxfMissingPictures;
}

}  // namespace

bool ReadSxfDrawing(CHostView* view, const char* path, const DrawingExchangeSettings&, HostReadReport& report,
                    CString& error, const HostProgress&)
{
    report = HostReadReport();
    CHostDocument* document = view ? view->GetHostDocument() : nullptr;
    if (!document || !view->GetLineTypes() || !view->GetLayers() || !view->GetManage()) {
        error.Format("%s: no drawing to read into", path);
        return false;
    }
    // Raster placements find their pictures beside the file.
    const std::string file(path);
    const std::size_t slash = file.find_last_of('/');
    sxfFileFolder = slash == std::string::npos ? "" : file.substr(0, slash + 1).c_str();
    if (STEP_FileOpen(path, 1, "", "") != 0) {
        error.Format("%s: cannot be read (%s)", path, SxfLastFailure(FaceOfFileKind()).c_str());
        return false;
    }
    bool read = false;
    std::unique_ptr<SxfDrawingReading> reading;
    try {
        reading = std::make_unique<SxfDrawingReading>(view);
        reading->Read();
        read = true;
        if (!sxfPlacementRefused.empty()) {
            error.Format("%s: cannot be read (placements of figure \"%s\" place more than %d entities: too "
                         "large)",
                         path, sxfPlacementRefused.c_str(), sxfMaxPlacedEntities);
            read = false;
        }
    } catch (const CException& e) {
        error.Format("%s: cannot be read (%s)", path, e.Describe().c_str());
    } catch (const std::bad_alloc&) {
        error.Format("%s: out of memory", path);
    }
    STEP_FileClose();
    if (!read) {
        reading.reset();
        report = HostReadReport();
        return false;
    }
    CountFeatures(report);
    if (reading->m_hasSheet)
        document->m_paper = reading->m_paper;
    document->ReplaceDrawing(reading->m_lineTypes, reading->m_layers, reading->m_entities);
    return true;
}
