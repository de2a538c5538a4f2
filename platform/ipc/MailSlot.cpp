// Mail slots as Unix datagram sockets: the slot that reads and the handle that writes.
#include "platform/ipc/MailSlot.h"

#include "platform/ipc/RuntimeFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Turns a slot name into a socket file and passes messages as datagrams, so each write arrives as
// one whole message. CreateMailslotA binds the socket and CreateFileA connects to it; both put
// their descriptor in an object behind a handle, which CloseHandle releases. The reading side
// first moves datagrams from the socket into a queue of its own, and both GetMailslotInfo and
// ReadFile work from that queue. The queue has no lock, so a slot must be used by one thread at a
// time.
const char kSlotPrefix[] = "\\\\.\\mailslot\\";
const char kSocketPrefix[] = "mailslot.";
const int kWriteTimeoutSeconds = 1;

class CMailSlotReader : public CKernelObject {
public:
    CMailSlotReader(int fd, std::string path, DWORD maxMessageSize, DWORD readTimeout)
        : m_fd(fd), m_path(std::move(path)), m_maxMessageSize(maxMessageSize), m_readTimeout(readTimeout)
    {
    }
    // Removing the file along with the socket lets the same slot name be bound again at once.
    ~CMailSlotReader() override
    {
        close(m_fd);
        unlink(m_path.c_str());
    }

    // Takes the datagrams waiting in the socket into the queue, up to its limit.
    void Drain()
    {
        // At the limit the rest stays in the socket, so a sender is held back once the socket's
        // own buffer is full.
        while (m_waiting.size() < kMailSlotQueueLimit) {
            // Peeks with no buffer: MSG_TRUNC makes recv return the datagram's full length, so the
            // string below can be sized exactly. A length of 0 is a valid empty message, not an
            // end.
            const ssize_t size = recv(m_fd, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
            if (size < 0)
                return;
            std::string message((size_t)size, '\0');
            const ssize_t got = recv(m_fd, message.data(), message.size(), MSG_DONTWAIT);
            if (got != size)
                return;
            // A message over the slot's limit has already been taken from the socket and is
            // dropped here; a limit of 0 accepts any size.
            if (m_maxMessageSize == 0 || (DWORD)size <= m_maxMessageSize)
                m_waiting.push_back(std::move(message));
        }
    }

    // Waits up to the read time-out for a message to arrive; true when one waits.
    bool WaitForMessage()
    {
        // Messages already there are taken first, so poll is reached only when the queue is empty
        // and a time-out was asked for.
        Drain();
        if (!m_waiting.empty() || m_readTimeout == 0)
            return !m_waiting.empty();
        pollfd watch{m_fd, POLLIN, 0};
        // poll waits without end on -1, and the cap keeps a large time-out from turning negative
        // and meaning the same.
        const int timeout = m_readTimeout == MAILSLOT_WAIT_FOREVER ? -1 : (int)std::min<DWORD>(m_readTimeout, 0x7FFFFFFF);
        if (poll(&watch, 1, timeout) > 0)
            Drain();
        return !m_waiting.empty();
    }

    int m_fd;
    std::string m_path;
    DWORD m_maxMessageSize;
    DWORD m_readTimeout;
    std::deque<std::string> m_waiting;
};

class CMailSlotWriter : public CKernelObject {
public:
    explicit CMailSlotWriter(int fd) : m_fd(fd) {}
    ~CMailSlotWriter() override { close(m_fd); }
    int m_fd;
};

bool SocketAddressOfSlot(LPCSTR slotPath, std::string& path, sockaddr_un& address)
{
    const std::string name = MailSlotName(slotPath);
    path = IpcSocketPath(kSocketPrefix, name);
    return !path.empty() && IpcSocketAddress(path, address);
}

} // namespace

// Yields the part after the prefix, which matches in any case: \\.\MAILSLOT\jobs gives "jobs".
// Null or any other path gives an empty name.
std::string MailSlotName(LPCSTR path)
{
    const size_t prefixLength = sizeof kSlotPrefix - 1;
    if (!path || strncasecmp(path, kSlotPrefix, prefixLength) != 0)
        return std::string();
    return std::string(path + prefixLength);
}

HANDLE CreateMailslotA(LPCSTR lpName, DWORD nMaxMessageSize, DWORD lReadTimeout, SECURITY_ATTRIBUTES*)
{
    std::string path;
    sockaddr_un address;
    if (!SocketAddressOfSlot(lpName, path, address))
        return INVALID_HANDLE_VALUE;
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    if (bind(fd, (const sockaddr*)&address, sizeof address) != 0) {
        // A socket file is there: a live slot answers a connect, one left behind by an ended process
        // refuses it and is replaced.
        const int probe = errno == EADDRINUSE ? socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0) : -1;
        // errno must be read straight after the connect, before the close below can change it. If
        // bind failed for another reason than a taken address, there is no probe and nothing is
        // replaced.
        const bool stale = probe >= 0 && connect(probe, (const sockaddr*)&address, sizeof address) != 0 &&
                           errno == ECONNREFUSED;
        if (probe >= 0)
            close(probe);
        // The file is removed only when it is stale, so a second slot of a name in use fails and
        // leaves the live one untouched.
        if (!stale || unlink(path.c_str()) != 0 || bind(fd, (const sockaddr*)&address, sizeof address) != 0) {
            close(fd);
            return INVALID_HANDLE_VALUE;
        }
    }
    return AddKernelObject(std::make_unique<CMailSlotReader>(fd, path, nMaxMessageSize, lReadTimeout));
}

BOOL GetMailslotInfo(HANDLE hMailslot, DWORD* lpMaxMessageSize, DWORD* lpNextSize, DWORD* lpMessageCount,
                     DWORD* lpReadTimeout)
{
    CMailSlotReader* slot = FindKernelObject<CMailSlotReader>(hMailslot);
    if (!slot)
        return FALSE;
    // Brings the queue up to date first, so the count includes what has arrived since the last
    // call, up to the queue's limit.
    slot->Drain();
    if (lpMaxMessageSize)
        *lpMaxMessageSize = slot->m_maxMessageSize;
    // An empty message reports size 0, which differs from MAILSLOT_NO_MESSAGE for an empty queue.
    if (lpNextSize)
        *lpNextSize = slot->m_waiting.empty() ? MAILSLOT_NO_MESSAGE : (DWORD)slot->m_waiting.front().size();
    if (lpMessageCount)
        *lpMessageCount = (DWORD)slot->m_waiting.size();
    if (lpReadTimeout)
        *lpReadTimeout = slot->m_readTimeout;
    return TRUE;
}

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD, SECURITY_ATTRIBUTES*,
                   DWORD dwCreationDisposition, DWORD, HANDLE)
{
    std::string path;
    sockaddr_un address;
    // Opens nothing but existing mail slots, and only for writing; an ordinary file path is
    // refused because it yields no slot address.
    if (dwDesiredAccess != GENERIC_WRITE || dwCreationDisposition != OPEN_EXISTING ||
        !SocketAddressOfSlot(lpFileName, path, address))
        return INVALID_HANDLE_VALUE;
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    timeval timeout{kWriteTimeoutSeconds, 0};
    // Without this a send to a slot whose reader has stopped reading would block for good; with it
    // WriteFile returns FALSE after about a second.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (connect(fd, (const sockaddr*)&address, sizeof address) != 0) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    return AddKernelObject(std::make_unique<CMailSlotWriter>(fd));
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, DWORD* lpNumberOfBytesWritten, void*)
{
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = 0;
    CMailSlotWriter* writer = FindKernelObject<CMailSlotWriter>(hFile);
    if (!writer || (!lpBuffer && nNumberOfBytesToWrite > 0))
        return FALSE;
    // MSG_NOSIGNAL turns a vanished reader into an error return instead of a SIGPIPE that would
    // end the process.
    const ssize_t sent = send(writer->m_fd, lpBuffer, nNumberOfBytesToWrite, MSG_NOSIGNAL);
    if (sent != (ssize_t)nNumberOfBytesToWrite)
        return FALSE;
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = nNumberOfBytesToWrite;
    return TRUE;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, DWORD* lpNumberOfBytesRead, void*)
{
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = 0;
    CMailSlotReader* slot = FindKernelObject<CMailSlotReader>(hFile);
    if (!slot || !slot->WaitForMessage())
        return FALSE;
    const std::string& message = slot->m_waiting.front();
    // A message is never cut: one of 12 bytes with room for 10 fails and stays at the front, so
    // the caller can ask GetMailslotInfo for its size and try again.
    if (message.size() > nNumberOfBytesToRead || (!lpBuffer && !message.empty()))
        return FALSE;
    if (!message.empty())
        memcpy(lpBuffer, message.data(), message.size());
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = (DWORD)message.size();
    // Must come last, as message refers to the entry that is removed here.
    slot->m_waiting.pop_front();
    return TRUE;
}
