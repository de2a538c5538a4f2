// Mail slots: one-way message boxes of this machine, named "\\.\mailslot\<name>". A slot is a Unix
// datagram socket in the runtime folder (RuntimeFolder.h), so a message is one datagram and any program
// that sends datagrams to that socket can write to the slot. The slot's creator reads the messages in
// order; writers open it by name with CreateFileA and write one message per WriteFile.
#pragma once

#include "platform/base/Types.h"
#include "platform/ipc/KernelHandles.h"

#include <string>

struct SECURITY_ATTRIBUTES;

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define OPEN_EXISTING 3u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define MAILSLOT_NO_MESSAGE ((DWORD)-1)
#define MAILSLOT_WAIT_FOREVER ((DWORD)-1)

// Messages a slot takes from its socket into its own queue at most; more wait in the socket. The socket
// itself queues as many datagrams as the system allows (net.unix.max_dgram_qlen, 10 by default); a
// writer whose message finds the queue full waits up to a second for the reader.
inline constexpr size_t kMailSlotQueueLimit = 256;

// Creates the slot lpName ("\\.\mailslot\..." in any case). nMaxMessageSize 0 means no limit; a longer
// message is dropped when it arrives. lReadTimeout: milliseconds a read waits for a message (0: none,
// MAILSLOT_WAIT_FOREVER). A slot of that name that another process holds is refused; a socket left
// behind by an ended process is replaced. INVALID_HANDLE_VALUE on failure.
HANDLE CreateMailslotA(LPCSTR lpName, DWORD nMaxMessageSize, DWORD lReadTimeout,
                       SECURITY_ATTRIBUTES* lpSecurityAttributes);

// The size of the next message (MAILSLOT_NO_MESSAGE when none waits) and the number of waiting messages;
// any pointer may be null. FALSE for a handle that is not a slot made by CreateMailslotA.
BOOL GetMailslotInfo(HANDLE hMailslot, DWORD* lpMaxMessageSize, DWORD* lpNextSize, DWORD* lpMessageCount,
                     DWORD* lpReadTimeout);

// Opens an existing mail slot for writing (GENERIC_WRITE, OPEN_EXISTING). Only mail-slot names are opened
// here; anything else, or a slot nobody has created, gives INVALID_HANDLE_VALUE.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   SECURITY_ATTRIBUTES* lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);

// Writes one message to a slot opened by CreateFileA. FALSE when it could not be sent whole (the
// reader is gone, or its queue stayed full for a second).
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, DWORD* lpNumberOfBytesWritten,
               void* lpOverlapped);

// Reads the next message of a slot made by CreateMailslotA, waiting as its read time-out says. FALSE
// when none came, or when the message is longer than the buffer: it then stays the next message.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, DWORD* lpNumberOfBytesRead,
              void* lpOverlapped);

// The slot name of a mail-slot path ("\\.\mailslot\ABC" gives "ABC"); empty when the path is not one.
std::string MailSlotName(LPCSTR path);
