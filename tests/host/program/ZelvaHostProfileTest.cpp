// The profile file of zelva-host runs, run as a person runs the program: runs at once each keep the
// entries they set, a profile of any line end is read and written in its own form, and another
// program's file at the profile's name is never written over.
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A run that sets the slope area command's settings (section "Com100_Settei"), as the command keeps
// them whether its dialog was accepted or not.
constexpr char kAreaSettingsScript[] = "dialog 215 cancel\ncommand CCom100\n";

}  // namespace

// Fifty pairs of runs started at once, the two of a pair on one profile: one sets the anchor design
// program's path (copied from its variable), the other the slope area command's settings. Every profile
// ends holding both, with the path of its own pair.
TEST_F(ZelvaHostRunTest, RunsAtOnceOnOneProfileEachKeepTheirEntries)
{
    constexpr int kPairs = 50;
    const std::string area = Write("area.run", kAreaSettingsScript);
    const std::string nothing = Write("nothing.run", "# no step\n");
    const std::string program = std::string("'") + ZELVA_HOST_PROGRAM + "'";
    const std::string command =
        "cd '" + Folder().string() + "' && for i in $(seq " + std::to_string(kPairs) + "); do " +
        "(ZELVA_PROFILE=profile$i.ini ZELVA_VELDOR_PROGRAM=/opt/veldor$i " + program + " run '" + nothing +
        "' >/dev/null 2>err$i.a; echo $? >>err$i.a) & " +
        "(ZELVA_PROFILE=profile$i.ini " + program + " run '" + area + "' >/dev/null 2>err$i.b; echo $? >>err$i.b) & " +
        "done; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int bothKept = 0;
    std::string lost;   // the first profile that misses an entry
    for (int i = 1; i <= kPairs; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        EXPECT_EQ(ReadAll(PathOf("err" + n + ".a")), "0\n") << "no note, status 0";
        EXPECT_EQ(ReadAll(PathOf("err" + n + ".b")), "0\n");
        const std::string profile = ReadAll(PathOf("profile" + n + ".ini"));
        const bool path = profile.find("[VELDOR]\nProgramPath=/opt/veldor" + n + "\n") != std::string::npos;
        const bool settings = profile.find("[Com100_Settei]\n") != std::string::npos &&
                              profile.find("\nAddDrawing=") != std::string::npos;
        bothKept += path && settings ? 1 : 0;
        if (!(path && settings) && lost.empty())
            lost = "profile" + n + ".ini:\n" + profile;
        EXPECT_FALSE(fs::exists(PathOf("profile" + n + ".ini.lock")));
    }
    EXPECT_EQ(bothKept, kPairs) << lost;
}

// A profile whose lines end in lone carriage returns: the run finds the entry it sets (the same value
// leaves the file alone, another one changes that line alone), and the lines it adds end as the file's.
TEST_F(ZelvaHostRunTest, AProfileOfLoneCarriageReturnsIsReadAndWrittenInItsForm)
{
    const std::string nothing = Write("nothing.run", "# no step\n");
    const std::string profile = PathOf("profile.ini");
    const std::string kept = "; mine\r[VELDOR]\rProgramPath=/opt/veldor\r\r[Anc_Settei]\rKind=2\r";
    Write("profile.ini", kept);
    const std::string environment = "ZELVA_PROFILE='" + profile + "' ";
    RunResult run = Run({"run", nothing}, environment + "ZELVA_VELDOR_PROGRAM=/opt/veldor ");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadAll(profile), kept) << "the entry was there already";

    run = Run({"run", nothing}, environment + "ZELVA_VELDOR_PROGRAM=/usr/veldor ");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(profile), "; mine\r[VELDOR]\rProgramPath=/usr/veldor\r\r[Anc_Settei]\rKind=2\r");

    const std::string area = Write("area.run", kAreaSettingsScript);
    run = Run({"run", area}, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string written = ReadAll(profile);
    EXPECT_EQ(written.rfind("; mine\r[VELDOR]\rProgramPath=/usr/veldor\r\r[Anc_Settei]\rKind=2\r[Com100_Settei]\r", 0), 0u)
        << written;
    EXPECT_EQ(written.find('\n'), std::string::npos) << written;
}

// The anchor file saved by the run at the profile's name (a file of another program's put there while
// the run goes on): the write-back leaves it as the command saved it, byte for byte, with one note.
TEST_F(ZelvaHostRunTest, AnotherProgramsFileAtTheProfilesNameIsLeftAlone)
{
    const std::string plan = (fs::path(ZELVA_EXAMPLES) / "slope-plan.dxf").string();
    const auto saving = [this](const std::string& name) {
        return Write("save-" + name + ".run", "dialog 171 click 1221\ndialog 171 cancel\nsave-file " + name +
                                                   "\ncommand CCom120\n");
    };
    RunResult run = Run({"run", saving("anchors.cak"), plan});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string anchors = ReadAll(PathOf("anchors.cak"));
    ASSERT_FALSE(anchors.empty());

    const std::string profile = PathOf("profile.ini");
    Write("profile.ini", "; mine\n[Hand]\nA=1\n");
    run = Run({"run", saving("profile.ini"), plan}, "ZELVA_PROFILE='" + profile + "' ZELVA_VELDOR_PROGRAM=/opt/veldor ");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "zelva-host: note: the profile " + profile +
                           " could not be written: the file there is no INI file now (line 1: zero byte in line); "
                           "this run's settings are not kept\n");
    EXPECT_TRUE(ReadAll(profile) == anchors) << "the anchor file saved is left as it is";
}
