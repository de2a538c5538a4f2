// What the fuzz targets share: an input as a file the readers open by name, a scratch folder for what
// the writers write, the host opened once with a new drawing per input, the tables a DXF entity reader
// reads against, archive round trips, and the stop that keeps an input as a fault when a reader breaks
// a promise.
#pragma once

#include "core/dxf/DxfLTypes.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostTables.h"
#include "platform/base/Archive.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CHostView;
class CObject;
class CStdioFile;

namespace fuzz {

// Ends the run with a message (libFuzzer keeps the input as a crash): the reader under test broke a
// promise that "no crash" alone would not show.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool kept, const char* promise)
{
    if (!kept)
        Fail(promise);
}

// The input as a file in memory, named /proc/self/fd/N: CFile, CStdioFile and fopen open it by that
// name as the readers open a file on disk, each with a position of its own.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const char* Path() const { return m_path.c_str(); }

private:
    int m_fd = -1;
    std::string m_path;
};

// Opens file on the input as the DXF readers read it (text mode); the run ends when it does not open.
void OpenText(CStdioFile& file, const MemoryFile& input);

// The tables of a drawing being read, as the host's DXF reader starts them: no line types yet, and the
// layers "0" and "walls" an entity may name; context points at both, so the tables stay where they are.
struct DxfReadingTables {
    DxfReadingTables();
    DxfReadingTables(const DxfReadingTables&) = delete;
    DxfReadingTables& operator=(const DxfReadingTables&) = delete;

    OwnedLineTypes lineTypes;
    CLayerActivation layers;
    dxfLTypes context;
};

// A new entity's properties as the host's view gives them.
DxfEntityProperties HostEntityProperties();

// A path in the process's own scratch folder (made on first use under $TMPDIR, removed at exit), for
// files the code under test names itself: written documents and DXF files, the profile.
std::string ScratchPath(const char* name);
// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::string_view bytes);

// The host application and its main window, opened on first use for the whole run (the run ends when
// that fails). Each call closes the drawing of the previous call and opens a new one, so that no table,
// setting or version of an earlier input carries over into this one.
CHostView* FreshDrawing();
// Closes the drawing FreshDrawing opened, so that an input gives back what it took.
void CloseDrawing();

// The bytes write stores through an archive on a memory file.
std::string StoredBytes(const std::function<void(CArchive&)>& write);
// Runs read on a loading archive over bytes. True when it took every byte; the archive's exceptions
// come out.
bool LoadsWhole(std::string_view bytes, const std::function<void(CArchive&)>& read);
// The archive record promise: stored is what an object's Serialize stored; fresh, a new object of the
// same class, must read it back whole and store the same bytes again. what names the record in the
// message of a failure.
void CheckStoresAgain(const char* what, const std::string& stored, CObject& fresh);

}  // namespace fuzz
