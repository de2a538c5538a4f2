// ReplacementFile: a file written piece by piece under a temporary name in its target's folder and
// renamed to the target when complete, for output too large to hold in memory first.
#pragma once

#include <string>
#include <string_view>

// The rules are those of ReplaceFileContents: the target holds the whole new contents or what it held
// before; on any failure, or when the object goes away uncommitted, the temporary file is removed, and
// failures throw CFileException with the cause, the system's error number and the target's path.
class ReplacementFile {
public:
    explicit ReplacementFile(const char* path);   // makes the temporary file
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void Write(std::string_view bytes);
    // Flushes the file to disk, closes it and renames it to the target.
    void Commit();

private:
    [[noreturn]] void Fail(int osError);
    void Discard();

    std::string m_path;
    std::string m_temporary;
    int m_fd = -1;
};
