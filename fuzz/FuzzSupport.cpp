// The shared ground of the fuzz targets: memory files, the scratch folder, the host, archive round trips.
#include "fuzz/FuzzSupport.h"

#include "host/HostDefaults.h"
#include "host/HostMainFrame.h"
#include "host/HostSession.h"
#include "host/HostView.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/Object.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

namespace {

// The scratch folder, made on first use. Never destroyed: the handler that removes it at exit still
// needs its name. A run that stops on a fault leaves it behind with the files that show the fault.
const std::filesystem::path* g_scratchFolder = nullptr;

const std::filesystem::path& ScratchFolder()
{
    if (g_scratchFolder == nullptr) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelva-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string holds the real folder name afterwards.
        // The global is set only once that has worked, so Fail names no folder that was not made.
        if (mkdtemp(pattern.data()) == nullptr)
            Fail("no scratch folder can be made under " + std::filesystem::temp_directory_path().string());
        g_scratchFolder = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ignored;
            // The error_code form does not report a failed removal by an exception, which would
            // end the process if it left an exit handler.
            std::filesystem::remove_all(*g_scratchFolder, ignored);
        });
    }
    return *g_scratchFolder;
}

}  // namespace

// Does not return, so callers go on without a check of their own, as FreshDrawing does with its
// view.
void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    if (g_scratchFolder != nullptr)
        std::fprintf(stderr, "fuzz: the files written are kept in %s\n", g_scratchFolder->c_str());
    std::fflush(stderr);
    // abort skips the exit handlers, which is what keeps the scratch folder; libFuzzer takes the
    // signal as a crash and saves the input.
    std::abort();
}

MemoryFile::MemoryFile(std::string_view bytes)
{
    m_fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (m_fd < 0)
        Fail("memfd_create failed: the input cannot be made a file");
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // empty input writes nothing and leaves an empty file.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(m_fd, bytes.data() + written, bytes.size() - written);
        if (count <= 0)
            Fail("the input cannot be written to its memory file");
        written += (std::size_t)count;
    }
    // Opening this path gives a new file position at 0, although m_fd itself now stands at the
    // end. The path holds only while m_fd is open, so the MemoryFile must still live when a reader
    // opens it.
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile()
{
    ::close(m_fd);
}

void OpenText(CStdioFile& file, const MemoryFile& input)
{
    if (!file.Open(input.Path(), CFile::modeRead | CFile::typeText))
        Fail("the input's memory file does not open");
}

DxfReadingTables::DxfReadingTables()
{
    layers.DeleteAll();
    layers.AddNewLayer("0", "0");
    layers.AddNewLayer("walls", "walls");
    // The context points at this object's tables and must not be used after it is gone.
    context.pLTypes = &lineTypes;
    context.pLayers = &layers;
}

DxfEntityProperties HostEntityProperties()
{
    DxfEntityProperties properties;
    properties.lineType = kHostLineType;
    properties.layer = kHostLayer;
    properties.scale = kHostScale;
    return properties;
}

std::string ScratchPath(const char* name)
{
    return (ScratchFolder() / name).string();
}

// A file that does not open gives an empty string, the same as an empty file.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
    // This one test covers a failed open and a failed write too, as both leave the stream in
    // error; the flush brings out errors the buffer still hides.
    if (!out.flush())
        Fail("cannot write " + path);
}

namespace {

// Opened once and never torn down: the run ends with the process, and the session stays reachable.
CHostSession& Session()
{
    static CHostSession* session = [] {
        auto* opened = new CHostSession;
        if (!opened->Open())
            Fail("the host's drawing window cannot be opened");
        opened->MainFrame()->m_log.SetRecording(false);   // nobody reads the logs here
        return opened;
    }();
    return *session;
}

}  // namespace

// Closes the drawings but keeps the session, which the first call opens if need be.
void CloseDrawing()
{
    Session().CloseDrawings();
    Session().Pump();
}

// Earlier drawings are closed first, so a view from a previous call must not be used any more.
CHostView* FreshDrawing()
{
    CHostSession* session = &Session();
    CloseDrawing();
    CHostView* view = session->OpenDrawing("fuzz");
    if (view == nullptr)
        Fail("the host opens no new drawing");
    view->m_log.SetRecording(false);
    return view;
}

std::string StoredBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Close hands the archive's buffered bytes to the file, so the length below is right only
        // after it.
        ar.Close();
    }
    std::string bytes((std::size_t)file.GetLength(), '\0');
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// False when bytes are left over: if the reader takes 8 of 10, the file stands at 8. Exceptions
// from the reader pass through to the caller.
bool LoadsWhole(std::string_view bytes, const std::function<void(CArchive&)>& read)
{
    std::string copy(bytes);
    CMemFile file(reinterpret_cast<BYTE*>(copy.data()), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
    ar.Close();   // gives back what was read ahead: the file stands where the record ended
    return file.GetPosition() == copy.size();
}

// The caller passes a new object of the type that stored the record. Comparing bytes needs no
// equality test per class, but a value that is neither stored nor read goes unnoticed.
void CheckStoresAgain(const char* what, const std::string& stored, CObject& fresh)
{
    bool whole = false;
    try {
        whole = LoadsWhole(stored, [&](CArchive& ar) { fresh.Serialize(ar); });
    } catch (const CException& e) {
        Fail(std::string(what) + ": a stored record does not read back (" + e.Describe() + ")");
    }
    if (!whole)
        Fail(std::string(what) + ": a stored record reads back without taking all its bytes");
    if (StoredBytes([&](CArchive& ar) { fresh.Serialize(ar); }) != stored)
        Fail(std::string(what) + ": a stored record, read back, stores other bytes");
}

}  // namespace fuzz
