// ReplacementTarget: where a file written for a name goes, found before anything is written, and what
// the written file keeps of the file it replaces. ReplacementFile and the host program's outputs both
// go through it.
#pragma once

#include <string>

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
class ReplacementTarget {
public:
    explicit ReplacementTarget(std::string name);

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

    // Just before the rename: the path may have changed while the file was written. 0 when it can still
    // take the written file; EPERM or EISDIR when something other than a file stands there now.
    int CheckAgain() const;
    // Gives the written file (open as descriptor) the permission bits of the file it replaces, and its
    // owner and group where the process may set them; nothing for a new file.
    void KeepAttributes(int descriptor) const;

private:
    int Resolve();

    std::string m_name;
    std::string m_path;
    bool m_throughLink = false;
    bool m_replaces = false;
    int m_refusal = 0;
};
