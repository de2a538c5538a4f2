// zelva-host's command line, as a person gives it: the help, the usage errors and their status 2, and
// the unit factors and scales taken or refused before the input is read.
#include "tests/host/program/ZelvaHostProgram.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST_F(ZelvaHostProgramTest, HelpAndCommandLineErrors)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string outStart;    // for help
        std::string errPart;     // for a usage error: part of its one line
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: zelva-host COMMAND", ""},
        {{"-h"}, 0, "Usage: zelva-host COMMAND", ""},
        {{"convert", "--help"}, 0, "Usage: zelva-host convert INPUT", ""},
        {{"convert", "in.dxf", "--png", "a.png", "-h"}, 0, "Usage: zelva-host convert INPUT", ""},
        {{"info", "--help"}, 0, "Usage: zelva-host info FILE", ""},
        {{}, 2, "", "no command given (see zelva-host --help)"},
        {{"draw"}, 2, "", "unknown command 'draw' (see zelva-host --help)"},
        {{"convert"}, 2, "", "no input file given (see zelva-host convert --help)"},
        {{"convert", "in.dxf", "--colour", "red"}, 2, "", "unknown option '--colour'"},
        {{"convert", "in.dxf", "--png"}, 2, "", "option --png needs a value"},
        {{"convert", "in.dxf", "--png="}, 2, "", "option --png needs a value"},
        {{"convert", "in.dxf", "--scale", "0"}, 2, "", "--scale wants a whole number above 0"},
        {{"convert", "in.dxf", "--scale=12x"}, 2, "", "--scale wants a whole number above 0"},
        {{"convert", "in.dxf", "--scale", "99999999999"}, 2, "", "--scale wants a whole number above 0"},
        {{"convert", "in.dxf", "--unit-factor", "-1"}, 2, "", "--unit-factor wants a number above 0"},
        {{"convert", "in.dxf", "--unit-factor", "nan"}, 2, "", "--unit-factor wants a number above 0"},
        {{"convert", "in.dxf", "--size", "0x100"}, 2, "", "--size wants WIDTHxHEIGHT"},
        {{"convert", "in.dxf", "--size", "20000x100"}, 2, "", "--size wants WIDTHxHEIGHT"},
        {{"convert", "in.dxf", "--size", "800"}, 2, "", "--size wants WIDTHxHEIGHT"},
        {{"convert", "in.dxf", "--png", "a.png", "--size", "16384x16384"}, 2, "",
         "--size 16384x16384 has more pixels than a PNG picture can hold (134217728)"},
        {{"convert", "a.dxf", "b.dxf"}, 2, "", "one input file only"},
        {{"info", "a.dxf", "--png", "a.png"}, 2, "", "info takes no option '--png'"},
        {{"info", "a.dxf", "--stroke-font"}, 2, "", "option --stroke-font needs a value"},
        {{"convert", "a.dxf", "--stroke-font="}, 2, "", "option --stroke-font needs a value"},
        {{"convert", "a.dxf", "--png", "out", "--dxf=out"}, 2, "", "--png and --dxf name the same file 'out'"},
        {{"convert", "a.dxf", "--save", "a.zdoc", "--version", "99"}, 2, "", "--version wants a document version from 100 to 500, not '99'"},
        {{"convert", "a.dxf", "--save", "a.zdoc", "--version=501"}, 2, "", "--version wants a document version"},
        {{"convert", "a.dxf", "--save", "a.zdoc", "--version", "3OO"}, 2, "", "--version wants a document version"},
        {{"convert", "a.dxf", "--png", "a.png", "--version", "300"}, 2, "", "--version applies to the document that --save writes"},
        {{"info", "a.zdoc", "--version", "300"}, 2, "", "info takes no option '--version'"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += " " + arg;
        SCOPED_TRACE("zelva-host" + joined);
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0) {
            EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.out, "");
            ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
            EXPECT_EQ(run.err.rfind("zelva-host: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        }
    }
    EXPECT_TRUE(WorkFiles().empty());
}

// Unit factors and scales: those whose paper lengths a double holds are taken; a unit factor outside
// 1e-7 .. 1e20 (or beyond a double) is refused with one line before the input is read.
TEST_F(ZelvaHostProgramTest, UnitFactorsOutOfRangeAreRefused)
{
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string err;   // the whole line for a refusal
    };
    const std::string range = "--unit-factor wants paper mm per DXF unit from 1e-07 to 1e+20, not ";
    const std::string help = " (see zelva-host convert --help)\n";
    const Case cases[] = {
        {{"--unit-factor", "1e308"}, 2, "zelva-host: " + range + "'1e308'" + help},
        {{"--unit-factor=1e21"}, 2, "zelva-host: " + range + "'1e21'" + help},
        {{"--unit-factor", "1e-8"}, 2, "zelva-host: " + range + "'1e-8'" + help},
        {{"--unit-factor", "1e-308"}, 2, "zelva-host: " + range + "'1e-308'" + help},
        {{"--unit-factor", "1e400"}, 2, "zelva-host: " + range + "'1e400'" + help},
        {{"--unit-factor", "1e-400"}, 2, "zelva-host: " + range + "'1e-400'" + help},
        {{"--unit-factor", "inf"}, 2, "zelva-host: --unit-factor wants a number above 0, not 'inf'" + help},
        {{"--unit-factor", "-1e400"}, 2, "zelva-host: --unit-factor wants a number above 0, not '-1e400'" + help},
        // The ends of the range, with the smallest and the largest scale: the drawing is read and
        // written back.
        {{"--unit-factor", "1e20", "--scale", "1"}, 0, ""},
        {{"--unit-factor", "1e-7", "--scale", "2147483647"}, 0, ""},
        {{"--unit-factor", "1e-7", "--scale", "1"}, 0, ""},
        {{"--unit-factor", "1e20", "--scale", "2147483647"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"convert", kExample.string(), "--dxf", Work("plan.dxf")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.options[0] + " " + (c.options.size() > 1 ? c.options[1] : ""));
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
        if (c.status == 0) {
            // At 1e-7 mm a unit the radius and the two linear dimensions shrink below anything a DXF
            // file is given of them: they are dropped at reading, and the summary says so.
            const bool shrunk = c.options[1] == "1e-7";
            EXPECT_NE(run.out.find(shrunk ? "entities: 74" : kExampleEntities), std::string::npos) << run.out;
            EXPECT_EQ(run.out.find("dropped: DIMENSION 3") != std::string::npos, shrunk) << run.out;
            EXPECT_EQ(WorkFiles(), std::set<std::string>{"plan.dxf"});
            fs::remove(Work("plan.dxf"));
        } else {
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(WorkFiles().empty());
        }
    }
}

}  // namespace
