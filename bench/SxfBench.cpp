// The SXF library: N generated features (lines, polylines of eight points, arcs and texts in turn) of
// one sheet written through the library's calls to a feature-comment file and to an AP202 file, then
// read back feature by feature, each run in a child process; as a peer, Open CASCADE's STEP reader
// loads the same AP202 file (parse only) when the benchmark is built with it. Prints median time, MB/s
// of the file, features/s and peak memory; --scale-check also writes and reads ten times the features,
// side by side. Then whole drawings: N generated entities (lines, closed polylines, arcs, circles) read
// into the host, written and read through the host's formats, SXF of both forms beside the host's DXF
// writer and reader on the same drawing, and Open CASCADE loading the same AP202 file.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/HostBench.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTransfer.h"
#include "platform/sxf/SxfValues.h"

#ifdef ZELVA_BENCH_OCCT
#include <IFSelect_ReturnStatus.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPControl_Reader.hxx>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kProgram[] = "bench_sxf";
constexpr int kScaleFactor = 10;
constexpr int kPolylinePoints = 8;

// One face of the library: its calls, the ending of its files and the file kind its open call takes.
struct Face {
    const char* name;
    const char* extension;
    SxfFace face;
    int kind;
};

constexpr Face kFaces[] = {{"feature-comment", ".sfc", SxfFace::FeatureComment, 1}, {"AP202", ".p21", SxfFace::Ap202, 2}};

int Open(const Face& face, const std::string& path, int mode)
{
    const char* name = path.c_str();
    return SxfCallsOf(face.face).open(name, mode, 1e-8, 1e-8, 1e-8, 2, face.kind, name, name, name, name);
}

// The tables the features name: a layer, colour "red" (2), line type "continuous" (1), width 0.35 (4)
// and a font (1).
bool WriteTables(const Face& face)
{
    SxfLayerTable layer{};
    SxfSetFieldText(layer.name, "layer");
    layer.flag = 1;
    SxfPreColourTable colour{};
    SxfSetFieldText(colour.name, "red");
    SxfPreLineTypeTable lineType{};
    SxfSetFieldText(lineType.name, "continuous");
    SxfWidthTable width{0.35};
    SxfFontTable font{};
    SxfSetFieldText(font.name, "font");
    return SxfCallsOf(face.face).writeTable(1, &layer) == 1 && SxfCallsOf(face.face).writeTable(2, &colour) == 2 && SxfCallsOf(face.face).writeTable(4, &lineType) == 1 &&
           SxfCallsOf(face.face).writeTable(6, &width) == 4 && SxfCallsOf(face.face).writeTable(7, &font) == 1;
}

bool WriteFeatures(const Face& face, const std::string& path, int features)
{
    if (Open(face, path, 2) != 0 || !WriteTables(face))
        return false;
    SxfSheetAssembly sheet{};
    SxfSetFieldText(sheet.name, "sheet");
    if (SxfCallsOf(face.face).writeAssembly(1, &sheet) != 0)
        return false;
    SxfLineFeature line{1, 2, 1, 4, 0.0, 0.0, 0.0, 0.0};
    SxfArcFeature arc{1, 2, 1, 4, 0.0, 0.0, 5.0, 0, 30.0, 150.0};
    SxfTextFeature text{};
    text.layer = 1;
    text.colour = 2;
    text.font = 1;
    SxfSetFieldText(text.text, "寸法 12.5");
    text.height = 3.5;
    text.width = 15.0;
    text.basePoint = 1;
    text.direction = 1;
    SxfPolylineFeature polyline{};
    polyline.layer = 1;
    polyline.colour = 2;
    polyline.lineType = 1;
    polyline.width = 4;
    polyline.count = kPolylinePoints;
    for (int k = 0; k < kPolylinePoints; ++k) {
        polyline.x.Add(0.0);
        polyline.y.Add(0.0);
    }
    for (int i = 0; i < features; ++i) {
        const double x = (i % 1000) * 0.41;
        const double y = (i / 1000) * 0.29;
        int result = 0;
        switch (i % 4) {
        case 0:
            line.x1 = x;
            line.y1 = y;
            line.x2 = x + 3.7;
            line.y2 = y + 1.3;
            result = SxfCallsOf(face.face).writeFeature("LINE", &line);
            break;
        case 1:
            for (int k = 0; k < kPolylinePoints; ++k) {
                polyline.x[k] = x + k * 0.25;
                polyline.y[k] = y + (k % 2) * 0.5;
            }
            result = SxfCallsOf(face.face).writeFeature("POLYLINE", &polyline);
            break;
        case 2:
            arc.x = x;
            arc.y = y;
            arc.start = i % 360;
            result = SxfCallsOf(face.face).writeFeature("ARC", &arc);
            break;
        default:
            text.x = x;
            text.y = y;
            text.angle = i % 90 / 3.0;
            result = SxfCallsOf(face.face).writeFeature("TEXT", &text);
            break;
        }
        if (result != 0)
            return false;
    }
    return SxfCallsOf(face.face).close() == 0;
}

// Reads every table entry and feature, freeing each feature; the features read.
long long ReadFeatures(const Face& face, const std::string& path)
{
    if (Open(face, path, 1) != 0)
        return -1;
    char record[1024];   // larger than any table record
    for (int code = 1; code <= 7; ++code)
        for (int end = 0; end == 0;)
            SxfCallsOf(face.face).readTable(code, record, &end);
    long long features = 0;
    void* sheet = nullptr;
    for (int end = 0; SxfCallsOf(face.face).readAssembly(1, &sheet, &end) > 0 && end == 0;) {
        SXFdelete_assembly(1, sheet);
        char name[64];
        void* feature = nullptr;
        for (int featureEnd = 0; SxfCallsOf(face.face).readFeature(name, &feature, &featureEnd) > 0 && featureEnd == 0;) {
            SxfCallsOf(face.face).deleteFeature(name, feature);
            ++features;
        }
    }
    return SxfCallsOf(face.face).close() == 0 ? features : -1;
}

MeasuredStep WriteStep(const Face& face, const std::string& path, int features)
{
    return MeasuredStep{nullptr, [&face, path, features](StepSample& sample) {
                            if (!WriteFeatures(face, path, features))
                                return false;
                            sample.count = FileBytes(path);
                            sample.extra = features;
                            return true;
                        }};
}

MeasuredStep ReadStep(const Face& face, const std::string& path)
{
    return MeasuredStep{nullptr, [&face, path](StepSample& sample) {
                            sample.extra = ReadFeatures(face, path);
                            sample.count = FileBytes(path);
                            return sample.extra >= 0;
                        }};
}

#ifdef ZELVA_BENCH_OCCT
// Open CASCADE's STEP reader loads the file into its model (the entities it knows and those it keeps as
// unknown); no shape is made.
MeasuredStep OcctLoadStep(const std::string& path)
{
    return MeasuredStep{nullptr, [path](StepSample& sample) {
                            Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
                            STEPControl_Reader reader;
                            if (reader.ReadFile(path.c_str()) != IFSelect_RetDone)
                                return false;
                            sample.count = FileBytes(path);
                            sample.extra = 0;
                            return true;
                        }};
}
#endif

struct Figures {
    StepSample write[2];
    StepSample read[2];
};

// The peer is measured only when withPeer is given: at its pace ten times the features take most of an
// hour.
Figures Measure(const BenchFolder& folder, int features, int runs, bool withPeer)
{
    Figures figures;
    for (int f = 0; f < 2; ++f) {
        const Face& face = kFaces[f];
        const std::string path = folder.File("drawing" + std::to_string(features) + face.extension);
        figures.write[f] = Summary(MeasureRuns(kProgram, runs, WriteStep(face, path, features)));
        PrintFigures((std::string("write ") + face.name).c_str(), figures.write[f], (double)figures.write[f].count,
                     (double)features);
        figures.read[f] = Summary(MeasureRuns(kProgram, runs, ReadStep(face, path)));
        PrintFigures((std::string("read ") + face.name).c_str(), figures.read[f], (double)figures.read[f].count,
                     (double)figures.read[f].extra);
#ifdef ZELVA_BENCH_OCCT
        if (f == 1 && withPeer) {
            const StepSample peer = Summary(MeasureRuns(kProgram, runs, OcctLoadStep(path)));
            PrintFigures("peer: Open CASCADE loads AP202", peer, (double)peer.count, (double)features);
        }
#endif
    }
    return figures;
}


// ---- Whole drawings through the host's format ---------------------------------------------------

// The host's formats a whole drawing goes through: DXF for the yardstick, SXF of each form.
struct DrawingForm {
    const char* label;
    const char* format;
    const char* extension;
};
constexpr DrawingForm kDrawingForms[] = {
    {"DXF", "DXF", ".dxf"}, {"SXF feature-comment", "SXF", ".sfc"}, {"SXF AP202", "SXF", ".p21"}};

// The host writes the drawing read from input in a form; the output's size as count.
MeasuredStep DrawingWriteStep(const CBenchHost& host, const std::string& input, const DrawingForm& form,
                              const std::string& output)
{
    return MeasuredStep{[&host, input] { return host.Read("DXF", input); },
                        [&host, &form, output](StepSample& sample) {
                            if (!host.Write(form.format, output))
                                return false;
                            sample.count = FileBytes(output);
                            sample.extra = host.Entities();
                            return true;
                        }};
}

// The host reads a file of a form into a new drawing; the entities read as extra.
MeasuredStep DrawingReadStep(const CBenchHost& host, const DrawingForm& form, const std::string& path)
{
    return MeasuredStep{nullptr, [&host, &form, path](StepSample& sample) {
                            if (!host.Read(form.format, path))
                                return false;
                            sample.count = FileBytes(path);
                            sample.extra = host.Entities();
                            return true;
                        }};
}

struct DrawingFigures {
    StepSample write[3];
    StepSample read[3];
};

DrawingFigures MeasureDrawings(const CBenchHost& host, const BenchFolder& folder, int entities, int runs,
                               bool withPeer)
{
    DrawingFigures figures;
    const std::string input = folder.File("generated" + std::to_string(entities) + ".dxf");
    GeneratedDxf generated;
    std::string error;
    if (!GenerateDxf(input, entities, DxfMix::Plain, generated, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        std::exit(1);
    }
    std::printf("%s\n", DescribeGeneratedDxf(generated).c_str());
    PrintFiguresHeader("entities");
    for (int f = 0; f < 3; ++f) {
        const DrawingForm& form = kDrawingForms[f];
        const std::string path = folder.File("drawing" + std::to_string(entities) + form.extension);
        figures.write[f] = Summary(MeasureRuns(kProgram, runs, DrawingWriteStep(host, input, form, path)));
        PrintFigures((std::string("host writes ") + form.label).c_str(), figures.write[f],
                     (double)figures.write[f].count, (double)figures.write[f].extra);
        figures.read[f] = Summary(MeasureRuns(kProgram, runs, DrawingReadStep(host, form, path)));
        PrintFigures((std::string("host reads ") + form.label).c_str(), figures.read[f],
                     (double)figures.read[f].count, (double)figures.read[f].extra);
#ifdef ZELVA_BENCH_OCCT
        if (withPeer && std::string(form.extension) == ".p21") {
            const StepSample peer = Summary(MeasureRuns(kProgram, runs, OcctLoadStep(path)));
            PrintFigures("peer: Open CASCADE loads the AP202 drawing", peer, (double)peer.count,
                         (double)figures.read[f].extra);
        }
#endif
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options =
        ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns | kTakesScaleCheck, BenchOptions{100000, 5, false});
    const BenchFolder folder(kProgram);
    std::printf("%s: %d features of one sheet (lines, polylines of %d points, arcs, texts) written to and read\n"
                "from a feature-comment file and an AP202 file, %d runs of each, each in a child process\n",
                kProgram, options.entities, kPolylinePoints, options.runs);
#ifndef ZELVA_BENCH_OCCT
    std::printf("Open CASCADE not found: no peer figures\n");
#endif
    PrintMemoryNote();
    std::printf("\n");
    PrintFiguresHeader("features");
    const Figures atN = Measure(folder, options.entities, options.runs, true);
    std::printf("\nwhole drawings: %d generated entities read from DXF into the host, written and read\n"
                "through the host's formats, %d runs of each:\n",
                options.entities, options.runs);
    const CBenchHost host(kProgram);
    const DrawingFigures drawingsAtN = MeasureDrawings(host, folder, options.entities, options.runs, true);
    if (!options.scaleCheck)
        return 0;
    std::printf("\nscale check (%d x N, without the peer):\n", kScaleFactor);
    PrintFiguresHeader("features");
    const Figures atLarger = Measure(folder, options.entities * kScaleFactor, 1, false);
    for (int f = 0; f < 2; ++f)
        if (atN.write[f].peakBytes > 0 && atN.read[f].peakBytes > 0)
            std::printf("  %s: peak at %d x N / peak at N: write %.2f, read %.2f (a file read whole: about %d)\n",
                        kFaces[f].name, kScaleFactor,
                        (double)atLarger.write[f].peakBytes / (double)atN.write[f].peakBytes,
                        (double)atLarger.read[f].peakBytes / (double)atN.read[f].peakBytes, kScaleFactor);
    // The peer is left out here: at its pace ten times the entities take most of an hour.
    std::printf("\nwhole drawings at %d x N (without the peer):\n", kScaleFactor);
    const DrawingFigures drawingsAtLarger = MeasureDrawings(host, folder, options.entities * kScaleFactor, 1, false);
    for (int f = 0; f < 3; ++f)
        if (drawingsAtN.write[f].peakBytes > 0 && drawingsAtN.read[f].peakBytes > 0)
            std::printf("  %s: peak at %d x N / peak at N: write %.2f, read %.2f\n", kDrawingForms[f].label,
                        kScaleFactor,
                        (double)drawingsAtLarger.write[f].peakBytes / (double)drawingsAtN.write[f].peakBytes,
                        (double)drawingsAtLarger.read[f].peakBytes / (double)drawingsAtN.read[f].peakBytes);
    return 0;
}
