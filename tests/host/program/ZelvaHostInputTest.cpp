// What zelva-host info and convert report of the DXF files they read (tilted planes, layouts, refused
// blocks, layers the file lacks, a section without its name), and one line for an input that is missing or damaged, with
// no output written.
#include "tests/host/program/ZelvaHostProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Entities of tilted planes are read as seen from above, and the summary says how many of each kind.
TEST_F(ZelvaHostProgramTest, InfoCountsTheEntitiesOfTiltedPlanesAsProjected)
{
    const fs::path tilted = fs::path(ZELVA_FIXTURES) / "dxf" / "tilted" / "tilted.dxf";
    const ProgramRun info = Run({"info", tilted.string()});
    ASSERT_EQ(info.status, 0) << info.err;
    ExpectLines(info.out, {"entities: 9", "skipped: none",
                           "projected: ARC 2, CIRCLE 2, ELLIPSE 1, LWPOLYLINE 1, POLYLINE 1, TEXT 1"});
}

// A file of release 2000 or later holds the blocks of its model space and layouts: no block of its own,
// none refused, no "blocks:" line. Entities of a layout other than the active one, which stand in its
// block, are not read, and the summary says so. A DXF written here is such a file too, and so is one
// that ends without its EOF group after its last ENDSEC.
TEST_F(ZelvaHostProgramTest, InfoNamesNoLayoutBlockAsRefused)
{
    const fs::path otherPrograms = fs::path(ZELVA_FIXTURES) / "dxf" / "other_programs";
    const ProgramRun plain = Run({"info", (otherPrograms / "layer_colours.dxf").string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ExpectLines(plain.out, {"entities: 18", "skipped: none"});
    EXPECT_EQ(plain.out.find("blocks:"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("other layouts"), std::string::npos) << plain.out;

    const ProgramRun layouts = Run({"info", (otherPrograms / "layouts.dxf").string()});
    ASSERT_EQ(layouts.status, 0) << layouts.err;
    ExpectLines(layouts.out, {"entities: 2", "other layouts: 2 entities not read"});
    EXPECT_EQ(layouts.out.find("blocks:"), std::string::npos) << layouts.out;

    ASSERT_EQ(Run({"convert", kExample.string(), "--dxf", Work("plan.dxf")}).status, 0);
    const ProgramRun written = Run({"info", Work("plan.dxf")});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out.find("blocks:"), std::string::npos) << written.out;
    std::string withoutEof = ReadAll(Work("plan.dxf"));
    withoutEof.erase(withoutEof.rfind("EOF") - 5);    // "  0", its line end and what follows
    ASSERT_EQ(withoutEof.substr(withoutEof.size() - 8), "ENDSEC\r\n");
    WriteAll(Work("plan-without-eof.dxf"), withoutEof);
    const ProgramRun again = Run({"info", Work("plan-without-eof.dxf")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, written.out);
}

// The blocks of other programs' flags are read and their INSERTs placed; those of other files are
// refused, and the summary names them.
TEST_F(ZelvaHostProgramTest, InfoNamesTheRefusedBlocks)
{
    const fs::path flags = fs::path(ZELVA_FIXTURES) / "dxf" / "blocks" / "block_flags.dxf";
    const ProgramRun info = Run({"info", flags.string()});
    ASSERT_EQ(info.status, 0) << info.err;
    ExpectLines(info.out, {"blocks: 6 read, 5 refused: XREF, OVERLAY, X|DEPENDENT, RESOLVED, NEGATIVE",
                           "inserts: 6 placing 6 entities"});
}

// Layers a DXF file's entities use that its LAYER table lacks, or that a file without one uses, are made
// and named in the summary, which says how many; the DXF written keeps them by name and needs none made.
// None of them is put on the last layer without a word.
TEST_F(ZelvaHostProgramTest, LayersTheFileLacksAreMadeAndKeptThroughAConvert)
{
    auto line = [](const std::string& layer) { return "0\nLINE\n8\n" + layer + "\n10\n0\n20\n0\n11\n1\n21\n1\n"; };
    auto entities = [](const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; };
    const std::string table = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n0\n70\n0\n"
                              "0\nLAYER\n2\nWALLS\n70\n0\n0\nENDTAB\n0\nENDSEC\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"undeclared.dxf", table + entities(line("WALLS") + line("DOORS") + line("WINDOWS")),
         {"layers used: 3", "  WALLS", "  DOORS", "  WINDOWS", "layers not in the LAYER table: 2 made, 0 on the last layer"}},
        {"no-tables.dxf", entities(line("0") + line("WALLS")),
         {"layers used: 2", "  0", "  WALLS", "layers not in the LAYER table: 2 made, 0 on the last layer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Work(c.name), c.text);
        const ProgramRun info = Run({"info", Work(c.name)});
        ASSERT_EQ(info.status, 0) << info.err;
        ExpectLines(info.out, c.lines);
        ASSERT_EQ(Run({"convert", Work(c.name), "--dxf", Work("written.dxf")}).status, 0);
        const ProgramRun written = Run({"info", Work("written.dxf")});
        ASSERT_EQ(written.status, 0) << written.err;
        ExpectLines(written.out, std::vector<std::string>(c.lines.begin(), c.lines.end() - 1));
        EXPECT_EQ(written.out.find("layers not in"), std::string::npos) << written.out;
    }
}

// A SECTION without its name is passed over and counted, and the section after it is read: the
// ENTITIES section after it is not taken with it.
TEST_F(ZelvaHostProgramTest, ASectionWithoutItsNameIsCountedAndTheNextSectionRead)
{
    WriteAll(Work("nameless.dxf"), "0\nSECTION\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n"
                                   "11\n100\n21\n50\n31\n0\n0\nENDSEC\n0\nEOF\n");
    const ProgramRun info = Run({"info", Work("nameless.dxf")});
    ASSERT_EQ(info.status, 0) << info.err;
    ExpectLines(info.out, {"entities: 1", "skipped: SECTION 1"});
}

TEST_F(ZelvaHostProgramTest, DamagedOrMissingInputGivesOneLineAndNoOutput)
{
    // A document of the example to damage.
    ASSERT_EQ(Run({"convert", kExample.string(), "--save", Work("whole.zdoc")}).status, 0);
    const std::string document = ReadAll(Work("whole.zdoc"));
    fs::remove(Work("whole.zdoc"));
    const std::string dxf = ReadAll(kExample);
    // The example cut after the centre group of its fifth circle: inside the entity.
    std::size_t cut = 0;
    for (int circle = 0; circle < 5; ++circle)
        cut = dxf.find("\nCIRCLE\n", cut + 1);
    cut = dxf.find("\n 10\n", cut) + 5;

    struct Case {
        const char* name;
        std::string bytes;    // written to the input unless the input is missing
        bool exists;
        std::string errPart;  // part of the one line after "zelva-host: INPUT: "
    };
    const Case cases[] = {
        {"missing.dxf", "", false, "no such file or folder"},
        {"empty.dxf", "", true, "the file is empty"},
        {"garbage.bin", std::string("\x7f\x01\x00\xff garbage\n", 13), true, "neither a DXF file, a drawing document"},
        {"letter.txt", "Dear reader,\nthis is no drawing.\n", true, "neither a DXF file, a drawing document"},
        {"half.zdoc", document.substr(0, document.size() / 2), true, ""},
        {"version-only.zdoc", document.substr(0, 6), true, ""},
        {"cut-version.zdoc", document.substr(0, 2), true, "neither a DXF file, a drawing document"},
        {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x02\0HEADER\0", 41), true,
         "binary DXF is not read"},
        {"code-only.dxf", "  0", true, "neither a DXF file, a drawing document"},
        {"version-501.zdoc", std::string("\xf5\x01\x00\x00", 4) + document.substr(4), true,
         "neither a DXF file, a drawing document of version 100 .. 500 nor an SXF file"},
        {"cut.dxf", dxf.substr(0, cut), true, "line "},
        {"no-eof.dxf", dxf.substr(0, dxf.rfind("  0\nENDSEC")), true, "line "},
        {"bad-code.dxf", dxf.substr(0, cut) + "0.5\nxx\n" + dxf.substr(cut), true, "line "},
        {"mac.dxf", [&] {
             std::string mac = dxf;
             std::replace(mac.begin(), mac.end(), '\n', '\r');
             return mac;
         }(), true, "line 1: lines end with a CR alone"},
        {"cut-in-code.dxf", dxf.substr(0, dxf.find("  0\n", cut) + 2), true, "unexpected end of file in the CIRCLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = Work(c.name);
        if (c.exists)
            WriteAll(input, c.bytes);
        const ProgramRun run = Run({"convert", input, "--png", Work("out.png"), "--dxf", Work("out.dxf"), "--save",
                                    Work("out.zdoc")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("zelva-host: " + input + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        std::set<std::string> expected;
        if (c.exists)
            expected.insert(c.name);
        EXPECT_EQ(WorkFiles(), expected);
        if (c.exists)
            fs::remove(input);
    }
    // A folder is no input either.
    fs::create_directory(Work("folder.dxf"));
    const ProgramRun run = Run({"info", Work("folder.dxf")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zelva-host: " + Work("folder.dxf") + ": is a folder\n");

    // Nor a pipe (here one holding the whole example, as a shell's <(cat plan.dxf) gives it): its first
    // bytes, taken to tell the kind, would be missing from the drawing read.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ASSERT_EQ(write(pipeEnds[1], dxf.data(), dxf.size()), (ssize_t)dxf.size());
    close(pipeEnds[1]);
    const std::string piped = "/dev/fd/" + std::to_string(pipeEnds[0]);
    const ProgramRun fromPipe = Run({"info", piped});
    close(pipeEnds[0]);
    EXPECT_EQ(fromPipe.status, 1);
    EXPECT_EQ(fromPipe.out, "");
    EXPECT_EQ(fromPipe.err, "zelva-host: " + piped + ": is no file but a device, a pipe or a socket: a drawing is "
                            "read from a file\n");
}

}  // namespace
