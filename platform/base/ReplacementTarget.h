// ReplacementTarget: where a file written for a name goes, found before anything is written, and what
// the written file keeps of the file it replaces. ReplacementFile and the host program's outputs both
// go through it.
#pragma once

#include <string>

#include <sys/types.h>

// A name given for a file that is to be written whole and renamed into place. A symbolic link is
// followed: the written file replaces the file the link leads to, so the link stays a link and leads
// to the new contents. Refusal() says why the name takes no written file, as an errno value:
//   EPERM   a device, a pipe or a socket, named directly or through links
//   EISDIR  a folder
//   ENOENT  a symbolic link that leads to no file (ThroughLink() tells it from a missing folder)
//   ELOOP   symbolic links that lead round in a circle
//   EACCES  an existing file the process may not write to (the system's access check), or another
//           cause the system gave while the name was looked up
// A name under which nothing exists yet is no refusal: the file is made there.
//
// The folder the file goes into is opened when the name is looked up and held from then on: the
// temporary file is made in it and renamed in it, so that the name is never walked again. A folder
// renamed meanwhile takes the file with it; nothing goes into another folder that now stands under the
// old name.
class ReplacementTarget {
public:
    explicit ReplacementTarget(std::string name);
    ~ReplacementTarget();
    ReplacementTarget(const ReplacementTarget&) = delete;
    ReplacementTarget& operator=(const ReplacementTarget&) = delete;

    const std::string& Name() const { return m_name; }
    // Where the written file goes: the name itself, or the file its links lead to (an absolute path).
    const std::string& Path() const { return m_path; }
    bool ThroughLink() const { return m_throughLink; }
    int Refusal() const { return m_refusal; }
    // Whether a file is there to be replaced (a regular file, found when the name was looked up).
    bool Replaces() const { return m_replaces; }

    // The permissions the temporary file is made with: private to its owner while it is written when it
    // replaces a file (KeepAttributes then gives it that file's), those of any new file otherwise.
    unsigned TemporaryMode() const { return m_replaces ? 0600 : 0666; }
    // The folder the file goes into (a descriptor the target holds), -1 when it was refused before the
    // folder was found, and the file's name in it.
    int Folder() const { return m_folder; }
    const std::string& Leaf() const { return m_leaf; }

    // Just before the rename: the path may have changed while the file was written. 0 when it can still
    // take the written file; EPERM or EISDIR when something other than a file stands there now.
    int CheckAgain() const;
    // Gives the written file (open as descriptor) the permission bits of the file it replaces, and its
    // owner and group where the process may set them, as they were when the name was looked up; nothing
    // for a new file.
    void KeepAttributes(int descriptor) const;
    // Renames the file temporary of the folder, the file written (open as descriptor; device, inode), to
    // the target's place in it, and checks that the target's name then holds that file: another program
    // may put something else under the temporary name after its last check. Where nothing stands under
    // the target's name, the file is linked there by its descriptor, so that nothing else can take the
    // name. 0; ESTALE when something else would have been put in place: where a file stood under the
    // target's name and the file system can swap two names, the target then holds what it held before,
    // else nothing stands under its name any more (what was renamed there is removed); EISDIR when a
    // folder was put in the target's place meanwhile (kept); or the system's error number. Whatever is
    // left under the temporary name is the caller's to remove.
    int PutInPlace(const std::string& temporary, int descriptor, dev_t device, ino_t inode) const;
    // Whether the folder was removed (it can no longer take a file) since the name was looked up.
    bool FolderRemoved() const;

private:
    int Resolve();

    std::string m_name;
    std::string m_path;
    std::string m_leaf;    // the last part of m_path, its name in m_folder
    int m_folder = -1;
    bool m_throughLink = false;
    bool m_replaces = false;
    int m_refusal = 0;
    // The replaced file's owner, group and permission bits.
    uid_t m_owner = 0;
    gid_t m_group = 0;
    mode_t m_mode = 0;
};

// Whether name in folder (a descriptor) is the file device, inode itself; a symbolic link to it is not.
bool HoldsFile(int folder, const std::string& name, dev_t device, ino_t inode);
