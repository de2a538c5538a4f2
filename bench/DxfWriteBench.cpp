// Writing DXF: the drawing of a generated DXF file written through the host's DXF format as zelva-host
// convert --dxf writes it, and the entities of that output written again by dxflib, in turns, each in
// a child process that first reads its drawing. Prints median time, MB/s of output and peak memory;
// with --scale-check also the peak of a write at ten times the entities beside the one at N.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/DxflibPeer.h"
#include "bench/HostBench.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr char kProgram[] = "bench_dxf_write";
// The scale check writes this many times the entities.
constexpr int kScaleFactor = 10;

// The host's write of the drawing read from input; its output's size as count.
MeasuredStep HostWrite(const CBenchHost& host, const std::string& input, const std::string& output)
{
    return MeasuredStep{[&host, input] { return host.Read("DXF", input); },
                        [&host, output](StepSample& sample) {
                            if (!host.Write("DXF", output))
                                return false;
                            sample.count = FileBytes(output);
                            sample.extra = host.Entities();
                            return true;
                        }};
}

// Measures both writers on one input; the host's figures.
StepSample MeasureInput(const CBenchHost& host, const BenchFolder& folder, const GeneratedDxf& input,
                        const std::string& name, int runs)
{
    const std::string ours = folder.File(name + ".host.dxf");
    const std::string theirs = folder.File(name + ".dxflib.dxf");
    std::printf("\n%s\n", DescribeGeneratedDxf(input).c_str());
    PrintFiguresHeader("entities");

    const MeasuredStep hostWrite = HostWrite(host, input.path, ours);
    if (!DxflibAvailable()) {
        const StepSample summary = Summary(MeasureRuns(kProgram, runs, hostWrite));
        PrintFigures("host DXF writer", summary, (double)summary.count, (double)summary.extra);
        std::printf("  %s\n", kDxflibMissing);
        std::printf("  host: %.1f MB of DXF\n", Megabytes((double)summary.count));
        return summary;
    }
    // The peer writes what the host wrote, kept in memory by the child before the clock starts; the
    // host's run of each pair has just written it.
    std::shared_ptr<const DxflibDrawing> kept;
    const MeasuredStep peerWrite{[&] { return (kept = DxflibCollect(ours)) != nullptr; },
                                 [&](StepSample& sample) {
                                     if (!DxflibWrite(*kept, theirs))
                                         return false;
                                     sample.count = FileBytes(theirs);
                                     sample.extra = DxflibEntities(*kept);
                                     return true;
                                 }};
    const PairedRuns paired = MeasurePaired(kProgram, runs, hostWrite, peerWrite);
    const StepSample oursSummary = Summary(paired.ours);
    const StepSample peerSummary = Summary(paired.peer);
    PrintFigures("host DXF writer", oursSummary, (double)oursSummary.count, (double)oursSummary.extra);
    PrintFigures((DxflibName() + " (same entities)").c_str(), peerSummary, (double)peerSummary.count,
                 (double)peerSummary.extra);
    std::printf("  time host / dxflib: %.2f (median of the ratios of %d paired runs)\n", paired.MedianRatio(), runs);
    std::printf("  host: %lld entities as %.1f MB of DXF; dxflib: %lld entities as %.1f MB\n",
                (long long)oursSummary.extra, Megabytes((double)oursSummary.count), (long long)peerSummary.extra,
                Megabytes((double)peerSummary.count));
    return oursSummary;
}

// The host's write at N (measured before) and at kScaleFactor x N, side by side.
void ScaleCheck(const CBenchHost& host, const BenchFolder& folder, const StepSample& atN, int entities)
{
    GeneratedDxf larger;
    std::string error;
    if (!GenerateDxf(folder.File("larger.dxf"), entities * kScaleFactor, DxfMix::Plain, larger, error))
        BenchFail(kProgram, error);
    const StepSample atLarger = MeasureInChild(kProgram, HostWrite(host, larger.path, folder.File("larger.host.dxf")));
    std::printf("\nscale check, plain input, host DXF writer (one run at %d x N):\n", kScaleFactor);
    std::printf("%-12s %12s %12s %10s %9s\n", "", "entities", "output MB", "ms", "peak MB");
    std::printf("%-12s %12lld %12.1f %10.1f %9.1f\n", "N", (long long)atN.extra, Megabytes((double)atN.count),
                atN.seconds * 1000.0, Megabytes((double)atN.peakBytes));
    char label[16];
    std::snprintf(label, sizeof(label), "%d x N", kScaleFactor);
    std::printf("%-12s %12lld %12.1f %10.1f %9.1f\n", label, (long long)atLarger.extra,
                Megabytes((double)atLarger.count), atLarger.seconds * 1000.0, Megabytes((double)atLarger.peakBytes));
    if (atN.peakBytes > 0)
        std::printf("  peak at %s / peak at N: %.2f (a write whose memory does not grow with its output: 1)\n",
                    label, (double)atLarger.peakBytes / (double)atN.peakBytes);
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns | kTakesScaleCheck,
                                                   BenchOptions{100000, 5, false});
    const BenchFolder folder(kProgram);
    const BenchInputs inputs = GenerateBenchInputs(kProgram, folder, options.entities);

    const CBenchHost host(kProgram);
    std::printf("%s: %d runs of each writer, each in a child process that first reads the drawing; rates in\n"
                "MB of DXF written and entities of the drawing\n",
                kProgram, options.runs);
    PrintMemoryNote();
    const StepSample plainFigures = MeasureInput(host, folder, inputs.plain, "plain", options.runs);
    MeasureInput(host, folder, inputs.mixed, "mixed", options.runs);
    if (options.scaleCheck)
        ScaleCheck(host, folder, plainFigures, options.entities);
    return 0;
}
