// Writes the archive seeds of the fuzz corpora with the current code: drawing documents of DXF seeds
// and fixtures (document_load, every archive version for one of them), and entity records behind the
// byte that picks their kind (entity_record): the reference records of tests/fixtures/archives, records
// of entities read from those DXF files and records of texts made here.
//
//     fuzz_seed_writer SOURCE_ROOT CORPUS_FOLDER
#include "core/dxf/DxfUnits.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RecordKinds.h"
#include "host/HostView.h"
#include "host/exchange/DocumentFile.h"
#include "host/exchange/DrawingFormats.h"
#include "tests/support/StaticGuard.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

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
            document->m_nArchiveVersion = version;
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
    WriteTextRecords(corpus);
    WriteReferenceRecords(root / "tests" / "fixtures", corpus);
    return WriteDrawingSeeds(root, corpus) ? 0 : 1;
}
