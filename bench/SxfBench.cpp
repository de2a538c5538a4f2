// The SXF library: N generated features (lines, polylines of eight points, arcs and texts in turn) of
// one sheet written to a feature-comment file through the library's calls, then read back feature by
// feature, each run in a child process. Prints median time, MB/s of the file, features/s and peak
// memory; --scale-check also writes and reads ten times the features, side by side.
#include "bench/BenchSupport.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfValues.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kProgram[] = "bench_sxf";
constexpr int kScaleFactor = 10;
constexpr int kPolylinePoints = 8;

int Open(const std::string& path, int mode)
{
    const char* name = path.c_str();
    return SXFopen_part21(name, mode, 1e-8, 1e-8, 1e-8, 2, 1, name, name, name, name);
}

// The tables the features name: a layer, colour "red" (2), line type "continuous" (1), width 0.35 (4)
// and a font (1).
bool WriteTables()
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
    return SXFwrite_table(1, &layer) == 1 && SXFwrite_table(2, &colour) == 2 && SXFwrite_table(4, &lineType) == 1 &&
           SXFwrite_table(6, &width) == 4 && SXFwrite_table(7, &font) == 1;
}

bool WriteFeatures(const std::string& path, int features)
{
    if (Open(path, 2) != 0 || !WriteTables())
        return false;
    SxfSheetAssembly sheet{};
    SxfSetFieldText(sheet.name, "sheet");
    if (SXFwrite_assembly_name(1, &sheet) != 0)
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
            result = SXFwrite_next_feature("LINE", &line);
            break;
        case 1:
            for (int k = 0; k < kPolylinePoints; ++k) {
                polyline.x[k] = x + k * 0.25;
                polyline.y[k] = y + (k % 2) * 0.5;
            }
            result = SXFwrite_next_feature("POLYLINE", &polyline);
            break;
        case 2:
            arc.x = x;
            arc.y = y;
            arc.start = i % 360;
            result = SXFwrite_next_feature("ARC", &arc);
            break;
        default:
            text.x = x;
            text.y = y;
            text.angle = i % 90 / 3.0;
            result = SXFwrite_next_feature("TEXT", &text);
            break;
        }
        if (result != 0)
            return false;
    }
    return SXFclose_part21() == 0;
}

// Reads every table entry and feature, freeing each feature; the features read.
long long ReadFeatures(const std::string& path)
{
    if (Open(path, 1) != 0)
        return -1;
    char record[1024];   // larger than any table record
    for (int code = 1; code <= 7; ++code)
        for (int end = 0; end == 0;)
            SXFread_table(code, record, &end);
    long long features = 0;
    void* sheet = nullptr;
    for (int end = 0; SXFread_assembly_name(1, &sheet, &end) > 0 && end == 0;) {
        SXFdelete_assembly(1, sheet);
        char name[64];
        void* feature = nullptr;
        for (int featureEnd = 0; SXFread_next_feature(name, &feature, &featureEnd) > 0 && featureEnd == 0;) {
            SXFdelete_feature(name, feature);
            ++features;
        }
    }
    return SXFclose_part21() == 0 ? features : -1;
}

MeasuredStep WriteStep(const std::string& path, int features)
{
    return MeasuredStep{nullptr, [path, features](StepSample& sample) {
                            if (!WriteFeatures(path, features))
                                return false;
                            sample.count = FileBytes(path);
                            sample.extra = features;
                            return true;
                        }};
}

MeasuredStep ReadStep(const std::string& path)
{
    return MeasuredStep{nullptr, [path](StepSample& sample) {
                            sample.extra = ReadFeatures(path);
                            sample.count = FileBytes(path);
                            return sample.extra >= 0;
                        }};
}

struct Figures {
    StepSample write;
    StepSample read;
};

Figures Measure(const BenchFolder& folder, int features, int runs)
{
    const std::string path = folder.File("drawing" + std::to_string(features) + ".sfc");
    Figures figures;
    figures.write = Summary(MeasureRuns(kProgram, runs, WriteStep(path, features)));
    PrintFigures("write (SXFwrite_next_feature)", figures.write, (double)figures.write.count, (double)features);
    figures.read = Summary(MeasureRuns(kProgram, runs, ReadStep(path)));
    PrintFigures("read (SXFread_next_feature)", figures.read, (double)figures.read.count, (double)figures.read.extra);
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options =
        ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns | kTakesScaleCheck, BenchOptions{100000, 5, false});
    const BenchFolder folder(kProgram);
    std::printf("%s: %d features of one sheet (lines, polylines of %d points, arcs, texts) written to and read\n"
                "from a feature-comment file, %d runs of each, each in a child process\n",
                kProgram, options.entities, kPolylinePoints, options.runs);
    PrintMemoryNote();
    std::printf("\n");
    PrintFiguresHeader("features");
    const Figures atN = Measure(folder, options.entities, options.runs);
    if (!options.scaleCheck)
        return 0;
    std::printf("\nscale check (%d x N):\n", kScaleFactor);
    PrintFiguresHeader("features");
    const Figures atLarger = Measure(folder, options.entities * kScaleFactor, 1);
    if (atN.write.peakBytes > 0 && atN.read.peakBytes > 0)
        std::printf("  peak at %d x N / peak at N: write %.2f, read %.2f (a file read whole: about %d)\n", kScaleFactor,
                    (double)atLarger.write.peakBytes / (double)atN.write.peakBytes,
                    (double)atLarger.read.peakBytes / (double)atN.read.peakBytes, kScaleFactor);
    return 0;
}
