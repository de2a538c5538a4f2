// The profile of one zelva-host run written back when the run ends: into the file as it is then, so
// that what was written there while the run went on stays, and never over a file that is no profile.
#include "host/program/ProgramProfile.h"
#include "platform/window/Application.h"
#include "tests/host/program/ZelvaHostRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProgramProfileTest : public ::testing::Test, protected TempFolder {
protected:
    ProgramProfileTest() : TempFolder("program-profile") {}
};

}  // namespace

// Between the run's read and its write-back a section is added by hand and another run sets an entry
// of a section this run writes too: both stay, and the run's own entry joins them, without a note.
TEST_F(ProgramProfileTest, WhatWasWrittenWhileTheRunWentOnStays)
{
    const std::string path = Write("zelvahost.ini", "[Anc_Settei]\nKind=2\n");
    ::testing::internal::CaptureStderr();
    {
        CWinApp app("profile-run");
        CProgramProfile profile(ProfileChoice{path, ""});
        profile.Open(app);
        EXPECT_TRUE(app.WriteProfileString("Anc_Settei", "Kind", "3"));
        EXPECT_TRUE(app.WriteProfileString("VELDOR", "ProgramPath", "/opt/veldor"));
        Write("zelvahost.ini", "[Anc_Settei]\nKind=2\nName=x\n\n; by hand\n[Hand]\nA=1\n");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadAll(path), "[Anc_Settei]\nKind=3\nName=x\n\n; by hand\n[Hand]\nA=1\n[VELDOR]\nProgramPath=/opt/veldor\n");
}

// A file that was no INI file when the run read it, and one put at the profile's name while the run went
// on (a picture the run wrote there, say), are left as they are, with one note each.
TEST_F(ProgramProfileTest, AFileThatIsNoProfileIsNeverWrittenOver)
{
    const std::string path = PathOf("zelvahost.ini");
    const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const struct {
        const char* name;
        std::string before;   // when the run reads it
        std::string after;    // put there while the run goes on ("": the file stays as it was)
        std::string note;
    } cases[] = {
        {"no INI file when read", picture, "",
         "zelva-host: note: the profile " + path +
             ": line 1: '=' character not found in line; the settings start empty and this run's are not kept\n"},
        {"no INI file when written", "[Anc_Settei]\nKind=2\n", picture,
         "zelva-host: note: the profile " + path +
             " could not be written: the file there is no INI file now (line 1: '=' character not found in "
             "line); this run's settings are not kept\n"},
        {"made while the run went on", "", picture,
         "zelva-host: note: the profile " + path +
             " could not be written: the file there is no INI file now (line 1: '=' character not found in "
             "line); this run's settings are not kept\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        if (!c.before.empty())
            Write("zelvahost.ini", c.before);
        ::testing::internal::CaptureStderr();
        {
            CWinApp app("profile-run");
            CProgramProfile profile(ProfileChoice{path, ""});
            profile.Open(app);
            EXPECT_TRUE(app.WriteProfileString("VELDOR", "ProgramPath", "/opt/veldor"));
            if (!c.after.empty())
                Write("zelvahost.ini", c.after);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.note);
        EXPECT_TRUE(ReadAll(path) == (c.after.empty() ? c.before : c.after)) << ReadAll(path);
    }
}

// A profile left as a new text followed by the tail of the one before (a write where it stands cut
// short): the run names the lines it reads past, reads the other lines' settings and keeps its own,
// and the lines read past stay as they stand.
TEST_F(ProgramProfileTest, LinesThatDoNotReadCostThoseLinesAlone)
{
    const std::string path =
        Write("zelvahost.ini", "[VELDOR]\nProgramPath=/opt/b\n[Pad]\nk1=v1\nk2=v2\nk3=v3\nng-path-xxxxxx\n[Pad]\nk1=v1\n");
    ::testing::internal::CaptureStderr();
    {
        CWinApp app("profile-run");
        CProgramProfile profile(ProfileChoice{path, ""});
        profile.Open(app);
        EXPECT_EQ(app.GetProfileString("Pad", "k3", "absent"), "v3");
        EXPECT_TRUE(app.WriteProfileString("VELDOR", "ProgramPath", "/opt/third"));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zelva-host: note: the profile " + path +
                  ": line 7: '=' character not found in line, line 8: duplicate section name; read past and kept as "
                  "written, the other settings are read and this run's are kept\n");
    EXPECT_EQ(ReadAll(path), "[VELDOR]\nProgramPath=/opt/third\n[Pad]\nk1=v1\nk2=v2\nk3=v3\nng-path-xxxxxx\n[Pad]\nk1=v1\n");
}
