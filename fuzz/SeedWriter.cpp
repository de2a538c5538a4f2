// Writes the archive seeds of the fuzz corpora with the current code: drawing documents of DXF seeds
// and fixtures (document_load, every archive version for one of them), entity records behind the
// byte that picks their kind (entity_record): the reference records of tests/fixtures/archives, records
// of entities read from those DXF files and records of texts made here; block records and block
// line-type tables made here (block_record); hatch records made here behind the byte that picks their
// version (hatch_record), dimension records made here (dimension_record), leader records made here
// (leader_record), and part and pattern files
// built byte by byte (pattern_file).
//
//     fuzz_seed_writer SOURCE_ROOT CORPUS_FOLDER
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/linetypes/LayerActivation.h"
#include "core/operations/Hatch.h"
#include "fuzz/BlockRecordKinds.h"
#include "fuzz/DimensionRecordKinds.h"
#include "fuzz/LeaderRecordKinds.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordKinds.h"
#include "host/HostView.h"
#include "host/exchange/DocumentFile.h"
#include "host/exchange/DrawingFormats.h"
#include "tests/support/ExampleParts.h"
#include "tests/support/StaticGuard.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The class of each reference record file, by the name before "-v<version>.bin".
const std::pair<const char*, std::size_t> kReferenceClasses[] = {
    {"stroke", 0}, {"line", 1}, {"arc", 2},  {"ellipse", 3},    {"spline", 4},
    {"closed-spline", 5}, {"list", 6}, {"layer", 7}, {"layer-table", 8},
    {"mark", 10},
    {"pointmark", 11},
};

// The DXF files (from the source root) whose drawings become documents, and whether every version is
// written (else the current one only).
const std::pair<const char*, bool> kDrawings[] = {
    {"tests/fixtures/dxf/entities.dxf", true},
    {"fuzz/corpus/dxf_file/tables_and_entities.dxf", false},
    {"tests/fixtures/dxf/arc_circle.dxf", false},
    {"tests/fixtures/dxf/ellipse_partial.dxf", false},
};

std::size_t VersionIndex(int version)
{
    for (std::size_t i = 0; i < fuzz::kRecordVersionCount; ++i) {
        if (fuzz::kRecordVersions[i] == version)
            return i;
    }
    return fuzz::kRecordVersionCount;
}

std::size_t ClassIndex(const CRuntimeClass* cls)
{
    for (std::size_t i = 0; i < fuzz::kRecordClassCount; ++i) {
        if (fuzz::RecordClasses()[i] == cls)
            return i;
    }
    return fuzz::kRecordClassCount;
}

void WriteSeed(const fs::path& path, std::size_t classIndex, std::size_t versionIndex, const std::string& record)
{
    fuzz::WriteFileBytes(path.string(), std::string(1, (char)fuzz::RecordSelector(classIndex, versionIndex)) + record);
    std::printf("%s\n", path.string().c_str());
}

// The reference records, each behind its selector byte.
void WriteReferenceRecords(const fs::path& fixtures, const fs::path& corpus)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(fixtures / "archives")) {
        const std::string stem = entry.path().stem().string();
        const std::size_t mark = stem.rfind("-v");
        if (entry.path().extension() != ".bin" || mark == std::string::npos)
            continue;
        for (const auto& [name, classIndex] : kReferenceClasses) {
            if (stem.substr(0, mark) == name)
                WriteSeed(corpus / "entity_record" / ("ref-" + stem + ".bin"), classIndex,
                          VersionIndex(std::stoi(stem.substr(mark + 2))), fuzz::FileBytes(entry.path().string()));
        }
    }
}

// Records of texts (no DXF fixture holds one yet): one line, several lines with a symbol code, and a
// stroke-font text, at the versions whose entity header differs. Written before any drawing exists, so
// that the records take the process-wide version.
void WriteTextRecords(const fs::path& corpus)
{
    struct Sample {
        const char* name;
        const char* string;
        unsigned int position;
        int charset;
    };
    const Sample samples[] = {
        {"line", "Text 1", 30, 1},
        {"symbol-lines", "\\rA\r\nBC\r\n", 0, 128},
        {"stroke-font", "\x8a\xbf\x8e\x9a", 22, -1},
    };
    for (const Sample& sample : samples) {
        for (const int version : {100, 150, 500}) {
            const StaticGuard<int> archiveVersion(CStroke::current_version_use_for_ocx, version);
            CText text(CString(sample.string), CDPoint(12.5, -3.0), 4.0, 5.0, 0.5, 0.25, sample.position);
            text.SetCharset(sample.charset);
            text.SetEntName("t");
            WriteSeed(corpus / "entity_record" /
                          ("made-text-" + std::string(sample.name) + "-v" + std::to_string(version) + ".bin"),
                      ClassIndex(RUNTIME_CLASS(CText)), VersionIndex(version),
                      fuzz::StoredBytes([&](CArchive& ar) { text.Serialize(ar); }));
        }
    }
}

// A closed polyline through the corners, the first again at the end.
CLine* Outline(std::initializer_list<std::pair<double, double>> corners)
{
    auto* line = new CLine(2, 4, 250, 0);
    for (auto [x, y] : corners)
        line->AddPt(x, y);
    line->AddPt(corners.begin()->first, corners.begin()->second);
    return line;
}

// Hatch records at each version hatch_record reads (its first byte picks 100, 150, 400, 500): a built-in
// pattern, a tiling of lines and one of a block, and a hatch without outline points.
void WriteHatchRecords(const fs::path& corpus)
{
    std::vector<std::pair<std::string, std::unique_ptr<CHatch>>> hatches;
    {
        auto hatch = std::make_unique<CHatch>(2, 4, 250, 7);
        std::unique_ptr<CLine> outline(Outline({{0, 0}, {10, 0}, {10, 6}, {0, 6}}));
        hatch->Create(outline.get(), kHatchRectCross, 30.0, 2.0, 0.0);
        hatch->SetEntName("h");
        hatches.emplace_back("rect-cross", std::move(hatch));
    }
    {
        auto hatch = std::make_unique<CHatch>(1, 0, 100, 0);
        CMyObList lines;
        auto* line = new CLine(0, 0, 100, 0);
        line->AddPt(-1, 0);
        line->AddPt(1, 0);
        lines.AddTail(line);
        hatch->GeneratePatFromBlock(Outline({{0, 0}, {8, 0}, {0, 8}}), &lines, 4, 4, 2, 2, 1.0, 0);
        lines.DeleteAll();
        hatches.emplace_back("tiled-lines", std::move(hatch));
    }
    {
        auto hatch = std::make_unique<CHatch>(0, 1, 100, 0);
        auto* plate = new CLine(0, 0, 100, 0);
        for (auto [x, y] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}, {-1.0, -1.0}})
            plate->AddPt(x, y);
        CMyObList pattern;
        auto* content = new CMyObList;
        content->AddTail(plate);
        pattern.AddTail(new CBlock("PLATE", content));
        hatch->GeneratePatFromBlock(Outline({{0, 0}, {9, 0}, {9, 9}, {0, 9}}), &pattern, 3, 3, 1.5, 1.5, 1.0, 0);
        pattern.DeleteAll();
        hatches.emplace_back("tiled-block", std::move(hatch));
    }
    hatches.emplace_back("empty", std::make_unique<CHatch>(0, 0, 100, 0));

    const int versions[] = {100, 150, 400, 500};
    for (const auto& [name, hatch] : hatches) {
        for (std::size_t i = 0; i < std::size(versions); ++i) {
            const StaticGuard<int> archiveVersion(CStroke::current_version_use_for_ocx, versions[i]);
            const fs::path path = corpus / "hatch_record" / (name + "-v" + std::to_string(versions[i]) + ".bin");
            fuzz::WriteFileBytes(path.string(), std::string(1, (char)i) +
                                                    fuzz::StoredBytes([&](CArchive& ar) { hatch->Serialize(ar); }));
            std::printf("%s\n", path.string().c_str());
        }
    }
}

// Dimension records of every class of dimension_record at every version: as made, with every setting
// changed (one-sided marks, a header, a manual value), and without end mark and value text.
void WriteDimensionRecords(const fs::path& corpus)
{
    const fs::path folder = corpus / "dimension_record";
    fs::create_directories(folder);
    for (std::size_t c = 0; c < fuzz::kDimensionClassCount; ++c) {
        const CRuntimeClass* cls = fuzz::kDimensionClasses[c];
        for (const char* sample : {"made", "settings", "no-parts"}) {
            std::unique_ptr<CSizeObj> dim(static_cast<CSizeObj*>(cls->CreateObject()));
            if (sample[0] == 's') {
                dim->SetProperty(kPropLayer, 3);
                dim->SetProperty(kPropScale, 250);
                dim->SetEntName("dim");
                dim->m_nDirectType = 2;
                dim->m_dSubBlk = 0.5;
                dim->m_strTextHeader = "L=";
                dim->m_nTextLBUnit = 1;
                dim->m_nTextLUnit = 2;
                dim->m_nTextLDigit = 3;
                dim->m_nScaleMode = 1;
                dim->m_pMarkS->ChangeMarkType(-3);
                dim->m_pMarkE->ChangeMarkType(4);
                dim->m_pText->SetString("12.5");
                if (auto* jointed = dynamic_cast<CSizeJntLine*>(dim.get())) {
                    // A dimension polyline moved off the measured one, the text on its last segment.
                    for (const CDPoint& p : {CDPoint(0, 10), CDPoint(90, 10), CDPoint(90, 50)})
                        jointed->m_pSizeLine->AddPt(p.x, p.y);
                    jointed->m_ptSubE.SetXY(100, 50);
                    jointed->m_dLength = 150.0;
                    jointed->m_nTextPos = 1;
                    jointed->m_bSubLineE = 0;
                }
                if (auto* arc = dynamic_cast<CSizeArc*>(dim.get())) {
                    // A quarter about (5, 5) drawn on radius 12, measured on radius 10, no extension
                    // line at the end.
                    CDPoint centre(5, 5);
                    arc->m_pDimArc->SetOri(&centre);
                    arc->m_pDimArc->SetAngles(0.0, kHalfPi);
                    arc->SetRad(12.0, arc->m_pDimArc);
                    arc->m_ptMeasuredS.SetXY(15, 5);
                    arc->m_ptMeasuredE.SetXY(5, 15);
                    arc->m_bSubLineE = 0;
                }
            } else if (sample[0] == 'n') {
                delete dim->m_pMarkE;
                dim->m_pMarkE = nullptr;
                delete dim->m_pText;
                dim->m_pText = nullptr;
            }
            for (std::size_t v = 0; v < fuzz::kRecordVersionCount; ++v) {
                const int version = fuzz::kRecordVersions[v];
                const StaticGuard<int> archiveVersion(CStroke::current_version_use_for_ocx, version);
                const fs::path path = folder / (std::string(cls->m_lpszClassName) + "-" + sample + "-v" +
                                                std::to_string(version) + ".bin");
                fuzz::WriteFileBytes(path.string(), std::string(1, (char)fuzz::DimensionSelector(c, v)) +
                                                        fuzz::StoredBytes([&](CArchive& ar) { dim->Serialize(ar); }));
                std::printf("%s\n", path.string().c_str());
            }
        }
    }
}

// Leader records of every class of leader_record at every version: a leader with a fitted text, one with
// a fixed text, a one-sided mark and a negative text distance, and one without mark and text; the
// rebar-mark and balloon leaders with a label (and a sub text, two marked legs; a square balloon), and a
// balloon whose tip lies inside it. A balloon's record is written as it reads at every version (below
// 400 it would store its plain entities instead).
void WriteLeaderRecords(const fs::path& corpus)
{
    const fs::path folder = corpus / "leader_record";
    fs::create_directories(folder);
    for (std::size_t c = 0; c < fuzz::kLeaderClassCount; ++c) {
        const CRuntimeClass* cls = fuzz::kLeaderClasses[c];
        for (const char* sample : {"made", "fixed", "no-parts", "tip-inside"}) {
            std::unique_ptr<CPulloutLine> leader(static_cast<CPulloutLine*>(cls->CreateObject()));
            auto* iron = dynamic_cast<CPulloutIron*>(leader.get());
            auto* balloon = dynamic_cast<CPulloutBalloon*>(leader.get());
            if (sample[0] == 't' && balloon == nullptr)
                continue;
            for (const CDPoint& p : {CDPoint(0, 0), CDPoint(10, 10), CDPoint(20, 10)})
                leader->m_pLine->AddPt(p.x, p.y);
            if (sample[0] == 't') {
                leader->m_pLine->SetPt(0, 19.0, 10.0);
                balloon->SetPulloutStr("AB", "12", 0);
                balloon->SetBalloonType(2);
            } else if (sample[0] == 'm') {
                leader->SetPulloutStr("AB");
                leader->SetPulloutTextPosAngle(0.5);
            } else if (sample[0] == 'f') {
                leader->SetProperty(kPropLayer, 3);
                leader->SetProperty(kPropScale, 250);
                leader->SetEntName("leader");
                leader->m_pMark->ChangeMarkType(-3);
                leader->SetPulloutStr("ABCD");
                leader->SetPulloutTextPosAngle(-0.75);
                leader->m_bFixText = 1;
            } else {
                delete leader->m_pMark;
                leader->m_pMark = nullptr;
                delete leader->m_pText;
                leader->m_pText = nullptr;
            }
            if (sample[0] == 'm' || sample[0] == 'f') {
                if (balloon != nullptr) {
                    balloon->SetPulloutStr(leader->m_pText->GetString(), "12", sample[0] == 'm');
                    balloon->SetBalloonType(1);
                } else if (iron != nullptr) {
                    iron->SetPulloutStr(leader->m_pText->GetString(), "D13", "2");
                    iron->SetMarkCount(2);
                }
            }
            for (std::size_t v = 0; v < fuzz::kRecordVersionCount; ++v) {
                const int version = fuzz::kRecordVersions[v];
                const StaticGuard<int> archiveVersion(CStroke::current_version_use_for_ocx, version);
                const fs::path path = folder / (std::string(cls->m_lpszClassName) + "-" + sample + "-v" +
                                                std::to_string(version) + ".bin");
                const std::string record = fuzz::StoredBytes([&](CArchive& ar) {
                    if (balloon != nullptr) {
                        ar << balloon->GetBalloonType();
                        balloon->CPulloutIron::Serialize(ar);
                    } else {
                        leader->Serialize(ar);
                    }
                });
                fuzz::WriteFileBytes(path.string(), std::string(1, (char)fuzz::LeaderSelector(c, v)) + record);
                std::printf("%s\n", path.string().c_str());
            }
        }
    }
}

// Part and pattern files: the examples, and damaged ones (a picture shorter than its header says, a
// file without a picture).
void WritePatternFiles(const fs::path& corpus)
{
    using namespace part_file_bytes;
    const Bytes pattern = example_parts::AnchorPattern();
    const Bytes part = example_parts::AnchorHeadPart();
    ObjectTags tags;
    const Bytes rest = Extent(-1, -1, 1, 1) + EntityList({tags.Line({{0, 0}, {1, 0}})});
    const std::pair<const char*, Bytes> files[] = {
        {"anchor.hat", pattern},
        {"anchor-head.ccp", part},
        {"short-picture.hat", BmpPicture(64, 64, 24, {}, {}, 64 * 64 * 3) + rest},
        {"no-picture.hat", Bytes(14, 'x') + rest},
    };
    for (const auto& [name, bytes] : files) {
        const fs::path path = corpus / "pattern_file" / name;
        fuzz::WriteFileBytes(path.string(), std::string(bytes.begin(), bytes.end()));
        std::printf("%s\n", path.string().c_str());
    }
}

// A block of two polylines and a text with its own line types (solid, dashed with its own reverse colour)
// and layers, placed turned and scaled. Made without a view, as the block records are read.
std::unique_ptr<CBlock> SampleBlock(const char* name)
{
    auto list = new CMyObList;
    for (double x : {0.0, 7.5}) {
        auto* line = new CLine(1, 0, 100, 0);
        line->AddPt(x, 0.25);
        line->AddPt(x + 2.5, -4.0);
        list->AddTail(line);
    }
    auto* text = new CText(CString("A-1"), CDPoint(1.0, 2.0), 3.0, 3.0, 0.0, 0.0, 30);
    text->SetProperty(kPropLineType, 0);
    text->SetProperty(kPropLayer, 1);
    list->AddTail(text);
    auto block = std::make_unique<CBlock>(CString(name), list);
    block->m_ptBase = CDPoint(-1.25, 0.5);
    block->m_ptInsert = CDPoint(-40.0, -20.5);
    block->m_dScaleX = 2.0;
    block->m_dScaleY = 0.5;
    block->m_dRotate = 0.75;
    block->m_pLTypeArray = new CLTypeArray;
    block->m_pLTypeArray->Add(new CLineType2("solid", kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
    block->m_pLTypeArray->Add(new CLineType2("dashed", kStyleDashed, 3, RGB(255, 0, 0), RGB(0, 128, 0), 1));
    block->m_pLayers = new CLayerActivation;
    block->m_pLayers->DeleteAll();
    block->m_pLayers->AddNewLayer(CString("walls"), CString("WALLS"));
    block->m_pLayers->AddNewLayer(CString("text"), CString("TEXT"));
    return block;
}

// Block records at every version of the target, for an ordinary name and for names of three characters
// (read as a block version below 500), and the sample's line-type table at every block version. Written
// before any drawing exists, so that the records take the process-wide version.
void WriteBlockRecords(const fs::path& corpus)
{
    const fs::path folder = corpus / "block_record";
    fs::create_directories(folder);
    auto write = [&](const std::string& file, fuzz::BlockRecordKind kind, std::size_t versionIndex,
                     const std::string& record) {
        const fs::path path = folder / file;
        fuzz::WriteFileBytes(path.string(), std::string(1, (char)fuzz::BlockSelector(kind, versionIndex)) + record);
        std::printf("%s\n", path.string().c_str());
    };
    for (std::size_t v = 0; v < fuzz::kBlockVersionCount; ++v) {
        const int version = fuzz::kBlockVersions[v];
        const StaticGuard<int> archiveVersion(CStroke::current_version_use_for_ocx, version);
        for (const char* name : {"Part A", "ABC", "150", "600"}) {
            std::unique_ptr<CBlock> block = SampleBlock(name);
            write("made-block-" + std::string(name[0] == 'P' ? "part" : name) + "-v" + std::to_string(version) + ".bin",
                  fuzz::kBlockRecord, v, fuzz::StoredBytes([&](CArchive& ar) { block->Serialize(ar); }));
        }
        fuzz::BlockLineTypeRecord table(version);
        std::unique_ptr<CBlock> block = SampleBlock("t");
        for (int i = 0; i < block->m_pLTypeArray->GetSize(); ++i)
            table.Table().Add(new CLineType2(static_cast<const CLineType2*>(block->m_pLTypeArray->GetAt(i))));
        write("made-linetypes-v" + std::to_string(version) + ".bin", fuzz::kBlockLineTypes, v,
              fuzz::StoredBytes([&](CArchive& ar) { table.Serialize(ar); }));
    }
}

// A drawing read from a DXF fixture; null when it does not read.
CHostView* ReadDrawing(const fs::path& path)
{
    CHostView* view = fuzz::FreshDrawing();
    const DrawingExchangeSettings settings{view->GetHostDocument()->m_nScale, _dxf_mm_m()};
    HostReadReport report;
    CString error;
    if (!FindDrawingFormat("DXF")->Read(view, path.string().c_str(), settings, report, error, {})) {
        std::fprintf(stderr, "%s\n", error.GetString());
        return nullptr;
    }
    return view;
}

// The documents of the drawings, and the records of the first entity of each class they hold (at the
// current version) and of the entity list of the first one (at 400, where balloon leaders stay).
bool WriteDrawingSeeds(const fs::path& root, const fs::path& corpus)
{
    std::set<const CRuntimeClass*> written;
    bool firstDrawing = true;
    for (const auto& [file, everyVersion] : kDrawings) {
        CHostView* view = ReadDrawing(root / file);
        if (view == nullptr)
            return false;
        CHostDocument* document = view->GetHostDocument();
        const std::string stem = fs::path(file).stem().string();
        for (const int version : fuzz::kRecordVersions) {
            if (!everyVersion && version != kArchiveVersionCurrent)
                continue;
            document->m_nDocumentVersion = version;
            const fs::path path = corpus / "document_load" / (stem + "-v" + std::to_string(version) + ".zdoc");
            CString error;
            if (!SaveDocumentFile(*document, path.string().c_str(), &error)) {
                std::fprintf(stderr, "%s\n", error.GetString());
                return false;
            }
            std::printf("%s\n", path.string().c_str());
        }

        // The records ask the view for their version.
        CMyObList* list = view->GetManage()->GetStrokeList();
        document->m_nArchiveVersion = kArchiveVersionCurrent;
        for (POSITION position = list->GetHeadPosition(); position != nullptr;) {
            CObject* entity = list->GetNext(position);
            const CRuntimeClass* cls = entity->GetRuntimeClass();
            if (ClassIndex(cls) == fuzz::kRecordClassCount || !written.insert(cls).second)
                continue;
            WriteSeed(corpus / "entity_record" / ("dxf-" + std::string(cls->m_lpszClassName) + "-v500.bin"),
                      ClassIndex(cls), VersionIndex(kArchiveVersionCurrent),
                      fuzz::StoredBytes([&](CArchive& ar) { entity->Serialize(ar); }));
        }
        if (firstDrawing) {
            document->m_nArchiveVersion = 400;
            WriteSeed(corpus / "entity_record" / "dxf-list-v400.bin", ClassIndex(RUNTIME_CLASS(CMyObList)),
                      VersionIndex(400), fuzz::StoredBytes([&](CArchive& ar) { list->Serialize(ar); }));
            firstDrawing = false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_writer SOURCE_ROOT CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path corpus = argv[2];
    fs::create_directories(corpus / "entity_record");
    fs::create_directories(corpus / "document_load");
    fs::create_directories(corpus / "hatch_record");
    fs::create_directories(corpus / "pattern_file");
    WriteTextRecords(corpus);
    WriteBlockRecords(corpus);
    WriteHatchRecords(corpus);
    WriteDimensionRecords(corpus);
    WriteLeaderRecords(corpus);
    WritePatternFiles(corpus);
    WriteReferenceRecords(root / "tests" / "fixtures", corpus);
    return WriteDrawingSeeds(root, corpus) ? 0 : 1;
}
