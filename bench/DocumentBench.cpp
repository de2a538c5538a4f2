// Documents: N polylines through the object manager (added as one operation, saved to an archive file,
// loaded back, deleted as one operation, undone and redone), then the drawing of a generated mixed DXF
// file saved and loaded as the host's document file (loaded in a fresh process, and again where an earlier
// drawing's memory is free). Prints time, MB/s of the file and peak memory;
// --scale-check also saves and loads the document file of ten times the entities, side by side.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/HostBench.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr char kProgram[] = "bench_document";
constexpr int kPointsEach = 4;
constexpr int kScaleFactor = 10;   // the scale check's larger drawing, in multiples of N

// Runs step here and prints its figures; bytes, when given, is the size of the file it wrote or read.
void Step(const char* name, int polylines, const std::function<bool()>& step, const std::string& file = {})
{
    const StepSample sample = MeasureHere(kProgram, [&](StepSample&) { return step(); });
    PrintFigures(name, sample, file.empty() ? 0.0 : (double)FileBytes(file), polylines);
}

// The object manager's operations on polylines built directly.
void MeasureObjectManager(int polylines, const std::string& path)
{
    std::printf("\nobject manager: %d polylines of %d points\n", polylines, kPointsEach);
    PrintFiguresHeader("polylines");

    CObjManage original;
    Step("add as one operation", polylines, [&] {
        for (int i = 0; i < polylines; i++) {
            auto* line = new CLine(0, i % 256, 100, 0);
            const double x = (i % 1000) * 0.5;
            const double y = (i / 1000) * 0.5;
            for (int k = 0; k < kPointsEach; k++)
                line->AddPt(x + k * 0.1, y + (k % 2) * 0.2);
            original.AddTail(line, 0);
        }
        original.CountOneUp();
        return true;
    });
    Step(
        "save", polylines,
        [&] {
            CFile file;
            if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
                return false;
            CArchive ar(&file, CArchive::store);
            original.Serialize(ar);
            ar.Close();
            file.Close();
            return true;
        },
        path);

    CObjManage loaded;
    Step(
        "load", polylines,
        [&] {
            CFile file;
            if (!file.Open(path.c_str(), CFile::modeRead))
                return false;
            CArchive ar(&file, CArchive::load);
            loaded.Serialize(ar);
            ar.Close();
            return loaded.GetStrokeList()->GetCount() == polylines;
        },
        path);
    Step("delete all as one operation", polylines, [&] {
        loaded.GetStrokeList()->SetSnapAll(1);
        loaded.EraseSnapedStroke(0, 0, 0);
        loaded.CountOneUp();
        return loaded.GetStrokeList()->IsEmpty() != 0;
    });
    Step("undo the deletion", polylines, [&] {
        if (loaded.CanUndo() != 1)
            return false;
        loaded.OnUndo();
        loaded.AddUndoCount();
        return loaded.GetStrokeList()->GetCount() == polylines;
    });
    Step("redo the deletion", polylines, [&] {
        if (loaded.CanRedo() != 1)
            return false;
        loaded.OnRedo();
        loaded.SubUndoCount();
        return loaded.GetStrokeList()->IsEmpty() != 0;
    });
    Step("undo the addition", polylines, [&] {
        original.OnUndo();
        original.AddUndoCount();
        return true;
    });
    Step("redo the addition", polylines, [&] {
        original.OnRedo();
        original.SubUndoCount();
        return original.GetStrokeList()->GetCount() == polylines;
    });
    std::printf("  archive file: %.1f MB\n", Megabytes((double)FileBytes(path)));
}

// The save and the load of one document file: their figures and the file's bytes.
struct DocumentFileFigures {
    StepSample save;
    StepSample load;     // in a fresh child
    StepSample reload;   // in a child that has held two drawings of the file before
    double bytes = 0.0;
};

// The host's document file of a drawing read from DXF, as zelva-host convert --save writes it and
// zelva-host reads it back; each of the runs in a child process.
DocumentFileFigures MeasureDocumentFileRuns(const CBenchHost& host, const GeneratedDxf& input, const std::string& path,
                                           int runs)
{
    const MeasuredStep save{[&] { return host.Read("DXF", input.path); },
                            [&](StepSample& sample) {
                                sample.count = host.Entities();
                                return host.Write("document", path);
                            }};
    DocumentFileFigures figures;
    figures.save = Summary(MeasureRuns(kProgram, runs, save));
    figures.bytes = (double)FileBytes(path);
    const MeasuredStep load{nullptr, [&](StepSample& sample) {
                                const bool loaded = host.Read("document", path);
                                sample.count = host.Entities();
                                return loaded;
                            }};
    figures.load = Summary(MeasureRuns(kProgram, runs, load));
    // A drawing is read into new tables and replaces the old one only when complete, so the third load
    // of a child is the first to find the memory of an earlier drawing free: it shows the reading
    // without the cost of the fresh pages a new process must be given (large on some virtual machines).
    const MeasuredStep reload{[&] { return host.Read("document", path) && host.Read("document", path); },
                              [&](StepSample& sample) {
                                  const bool loaded = host.Read("document", path);
                                  sample.count = host.Entities();
                                  return loaded;
                              }};
    figures.reload = Summary(MeasureRuns(kProgram, runs, reload));
    return figures;
}

DocumentFileFigures MeasureDocumentFile(const CBenchHost& host, const GeneratedDxf& input, const std::string& path,
                                        int runs)
{
    std::printf("\ndocument file of the drawing of %s\n", DescribeGeneratedDxf(input).c_str());
    PrintFiguresHeader("entities");
    const DocumentFileFigures figures = MeasureDocumentFileRuns(host, input, path, runs);
    PrintFigures("save", figures.save, figures.bytes, (double)figures.save.count);
    PrintFigures("load", figures.load, figures.bytes, (double)figures.load.count);
    PrintFigures("load again", figures.reload, figures.bytes, (double)figures.reload.count);
    std::printf("  document file: %.1f MB for %lld entities\n", Megabytes(figures.bytes),
                (long long)figures.load.count);
    return figures;
}

// One row of the scale check: entities, file size, and per step its time, its rate and its time per
// entity, which stays the same from row to row when the step takes linear time.
void PrintScaleRow(const char* label, const DocumentFileFigures& figures)
{
    const double entities = (double)std::max<std::int64_t>(figures.load.count, 1);
    std::printf("%-10s %9lld %8.1f", label, (long long)figures.load.count, Megabytes(figures.bytes));
    for (const StepSample* step : {&figures.save, &figures.load, &figures.reload}) {
        const double seconds = std::max(step->seconds, 1e-9);
        std::printf(" %9.1f %7.1f %7.2f", step->seconds * 1000.0, Megabytes(figures.bytes) / seconds,
                    step->seconds * 1e6 / entities);
    }
    std::printf(" %8.1f\n", Megabytes((double)figures.load.peakBytes));
}

// The document file at N (measured before) and at kScaleFactor x N, side by side.
void ScaleCheck(const CBenchHost& host, const BenchFolder& folder, const DocumentFileFigures& atN, int entities,
                int runs)
{
    GeneratedDxf larger;
    std::string error;
    if (!GenerateDxf(folder.File("larger.dxf"), entities * kScaleFactor, DxfMix::Mixed, larger, error))
        BenchFail(kProgram, error);
    const DocumentFileFigures atLarger = MeasureDocumentFileRuns(host, larger, folder.File("larger.zdoc"), runs);
    std::printf("\nscale check, document file of the mixed drawing (%d runs at each size):\n", runs);
    std::printf("%-10s %9s %8s %9s %7s %7s %9s %7s %7s %9s %7s %7s %8s\n", "", "entities", "file MB", "save ms",
                "MB/s", "us/ent", "load ms", "MB/s", "us/ent", "again ms", "MB/s", "us/ent", "load pk");
    char label[16];
    std::snprintf(label, sizeof(label), "%d x N", kScaleFactor);
    PrintScaleRow("N", atN);
    PrintScaleRow(label, atLarger);
    const auto perEntity = [](const StepSample& step) {
        return step.seconds / (double)std::max<std::int64_t>(step.count, 1);
    };
    if (perEntity(atN.save) > 0 && perEntity(atN.load) > 0 && perEntity(atN.reload) > 0)
        std::printf("  time per entity at %s / at N: save %.2f, load %.2f, load again %.2f (linear time: about 1)\n",
                    label, perEntity(atLarger.save) / perEntity(atN.save), perEntity(atLarger.load) / perEntity(atN.load),
                    perEntity(atLarger.reload) / perEntity(atN.reload));
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options =
        ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns | kTakesScaleCheck,
                          BenchOptions{100000, 3, false});
    const BenchFolder folder(kProgram);
    GeneratedDxf mixed;
    std::string error;
    if (!GenerateDxf(folder.File("mixed.dxf"), options.entities, DxfMix::Mixed, mixed, error))
        BenchFail(kProgram, error);

    // Opened before the object manager's steps, so that the children of the document file start from
    // a process that has not yet held their drawings.
    const CBenchHost host(kProgram);
    std::printf("%s: the object manager's steps run once, in this process; the document file's %d runs\n"
                "each in a child process (the saving one first reads the drawing)\n",
                kProgram, options.runs);
    PrintMemoryNote();
    const DocumentFileFigures figures = MeasureDocumentFile(host, mixed, folder.File("drawing.zdoc"), options.runs);
    if (options.scaleCheck)
        ScaleCheck(host, folder, figures, options.entities, options.runs);
    MeasureObjectManager(options.entities, folder.File("polylines.zv"));
    return 0;
}
