// The per-user folder in which DDE services and mail slots live as Unix-domain sockets, and the socket
// path of a service or slot name in it.
//
// The folder is $ZELVA_RUNTIME_DIR when that is set (tests give each test a folder of its own), else
// $XDG_RUNTIME_DIR/zelva, else /tmp/zelva-<uid>; it is made on first use, readable by its user only.
// A DDE service S listens on "<folder>/dde.<S>", a mail slot "\\.\mailslot\M" is the datagram socket
// "<folder>/mailslot.<M>". In the file names, ASCII letters are lowered (the platform compares these names
// without regard to case) and every byte other than a letter, a digit, '.', '_' and '-' is written as
// '%' and two upper-case hex digits: "\\.\mailslot\ZELVA5_TO_VELDOR_DATA192.168.0.5" is the socket
// "mailslot.zelva5_to_veldor_data192.168.0.5".
#pragma once

#include <string>

struct sockaddr_un;

// The folder; made (mode 0700) when create is true. Empty when it cannot be made.
std::string IpcRuntimeFolder(bool create);

// "<folder>/<prefix><escaped name>"; empty for an empty name, a folder that cannot be made, or a path
// too long for a socket address.
std::string IpcSocketPath(const char* prefix, const std::string& name);

// Fills a socket address with path; false when the path does not fit.
bool IpcSocketAddress(const std::string& path, sockaddr_un& address);
