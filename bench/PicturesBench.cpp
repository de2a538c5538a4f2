// Pictures: the drawing of a generated DXF file drawn to PNG and SVG through the host's render, at
// zelva-host's picture size, each run in a child process that first reads the drawing. Prints median
// time, entities drawn per second, the output's size and peak memory.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/HostBench.h"
#include "host/HostRender.h"
#include "host/program/ProgramDefaults.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kProgram[] = "bench_pictures";

void MeasureInput(const CBenchHost& host, const BenchFolder& folder, const GeneratedDxf& input,
                  const std::string& name, int runs)
{
    std::printf("\n%s\n", DescribeGeneratedDxf(input).c_str());
    PrintFiguresHeader("entities");
    static const struct {
        HostPictureKind kind;
        const char* extension;
        const char* label;
    } pictures[] = {{HostPictureKind::Png, "png", "PNG"}, {HostPictureKind::Svg, "svg", "SVG"}};
    for (const auto& picture : pictures) {
        const std::string output = folder.File(name + "." + picture.extension);
        const MeasuredStep render{[&] { return host.Read("DXF", input.path); },
                                  [&](StepSample& sample) {
                                      CString error;
                                      if (!RenderDrawing(host.View(), output.c_str(), picture.kind,
                                                         kDefaultPictureWidth, kDefaultPictureHeight, error)) {
                                          std::fprintf(stderr, "%s: %s\n", kProgram, error.GetString());
                                          return false;
                                      }
                                      sample.count = FileBytes(output);
                                      sample.extra = host.Entities();
                                      return true;
                                  }};
        const StepSample summary = Summary(MeasureRuns(kProgram, runs, render));
        PrintFigures(picture.label, summary, 0.0, (double)summary.extra);
        std::printf("  %s of %lld entities: %.2f MB\n", picture.label, (long long)summary.extra,
                    Megabytes((double)summary.count));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options =
        ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns, BenchOptions{100000, 3, false});
    const BenchFolder folder(kProgram);
    const BenchInputs inputs = GenerateBenchInputs(kProgram, folder, options.entities);

    const CBenchHost host(kProgram);
    std::printf("%s: %d runs of each picture at %d x %d pixels, each in a child process that first reads the\n"
                "drawing; no peer draws these drawings\n",
                kProgram, options.runs, kDefaultPictureWidth, kDefaultPictureHeight);
    PrintMemoryNote();
    MeasureInput(host, folder, inputs.plain, "plain", options.runs);
    MeasureInput(host, folder, inputs.mixed, "mixed", options.runs);
    return 0;
}
