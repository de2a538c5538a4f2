// ReplacementFile: the temporary file, its writes, and the rename that puts it in place.
#include "platform/base/ReplacementFile.h"

#include "platform/base/Exception.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReplacementFile::ReplacementFile(const char* path)
    : FileWriter(-1, path ? path : ""), m_ownTarget(std::make_unique<ReplacementTarget>(Name())),
      m_target(*m_ownTarget)
{
    Create();
}

ReplacementFile::ReplacementFile(const ReplacementTarget& target) : FileWriter(-1, target.Name()), m_target(target)
{
    Create();
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

void ReplacementFile::Create()
{
    if (m_target.Name().empty())
        Fail(ENOENT);
    if (const int refusal = m_target.Refusal())
        Fail(refusal);
    // Without a name while it is written where the file system allows, so that a process killed
    // meanwhile leaves nothing; else under a temporary name, which a later writer removes should the
    // process be killed.
    int fd = CreateUnnamedFile(m_target.Folder(), m_target.TemporaryMode());
    if (fd < 0 && NoUnnamedFiles(errno))
        fd = CreateTemporaryFile(m_target.Folder(), m_temporary, m_mark, m_target.TemporaryMode());
    if (fd < 0)
        Fail(errno);
    SetDescriptor(fd);
    m_held = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    struct stat made {};
    if (m_held < 0 || fstat(fd, &made) != 0)
        Fail(errno);
    m_device = made.st_dev;
    m_inode = made.st_ino;
}

void ReplacementFile::Discard()
{
    if (Descriptor() >= 0)
        close(Descriptor());
    if (!m_temporary.empty())
        unlinkat(m_target.Folder(), m_temporary.c_str(), 0);
    m_mark.Release();
    Release();
    SetDescriptor(-1);
    m_temporary.clear();
}

void ReplacementFile::Fail(int osError)
{
    Discard();
    throw CFileException(CFileException::OsErrorToException(osError), osError, Name().c_str());
}

int ReplacementFile::CheckTemporary() const
{
    return HoldsFile(m_target.Folder(), m_temporary, m_device, m_inode) ? 0 : Lost();
}

int ReplacementFile::Lost() const
{
    // A folder removed whole (rm -r) takes the temporary file with it: that is what the user is told.
    return m_target.FolderRemoved() ? ENOENT : ESTALE;
}

void ReplacementFile::Commit()
{
    Prepare();
    PutInPlace();
}

void ReplacementFile::Prepare()
{
    if (Failure() != 0)
        Fail(Failure());
    const int fd = Descriptor();
    if (fd < 0)
        Fail(EBADF);
    // The permissions (and owner) of the file replaced, before they too are flushed.
    m_target.KeepAttributes(fd);
    // The data reaches the disk before the rename: without it a power cut shortly after saving can leave,
    // on ext4 without its rename heuristic, on XFS and others, the new name on an empty or partly
    // written file, and the drawing that was there is lost. A drawing is hours of work; the flush costs
    // about 2 ms per MB here (14 ms of a 50 ms save of a 7.5 MB drawing), so it stays. The folder is not
    // flushed after the rename: a power cut may then bring back the previous complete file, never a
    // broken one. (EINVAL: a file system that cannot flush.)
    if (fsync(fd) != 0 && errno != EINVAL)
        Fail(errno);
    SetDescriptor(-1);
    if (close(fd) != 0 && errno != EINTR)
        Fail(errno);
    if (const int refusal = m_target.CheckAgain())
        Fail(refusal);
    if (const int taken = Named() ? CheckTemporary() : 0)
        Fail(taken);
    m_prepared = true;
}

void ReplacementFile::PutInPlace()
{
    if (!m_prepared)
        Fail(EBADF);
    // A file made without a name takes a temporary one now that it is whole, for the swap of names.
    if (!Named()) {
        if (const int failure = LinkTemporaryFile(m_held, m_target.Folder(), m_temporary, m_mark))
            Fail(failure == ENOENT ? Lost() : failure);
    }
    // Once more right before the rename, and the rename checks what it put in place: the name can still
    // be taken in between.
    if (const int taken = CheckTemporary())
        Fail(taken);
    if (const int failure = m_target.PutInPlace(m_temporary, m_held, m_device, m_inode))
        Fail(failure == ENOENT || failure == ESTALE ? Lost() : failure);
    // Released only after the rename: a signal in between finds the name gone, never a file left.
    m_mark.Release();
    Release();
    m_temporary.clear();
    m_prepared = false;
}

void ReplacementFile::Release()
{
    if (m_held >= 0)
        close(m_held);
    m_held = -1;
}
