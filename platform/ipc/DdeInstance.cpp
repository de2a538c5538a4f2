// DDE instances: their tables, the hidden window through which frames reach the instance's thread, the
// delivery of those frames to the callback, and the bounded wait for advise data.
#include "platform/ipc/DdeInternal.h"

#include "platform/base/Time.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

using namespace dde_detail;

namespace {

// Word to the hidden window that frames wait in the mailbox.
const UINT kFramesArrived = WM_APP + 0x0DDE;

// Owns the instances, while conversations are shared with whoever is using one, so removing a
// conversation here does not destroy it under a running delivery. Both number series start at 1,
// which leaves 0 to mean none.
struct Tables {
    std::map<DWORD, std::unique_ptr<Instance>> instances;
    std::map<DWORD, std::shared_ptr<Conversation>> conversations;
    DWORD nextInstance = 1;
    DWORD nextConversation = 1;
};

// Allocated once and never destroyed, so threads still running while the process exits can go on
// using it.
Tables& TheTables()
{
    static Tables* tables = new Tables;
    return *tables;
}

// Atomic because these are read and set without TableLock; they apply to the whole process, not to
// one instance.
std::atomic<DWORD> g_connectTimeout{DDE_CONNECT_TIMEOUT_DEFAULT};
std::atomic<DWORD> g_adviseWaitLimit{DDE_ADVISE_WAIT_DEFAULT};

// Runs on the thread that called DdeInitialize, since window messages are dispatched by the thread
// that created the window. Callbacks made from here therefore arrive on that thread.
class CDdeWindow : public CWnd {
public:
    explicit CDdeWindow(DWORD instance) : m_instance(instance) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kFramesArrived) {
            DeliverPending(m_instance);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    DWORD m_instance;
};

// Copies the pointer out under the lock so that the callback itself can be called without it. Null
// means the instance has ended.
PFNCALLBACK CallbackOf(DWORD instance)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Instance* found = FindInstance(instance);
    return found ? found->callback : nullptr;
}

// Advise data or the end of a client's conversation, given to the callback.
void HandleClientPending(DWORD instance, const std::shared_ptr<Conversation>& conversation, const Pending& pending)
{
    PFNCALLBACK callback = CallbackOf(instance);
    const HCONV hconv = (HCONV)(uintptr_t)conversation->id;
    if (pending.ended) {
        // Set before the callback runs, and even without one, so that DdeWaitForAdvise stops
        // counting this conversation as a source of data.
        conversation->endDelivered = true;
        if (callback)
            callback(XTYP_DISCONNECT, 0, hconv, nullptr, nullptr, nullptr, 0, 0);
        return;
    }
    if (pending.frame.kind != kDdeFrameAdviseData || !callback)
        return;
    // These handles live only for the callback. One that wants to keep a name calls
    // DdeKeepStringHandle. An empty or overlong text gives a null handle, which ReleaseName
    // ignores.
    HSZ topic = AcquireName(conversation->topic);
    HSZ item = AcquireName(pending.frame.name);
    HDDEDATA data = NewData(instance, pending.frame.data, pending.frame.format, false);
    callback(XTYP_ADVDATA, pending.frame.format, hconv, topic, item, data, 0, 0);
    // Frees the block if the callback has not done so; when it has, the number is no longer in the
    // table and this does nothing.
    DdeFreeDataHandle(data);
    ReleaseName(item);
    ReleaseName(topic);
}

}  // namespace

namespace dde_detail {

std::recursive_mutex& TableLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

// The bare pointer is good only while the caller keeps holding TableLock, as DdeUninitialize on
// another thread could otherwise destroy the instance.
Instance* FindInstance(DWORD id)
{
    auto it = TheTables().instances.find(id);
    return it == TheTables().instances.end() ? nullptr : it->second.get();
}

std::shared_ptr<Conversation> FindConversation(DWORD id)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    auto it = TheTables().conversations.find(id);
    return it == TheTables().conversations.end() ? nullptr : it->second;
}

std::shared_ptr<Conversation> FindConversation(HCONV hConv)
{
    const uintptr_t id = (uintptr_t)hConv;
    // Refuses a value wider than 32 bits, as the cast would cut it down to some other
    // conversation's number: 0x100000001 would become 1.
    return id > 0xFFFFFFFFu ? nullptr : FindConversation((DWORD)id);
}

HCONV AddConversation(std::shared_ptr<Conversation> conversation)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    conversation->id = TheTables().nextConversation++;
    TheTables().conversations[conversation->id] = conversation;
    return (HCONV)(uintptr_t)conversation->id;
}

void RemoveConversation(DWORD id)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    TheTables().conversations.erase(id);
}

// Returns a snapshot, so the caller can end conversations, which removes them from the table,
// while walking the list and without holding the lock.
std::vector<std::shared_ptr<Conversation>> ConversationsOf(DWORD instance)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    std::vector<std::shared_ptr<Conversation>> found;
    for (auto& [id, conversation] : TheTables().conversations) {
        if (conversation->instance == instance)
            found.push_back(conversation);
    }
    return found;
}

void SetLastError(DWORD instance, UINT error)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    if (Instance* found = FindInstance(instance))
        found->lastError = error;
}

// Called from reader threads. The entry is queued before the window is told, so the message finds
// it there. The window is copied under the mailbox lock and used after it, so the receiving thread
// is not held up by that lock.
void Post(Mailbox& mailbox, Pending pending)
{
    HWND window;
    {
        std::lock_guard<std::mutex> lock(mailbox.mutex);
        mailbox.pending.push_back(std::move(pending));
        window = mailbox.window;
    }
    if (window)
        PostMessage(window, kFramesArrived, 0, 0);
}

void DeliverPending(DWORD instance)
{
    std::shared_ptr<Mailbox> mailbox;
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        Instance* found = FindInstance(instance);
        if (!found)
            return;
        // Sharing the mailbox keeps it alive through the loop even if a callback ends the
        // instance.
        mailbox = found->mailbox;
    }
    // One message empties the whole mailbox, so messages posted for entries already taken find
    // nothing and return.
    for (;;) {
        Pending pending;
        {
            std::lock_guard<std::mutex> lock(mailbox->mutex);
            if (mailbox->pending.empty())
                return;
            // Each entry is taken out before it is handled, and the lock is dropped. A callback
            // that runs a message loop can thus enter here again without deadlock and without
            // getting the same entry twice.
            pending = std::move(mailbox->pending.front());
            mailbox->pending.pop_front();
        }
        std::shared_ptr<Conversation> conversation = FindConversation(pending.conversation);
        if (!conversation || conversation->instance != instance)
            continue;   // ended by this side meanwhile
        if (!conversation->serverSide)
            HandleClientPending(instance, conversation, pending);
        else if (pending.ended)
            HandleServerEnd(instance, conversation);
        else
            HandleServerFrame(instance, conversation, pending.frame);
    }
}

}  // namespace dde_detail

UINT DdeInitialize(DWORD* pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD)
{
    if (!pidInst || *pidInst != 0 || !pfnCallback)
        return DMLERR_INVALIDPARAMETER;
    auto instance = std::make_unique<Instance>();
    instance->callback = pfnCallback;
    instance->flags = afCmd;
    instance->mailbox = std::make_shared<Mailbox>();
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        // The number is taken before the window exists because the window needs it. If creating
        // the window fails, the number is simply skipped and *pidInst stays 0.
        instance->id = TheTables().nextInstance++;
    }
    auto window = std::make_unique<CDdeWindow>(instance->id);
    if (!window->CreateEx(0, nullptr, "DDE", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return DMLERR_SYS_ERROR;
    // Needs no mailbox lock: the instance is not in the table yet, so no other thread can know
    // this mailbox.
    instance->mailbox->window = window->GetSafeHwnd();
    instance->window = window.release();
    *pidInst = instance->id;
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    TheTables().instances[instance->id] = std::move(instance);
    return DMLERR_NO_ERROR;
}

// The order matters. Out of the table first, so lookups fail and a second call returns FALSE; then
// the mailbox is cut off from the window, so readers still running cannot post to it. Services
// stop before conversations end, so no new ones are accepted meanwhile. Handles go last.
BOOL DdeUninitialize(DWORD idInst)
{
    std::unique_ptr<Instance> instance;
    {
        std::lock_guard<std::recursive_mutex> lock(TableLock());
        auto it = TheTables().instances.find(idInst);
        if (it == TheTables().instances.end())
            return FALSE;
        instance = std::move(it->second);
        TheTables().instances.erase(it);
    }
    {
        std::lock_guard<std::mutex> lock(instance->mailbox->mutex);
        instance->mailbox->window = nullptr;
        instance->mailbox->pending.clear();
    }
    // Done without TableLock, because stopping and ending join threads, and those threads may need
    // the lock to finish.
    for (auto& service : instance->services)
        StopService(*service);
    for (const std::shared_ptr<Conversation>& conversation : ConversationsOf(idInst))
        EndConversation(conversation);
    delete instance->window;
    ReleaseInstanceNames(*instance);
    FreeInstanceData(idInst);
    return TRUE;
}

// Reading the error clears it, so a second call returns DMLERR_NO_ERROR unless something failed in
// between.
UINT DdeGetLastError(DWORD idInst)
{
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    Instance* instance = FindInstance(idInst);
    if (!instance)
        return DMLERR_DLL_NOT_INITIALIZED;
    const UINT error = instance->lastError;
    instance->lastError = DMLERR_NO_ERROR;
    return error;
}

// Keeps dispatching messages while it waits, since the advise data itself arrives as a message to
// the hidden window. It ends when the flag is set, the limit passes, no client conversation is
// left, or the thread is told to quit.
BOOL DdeWaitForAdvise(DWORD idInst, const int* adviceFlag)
{
    if (!adviceFlag)
        return FALSE;
    const ULONGLONG limit = DdeGetAdviseWaitLimit();
    const ULONGLONG start = GetTickCount64();
    // A thread timer wakes the wait at the limit when nothing else arrives.
    const UINT_PTR timer = SetTimer(nullptr, 0, (UINT)std::min<ULONGLONG>(limit, 0x7FFFFFFF), nullptr);
    bool quit = false;
    int quitCode = 0;
    auto anyStanding = [idInst] {
        for (const std::shared_ptr<Conversation>& conversation : ConversationsOf(idInst)) {
            if (!conversation->serverSide && !conversation->endDelivered)
                return true;
        }
        return false;
    };
    // The limit is measured from the start, so a steady flow of other messages does not extend it.
    // With 5000 ms, a message at 4900 ms leaves only 100 ms more.
    while (!*adviceFlag && anyStanding() && GetTickCount64() - start < limit) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            quit = true;
            quitCode = (int)msg.wParam;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    KillTimer(nullptr, timer);
    // The quit message was consumed by this loop, so it is posted again for the caller's own
    // message loop to see.
    if (quit)
        PostQuitMessage(quitCode);
    return *adviceFlag ? TRUE : FALSE;
}

void DdeSetConnectTimeout(DWORD milliseconds)
{
    g_connectTimeout = milliseconds ? milliseconds : DDE_CONNECT_TIMEOUT_DEFAULT;
}

DWORD DdeGetConnectTimeout()
{
    return g_connectTimeout;
}

// Zero restores the default. A wait already running keeps the limit it read at its start.
void DdeSetAdviseWaitLimit(DWORD milliseconds)
{
    g_adviseWaitLimit = milliseconds ? milliseconds : DDE_ADVISE_WAIT_DEFAULT;
}

DWORD DdeGetAdviseWaitLimit()
{
    return g_adviseWaitLimit;
}
