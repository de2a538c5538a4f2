// A document of 100,000 polylines through the object manager: added as one operation, saved to an
// archive file, loaded back, deleted as one operation, undone and redone. Prints the time of each step.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/Time.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPolylines = 100000;
constexpr int kPointsEach = 4;

// Runs step, prints its name and time in milliseconds.
template <class Step>
void Timed(const char* name, Step step)
{
    const double start = MonotonicSeconds();
    step();
    std::printf("%-34s %10.1f ms\n", name, (MonotonicSeconds() - start) * 1000.0);
}

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "bench_document: %s\n", what);
        std::exit(1);
    }
}

}  // namespace

int main()
{
    const std::string path = "/tmp/bench_document_" + std::to_string(getpid()) + ".zv";
    std::printf("bench_document: %d polylines of %d points\n", kPolylines, kPointsEach);

    CObjManage original;
    Timed("add as one operation", [&] {
        for (int i = 0; i < kPolylines; i++) {
            auto* line = new CLine(0, i % 256, 100, 0);
            const double x = (i % 1000) * 0.5;
            const double y = (i / 1000) * 0.5;
            for (int k = 0; k < kPointsEach; k++)
                line->AddPt(x + k * 0.1, y + (k % 2) * 0.2);
            original.AddTail(line, 0);
        }
        original.CountOneUp();
    });

    Timed("save", [&] {
        CFile file;
        Check(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite), "cannot create the file");
        CArchive ar(&file, CArchive::store);
        original.Serialize(ar);
        ar.Close();
        file.Close();
    });
    {
        CFile file;
        Check(file.Open(path.c_str(), CFile::modeRead), "cannot reopen the file");
        std::printf("%-34s %10.1f KiB\n", "file size", (double)file.GetLength() / 1024.0);
    }

    CObjManage loaded;
    Timed("load", [&] {
        CFile file;
        Check(file.Open(path.c_str(), CFile::modeRead), "cannot open the file");
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
        ar.Close();
    });
    Check(loaded.GetStrokeList()->GetCount() == kPolylines, "the loaded document is incomplete");

    Timed("delete all as one operation", [&] {
        loaded.GetStrokeList()->SetSnapAll(1);
        loaded.EraseSnapedStroke(0, 0, 0);
        loaded.CountOneUp();
    });
    Check(loaded.GetStrokeList()->IsEmpty(), "the deletion left entities");

    Timed("undo the deletion", [&] {
        Check(loaded.CanUndo() == 1, "nothing to undo");
        loaded.OnUndo();
        loaded.AddUndoCount();
    });
    Check(loaded.GetStrokeList()->GetCount() == kPolylines, "undo did not bring every entity back");

    Timed("redo the deletion", [&] {
        Check(loaded.CanRedo() == 1, "nothing to redo");
        loaded.OnRedo();
        loaded.SubUndoCount();
    });
    Check(loaded.GetStrokeList()->IsEmpty(), "redo left entities");

    Timed("undo the addition", [&] {
        original.OnUndo();
        original.AddUndoCount();
    });
    Timed("redo the addition", [&] {
        original.OnRedo();
        original.SubUndoCount();
    });
    Check(original.GetStrokeList()->GetCount() == kPolylines, "redo did not bring every entity back");

    std::remove(path.c_str());
    return 0;
}
