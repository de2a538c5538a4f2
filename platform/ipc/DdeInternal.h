// What the files of the DDE library share: the process-wide tables of instances, conversations, string
// and data handles, the mailbox through which reader threads hand frames to an instance's thread, and
// the socket helpers. Not for use outside platform/ipc.
#pragma once

#include "platform/ipc/Dde.h"
#include "platform/ipc/DdeFrame.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CWnd;

namespace dde_detail {

// What a reader thread hands to the instance's thread: a frame of a conversation, or its end.
struct Pending {
    DWORD conversation = 0;
    bool ended = false;
    DdeFrame frame;
};

// Shared between an instance and the reader threads of its conversations, which may outlive it briefly.
struct Mailbox {
    std::mutex mutex;
    std::deque<Pending> pending;
    HWND window = nullptr;   // the instance's hidden window; null once the instance ends
};

struct Conversation {
    DWORD id = 0;
    DWORD instance = 0;
    bool serverSide = false;
    int fd = -1;
    int wake[2] = {-1, -1};              // written by the reader when a reply arrived or the socket ended
    std::string service;
    std::string topic;
    std::thread reader;
    std::string leftover;                // bytes read past the connect reply, for the reader
    DWORD nextSerial = 1;
    bool connected = false;              // server side: the connect was accepted
    bool endDelivered = false;           // the end was reported to the instance's callback
    std::set<std::pair<std::string, UINT>> advises;   // server side: folded item names and formats

    std::mutex mutex;                    // guards the two below
    std::deque<DdeFrame> replies;
    bool standing = true;                // the socket has not ended
};

struct Service {
    std::string name;
    std::string path;
    int fd = -1;
    int stop[2] = {-1, -1};
    std::thread acceptor;
};

struct Instance {
    DWORD id = 0;
    PFNCALLBACK callback = nullptr;
    DWORD flags = 0;
    UINT lastError = DMLERR_NO_ERROR;
    std::shared_ptr<Mailbox> mailbox;
    CWnd* window = nullptr;
    std::map<HSZ, int> strings;          // string handles this instance made and has not freed
    std::vector<std::unique_ptr<Service>> services;
};

// The one lock of the library's tables. Never held while a callback runs, while waiting on a socket
// or while joining a thread.
std::recursive_mutex& TableLock();
Instance* FindInstance(DWORD id);                         // under the lock
std::shared_ptr<Conversation> FindConversation(HCONV hConv);
std::shared_ptr<Conversation> FindConversation(DWORD id);
HCONV AddConversation(std::shared_ptr<Conversation> conversation);
void RemoveConversation(DWORD id);
std::vector<std::shared_ptr<Conversation>> ConversationsOf(DWORD instance);
void SetLastError(DWORD instance, UINT error);

// Names: handles held by the library itself (not by an instance) for the duration of a callback.
HSZ AcquireName(const std::string& text);
void ReleaseName(HSZ hsz);
bool NameText(HSZ hsz, std::string& text);
std::string FoldName(const std::string& text);            // the text as names compare
void ReleaseInstanceNames(Instance& instance);

// Data: a handle owned by the library (given to a callback) or by the application.
HDDEDATA NewData(DWORD instance, std::string bytes, UINT format, bool appOwned);
bool DataOf(HDDEDATA hData, std::string& bytes, UINT& format, bool& appOwned);
void FreeInstanceData(DWORD instance);

// Sockets.
bool SendFrame(int fd, const DdeFrame& frame, DWORD timeoutMs);
void StartReader(const std::shared_ptr<Conversation>& conversation, const std::shared_ptr<Mailbox>& mailbox);
void EndConversation(const std::shared_ptr<Conversation>& conversation);   // closes and joins; not under the lock
void StopService(Service& service);
void Post(Mailbox& mailbox, Pending pending);
unsigned long long MonotonicMilliseconds();

// Handles the frames and ends that reached the instance; on its thread.
void DeliverPending(DWORD instance);
void HandleServerFrame(DWORD instance, const std::shared_ptr<Conversation>& conversation, const DdeFrame& frame);
void HandleServerEnd(DWORD instance, const std::shared_ptr<Conversation>& conversation);

}  // namespace dde_detail
