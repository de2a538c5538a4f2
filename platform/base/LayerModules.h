// The modules the layer opens beside itself when first asked (the picture module, the workbook engine):
// found in the folder of libplatform.so, opened once and never closed.
#pragma once

#include <mutex>
#include <string>

// The folder libplatform.so was loaded from, with its slash; empty when it cannot be told.
std::string LayerFolder();

// The entry point of one module, looked up the first time it is asked for.
class LayerModuleEntry {
public:
    LayerModuleEntry(const char* fileName, const char* entry) : m_fileName(fileName), m_entry(entry) {}

    // The entry point, the module loaded first if it is not yet; null with the reason in reason.
    void* Get(std::string& reason);
    // The file the module is loaded from: its name in the layer's folder, or the file set with UseFile.
    std::string File();
    // For tests: the module is loaded from path from now on (empty: from its own place again). A module
    // loaded before stays loaded, as what it made may still be alive; only the entry point is looked up
    // anew.
    void UseFile(const std::string& path);

private:
    std::string FileLocked() const;

    const char* m_fileName;
    const char* m_entry;
    std::mutex m_mutex;
    std::string m_file;          // set by UseFile
    void* m_found = nullptr;     // null until the module is loaded
};
