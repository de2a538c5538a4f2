// The per-user folder in which DDE services and mail slots live as Unix-domain sockets, and the socket
// path of a service or slot name in it.
//
// The folder is $ZELVA_RUNTIME_DIR when that is set (tests give each test a folder of its own), else
// $XDG_RUNTIME_DIR/zelva (an absolute $XDG_RUNTIME_DIR; a relative one is passed over), else
// /tmp/zelva-<uid>; it is made on first use, readable by its user only.
// A folder found standing there is used only when it is a real folder (no symbolic link) owned by this
// user that no one else may use: mode 0700 for the two the layer names (no permission at all for group
// or others), no write for group or others on $ZELVA_RUNTIME_DIR, which the user chose. Anything else
// (another user's folder made in /tmp before ours, a link to one) is refused, and the DDE services,
// mail slots and published window lists then do without the folder, as when it cannot be made.
// A DDE service S listens on "<folder>/dde.<S>", a mail slot "\\.\mailslot\M" is the datagram socket
// "<folder>/mailslot.<M>". In the file names, ASCII letters are lowered (the platform compares these names
// without regard to case) and every byte other than a letter, a digit, '.', '_' and '-' is written as
// '%' and two upper-case hex digits: "\\.\mailslot\ZELVA5_TO_VELDOR_DATA192.168.0.5" is the socket
// "mailslot.zelva5_to_veldor_data192.168.0.5".
#pragma once

#include <string>

struct sockaddr_un;

// The folder; made (mode 0700) when create is true. Empty when it cannot be made, when it does not
// stand (create false) or when what stands under its name is refused.
std::string IpcRuntimeFolder(bool create);
// The same folder opened (a descriptor, O_PATH, the caller's to close), its path in folder; -1 (folder
// empty) where IpcRuntimeFolder gives an empty path.
int OpenIpcRuntimeFolder(bool create, std::string& folder);

// "<folder>/<prefix><escaped name>"; empty for an empty name, a folder that cannot be made or is refused,
// or a path too long for a socket address.
std::string IpcSocketPath(const char* prefix, const std::string& name);

// Fills a socket address with path; false when the path does not fit.
bool IpcSocketAddress(const std::string& path, sockaddr_un& address);
