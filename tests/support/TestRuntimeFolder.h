// A runtime folder of its own for one test's DDE services and mail slots: made when the test starts,
// named by ZELVA_RUNTIME_DIR for the test's life (programs the test starts inherit it), and removed with
// its sockets afterwards. Test programs that run at the same time so never share a socket name.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

class TestRuntimeFolder {
public:
    TestRuntimeFolder()
    {
        if (const char* previous = getenv("ZELVA_RUNTIME_DIR"))
            m_previous = previous;
        std::string pattern = (std::filesystem::temp_directory_path() / "zelva-ipc-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no runtime folder for the test");
        m_folder = pattern;
        setenv("ZELVA_RUNTIME_DIR", m_folder.c_str(), 1);
    }
    ~TestRuntimeFolder()
    {
        if (m_previous)
            setenv("ZELVA_RUNTIME_DIR", m_previous->c_str(), 1);
        else
            unsetenv("ZELVA_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TestRuntimeFolder(const TestRuntimeFolder&) = delete;
    TestRuntimeFolder& operator=(const TestRuntimeFolder&) = delete;

    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
    std::optional<std::string> m_previous;
};
