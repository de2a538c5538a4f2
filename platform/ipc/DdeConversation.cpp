// DDE conversations over Unix-domain sockets: the client's connect and transactions, the server's
// services, accepted conversations and answers, and the reader threads that take frames off the sockets.
#include "platform/ipc/DdeInternal.h"

#include "platform/ipc/RuntimeFolder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

using namespace dde_detail;

namespace {

// Joined with the service name by IpcSocketPath for both the client's connect and the server's
// bind, so the two sides meet only while they use the same prefix.
const char kServicePrefix[] = "dde.";
// How long a side waits for the other to take a frame it writes.
const DWORD kWriteTimeoutMs = 5000;

// Takes the descriptor by reference and leaves -1 in it, so a second call on the same field does
// nothing and cannot close a number the system has since given to another file.
void CloseDescriptor(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

void Wake(Conversation& conversation)
{
    // The result may be ignored: the pipe does not block, and when it is full it already holds
    // bytes that make the waiting poll return.
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(conversation.wake[1], &byte, 1);
}

void DrainWake(Conversation& conversation)
{
    // Several wakes can collapse into one drain, so a waiter must look at the reply queue and
    // never count bytes. The loop ends because the empty pipe gives an error instead of blocking.
    char bytes[64];
    while (read(conversation.wake[0], bytes, sizeof bytes) > 0) {
    }
}

int RemainingMs(unsigned long long deadline)
{
    // The comparison comes before the subtraction because the unsigned difference would wrap once
    // the deadline has passed. The cap keeps the result a positive int, as a negative poll
    // time-out means no limit: 4294967295 ms left becomes 2147483647.
    const unsigned long long now = MonotonicMilliseconds();
    return now >= deadline ? 0 : (int)std::min<unsigned long long>(deadline - now, 0x7FFFFFFF);
}

// The frames of a conversation, read until the socket ends or breaks the layout.
void ReadFrames(std::shared_ptr<Conversation> conversation, std::shared_ptr<Mailbox> mailbox)
{
    // AwaitConnectReply may have taken bytes beyond the connect reply off the socket. They are
    // decoded here before the first recv, or advise data sent right after the reply would be lost.
    std::string buffer = std::move(conversation->leftover);
    BYTE chunk[4096];
    bool broken = false;
    for (;;) {
        // One recv can bring several frames or part of one. With 33 bytes holding two 14-byte
        // frames, offset goes to 14 and then 28, the third decode is Incomplete, and the last 5
        // bytes stay in the buffer for the next round.
        size_t offset = 0;
        for (;;) {
            DdeFrame frame;
            size_t used = 0;
            const DdeDecodeResult result =
                DecodeDdeFrame((const BYTE*)buffer.data() + offset, buffer.size() - offset, frame, used);
            if (result == DdeDecodeResult::Incomplete)
                break;
            if (result == DdeDecodeResult::Malformed) {
                broken = true;
                break;
            }
            offset += used;
            // On the client, replies go to the queue that AwaitReply watches, because the thread
            // in a transaction is blocked there. Advise data, and everything a server receives,
            // goes to the instance's mailbox, so no application callback runs on this thread.
            if (!conversation->serverSide && frame.kind == kDdeFrameReply) {
                {
                    std::lock_guard<std::mutex> lock(conversation->mutex);
                    conversation->replies.push_back(std::move(frame));
                }
                Wake(*conversation);
            } else {
                Post(*mailbox, Pending{conversation->id, false, std::move(frame)});
            }
        }
        buffer.erase(0, offset);
        if (broken)
            break;
        // Blocks without a time limit. A shutdown of the socket makes it return 0, which is how
        // EndConversation and the error paths stop this thread.
        const ssize_t got = recv(conversation->fd, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        buffer.append((const char*)chunk, (size_t)got);
    }
    // Only shut down here, not closed: other threads may still be using the descriptor, and
    // EndConversation closes it after joining this thread.
    if (broken)
        shutdown(conversation->fd, SHUT_RDWR);
    {
        // Cleared before the wake, so that a waiter in AwaitReply that is woken by it finds the
        // conversation ended and does not go back to sleep until its time-out.
        std::lock_guard<std::mutex> lock(conversation->mutex);
        conversation->standing = false;
    }
    Wake(*conversation);
    // Posted after every complete frame read before the end, with the flag set and an empty frame.
    Post(*mailbox, Pending{conversation->id, true, DdeFrame()});
}

std::shared_ptr<Conversation> NewConversation(DWORD instance, int fd, bool serverSide)
{
    auto conversation = std::make_shared<Conversation>();
    conversation->instance = instance;
    conversation->fd = fd;
    conversation->serverSide = serverSide;
    // On failure the caller still owns fd and has to close it.
    if (pipe2(conversation->wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    return conversation;
}

std::shared_ptr<Mailbox> MailboxOf(DWORD instance)
{
    // The mailbox is handed out as a shared pointer, so it stays valid after the lock is released
    // even if the instance goes away meanwhile.
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Instance* found = FindInstance(instance);
    return found ? found->mailbox : nullptr;
}

// Reads the reply to a connect straight off the socket, before the reader thread runs.
bool AwaitConnectReply(Conversation& conversation, DWORD timeoutMs)
{
    // One deadline covers the whole reply, however many pieces it arrives in.
    const unsigned long long deadline = MonotonicMilliseconds() + timeoutMs;
    std::string buffer;
    BYTE chunk[512];
    for (;;) {
        DdeFrame frame;
        size_t used = 0;
        const DdeDecodeResult result = DecodeDdeFrame((const BYTE*)buffer.data(), buffer.size(), frame, used);
        if (result == DdeDecodeResult::Malformed)
            return false;
        if (result == DdeDecodeResult::Complete) {
            // What follows the reply already belongs to the conversation and is kept for
            // ReadFrames.
            conversation.leftover = buffer.substr(used);
            return frame.kind == kDdeFrameReply && frame.status == 1;
        }
        pollfd watch{conversation.fd, POLLIN, 0};
        const int remaining = RemainingMs(deadline);
        if (remaining == 0 || poll(&watch, 1, remaining) <= 0)
            return false;
        const ssize_t got = recv(conversation.fd, chunk, sizeof chunk, 0);
        if (got <= 0)
            return false;
        buffer.append((const char*)chunk, (size_t)got);
    }
}

BYTE FrameKindOf(UINT type)
{
    // The two flag bits are masked out, so a start of an advise loop with XTYPF_NODATA or
    // XTYPF_ACKREQ maps to the same frame as a plain one. The 0 for other types is no valid kind,
    // and DdeClientTransaction refuses it.
    switch (type & ~(UINT)(XTYPF_NODATA | XTYPF_ACKREQ)) {
    case XTYP_EXECUTE: return kDdeFrameExecute;
    case XTYP_POKE: return kDdeFramePoke;
    case XTYP_REQUEST: return kDdeFrameRequest;
    case XTYP_ADVSTART: return kDdeFrameAdviseStart;
    case XTYP_ADVSTOP: return kDdeFrameAdviseStop;
    default: return 0;
    }
}

UINT TimeoutErrorOf(BYTE kind)
{
    // The default stands for an advise stop; kind 0 has been refused before a request is sent.
    switch (kind) {
    case kDdeFrameExecute: return DMLERR_EXECACKTIMEOUT;
    case kDdeFramePoke: return DMLERR_POKEACKTIMEOUT;
    case kDdeFrameRequest: return DMLERR_DATAACKTIMEOUT;
    case kDdeFrameAdviseStart: return DMLERR_ADVACKTIMEOUT;
    default: return DMLERR_UNADVACKTIMEOUT;
    }
}

// Waits for the reply with the serial; false on time-out or when the socket ended.
bool AwaitReply(Conversation& conversation, DWORD serial, DWORD timeoutMs, DdeFrame& reply, bool& ended)
{
    const unsigned long long deadline = MonotonicMilliseconds() + timeoutMs;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(conversation.mutex);
            // Frames with another serial are thrown away: if request 7 timed out and its reply
            // arrives during the wait for 8, it is popped and dropped. For the same reason only
            // one thread may wait on a conversation at a time.
            while (!conversation.replies.empty()) {
                DdeFrame frame = std::move(conversation.replies.front());
                conversation.replies.pop_front();
                if (frame.serial == serial) {
                    reply = std::move(frame);
                    return true;
                }
            }
            // Tested only after the queue is empty, so a reply that arrived just before the socket
            // ended is still delivered.
            if (!conversation.standing) {
                ended = true;
                return false;
            }
        }
        // The lock is released before the wait, and no wake is lost in between: the reader queues
        // the reply first and writes the byte afterwards, so poll returns at once.
        pollfd watch{conversation.wake[0], POLLIN, 0};
        const int remaining = RemainingMs(deadline);
        if (remaining == 0)
            return false;
        // Draining comes before the queue is looked at again. In the other order, the byte of a
        // reply queued in between would be swallowed. An interrupted poll simply goes round with
        // the time that is left.
        if (poll(&watch, 1, remaining) > 0)
            DrainWake(conversation);
    }
}

bool SendReply(Conversation& conversation, const DdeFrame& request, BYTE status, UINT format = 0,
               std::string data = std::string())
{
    DdeFrame reply;
    reply.kind = kDdeFrameReply;
    reply.status = status;
    reply.serial = request.serial;
    reply.format = (WORD)format;
    reply.data = std::move(data);
    if (SendFrame(conversation.fd, reply, kWriteTimeoutMs))
        return true;
    shutdown(conversation.fd, SHUT_RDWR);   // the reader reports the end
    return false;
}

// Takes the bytes of a data handle an application returned and frees it unless the application keeps it.
bool TakeData(HDDEDATA data, std::string& bytes, UINT& format)
{
    // A null handle is the application's way of saying it has no data. The bytes are taken before
    // the handle is freed, and format may be replaced by the one stored with the data.
    bool appOwned = false;
    if (!data || !DataOf(data, bytes, format, appOwned))
        return false;
    if (!appOwned)
        DdeFreeDataHandle(data);
    return true;
}

void AcceptConnections(Service* service, DWORD instance, std::shared_ptr<Mailbox> mailbox)
{
    for (;;) {
        // Waits on the listening socket and the stop pipe together with no time limit; the byte
        // StopService writes is what ends an idle service.
        pollfd watch[2] = {{service->fd, POLLIN, 0}, {service->stop[0], POLLIN, 0}};
        if (poll(watch, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watch[1].revents)
            return;
        const int fd = accept4(service->fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::shared_ptr<Conversation> conversation = NewConversation(instance, fd, true);
        if (!conversation) {
            close(fd);
            continue;
        }
        conversation->service = service->name;
        // Goes into the table before the reader starts, because the reader posts frames under the
        // conversation's id and whoever handles them has to be able to find it.
        AddConversation(conversation);
        StartReader(conversation, mailbox);
    }
}

}  // namespace

namespace dde_detail {

// A monotonic clock keeps deadlines right when the system time is changed. 12 s and 345678901 ns
// give 12345.
unsigned long long MonotonicMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (unsigned long long)now.tv_sec * 1000ull + (unsigned long long)now.tv_nsec / 1000000ull;
}

bool SendFrame(int fd, const DdeFrame& frame, DWORD timeoutMs)
{
    std::string bytes;
    if (!EncodeDdeFrame(frame, bytes))
        return false;
    // The limit holds for the whole frame, not for each send, so a peer that takes a few bytes at
    // a time cannot stretch it.
    const unsigned long long deadline = MonotonicMilliseconds() + timeoutMs;
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed socket into an error instead of a SIGPIPE that
        // would end the process. MSG_DONTWAIT leaves all waiting to the poll below, where the
        // deadline applies.
        const ssize_t now = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (now > 0) {
            sent += (size_t)now;
            continue;
        }
        if (now < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        pollfd watch{fd, POLLOUT, 0};
        const int remaining = RemainingMs(deadline);
        if (remaining == 0 || poll(&watch, 1, remaining) <= 0)
            return false;
    }
    return true;
}

void StartReader(const std::shared_ptr<Conversation>& conversation, const std::shared_ptr<Mailbox>& mailbox)
{
    // Under the conversation's lock, which the reader takes before it reports the end: whoever handles
    // that end finds the thread in place.
    std::lock_guard<std::mutex> lock(conversation->mutex);
    conversation->reader = std::thread(ReadFrames, conversation, mailbox);
}

void EndConversation(const std::shared_ptr<Conversation>& conversation)
{
    // The order matters: out of the table first, so that no new lookup finds it; then the
    // shutdown, which gets the reader out of recv; then the join; and the descriptors last,
    // because the reader uses the socket and the wake pipe until it returns. Must not be called on
    // the reader thread, which would join itself.
    RemoveConversation(conversation->id);
    if (conversation->fd >= 0)
        shutdown(conversation->fd, SHUT_RDWR);
    std::thread reader;
    {
        // The thread is moved out under the lock but joined after it is released, since the reader
        // needs the same lock to record the end.
        std::lock_guard<std::mutex> lock(conversation->mutex);
        reader = std::move(conversation->reader);
    }
    // There is no thread to join when a connect failed before StartReader ran.
    if (reader.joinable())
        reader.join();
    CloseDescriptor(conversation->fd);
    CloseDescriptor(conversation->wake[0]);
    CloseDescriptor(conversation->wake[1]);
}

void StopService(Service& service)
{
    // The byte ends the accept loop. The join has to come before the descriptors are closed, as
    // the loop polls two of them. Conversations already accepted are not touched and go on.
    if (service.stop[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t written = write(service.stop[1], &byte, 1);
    }
    if (service.acceptor.joinable())
        service.acceptor.join();
    CloseDescriptor(service.fd);
    CloseDescriptor(service.stop[0]);
    CloseDescriptor(service.stop[1]);
    unlink(service.path.c_str());
}

void HandleServerFrame(DWORD instance, const std::shared_ptr<Conversation>& conversation, const DdeFrame& frame)
{
    // Copied out under the lock and called without it, so a slow callback does not keep other
    // threads from the tables.
    PFNCALLBACK callback = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        if (Instance* found = FindInstance(instance))
            callback = found->callback;
    }
    if (!callback)
        return;
    Conversation& talk = *conversation;
    const HCONV hconv = (HCONV)(uintptr_t)talk.id;
    if (!talk.connected) {
        // The first frame must ask for the conversation; anything else ends it.
        bool accepted = false;
        if (frame.kind == kDdeFrameConnect) {
            HSZ topic = AcquireName(frame.name);
            HSZ service = AcquireName(talk.service);
            // The callback gets no conversation handle yet, only the topic and the service name.
            accepted = topic && callback(XTYP_CONNECT, 0, nullptr, topic, service, nullptr, 0, 0) != nullptr;
            ReleaseName(service);
            ReleaseName(topic);
            SendReply(talk, frame, accepted ? 1 : 0);
        }
        if (accepted) {
            talk.topic = frame.name;
            talk.connected = true;
        } else {
            // The reader sees the shutdown and posts the end; as connected is still false,
            // HandleServerEnd then gives the application no XTYP_DISCONNECT.
            shutdown(talk.fd, SHUT_RDWR);
        }
        return;
    }

    // Both names are released after the switch, so each case has to leave it by break and not by
    // return.
    HSZ topic = AcquireName(talk.topic);
    HSZ item = AcquireName(frame.name);
    // An advise loop is known by its folded item name together with its format, so one item can
    // have a loop in each of two formats, and each is stopped separately.
    const std::pair<std::string, UINT> loop(FoldName(frame.name), frame.format);
    switch (frame.kind) {
    case kDdeFrameExecute:
    case kDdeFramePoke: {
        // The handle lives only for the callback and is freed right after it; an application that
        // needs the bytes longer has to copy them.
        HDDEDATA data = NewData(instance, frame.data, frame.format, false);
        const UINT type = frame.kind == kDdeFrameExecute ? XTYP_EXECUTE : XTYP_POKE;
        const HDDEDATA answer = callback(type, frame.format, hconv, topic, type == XTYP_POKE ? item : nullptr, data, 0, 0);
        DdeFreeDataHandle(data);
        // Only the DDE_FACK bit counts; an answer without it reaches the client as a refusal.
        SendReply(talk, frame, ((uintptr_t)answer & DDE_FACK) ? 1 : 0);
        break;
    }
    case kDdeFrameRequest: {
        std::string bytes;
        // Starts as the format asked for; the reply carries whatever format TakeData leaves here.
        UINT format = frame.format;
        const bool answered = TakeData(callback(XTYP_REQUEST, frame.format, hconv, topic, item, nullptr, 0, 0), bytes, format);
        SendReply(talk, frame, answered ? 1 : 0, format, answered ? bytes : std::string());
        break;
    }
    case kDdeFrameAdviseStart: {
        // The loop is recorded only when the callback agrees, and DdePostAdvise serves recorded
        // loops only. Starting the same loop again leaves a single entry.
        const bool started = item && callback(XTYP_ADVSTART, frame.format, hconv, topic, item, nullptr, 0, 0) != nullptr;
        if (started)
            talk.advises.insert(loop);
        SendReply(talk, frame, started ? 1 : 0);
        break;
    }
    case kDdeFrameAdviseStop: {
        // Erased before the callback, so an advise posted from inside it no longer goes to this
        // loop. Stopping a loop that was never started is refused without asking the application.
        const bool stopped = talk.advises.erase(loop) > 0;
        if (stopped)
            callback(XTYP_ADVSTOP, frame.format, hconv, topic, item, nullptr, 0, 0);
        SendReply(talk, frame, stopped ? 1 : 0);
        break;
    }
    // A second connect frame also lands here and ends the conversation.
    default:
        shutdown(talk.fd, SHUT_RDWR);   // a client sends no replies or advise data
        break;
    }
    ReleaseName(item);
    ReleaseName(topic);
}

void HandleServerEnd(DWORD instance, const std::shared_ptr<Conversation>& conversation)
{
    // The application hears of the end only for a conversation it accepted. It is told before
    // EndConversation takes the conversation out of the table, so the handle can still be looked
    // up during the callback.
    if (conversation->connected) {
        PFNCALLBACK callback = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(TableLock());
            if (Instance* found = FindInstance(instance))
                callback = found->callback;
        }
        if (callback)
            callback(XTYP_DISCONNECT, 0, (HCONV)(uintptr_t)conversation->id, nullptr, nullptr, nullptr, 0, 0);
    }
    EndConversation(conversation);
}

}  // namespace dde_detail

HCONV DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, void* pCC)
{
    std::string service;
    std::string topic;
    std::shared_ptr<Mailbox> mailbox = MailboxOf(idInst);
    if (!mailbox)
        return nullptr;
    // Conversation context is not supported: pCC must be null.
    if (pCC || !NameText(hszService, service) || !NameText(hszTopic, topic)) {
        SetLastError(idInst, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    const std::string path = IpcSocketPath(kServicePrefix, service);
    sockaddr_un address;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || !IpcSocketAddress(path, address) || connect(fd, (const sockaddr*)&address, sizeof address) != 0) {
        if (fd >= 0)
            close(fd);
        SetLastError(idInst, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    std::shared_ptr<Conversation> conversation = NewConversation(idInst, fd, false);
    DdeFrame request;
    request.kind = kDdeFrameConnect;
    request.name = topic;
    const DWORD timeout = DdeGetConnectTimeout();
    // The limit applies to the send and then afresh to the reply, so with 1000 ms the two together
    // can take close to 2000 ms. From here on the socket belongs to the conversation if there is
    // one, which decides how it is closed on failure.
    if (!conversation || !SendFrame(fd, request, timeout) || !AwaitConnectReply(*conversation, timeout)) {
        if (conversation)
            EndConversation(conversation);
        else
            close(fd);
        SetLastError(idInst, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    conversation->service = service;
    conversation->topic = topic;
    // Added and given a reader only after the connect reply was read; an earlier reader would
    // compete with AwaitConnectReply for the same bytes.
    HCONV hconv = AddConversation(conversation);
    StartReader(conversation, mailbox);
    return hconv;
}

BOOL DdeDisconnect(HCONV hConv)
{
    std::shared_ptr<Conversation> conversation = FindConversation(hConv);
    if (!conversation)
        return FALSE;
    // Returns only when the reader thread has finished.
    EndConversation(conversation);
    return TRUE;
}

HDDEDATA DdeClientTransaction(BYTE* pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                              DWORD dwTimeout, DWORD* pdwResult)
{
    // Set to zero up front, so every failure below leaves it without DDE_FACK.
    if (pdwResult)
        *pdwResult = 0;
    std::shared_ptr<Conversation> conversation = FindConversation(hConv);
    // Only the client's side of a conversation can start transactions.
    if (!conversation || conversation->serverSide)
        return nullptr;
    const DWORD instance = conversation->instance;

    DdeFrame request;
    request.kind = FrameKindOf(wType);
    request.format = (WORD)wFmt;
    std::string item;
    const bool needsItem = request.kind != kDdeFrameExecute;
    const bool hasItem = hszItem && NameText(hszItem, item);
    if (cbData == 0xFFFFFFFFu) {
        // The data comes as a handle, which the library frees unless the application keeps it.
        UINT format = wFmt;
        if (!TakeData((HDDEDATA)pData, request.data, format)) {
            SetLastError(instance, DMLERR_INVALIDPARAMETER);
            return nullptr;
        }
    } else if (pData && cbData > 0) {
        // The same limit as in EncodeDdeFrame, tested here to report a distinct error: 65536 bytes
        // pass, 65537 do not.
        if (cbData > kDdeMaxData) {
            SetLastError(instance, DMLERR_MEMORY_ERROR);
            return nullptr;
        }
        request.data.assign((const char*)pData, cbData);
    }
    // Refuses an unknown type, an asynchronous call, an item handle without a name, and an execute
    // that names an item.
    if (request.kind == 0 || dwTimeout == TIMEOUT_ASYNC || (hszItem && !hasItem) || (!needsItem && hszItem)) {
        SetLastError(instance, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    if (request.kind == kDdeFrameExecute)
        request.format = 0;
    request.name = item;
    // A fresh number for each request lets AwaitReply tell this reply from a late one to an
    // earlier request.
    request.serial = conversation->nextSerial++;

    bool ended = false;
    DdeFrame reply;
    {
        // A conversation whose reader has already stopped can get no reply, so it fails at once
        // instead of waiting for the time-out.
        std::lock_guard<std::mutex> lock(conversation->mutex);
        ended = !conversation->standing;
    }
    if (ended || !SendFrame(conversation->fd, request, dwTimeout)) {
        SetLastError(instance, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    if (!AwaitReply(*conversation, request.serial, dwTimeout, reply, ended)) {
        // The flag ended separates the two reasons for a false: a lost conversation, or a time-out
        // whose code depends on the kind of request.
        SetLastError(instance, ended ? DMLERR_NO_CONV_ESTABLISHED : TimeoutErrorOf(request.kind));
        return nullptr;
    }
    if (reply.status != 1) {
        SetLastError(instance, DMLERR_NOTPROCESSED);
        return nullptr;
    }
    if (pdwResult)
        *pdwResult = DDE_FACK;
    // Only a request returns a data handle. The other kinds return 1 as a plain success value,
    // which must not be used as a handle.
    if (request.kind == kDdeFrameRequest)
        return NewData(instance, std::move(reply.data), reply.format, true);
    return (HDDEDATA)(uintptr_t)TRUE;
}

HDDEDATA DdeNameService(DWORD idInst, HSZ hsz1, HSZ, UINT afCmd)
{
    std::string name;
    std::shared_ptr<Mailbox> mailbox = MailboxOf(idInst);
    if (!mailbox || !NameText(hsz1, name)) {
        SetLastError(idInst, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    const std::string folded = FoldName(name);
    // Tested first, so unregistering wins if both flags are set.
    if (afCmd & DNS_UNREGISTER) {
        std::unique_ptr<Service> stopping;
        {
            std::lock_guard<std::recursive_mutex> lock(TableLock());
            Instance* instance = FindInstance(idInst);
            if (!instance)
                return nullptr;
            auto it = std::find_if(instance->services.begin(), instance->services.end(),
                                   [&](const std::unique_ptr<Service>& s) { return FoldName(s->name) == folded; });
            if (it == instance->services.end())
                return nullptr;
            // Taken off the list under the lock but stopped outside it, because StopService waits
            // for the accept thread.
            stopping = std::move(*it);
            instance->services.erase(it);
        }
        StopService(*stopping);
        return (HDDEDATA)(uintptr_t)TRUE;
    }
    if (!(afCmd & DNS_REGISTER)) {
        SetLastError(idInst, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        Instance* instance = FindInstance(idInst);
        if (!instance)
            return nullptr;
        if (instance->flags & APPCMD_CLIENTONLY) {
            instance->lastError = DMLERR_DLL_USAGE;
            return nullptr;
        }
    }

    auto service = std::make_unique<Service>();
    service->name = name;
    service->path = IpcSocketPath(kServicePrefix, name);
    sockaddr_un address;
    service->fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool bound = service->fd >= 0 && IpcSocketAddress(service->path, address) &&
                 bind(service->fd, (const sockaddr*)&address, sizeof address) == 0;
    if (!bound && service->fd >= 0 && errno == EADDRINUSE) {
        // A socket left behind by a server that ended refuses connections and is replaced; a live one is
        // kept.
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool stale = probe >= 0 && connect(probe, (const sockaddr*)&address, sizeof address) != 0 &&
                           errno == ECONNREFUSED;
        if (probe >= 0)
            close(probe);
        // bind fails on a path that exists, so the stale file has to go before the second try.
        bound = stale && unlink(service->path.c_str()) == 0 &&
                bind(service->fd, (const sockaddr*)&address, sizeof address) == 0;
    }
    if (!bound || listen(service->fd, 8) != 0 || pipe2(service->stop, O_CLOEXEC) != 0) {
        // The socket file is removed only if this call bound it; otherwise it may belong to a
        // running server.
        const bool ours = bound;
        CloseDescriptor(service->fd);
        CloseDescriptor(service->stop[0]);
        if (ours)
            unlink(service->path.c_str());
        SetLastError(idInst, DMLERR_DLL_USAGE);
        return nullptr;
    }
    // The thread keeps a plain pointer to the service. It stays valid when the unique_ptr moves
    // into the list, since the object itself does not move, and StopService joins the thread
    // before the service is released.
    service->acceptor = std::thread(AcceptConnections, service.get(), idInst, mailbox);
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Instance* instance = FindInstance(idInst);
    if (!instance) {
        StopService(*service);
        return nullptr;
    }
    instance->services.push_back(std::move(service));
    return (HDDEDATA)(uintptr_t)TRUE;
}

BOOL DdePostAdvise(DWORD idInst, HSZ hszTopic, HSZ hszItem)
{
    std::string topic;
    std::string item;
    PFNCALLBACK callback = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        Instance* instance = FindInstance(idInst);
        if (!instance || !NameText(hszTopic, topic) || !NameText(hszItem, item))
            return FALSE;
        callback = instance->callback;
    }
    const std::string foldedTopic = FoldName(topic);
    const std::string foldedItem = FoldName(item);
    for (const std::shared_ptr<Conversation>& conversation : ConversationsOf(idInst)) {
        if (!conversation->serverSide || !conversation->connected || FoldName(conversation->topic) != foldedTopic)
            continue;
        // Walks a copy of the set, so loops started or stopped while the callback runs do not
        // disturb the iteration. The callback is asked once for each matching format of each
        // conversation.
        for (const auto& [loopItem, format] : std::set<std::pair<std::string, UINT>>(conversation->advises)) {
            if (loopItem != foldedItem)
                continue;
            std::string bytes;
            UINT dataFormat = format;
            const HDDEDATA answer = callback(XTYP_ADVREQ, format, (HCONV)(uintptr_t)conversation->id, hszTopic,
                                             hszItem, nullptr, 0, 0);
            // No data means no frame this time; the loop itself stays started.
            if (!TakeData(answer, bytes, dataFormat))
                continue;
            DdeFrame advice;
            advice.kind = kDdeFrameAdviseData;
            advice.format = (WORD)dataFormat;
            advice.name = item;
            advice.data = std::move(bytes);
            // A frame cut off part way would leave the client misreading every length after it, so
            // the conversation is ended.
            if (!SendFrame(conversation->fd, advice, kWriteTimeoutMs))
                shutdown(conversation->fd, SHUT_RDWR);
        }
    }
    // Also TRUE when no conversation had a matching loop.
    return TRUE;
}
