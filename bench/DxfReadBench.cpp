// Reading DXF: generated files read through the host's DXF format as zelva-host info reads them, and
// by dxflib for comparison, in turns, each read in a process of its own: the host's started afresh, as
// zelva-host starts, dxflib's forked. Prints median time,
// MB/s, entities/s and peak memory of each reader, and the ratio of their times, then the same for a
// file of each entity kind alone; --scale-check also reads the plain input at ten times the entities
// and puts both sizes side by side, and so two inputs whose cost per entity must not grow with their
// size: a LAYER table of N layers with one LINE on each, and one MTEXT of N group-3 parts of 250 bytes
// each. Then files of many blocks and INSERTs.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/DxflibPeer.h"
#include "bench/HostBench.h"
#include "tests/support/DxfBlockFiles.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace {

constexpr char kProgram[] = "bench_dxf_read";
constexpr int kScaleFactor = 10;

// What the reads of one input measured; the peer's figures only where dxflib is there.
struct ReadFigures {
    StepSample ours;
    StepSample peer;
    double ratio = 0.0;
    bool peerRead = false;
};

constexpr char kFreshRead[] = "read-dxf";

// The host's read of path into host's drawing, counting what it read.
bool HostRead(const CBenchHost& host, const std::string& path, StepSample& sample)
{
    HostReadReport report;
    if (!host.Read("DXF", path, report))
        return false;
    sample.count = TotalOf(report.read);
    sample.extra = TotalOf(report.skipped) + TotalOf(report.dropped);
    return true;
}

// The work of a fresh read step: the host opened as zelva-host opens it, then the read measured.
StepWork FreshStepWork(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2 || arguments[0] != kFreshRead)
        return nullptr;
    static const CBenchHost host(kProgram);
    const std::string path = arguments[1];
    return [path](StepSample& sample) { return HostRead(host, path, sample); };
}

// The reads of the input by the host and, where dxflib is there, paired with dxflib's; nothing printed.
// The host reads in a process started afresh, as zelva-host reads a drawing; dxflib in a forked child.
ReadFigures MeasureReads(const GeneratedDxf& input, int runs)
{
    MeasuredStep ours;
    ours.freshArguments = {kFreshRead, input.path};
    const MeasuredStep peer{nullptr, [&](StepSample& sample) {
        DxflibCounts counts;
        if (!DxflibRead(input.path, counts))
            return false;
        sample.count = counts.entities;
        sample.extra = counts.vertices;
        return true;
    }};

    ReadFigures figures;
    if (!DxflibAvailable()) {
        figures.ours = Summary(MeasureRuns(kProgram, runs, ours));
        return figures;
    }
    const PairedRuns paired = MeasurePaired(kProgram, runs, ours, peer);
    figures.ours = Summary(paired.ours);
    figures.peer = Summary(paired.peer);
    figures.ratio = paired.MedianRatio();
    figures.peerRead = true;
    return figures;
}

ReadFigures MeasureInput(const GeneratedDxf& input, int runs)
{
    std::printf("\n%s\n", DescribeGeneratedDxf(input).c_str());
    PrintFiguresHeader("entities");
    const double bytes = (double)input.bytes;
    const double entities = input.entities;
    const ReadFigures figures = MeasureReads(input, runs);
    if (!figures.peerRead) {
        PrintFigures("host DXF reader", figures.ours, bytes, entities);
        std::printf("  %s\n", kDxflibMissing);
        std::printf("  host: %lld entities read, %lld skipped\n", (long long)figures.ours.count,
                    (long long)figures.ours.extra);
        return figures;
    }
    PrintFigures("host DXF reader", figures.ours, bytes, entities);
    PrintFigures((DxflibName() + " (counting)").c_str(), figures.peer, bytes, entities);
    std::printf("  time host / dxflib: %.2f (median of the ratios of %d paired runs)\n", figures.ratio, runs);
    std::printf("  host: %lld entities read, %lld skipped; dxflib: %lld entities, %lld vertices\n",
                (long long)figures.ours.count, (long long)figures.ours.extra, (long long)figures.peer.count,
                (long long)figures.peer.extra);
    return figures;
}

// One row of the scale check: the input's size, the host's time and peak, and dxflib's time.
void PrintScaleRow(const char* label, const GeneratedDxf& input, const ReadFigures& figures)
{
    std::printf("%-8s %10d %9.1f %10.1f %10.3f %9.1f %10.2f", label, input.entities, Megabytes((double)input.bytes),
                figures.ours.seconds * 1000.0, figures.ours.seconds * 1e6 / input.entities,
                Megabytes((double)figures.ours.peakBytes), (double)figures.ours.peakBytes / (double)input.bytes);
    if (figures.peerRead)
        std::printf(" %10.1f %8.2f", figures.peer.seconds * 1000.0, figures.ratio);
    std::printf("\n");
}

// The header of the rows PrintScaleRow prints.
void PrintScaleHeader()
{
    std::printf("%-8s %10s %9s %10s %10s %9s %10s %10s %8s\n", "", "entities", "file MB", "host ms", "us/entity",
                "peak MB", "peak/file", "dxflib ms", "ratio");
}

// A file of each kind of the mixed input alone, as many entities as the inputs, one row per kind.
void MeasureKinds(const BenchFolder& folder, int entities, int runs)
{
    std::printf("\neach kind alone (peak / file: the host's peak memory over the file's size):\n");
    PrintScaleHeader();
    for (const std::string& kind : GeneratedKinds()) {
        GeneratedDxf input;
        std::string error;
        if (!GenerateDxfOfKind(folder.File("kind.dxf"), entities, kind, input, error))
            BenchFail(kProgram, error);
        PrintScaleRow(kind.c_str(), input, MeasureReads(input, runs));
    }
}

// The plain input read at N (measured before) and at kScaleFactor x N, side by side: a reader that
// takes linear time shows the same microseconds per entity at both.
void ScaleCheck(const BenchFolder& folder, const GeneratedDxf& atN,
                const ReadFigures& figuresAtN, int runs)
{
    GeneratedDxf larger;
    std::string error;
    if (!GenerateDxf(folder.File("larger.dxf"), atN.entities * kScaleFactor, DxfMix::Plain, larger, error))
        BenchFail(kProgram, error);
    const ReadFigures figuresLarger = MeasureInput(larger, runs);
    std::printf("\nscale check, plain input (peak / file: the host's peak memory over the file's size):\n");
    PrintScaleHeader();
    PrintScaleRow("N", atN, figuresAtN);
    char label[16];
    std::snprintf(label, sizeof(label), "%d x N", kScaleFactor);
    PrintScaleRow(label, larger, figuresLarger);
    if (figuresAtN.ours.seconds > 0.0)
        std::printf("  time per entity at %s / at N: %.2f (linear time: 1)\n", label,
                    (figuresLarger.ours.seconds / larger.entities) / (figuresAtN.ours.seconds / atN.entities));
}

// A LAYER table of count layers and one LINE on each layer, the last first.
void WriteLayerHeavyDxf(std::ofstream& out, int count)
{
    out << "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n70\r\n" << count << "\r\n";
    for (int i = 0; i < count; ++i)
        out << "0\r\nLAYER\r\n2\r\nL" << i << "\r\n70\r\n0\r\n62\r\n" << 1 + i % 7 << "\r\n6\r\nCONTINUOUS\r\n";
    out << "0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (int i = count - 1; i >= 0; --i)
        out << "0\r\nLINE\r\n8\r\nL" << i << "\r\n10\r\n" << i << "\r\n20\r\n0\r\n11\r\n" << i << "\r\n21\r\n10\r\n";
    out << "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// One MTEXT whose string comes in count group-3 parts of 250 bytes and a last group 1.
void WriteMtextHeavyDxf(std::ofstream& out, int count)
{
    out << "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nMTEXT\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n40\r\n2.5\r\n";
    const std::string part(250, 'x');
    for (int i = 0; i < count; ++i)
        out << "3\r\n" << part << "\r\n";
    out << "1\r\nend\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// The host's read of a generated input at count and at kScaleFactor x count of its units, side by side:
// linear time shows the same microseconds per unit at both.
void UnitScaleCheck(const CBenchHost& host, const BenchFolder& folder, const char* title, const char* unit,
                    int count, bool entityPerUnit, const std::function<void(std::ofstream&, int)>& write, int runs)
{
    std::printf("\nscale check, %s:\n", title);
    std::printf("%-8s %10s %9s %10s %10s %9s\n", "", unit, "file MB", "host ms", "us/unit", "peak MB");
    double perUnitAtN = 0.0;
    for (int factor : {1, kScaleFactor}) {
        const int units = count * factor;
        const std::string path = folder.File(std::string(unit) + std::to_string(units) + ".dxf");
        {
            std::ofstream out(path, std::ios::binary);
            write(out, units);
            if (!out.flush())
                BenchFail(kProgram, path + ": cannot be written");
        }
        const std::int64_t bytes = (std::int64_t)std::ifstream(path, std::ios::binary | std::ios::ate).tellg();
        const MeasuredStep read{nullptr, [&](StepSample& sample) {
            // Every input is read whole: one entity a unit, or one entity of all of them.
            return HostRead(host, path, sample) && sample.count == (entityPerUnit ? units : 1);
        }};
        const StepSample figures = Summary(MeasureRuns(kProgram, runs, read));
        const double perUnit = figures.seconds * 1e6 / units;
        if (factor == 1)
            perUnitAtN = perUnit;
        std::printf("%-8s %10d %9.1f %10.1f %10.3f %9.1f\n", factor == 1 ? "N" : "10 x N", units,
                    Megabytes((double)bytes), figures.seconds * 1000.0, perUnit, Megabytes((double)figures.peakBytes));
        if (factor != 1 && perUnitAtN > 0.0)
            std::printf("  time per %s at 10 x N / at N: %.2f (linear time: 1)\n", unit, perUnit / perUnitAtN);
    }
}

// Blocks of other programs in number: 20,000 blocks each inserted once (every name found by its key), a
// chain of 20,000 blocks each inserting the one the file defines after it, and 1,000 INSERT arrays of
// 1000 x 1000 copies of blocks that place nothing (empty, or a POINT the reader passes over).
void MeasureBlocks(const CBenchHost& host, const BenchFolder& folder, int runs)
{
    constexpr int kBlocks = 20000;
    constexpr int kArrays = 1000;
    const std::pair<const char*, std::string> files[] = {
        {"20,000 blocks inserted by name", dxf_block_files::ManyBlocks(kBlocks)},
        {"a chain of 20,000 blocks", dxf_block_files::BlockChain(kBlocks)},
        {"2,000 arrays of empty blocks", dxf_block_files::EmptyBlockArrays(kArrays)},
    };
    std::printf("\nblocks of other programs, through the host's DXF reader:\n");
    PrintFiguresHeader("entities");
    for (const auto& [label, text] : files) {
        const std::string path = folder.File("blocks.dxf");
        {
            std::ofstream out(path, std::ios::binary);
            out << text;
            if (!out.flush())
                BenchFail(kProgram, path + ": cannot be written");
        }
        const MeasuredStep read{nullptr, [&](StepSample& sample) { return HostRead(host, path, sample); }};
        const StepSample figures = Summary(MeasureRuns(kProgram, runs, read));
        PrintFigures(label, figures, (double)text.size(), (double)figures.count);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int freshStatus = RunFreshStep(argc, argv, FreshStepWork);
    if (freshStatus >= 0)
        return freshStatus;
    const BenchOptions options = ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns | kTakesScaleCheck,
                                                   BenchOptions{100000, 5, false});
    const BenchFolder folder(kProgram);
    const BenchInputs inputs = GenerateBenchInputs(kProgram, folder, options.entities);

    // The reads of the scale checks of units are forked from this session with its drawing still empty.
    const CBenchHost host(kProgram);
    std::printf("%s: %d runs of each reader, each in a process of its own (the host's started afresh, as\n"
                "zelva-host starts; dxflib's forked from this one)\n",
                kProgram, options.runs);
    PrintMemoryNote();
    const ReadFigures plainFigures = MeasureInput(inputs.plain, options.runs);
    MeasureInput(inputs.mixed, options.runs);
    MeasureKinds(folder, options.entities, options.runs);
    MeasureBlocks(host, folder, options.runs);
    if (options.scaleCheck) {
        ScaleCheck(folder, inputs.plain, plainFigures, options.runs);
        UnitScaleCheck(host, folder, "a LAYER table with one LINE on each layer", "layers", 1000, true,
                       WriteLayerHeavyDxf, options.runs);
        UnitScaleCheck(host, folder, "one MTEXT of 250-byte group-3 parts", "parts", 400, false, WriteMtextHeavyDxf,
                       options.runs);
    }
    return 0;
}
