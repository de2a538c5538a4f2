// FileWriter: the bytes of a file written whole, in order, into a descriptor open for writing, whoever
// made the file. The writers of whole files (pictures, DXF, SXF, archives) write through it, so that a
// file made once is never looked up again by its name.
#pragma once

#include <string>
#include <string_view>

// Writes all of bytes into descriptor at its position, again where the system took a part or was
// interrupted: 0, or the system's error number of the failure (EIO for a file that takes nothing).
int WriteWhole(int descriptor, std::string_view bytes);
// The same from offset at of the file (pwrite), whatever the descriptor's position.
int WriteWholeAt(int descriptor, std::string_view bytes, long long at);

// Writes go on at the descriptor's position; the descriptor stays its owner's (never closed here). A
// failure throws CFileException with the cause, the system's error number and the file's name, and so
// does every write after it: a file is written whole or counts as failed.
class FileWriter {
public:
    FileWriter(int descriptor, std::string name);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The name messages and exceptions give the file: what it is to be called, not where it is written.
    const std::string& Name() const { return m_name; }
    void Write(std::string_view bytes);
    // The system's error number of the first failed write; 0 while none failed.
    int Failure() const { return m_failure; }

protected:
    int Descriptor() const { return m_fd; }
    void SetDescriptor(int descriptor) { m_fd = descriptor; }

private:
    int m_fd;
    std::string m_name;
    int m_failure = 0;
};
