// The fixture of the tests that talk to the anchor design program: the anchor dialog's fixture, a runtime
// folder of the test's own for the mail slot and the DDE service, the process snapshot narrowed to the
// test's own programs (ended when it is over), a folder for the program and its exchange file, and the
// peer program (tests/core/ipc/anchor_peer, built as "VELDOR") that plays it and records what it sees.
#pragma once

#include "core/ipc/Paths.h"
#include "platform/ipc/KernelHandles.h"
#include "platform/ipc/MailSlot.h"
#include "platform/ipc/Process.h"
#include "slopeworks/anchors/VeldorLink.h"
#include "tests/slopeworks/anchors/AnchorDialogFixture.h"
#include "tests/support/OwnProcesses.h"
#include "tests/support/TestRuntimeFolder.h"
#include "tests/support/UiScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

class VeldorPeerFixture : public AnchorDialogFixture {
protected:
    void SetUp() override
    {
        AnchorDialogFixture::SetUp();
        m_runtime = std::make_unique<TestRuntimeFolder>();
        m_processes = std::make_unique<OwnProcessSnapshot>();
        m_folder = fs::temp_directory_path() /
                   ("veldor-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_record = m_folder / "record.txt";
        setenv("ZELVA_PEER_RECORD", m_record.c_str(), 1);
        setenv("ZELVA_PEER_LIFETIME", "30", 1);
        unsetenv("ZELVA_PEER_REPLY");
        unsetenv("ZELVA_PEER_HOLD");
    }
    void TearDown() override
    {
        m_processes.reset();
        m_runtime.reset();
        unsetenv("ZELVA_PEER_RECORD");
        unsetenv("ZELVA_PEER_LIFETIME");
        unsetenv("ZELVA_PEER_REPLY");
        unsetenv("ZELVA_PEER_HOLD");
        AfxGetApp()->WriteProfileString(kVeldorSection, kVeldorProgramEntry, "");
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        AnchorDialogFixture::TearDown();
    }

    // A program folder below the test's folder holding the peer as "VELDOR" (a link to the built one);
    // the program path setting names it.
    fs::path InstallProgram(const std::string& folder)
    {
        const fs::path dir = m_folder / folder;
        fs::create_directories(dir);
        const fs::path program = dir / "VELDOR";
        fs::create_symlink(ZELVA_VELDOR_PEER, program);
        SetProgramPath(program.string());
        return program;
    }
    static void SetProgramPath(const std::string& path)
    {
        AfxGetApp()->WriteProfileString(kVeldorSection, kVeldorProgramEntry, path.c_str());
    }

    // Starts a peer by hand, without arguments, and waits until its mail slot stands.
    void StartPeer(const fs::path& program)
    {
        std::string line = "\"" + program.string() + "\"";
        PROCESS_INFORMATION process;
        STARTUPINFOA startup;
        ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        ASSERT_TRUE(WaitFor([] {
            HANDLE slot = CreateFileA(_GetDirName().GetString(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (slot == INVALID_HANDLE_VALUE)
                return false;
            CloseHandle(slot);
            return true;
        }));
    }

    // Waits (real time, a generous limit for a loaded machine) until the test holds.
    static bool WaitFor(const std::function<bool()>& test)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!test()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The peer's record lines so far.
    std::vector<std::string> Record() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_record);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    bool Recorded(const std::string& line) const
    {
        for (const std::string& got : Record())
            if (got == line)
                return true;
        return false;
    }
    // The peer's n-th copy of an exchange file.
    std::string Copy(int n) const { return ReadBytes(m_record.string() + "." + std::to_string(n) + ".xml"); }

    static std::string ReadBytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string Fixture(const char* name) { return ReadBytes(fs::path(ZELVA_FIXTURES) / "veldor" / name); }

    UiScript m_ui;
    std::unique_ptr<TestRuntimeFolder> m_runtime;
    std::unique_ptr<OwnProcessSnapshot> m_processes;
    fs::path m_folder;
    fs::path m_record;
};
