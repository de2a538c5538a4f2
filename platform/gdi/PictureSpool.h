// CPictureSpool: the bytes of a page while it is drawn, kept in an unnamed temporary file so that a page
// costs the same memory whatever it holds, and copied to the picture's file each time it is finished.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

class FileWriter;

class CPictureSpool {
public:
    // The file is made in $TMPDIR (else /tmp) without a name (OpenUnnamedFile); a failure to make it is kept and
    // reported when the bytes are copied, as a failure to write them would be.
    CPictureSpool();
    ~CPictureSpool();
    CPictureSpool(const CPictureSpool&) = delete;
    CPictureSpool& operator=(const CPictureSpool&) = delete;

    // Appends bytes (buffered); false once anything has failed.
    bool Write(const char* data, size_t size)
    {
        if (m_error == 0 && size <= kBufferSize - m_used) {
            if (size != 0)
                std::memcpy(m_buffer.get() + m_used, data, size);
            m_used += size;
            return true;
        }
        return WriteBeyondBuffer(data, size);
    }
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Writes everything appended so far into file. A failure of the spool throws CFileException with
    // its cause, the system's error number and path; the file's own failures throw as it throws them.
    void CopyTo(FileWriter& file, const char* path);

private:
    // Writes are gathered up to this size before they reach the file.
    static constexpr size_t kBufferSize = 1 << 16;

    // A write that does not fit in the buffer, or after a failure.
    bool WriteBeyondBuffer(const char* data, size_t size);
    bool WriteOut(const char* data, size_t size);

    int m_fd = -1;
    int m_error = 0;        // the first failure's error number; 0: none
    std::unique_ptr<char[]> m_buffer = std::make_unique<char[]>(kBufferSize);
    size_t m_used = 0;      // the bytes in the buffer
};
