// Pictures: the drawing of a generated DXF file drawn to PNG and SVG through the host's render, at
// zelva-host's picture size, each run in a child process that first reads the drawing. Prints median
// time, entities drawn per second, the output's size and peak memory: of the plain and the mixed
// input, then of a file of each entity kind alone, then of one polyline of random points at N and ten
// times N points side by side. --scale-check also draws placed circles (a file of a
// few hundred bytes whose INSERTs place them) at N and ten times N to PNG, SVG and PDF, side by side,
// and close to a million copies of one circle placed at one point.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/HostBench.h"
#include "core/entities/BlockDxfInput.h"
#include "host/HostRender.h"
#include "host/program/ProgramDefaults.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char kProgram[] = "bench_pictures";
constexpr int kScaleFactor = 10;
// The points of the smaller random polyline.
constexpr int kRandomPolylinePoints = 4800;

struct PictureKind {
    HostPictureKind kind;
    const char* extension;
    const char* label;
};
const PictureKind kPng{HostPictureKind::Png, "png", "PNG"};
const PictureKind kSvg{HostPictureKind::Svg, "svg", "SVG"};
const PictureKind kPdf{HostPictureKind::Pdf, "pdf", "PDF"};

// The runs of one picture of the input: the median summary, with the output's bytes as count and the
// entities drawn as extra.
StepSample MeasurePicture(const CBenchHost& host, const BenchFolder& folder, const GeneratedDxf& input,
                          const std::string& name, const PictureKind& picture, int runs)
{
    const std::string output = folder.File(name + "." + picture.extension);
    const MeasuredStep render{[&] { return host.Read("DXF", input.path); },
                              [&](StepSample& sample) {
                                  CString error;
                                  if (!RenderDrawing(host.View(), output.c_str(), picture.kind, kDefaultPictureWidth,
                                                     kDefaultPictureHeight, error)) {
                                      std::fprintf(stderr, "%s: %s\n", kProgram, error.GetString());
                                      return false;
                                  }
                                  sample.count = FileBytes(output);
                                  sample.extra = host.Entities();
                                  return true;
                              }};
    return Summary(MeasureRuns(kProgram, runs, render));
}

void MeasureInput(const CBenchHost& host, const BenchFolder& folder, const GeneratedDxf& input,
                  const std::string& name, int runs)
{
    std::printf("\n%s\n", DescribeGeneratedDxf(input).c_str());
    PrintFiguresHeader("entities");
    for (const PictureKind* picture : {&kPng, &kSvg}) {
        const StepSample summary = MeasurePicture(host, folder, input, name, *picture, runs);
        PrintFigures(picture->label, summary, 0.0, (double)summary.extra);
        std::printf("  %s of %lld entities: %.2f MB\n", picture->label, (long long)summary.extra,
                    Megabytes((double)summary.count));
    }
}

// A file of each kind of the mixed input alone, of as many entities as the mixed input: PNG and SVG
// time per entity and peak memory above the read drawing, one line per kind.
void MeasureKinds(const CBenchHost& host, const BenchFolder& folder, int entities, int runs)
{
    std::printf("\neach kind alone, %d entities of it (us/entity: the picture's median time per entity; "
                "read MB: the drawing read before the picture)\n", entities);
    std::printf("%-10s %8s %8s | %10s %10s %9s | %10s %10s %9s\n", "kind", "file MB", "read MB", "PNG ms",
                "us/entity", "peak MB", "SVG ms", "us/entity", "peak MB");
    for (const std::string& kind : GeneratedKinds()) {
        GeneratedDxf input;
        std::string error;
        if (!GenerateDxfOfKind(folder.File("kind.dxf"), entities, kind, input, error))
            BenchFail(kProgram, error);
        const StepSample png = MeasurePicture(host, folder, input, "kind", kPng, runs);
        const StepSample svg = MeasurePicture(host, folder, input, "kind", kSvg, runs);
        std::printf("%-10s %8.1f %8.1f | %10.1f %10.3f %9.1f | %10.1f %10.3f %9.1f\n", kind.c_str(),
                    Megabytes((double)input.bytes), Megabytes((double)png.heldBytes), png.seconds * 1000.0,
                    png.seconds * 1e6 / entities, Megabytes((double)png.peakBytes), svg.seconds * 1000.0,
                    svg.seconds * 1e6 / entities, Megabytes((double)svg.peakBytes));
    }
}

// Placed circles at N and kScaleFactor x N drawn to PNG, SVG and PDF: pictures whose cost is linear in
// the entities show the same time and memory per entity at both. The larger drawing stays within what
// the INSERTs of one drawing may place (the block's own array counts too): at most 880,000 circles.
void ScaleCheck(const CBenchHost& host, const BenchFolder& folder, int entities, int runs)
{
    const int copies = std::max(1, entities / kPlacedCirclesPerCopy);
    // Whole rows only: the generator fills the last row.
    int mostCopies = (int)((kMaxDxfInsertEntities - kPlacedCirclesPerCopy) / (kPlacedCirclesPerCopy + 1));
    mostCopies -= mostCopies % kPlacedCopiesPerRow;
    GeneratedDxf atN, larger;
    std::string error;
    if (!GeneratePlacedCircles(folder.File("circles.dxf"), copies, atN, error) ||
        !GeneratePlacedCircles(folder.File("circles-larger.dxf"), std::min(copies * kScaleFactor, mostCopies), larger,
                               error))
        BenchFail(kProgram, error);
    char largerLabel[16];
    std::snprintf(largerLabel, sizeof(largerLabel), "%.1f x N", (double)larger.entities / atN.entities);
    std::printf("\nscale check: placed circles from a file of %lld bytes (N) and of %lld bytes (%s)\n"
                "(read MB: the drawing read before the picture; peak MB: the picture's own, above it)\n",
                (long long)atN.bytes, (long long)larger.bytes, largerLabel);
    std::printf("%-4s %-8s %10s %10s %10s %9s %9s %10s\n", "", "", "circles", "ms", "us/entity", "read MB",
                "peak MB", "output MB");
    for (const PictureKind* picture : {&kPng, &kSvg, &kPdf}) {
        StepSample figures[2];
        const GeneratedDxf* inputs[2] = {&atN, &larger};
        for (int i = 0; i < 2; ++i) {
            figures[i] = MeasurePicture(host, folder, *inputs[i], "circles", *picture, runs);
            std::printf("%-4s %-8s %10d %10.1f %10.3f %9.1f %9.1f %10.2f\n", picture->label, i == 0 ? "N" : largerLabel,
                        inputs[i]->entities, figures[i].seconds * 1000.0, figures[i].seconds * 1e6 / inputs[i]->entities,
                        Megabytes((double)figures[i].heldBytes), Megabytes((double)figures[i].peakBytes),
                        Megabytes((double)figures[i].count));
        }
        if (figures[0].seconds > 0.0 && figures[0].peakBytes > 0)
            std::printf("  %s at %s / at N, per entity: time %.2f, peak %.2f (linear: 1)\n", picture->label,
                        largerLabel,
                        (figures[1].seconds / larger.entities) / (figures[0].seconds / atN.entities),
                        ((double)figures[1].peakBytes / larger.entities) / ((double)figures[0].peakBytes / atN.entities));
    }
}

// A file of a few hundred bytes whose nested INSERT arrays have no spacing: close to a million copies of
// one circle at one point, each as large as the picture, drawn to PNG, SVG and PDF. The copies repeat
// one outline, which is painted once: time and memory stay those of reading the drawing.
void RepeatCheck(const CBenchHost& host, const BenchFolder& folder, int runs)
{
    CircleArrays arrays;
    arrays.columns = 99;
    arrays.rows = 101;
    arrays.pitch = 0.0;
    arrays.copies = 99;
    arrays.copiesPerRow = 99;
    arrays.copyPitch = 0.0;
    GeneratedDxf input;
    std::string error;
    if (!GenerateCircleArrays(folder.File("one-point.dxf"), arrays, input, error))
        BenchFail(kProgram, error);
    std::printf("\nrepeat check: %d circles at one point from a file of %lld bytes\n"
                "(read MB: the drawing read before the picture; peak MB: the picture's own, above it)\n",
                input.entities, (long long)input.bytes);
    std::printf("%-4s %10s %10s %9s %9s %10s\n", "", "circles", "ms", "read MB", "peak MB", "output MB");
    for (const PictureKind* picture : {&kPng, &kSvg, &kPdf}) {
        const StepSample figures = MeasurePicture(host, folder, input, "one-point", *picture, runs);
        std::printf("%-4s %10d %10.1f %9.1f %9.1f %10.2f\n", picture->label, input.entities, figures.seconds * 1000.0,
                    Megabytes((double)figures.heldBytes), Megabytes((double)figures.peakBytes),
                    Megabytes((double)figures.count));
    }
}

// One polyline of random points, N and kScaleFactor x N of them, drawn to PNG, SVG and PDF side by side:
// a path that crosses itself at nearly every line, which the PNG image strokes in pieces, so that its
// time grows as its points do.
void RandomPolylineCheck(const CBenchHost& host, const BenchFolder& folder, int runs)
{
    GeneratedDxf inputs[2];
    std::string error;
    const int points[2] = {kRandomPolylinePoints, kRandomPolylinePoints * kScaleFactor};
    for (int i = 0; i < 2; ++i)
        if (!GenerateRandomPolyline(folder.File("random-" + std::to_string(i) + ".dxf"), points[i], inputs[i], error))
            BenchFail(kProgram, error);
    std::printf("\nrandom polyline: one LWPOLYLINE of N = %d and of %d random points in a square, files of %.2f and\n"
                "%.2f MB (read MB: the drawing read before the picture; peak MB: the picture's own, above it)\n",
                points[0], points[1], Megabytes((double)inputs[0].bytes), Megabytes((double)inputs[1].bytes));
    std::printf("%-4s %8s %10s %10s %9s %9s %10s\n", "", "points", "ms", "us/point", "read MB", "peak MB", "output MB");
    for (const PictureKind* picture : {&kPng, &kSvg, &kPdf}) {
        StepSample figures[2];
        for (int i = 0; i < 2; ++i) {
            figures[i] = MeasurePicture(host, folder, inputs[i], "random", *picture, runs);
            std::printf("%-4s %8d %10.1f %10.3f %9.1f %9.1f %10.2f\n", picture->label, points[i],
                        figures[i].seconds * 1000.0, figures[i].seconds * 1e6 / points[i],
                        Megabytes((double)figures[i].heldBytes), Megabytes((double)figures[i].peakBytes),
                        Megabytes((double)figures[i].count));
        }
        if (figures[0].seconds > 0.0)
            std::printf("  %s time at %d x N / at N: %.2f (linear: %d)\n", picture->label, kScaleFactor,
                        figures[1].seconds / figures[0].seconds, kScaleFactor);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns | kTakesScaleCheck,
                                                   BenchOptions{100000, 3, false});
    const BenchFolder folder(kProgram);
    const BenchInputs inputs = GenerateBenchInputs(kProgram, folder, options.entities);

    const CBenchHost host(kProgram);
    std::printf("%s: %d runs of each picture at %d x %d pixels, each in a child process that first reads the\n"
                "drawing; no peer draws these drawings\n",
                kProgram, options.runs, kDefaultPictureWidth, kDefaultPictureHeight);
    PrintMemoryNote();
    MeasureInput(host, folder, inputs.plain, "plain", options.runs);
    MeasureInput(host, folder, inputs.mixed, "mixed", options.runs);
    MeasureKinds(host, folder, options.entities, options.runs);
    RandomPolylineCheck(host, folder, options.runs);
    if (options.scaleCheck) {
        ScaleCheck(host, folder, options.entities, options.runs);
        RepeatCheck(host, folder, options.runs);
    }
    return 0;
}
