// Reading DXF: generated files read through the host's DXF format as zelva-host info reads them, and
// by dxflib for comparison, in turns, each read in a child process of its own. Prints median time,
// MB/s, entities/s and peak memory of each reader, and the ratio of their times.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/DxflibPeer.h"
#include "bench/HostBench.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kProgram[] = "bench_dxf_read";

void MeasureInput(const CBenchHost& host, const GeneratedDxf& input, int runs)
{
    const MeasuredStep ours{nullptr, [&](StepSample& sample) {
        HostReadReport report;
        if (!host.Read("DXF", input.path, report))
            return false;
        sample.count = TotalOf(report.read);
        sample.extra = TotalOf(report.skipped) + TotalOf(report.dropped);
        return true;
    }};
    const MeasuredStep peer{nullptr, [&](StepSample& sample) {
        DxflibCounts counts;
        if (!DxflibRead(input.path, counts))
            return false;
        sample.count = counts.entities;
        sample.extra = counts.vertices;
        return true;
    }};

    std::printf("\n%s\n", DescribeGeneratedDxf(input).c_str());
    PrintFiguresHeader("entities");
    const double bytes = (double)input.bytes;
    const double entities = input.entities;
    if (!DxflibAvailable()) {
        const StepSample summary = Summary(MeasureRuns(kProgram, runs, ours));
        PrintFigures("host DXF reader", summary, bytes, entities);
        std::printf("  %s\n", kDxflibMissing);
        std::printf("  host: %lld entities read, %lld skipped\n", (long long)summary.count, (long long)summary.extra);
        return;
    }
    const PairedRuns paired = MeasurePaired(kProgram, runs, ours, peer);
    const StepSample oursSummary = Summary(paired.ours);
    const StepSample peerSummary = Summary(paired.peer);
    PrintFigures("host DXF reader", oursSummary, bytes, entities);
    PrintFigures((DxflibName() + " (counting)").c_str(), peerSummary, bytes, entities);
    std::printf("  time host / dxflib: %.2f (median of the ratios of %d paired runs)\n", paired.MedianRatio(), runs);
    std::printf("  host: %lld entities read, %lld skipped; dxflib: %lld entities, %lld vertices\n",
                (long long)oursSummary.count, (long long)oursSummary.extra, (long long)peerSummary.count,
                (long long)peerSummary.extra);
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options =
        ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns, BenchOptions{100000, 5, false});
    const BenchFolder folder(kProgram);
    const BenchInputs inputs = GenerateBenchInputs(kProgram, folder, options.entities);

    // Every read is forked from this session with its drawing still empty.
    const CBenchHost host(kProgram);
    std::printf("%s: %d runs of each reader, each in a child process; TEXT is not read by the libraries yet\n",
                kProgram, options.runs);
    PrintMemoryNote();
    MeasureInput(host, inputs.plain, options.runs);
    MeasureInput(host, inputs.mixed, options.runs);
    return 0;
}
