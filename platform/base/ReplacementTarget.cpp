// ReplacementTarget: the name followed through its links, the checks of what stands there, and the
// permissions and owner the written file takes over.
#include "platform/base/ReplacementTarget.h"

#include "platform/base/TemporaryFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why something of this kind is not replaced by a written file: 0 for a file. A rename would put a file
// in the place of a device, a pipe or a socket (as root even of /dev/null), and cannot replace a folder.
int RefusalOfKind(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return EPERM;
    return 0;
}

}  // namespace

bool HoldsFile(int folder, const std::string& name, dev_t device, ino_t inode)
{
    struct stat named {};
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == device &&
           named.st_ino == inode;
}

ReplacementTarget::ReplacementTarget(std::string name) : m_name(std::move(name)), m_path(m_name)
{
    m_refusal = Resolve();
}

ReplacementTarget::~ReplacementTarget()
{
    if (m_folder >= 0)
        close(m_folder);
}

int ReplacementTarget::Resolve()
{
    struct stat found {};
    if (lstat(m_name.c_str(), &found) != 0) {
        if (errno != ENOENT)
            return errno;
        // Nothing there yet: the file is made under the name.
    } else if (S_ISLNK(found.st_mode)) {
        // The rename would replace the link itself, cutting it off from its file, or put a file in the
        // place of a link the system keeps (root's /dev/stdout): the file it leads to is replaced instead.
        m_throughLink = true;
        if (stat(m_name.c_str(), &found) != 0)
            return errno;   // ENOENT: a link to nothing, ELOOP: a circle of links
        if (const int kind = RefusalOfKind(found))
            return kind;
        const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(m_name.c_str(), nullptr), &std::free);
        if (resolved == nullptr)
            return errno;
        m_path = resolved.get();
        m_replaces = true;
    } else if (const int kind = RefusalOfKind(found)) {
        return kind;
    } else {
        m_replaces = true;
    }
    m_folder = OpenFolderOf(m_path, m_leaf);
    if (m_folder < 0)
        return errno;
    if (m_leaf.empty() || m_leaf == "." || m_leaf == "..")
        return EISDIR;
    if (!m_replaces)
        return 0;
    m_owner = found.st_uid;
    m_group = found.st_gid;
    m_mode = found.st_mode & 07777;
    // The folder may let a file be renamed over one the process may not write to; that would take a
    // read-only file's protection away. (EPERM here: an immutable file, no device.)
    if (faccessat(m_folder, m_leaf.c_str(), W_OK, 0) != 0)
        return errno == EPERM ? EACCES : errno;
    return 0;
}

int ReplacementTarget::CheckAgain() const
{
    struct stat now {};
    if (m_folder < 0 || fstatat(m_folder, m_leaf.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(now.st_mode))
        return 0;
    return RefusalOfKind(now);
}

void ReplacementTarget::KeepAttributes(int descriptor) const
{
    if (!m_replaces)
        return;
    // The owner first, as far as the process may set it (root: both; others: a group of their own), since
    // a change of owner may clear permission bits. A file system without owners or permissions keeps its
    // own; the file is written all the same.
    [[maybe_unused]] const bool ownerKept =
        fchown(descriptor, m_owner, m_group) == 0 || fchown(descriptor, (uid_t)-1, m_group) == 0;
    [[maybe_unused]] const bool modeKept = fchmod(descriptor, m_mode & 0777) == 0;
}

int ReplacementTarget::PutInPlace(const std::string& temporary, int descriptor, dev_t device, ino_t inode) const
{
    if (m_folder < 0)
        return EBADF;
    const char* const from = temporary.c_str();
    const char* const to = m_leaf.c_str();
    // The two names are swapped rather than the target's written over, so that whatever another program
    // put under the temporary name after its last check can be swapped back and the file that stood
    // there is not lost. The old file then stands under the temporary name and goes with it.
    if (renameat2(m_folder, from, m_folder, to, RENAME_EXCHANGE) == 0) {
        struct stat replaced {};
        int refusal = HoldsFile(m_folder, to, device, inode) ? 0 : ESTALE;
        // A rename would not have put a file in a folder's place either.
        if (refusal == 0 && fstatat(m_folder, from, &replaced, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(replaced.st_mode))
            refusal = EISDIR;
        if (refusal != 0)
            renameat2(m_folder, from, m_folder, to, RENAME_EXCHANGE);
        else
            unlinkat(m_folder, from, 0);
        return refusal;
    }
    // ENOENT: nothing stands under one of the names; EINVAL: a file system that cannot swap two names.
    if (errno != ENOENT && errno != EINVAL)
        return errno;
    // A rename would put whatever stands under the temporary name now in the target's place, a folder
    // too; a link of the descriptor puts the file written there and nothing else, and never over
    // anything. The file written goes in place only while the temporary name holds it, as for the swap.
    if (LinkFile(descriptor, m_folder, to) == 0) {
        if (HoldsFile(m_folder, from, device, inode)) {
            unlinkat(m_folder, from, 0);
            return 0;
        }
        if (HoldsFile(m_folder, to, device, inode))
            unlinkat(m_folder, to, 0);
        return ESTALE;
    }
    // A file whose last name was taken away cannot be linked again: the temporary name no longer holds it.
    if (!HoldsFile(m_folder, from, device, inode))
        return ESTALE;
    // EEXIST: a file stands under the target's name, which only a rename replaces (as where the system
    // cannot link a descriptor).
    if (renameat(m_folder, from, m_folder, to) != 0) {
        const int osError = errno;
        // A folder put under the temporary name meanwhile cannot take a file's place.
        return HoldsFile(m_folder, from, device, inode) ? osError : ESTALE;
    }
    if (HoldsFile(m_folder, to, device, inode))
        return 0;
    // Not left where the written file was to be: a symbolic link there would lead the next write of the
    // name to a file of the other program's choice.
    unlinkat(m_folder, to, 0);
    return ESTALE;
}

bool ReplacementTarget::FolderRemoved() const
{
    struct stat folder {};
    return m_folder >= 0 && fstat(m_folder, &folder) == 0 && folder.st_nlink == 0;
}
