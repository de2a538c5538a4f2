// The host's DXF and document exchange at size: a generated DXF of 100,000 entities of mixed kinds is
// read into a drawing, saved as a document file, loaded back and written as DXF. Prints the time of
// each step and the entities per second.
#include "core/document/ObjManage.h"
#include "core/dxf/DxfUnits.h"
#include "core/geometry/Constants.h"
#include "host/HostSession.h"
#include "host/exchange/DocumentFile.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "platform/base/Time.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include <sys/stat.h>

namespace {

// Sets both the length of the generator's loop and the count that the read step's rate is worked
// out from. At 400 a row it fills exactly 250 rows.
constexpr int kEntities = 100000;
// The kinds cycle in this order: LINE, POLYLINE (closed, four vertices), ARC, CIRCLE, ELLIPSE, SPLINE.
constexpr int kKinds = 6;
// Entities per row of the generated grid, and the grid's pitch in drawing units.
constexpr int kPerRow = 400;
// The widest shapes that start at their grid point, the line and the spline, run 1.5 units to the
// right, so they end short of the next one.
constexpr double kPitch = 2.0;

// Does not return: exit ends the process with status 1, so callers need no else branch after a
// failed check.
void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_dxf_convert: %s\n", what.c_str());
    std::exit(1);
}

// Runs step, prints its name, time and rate for count entities.
void Timed(const char* name, int count, const std::function<void()>& step)
{
    const double start = MonotonicSeconds();
    step();
    // Read before the printf, so the output's own time is not counted. 100,000 entities in 0.5 s
    // print as 500.0 ms and 200000 entities/s; an elapsed time of zero prints a rate of 0 instead
    // of dividing by it.
    const double seconds = MonotonicSeconds() - start;
    std::printf("%-16s %9.1f ms %12.0f entities/s\n", name, seconds * 1000.0,
                seconds > 0.0 ? count / seconds : 0.0);
}

long FileSize(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (long)info.st_size : -1;
}

// A DXF file with a line-type table, four layers and kEntities entities on a grid.
void WriteDxf(const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        Fail("cannot write " + path);
    // Each group is two lines, a code and its value. The HIDDEN type has to agree with itself: 73
    // announces two elements, the 49s give a dash of 0.5 and a gap of 0.25, and 40 is their sum,
    // 0.75. The line types come first because the layers name them.
    std::fputs("  0\nSECTION\n  2\nTABLES\n"
               "  0\nTABLE\n  2\nLTYPE\n 70\n2\n"
               "  0\nLTYPE\n  2\nCONTINUOUS\n 70\n0\n  3\nSolid line\n 72\n65\n 73\n0\n 40\n0.0\n"
               "  0\nLTYPE\n  2\nHIDDEN\n 70\n0\n  3\nHidden\n 72\n65\n 73\n2\n 40\n0.75\n 49\n0.5\n 49\n-0.25\n"
               "  0\nENDTAB\n"
               "  0\nTABLE\n  2\nLAYER\n 70\n4\n"
               "  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
               "  0\nLAYER\n  2\nSLOPE\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n"
               "  0\nLAYER\n  2\nFRAME\n 70\n0\n 62\n2\n  6\nHIDDEN\n"
               "  0\nLAYER\n  2\nANCHOR\n 70\n0\n 62\n6\n  6\nCONTINUOUS\n"
               "  0\nENDTAB\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nENTITIES\n",
               out);
    // Since 3 divides the six kinds, a kind stays on one layer: LINE and CIRCLE on SLOPE, POLYLINE
    // and ELLIPSE on FRAME, ARC and SPLINE on ANCHOR.
    static const char* const layers[] = {"SLOPE", "FRAME", "ANCHOR"};
    for (int i = 0; i < kEntities; i++) {
        const double x = (i % kPerRow) * kPitch;
        // Integer division gives the row: entity 401 is in column 1 of row 1, at (2.0, 2.0).
        const double y = (i / kPerRow) * kPitch;
        const char* layer = layers[i % 3];
        switch (i % kKinds) {
        case 0:
            std::fprintf(out, "  0\nLINE\n  8\n%s\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n", layer, x, y,
                         x + 1.5, y + 0.5);
            break;
        case 1:
            std::fprintf(out, "  0\nPOLYLINE\n  8\n%s\n 66\n1\n 70\n1\n", layer);
            // The comparisons add 0 or 1, which walks the corners of a unit square: (0,0), (1,0),
            // (1,1), (0,1). The closed flag above supplies the fourth side.
            for (int k = 0; k < 4; k++)
                std::fprintf(out, "  0\nVERTEX\n  8\n%s\n 10\n%.3f\n 20\n%.3f\n", layer, x + (k == 1 || k == 2),
                             y + (k >= 2));
            std::fputs("  0\nSEQEND\n", out);
            break;
        case 2:
            std::fprintf(out, "  0\nARC\n  8\n%s\n 10\n%.3f\n 20\n%.3f\n 40\n0.8\n 50\n15.0\n 51\n200.0\n", layer, x, y);
            break;
        case 3:
            // Group 62 gives the circle a colour of its own in place of its layer's.
            std::fprintf(out, "  0\nCIRCLE\n  8\n%s\n 62\n1\n 10\n%.3f\n 20\n%.3f\n 40\n0.3\n", layer, x, y);
            break;
        case 4:
            // Groups 11 and 21 are the end of the major axis relative to the centre, not a point
            // of the drawing, so x and y are not added to them.
            std::fprintf(out,
                         "  0\nELLIPSE\n  8\n%s\n 10\n%.3f\n 20\n%.3f\n 11\n0.8\n 21\n0.2\n 40\n0.5\n 41\n0.0\n"
                         " 42\n%.6f\n",
                         layer, x, y, (i / kKinds) % 2 ? kPi : kTwoPi);
            break;
        default:
            std::fprintf(out, "  0\nSPLINE\n  8\n%s\n 70\n%d\n 71\n3\n 74\n4\n", layer, (i / kKinds) % 2 ? 1 : 8);
            for (int k = 0; k < 4; k++)
                std::fprintf(out, " 11\n%.3f\n 21\n%.3f\n", x + k * 0.5, y + ((k % 2) ? 0.6 : 0.0));
            break;
        }
    }
    std::fputs("  0\nENDSEC\n  0\nEOF\n", out);
    // fclose writes out what is still buffered, so a full disk may show up only in its result.
    if (std::fclose(out) != 0)
        Fail("cannot write " + path);
}

}  // namespace

int main()
{
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/bench_dxf_convert.XXXXXX";
    if (!mkdtemp(folder))
        Fail("cannot make a temporary folder");
    const std::string dxfIn = std::string(folder) + "/in.dxf";
    const std::string document = std::string(folder) + "/drawing.zdoc";
    const std::string dxfOut = std::string(folder) + "/out.dxf";

    WriteDxf(dxfIn);
    std::printf("bench_dxf_convert: %d entities (LINE, POLYLINE, ARC, CIRCLE, ELLIPSE, SPLINE), %.1f MB of DXF\n",
                kEntities, FileSize(dxfIn) / 1e6);

    CHostSession session;
    if (!session.Open())
        Fail("cannot open the host");
    CHostView* view = session.View();
    view->m_log.SetRecording(false);
    CHostDocument* doc = session.Document();
    // The reader and the writer are given this same scale and unit factor.
    const int scale = doc->m_nScale;
    const double unitFactor = _dxf_mm_m();
    CString error;
    auto entities = [&] { return (int)view->GetManage()->GetStrokeList()->GetCount(); };

    Timed("read DXF", kEntities, [&] {
        CHostDxfReader reader(scale, unitFactor);
        HostReadReport report;
        if (!reader.Read(view, dxfIn.c_str(), report, error))
            Fail(error.GetString());
    });
    // Counted in the drawing itself after the read. The later steps take their rates from this
    // figure, so they stay right when it differs from kEntities, which is reported but does not
    // stop the run.
    const int count = entities();
    if (count != kEntities)
        std::printf("(read %d entities)\n", count);
    Timed("save document", count, [&] {
        if (!SaveDocumentFile(*doc, document.c_str(), &error))
            Fail(error.GetString());
    });
    // Loads into the same document object that was just saved, so the write step below works on
    // what came back from the file.
    Timed("load document", count, [&] {
        if (!LoadDocumentFile(*doc, document.c_str(), &error))
            Fail(error.GetString());
    });
    Timed("write DXF", count, [&] {
        if (!WriteDrawingDxf(view, dxfOut.c_str(), scale, unitFactor, error))
            Fail(error.GetString());
    });
    std::printf("document %.1f MB, DXF out %.1f MB\n", FileSize(document) / 1e6, FileSize(dxfOut) / 1e6);

    unlink(dxfIn.c_str());
    unlink(document.c_str());
    unlink(dxfOut.c_str());
    // rmdir removes only an empty folder, so the three files have to go first.
    rmdir(folder);
    return 0;
}
