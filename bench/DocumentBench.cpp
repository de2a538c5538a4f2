// Documents: N polylines through the object manager (added as one operation, saved to an archive file,
// loaded back, deleted as one operation, undone and redone), then the drawing of a generated mixed DXF
// file saved and loaded as the host's document file. Prints time, MB/s of the file and peak memory.
#include "bench/BenchSupport.h"
#include "bench/DxfGenerator.h"
#include "bench/HostBench.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kProgram[] = "bench_document";
constexpr int kPointsEach = 4;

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

// The host's document file of a drawing read from DXF, as zelva-host convert --save writes it and
// zelva-host reads it back; each run in a child process.
void MeasureDocumentFile(const CBenchHost& host, const GeneratedDxf& input, const std::string& path, int runs)
{
    std::printf("\ndocument file of the drawing of %s\n", DescribeGeneratedDxf(input).c_str());
    PrintFiguresHeader("entities");
    const MeasuredStep save{[&] { return host.Read("DXF", input.path); },
                            [&](StepSample& sample) {
                                sample.count = host.Entities();
                                return host.Write("document", path);
                            }};
    const StepSample saved = Summary(MeasureRuns(kProgram, runs, save));
    const double bytes = (double)FileBytes(path);
    PrintFigures("save", saved, bytes, (double)saved.count);

    const MeasuredStep load{nullptr, [&](StepSample& sample) {
                                const bool loaded = host.Read("document", path);
                                sample.count = host.Entities();
                                return loaded;
                            }};
    const StepSample loaded = Summary(MeasureRuns(kProgram, runs, load));
    PrintFigures("load", loaded, bytes, (double)loaded.count);
    std::printf("  document file: %.1f MB for %lld entities\n", Megabytes(bytes), (long long)loaded.count);
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchOptions options =
        ParseBenchOptions(argc, argv, kProgram, kTakesEntities | kTakesRuns, BenchOptions{100000, 3, false});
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
    MeasureDocumentFile(host, mixed, folder.File("drawing.zdoc"), options.runs);
    MeasureObjectManager(options.entities, folder.File("polylines.zv"));
    return 0;
}
