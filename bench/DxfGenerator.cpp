// The benchmarks' generated DXF files, written group by group.
#include "bench/DxfGenerator.h"

#include "bench/BenchSupport.h"
#include "core/geometry/Constants.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Entities per row of the grid, and the grid's pitch in drawing units.
constexpr int kPerRow = 400;
constexpr double kPitch = 2.0;

// A new kind needs a case in DxfName and one in WriteEntity, and a place in the lists of KindsOf
// before a file contains it.
enum class Kind { Line, Polyline, Arc, Circle, Ellipse, Spline, Text };

// Returns a reference to a static list, which stays valid until the program ends. The order in a
// list is the order in which the entities are written.
const std::vector<Kind>& KindsOf(DxfMix mix)
{
    static const std::vector<Kind> plain = {Kind::Line, Kind::Polyline, Kind::Arc, Kind::Circle};
    static const std::vector<Kind> mixed = {Kind::Line,    Kind::Polyline, Kind::Arc, Kind::Circle,
                                            Kind::Ellipse, Kind::Spline,   Kind::Text};
    static const std::vector<Kind> curves = {Kind::Spline, Kind::Ellipse, Kind::Text, Kind::Arc};
    if (mix == DxfMix::Curves)
        return curves;
    return mix == DxfMix::Plain ? plain : mixed;
}

// The name serves three ends: the group 0 value in the file, the key of GeneratedDxf::kinds and
// the text GenerateDxfOfKind compares with.
const char* DxfName(Kind kind)
{
    switch (kind) {
    case Kind::Line: return "LINE";
    case Kind::Polyline: return "POLYLINE";
    case Kind::Arc: return "ARC";
    case Kind::Circle: return "CIRCLE";
    case Kind::Ellipse: return "ELLIPSE";
    case Kind::Spline: return "SPLINE";
    case Kind::Text: return "TEXT";
    }
    return "";
}

struct FileCloser {
    // Drops the result of fclose, so this serves only for leaving early; CloseOutput takes the
    // file out of the pointer and checks the result itself.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Writes group-code pairs, each line ended by CR LF.
class GroupWriter {
public:
    // Borrows the file: whoever opened it closes it, and must keep it open while the writer is in
    // use.
    explicit GroupWriter(std::FILE* out) : m_out(out) {}

    // The code is padded to three columns, so 8 is written with two spaces before it. The value
    // must hold no line break, or the pairs of lines after it would shift.
    void Text(int code, const char* value) { std::fprintf(m_out, "%3d\r\n%s\r\n", code, value); }
    // Three decimals are enough for the smallest lengths written here, such as the 0.015 radius of
    // the placed circles.
    void Number(int code, double value) { std::fprintf(m_out, "%3d\r\n%.3f\r\n", code, value); }
    // Angles and parameters in radians keep more digits than coordinates.
    void Fine(int code, double value) { std::fprintf(m_out, "%3d\r\n%.6f\r\n", code, value); }
    void Whole(int code, int value) { std::fprintf(m_out, "%3d\r\n%d\r\n", code, value); }

private:
    std::FILE* m_out;
};

// Two line types (one dashed) and four layers, one of them on the dashed type.
void WriteTables(GroupWriter& dxf)
{
    static const struct {
        const char* name;
        const char* description;
        double length;
        std::vector<double> dashes;
    } lineTypes[] = {{"CONTINUOUS", "Solid line", 0.0, {}}, {"HIDDEN", "Hidden", 0.75, {0.5, -0.25}}};
    static const struct {
        const char* name;
        int colour;
        const char* lineType;
    } layers[] = {{"0", 7, "CONTINUOUS"}, {"SLOPE", 3, "CONTINUOUS"}, {"FRAME", 2, "HIDDEN"}, {"ANCHOR", 6, "CONTINUOUS"}};

    dxf.Text(0, "SECTION");
    dxf.Text(2, "TABLES");
    dxf.Text(0, "TABLE");
    dxf.Text(2, "LTYPE");
    // The counts in the table heads come from the arrays, so a line type or layer added above is
    // counted without a change here.
    dxf.Whole(70, (int)std::size(lineTypes));
    for (const auto& lineType : lineTypes) {
        dxf.Text(0, "LTYPE");
        dxf.Text(2, lineType.name);
        dxf.Whole(70, 0);
        dxf.Text(3, lineType.description);
        // Whole takes an int, so the letter is written as its character code, 65.
        dxf.Whole(72, 'A');   // alignment
        dxf.Whole(73, (int)lineType.dashes.size());
        dxf.Number(40, lineType.length);
        for (double dash : lineType.dashes)
            dxf.Number(49, dash);
    }
    dxf.Text(0, "ENDTAB");
    dxf.Text(0, "TABLE");
    dxf.Text(2, "LAYER");
    dxf.Whole(70, (int)std::size(layers));
    for (const auto& layer : layers) {
        dxf.Text(0, "LAYER");
        dxf.Text(2, layer.name);
        dxf.Whole(70, 0);
        dxf.Whole(62, layer.colour);
        dxf.Text(6, layer.lineType);
    }
    dxf.Text(0, "ENDTAB");
    dxf.Text(0, "ENDSEC");
}

// Entity index of the grid, its kind's turn (the how-manieth of its kind) and layer.
void WriteEntity(GroupWriter& dxf, Kind kind, int index, int turn, const char* layer)
{
    const double x = (index % kPerRow) * kPitch;
    // Integer division gives the row: index 401 is column 1 of row 1, at (2.0, 2.0).
    const double y = (index / kPerRow) * kPitch;
    dxf.Text(0, DxfName(kind));
    dxf.Text(8, layer);
    switch (kind) {
    case Kind::Line:
        dxf.Number(10, x);
        dxf.Number(20, y);
        dxf.Number(11, x + 1.5);
        dxf.Number(21, y + 0.5);
        break;
    case Kind::Polyline:
        // Group 66 says that VERTEX entities follow, up to the SEQEND; group 70 with 1 closes the
        // outline.
        dxf.Whole(66, 1);
        dxf.Whole(70, 1);
        for (int k = 0; k < 4; k++) {
            dxf.Text(0, "VERTEX");
            dxf.Text(8, layer);
            // The comparisons count as 0 or 1, so k runs round a unit square: (0,0), (1,0), (1,1),
            // (0,1).
            dxf.Number(10, x + (k == 1 || k == 2));
            dxf.Number(20, y + (k >= 2));
        }
        dxf.Text(0, "SEQEND");
        break;
    case Kind::Arc:
        dxf.Number(10, x);
        dxf.Number(20, y);
        dxf.Number(40, 0.8);
        dxf.Number(50, 15.0);
        dxf.Number(51, 200.0);
        break;
    case Kind::Circle:
        dxf.Whole(62, 1);
        dxf.Number(10, x);
        dxf.Number(20, y);
        dxf.Number(40, 0.3);
        break;
    case Kind::Ellipse:
        dxf.Number(10, x);
        dxf.Number(20, y);
        // The end of the major axis, measured from the centre; group 40 is the ratio of the minor
        // axis to it.
        dxf.Number(11, 0.8);
        dxf.Number(21, 0.2);
        dxf.Number(40, 0.5);
        dxf.Fine(41, 0.0);
        // Even turns are full ellipses and odd turns halves. Using the turn rather than the index
        // keeps them alternating whatever the number of kinds in the mix.
        dxf.Fine(42, turn % 2 ? kPi : kTwoPi);
        break;
    case Kind::Spline:
        dxf.Whole(70, turn % 2 ? 1 : 8);   // 1 closed, 8 planar and open
        dxf.Whole(71, 3);
        dxf.Whole(74, 4);
        // Fit points in a zigzag: x advances by 0.5 while y goes 0, 0.6, 0, 0.6. Their number must
        // match group 74 above.
        for (int k = 0; k < 4; k++) {
            dxf.Number(11, x + k * 0.5);
            dxf.Number(21, y + ((k % 2) ? 0.6 : 0.0));
        }
        break;
    case Kind::Text: {
        dxf.Number(10, x);
        dxf.Number(20, y);
        dxf.Number(40, 0.25);
        char value[32];
        std::snprintf(value, sizeof(value), "T-%d", turn);
        dxf.Text(1, value);
        break;
    }
    }
}

}  // namespace

namespace {

// Opens path for writing; false with error set when it cannot be.
bool OpenOutput(const std::string& path, std::unique_ptr<std::FILE, FileCloser>& out, std::string& error)
{
    // Binary mode, because GroupWriter writes the CR itself; a text mode that turns LF into CR LF
    // would double it.
    out.reset(std::fopen(path.c_str(), "wb"));
    if (!out)
        error = "cannot write " + path;
    return out != nullptr;
}

// Closes the file and takes its size; false with error set when it was not written whole.
bool CloseOutput(const std::string& path, std::unique_ptr<std::FILE, FileCloser>& out, GeneratedDxf& generated,
                 std::string& error)
{
    // ferror catches writes that failed earlier, fclose those of the last buffer. When ferror is
    // set, release is not reached and the pointer still closes the file; otherwise release hands
    // it over, so it is closed once either way.
    if (std::ferror(out.get()) || std::fclose(out.release()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    // Taken after the close, when the buffered bytes are in the file.
    generated.bytes = FileBytes(path);
    return true;
}

// The tables, then entities entities of the kinds in turn.
bool GenerateOfKinds(const std::string& path, int entities, const std::vector<Kind>& kinds, GeneratedDxf& generated,
                     std::string& error)
{
    std::unique_ptr<std::FILE, FileCloser> out;
    if (!OpenOutput(path, out, error))
        return false;
    GroupWriter dxf(out.get());
    WriteTables(dxf);

    dxf.Text(0, "SECTION");
    dxf.Text(2, "ENTITIES");
    static const char* const layers[] = {"SLOPE", "FRAME", "ANCHOR"};
    // Replaces whatever the caller's object held, so the counts below start from none. The size
    // stays 0 until CloseOutput fills it in.
    generated = GeneratedDxf{path, 0, entities, {}};
    for (int i = 0; i < entities; i++) {
        const Kind kind = kinds[i % kinds.size()];
        // In the mixed file, entity 12 has kind 12 % 7 = 5, a SPLINE, at turn 12 / 7 = 1, so it is
        // closed, and layer 12 % 3 = 0, SLOPE. With a single kind the turn is the index itself.
        WriteEntity(dxf, kind, i, i / (int)kinds.size(), layers[i % std::size(layers)]);
        generated.kinds[DxfName(kind)]++;
    }
    dxf.Text(0, "ENDSEC");
    dxf.Text(0, "EOF");
    return CloseOutput(path, out, generated, error);
}

}  // namespace

bool GenerateDxf(const std::string& path, int entities, DxfMix mix, GeneratedDxf& generated, std::string& error)
{
    return GenerateOfKinds(path, entities, KindsOf(mix), generated, error);
}

std::vector<std::string> GeneratedKinds()
{
    std::vector<std::string> names;
    for (Kind kind : KindsOf(DxfMix::Mixed))
        names.push_back(DxfName(kind));
    return names;
}

bool GenerateDxfOfKind(const std::string& path, int entities, const std::string& kind, GeneratedDxf& generated,
                       std::string& error)
{
    // The mixed list holds every value of Kind, so searching it alone is enough.
    for (Kind each : KindsOf(DxfMix::Mixed)) {
        if (kind == DxfName(each))
            return GenerateOfKinds(path, entities, {each}, generated, error);
    }
    error = "no generated entity kind " + kind;
    return false;
}

bool GeneratePlacedCircles(const std::string& path, int copies, GeneratedDxf& generated, std::string& error)
{
    CircleArrays arrays;
    arrays.copies = copies;
    return GenerateCircleArrays(path, arrays, generated, error);
}

bool GenerateCircleArrays(const std::string& path, const CircleArrays& arrays, GeneratedDxf& generated,
                          std::string& error)
{
    std::unique_ptr<std::FILE, FileCloser> out;
    if (!OpenOutput(path, out, error))
        return false;
    GroupWriter dxf(out.get());
    // Used at both levels of the nesting: inside FIELD to repeat the circle, and in ENTITIES to
    // repeat FIELD. Groups 70 and 71 are the columns and rows, 44 and 45 the distances between
    // them.
    const auto insert = [&](const char* block, int columns, int rows, double pitch) {
        dxf.Text(0, "INSERT");
        dxf.Text(8, "0");
        dxf.Text(2, block);
        dxf.Number(10, 0.0);
        dxf.Number(20, 0.0);
        dxf.Whole(70, columns);
        dxf.Whole(71, rows);
        dxf.Number(44, pitch);
        dxf.Number(45, pitch);
    };
    const auto block = [&](const char* name) {
        dxf.Text(0, "BLOCK");
        dxf.Text(2, name);
        dxf.Whole(70, 64);
        dxf.Number(10, 0.0);
        dxf.Number(20, 0.0);
    };
    dxf.Text(0, "SECTION");
    dxf.Text(2, "BLOCKS");
    // CIRCLE1 is defined before FIELD, which inserts it, and both before the ENTITIES section that
    // inserts FIELD.
    block("CIRCLE1");
    dxf.Text(0, "CIRCLE");
    dxf.Text(8, "0");
    dxf.Number(10, 0.0);
    dxf.Number(20, 0.0);
    dxf.Number(40, kPlacedCircleRadius);
    dxf.Text(0, "ENDBLK");
    block("FIELD");
    insert("CIRCLE1", arrays.columns, arrays.rows, arrays.pitch);
    dxf.Text(0, "ENDBLK");
    dxf.Text(0, "ENDSEC");
    dxf.Text(0, "SECTION");
    dxf.Text(2, "ENTITIES");
    // The fields side by side in rows.
    const int columns = std::min(arrays.copies, arrays.copiesPerRow);
    // Rounds up to whole rows: 25 copies at 10 a row give (25 + 9) / 10 = 3 rows. The division
    // needs at least one copy and one copy per row.
    const int rows = (arrays.copies + columns - 1) / columns;
    insert("FIELD", columns, rows, arrays.copyPitch);
    dxf.Text(0, "ENDSEC");
    dxf.Text(0, "EOF");
    // Counts the circles placed, not those asked for: with the default 100 x 110 array, 25 copies
    // fill 30 places and make 330,000 circles.
    const int circles = arrays.columns * arrays.rows * columns * rows;
    generated = GeneratedDxf{path, 0, circles, {{"CIRCLE", circles}}};
    return CloseOutput(path, out, generated, error);
}

bool GenerateRandomPolyline(const std::string& path, int points, GeneratedDxf& generated, std::string& error)
{
    std::unique_ptr<std::FILE, FileCloser> out;
    if (!OpenOutput(path, out, error))
        return false;
    GroupWriter dxf(out.get());
    dxf.Text(0, "SECTION");
    dxf.Text(2, "ENTITIES");
    dxf.Text(0, "LWPOLYLINE");
    dxf.Text(8, "0");
    dxf.Whole(90, points);
    dxf.Whole(70, 0);
    // A generator of its own (splitmix64), so that every machine draws the same points.
    std::uint64_t state = 0x5EED;
    // Holds the state by reference, so each call moves it on; the unsigned arithmetic wraps around
    // by definition, the same on every machine.
    const auto random = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2 to the
        // 53rd, so the quotient is at least 0 and below 1 before it is scaled to the square.
        return (double)((z ^ (z >> 31)) >> 11) / 9007199254740992.0 * kRandomPolylineSide;
    };
    for (int i = 0; i < points; ++i) {
        // Two statements fix the order, x drawn before y; as two arguments of one call the order
        // would be left open and the points could differ.
        dxf.Number(10, random());
        dxf.Number(20, random());
    }
    dxf.Text(0, "ENDSEC");
    dxf.Text(0, "EOF");
    generated = GeneratedDxf{path, 0, 1, {{"LWPOLYLINE", 1}}};
    return CloseOutput(path, out, generated, error);
}

BenchInputs GenerateBenchInputs(const char* program, const BenchFolder& folder, int entities)
{
    BenchInputs inputs;
    std::string error;
    // Stops at the first failure, so error holds the message of the file that failed.
    if (!GenerateDxf(folder.File("plain.dxf"), entities, DxfMix::Plain, inputs.plain, error) ||
        !GenerateDxf(folder.File("mixed.dxf"), entities, DxfMix::Mixed, inputs.mixed, error))
        BenchFail(program, error);
    return inputs;
}

std::string DescribeGeneratedDxf(const GeneratedDxf& generated)
{
    std::string text = std::to_string(generated.entities) + " entities (";
    const char* separator = "";
    // The map is sorted by name, so the kinds are listed alphabetically, ARC first, and not in the
    // order they were written.
    for (const auto& [kind, count] : generated.kinds) {
        text += separator + kind + " " + std::to_string(count);
        separator = ", ";
    }
    char size[32];
    // Megabytes of 1,000,000 bytes: 11,300,000 bytes print as 11.3 MB. The text starts with the
    // bracket that closes the list of kinds.
    std::snprintf(size, sizeof(size), "), %.1f MB", generated.bytes / 1e6);
    return text + size;
}
