// A DDE server of the library on a thread of its own with its own message loop, for the tests of the
// DDE library.
#pragma once

#include "platform/ipc/Dde.h"
#include "platform/ipc/DdeFrame.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Serves the service "TestService", topic "TestTopic", item "Item" from a thread of its own: keeps the
// text poked on the item, answers a request with it, acknowledges every execute but "REFUSE" and on the
// execute "ADVISE" sends the advice bytes on every advise loop of the item; "QUIT" ends the server.
class DdeServerThread {
public:
    explicit DdeServerThread(std::string advice = "advice");
    ~DdeServerThread();
    DdeServerThread(const DdeServerThread&) = delete;
    DdeServerThread& operator=(const DdeServerThread&) = delete;

    bool Registered() const { return m_registered; }
    // Ends the server's instance and thread; its conversations end with it.
    void Stop();
    std::vector<std::string> Log();   // "EXECUTE x", "POKE x", "ADVSTART", "ADVSTOP", "DISCONNECT"

private:
    void Run();
    static HDDEDATA Callback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR);

    std::string m_advice;
    std::string m_kept;
    DWORD m_instance = 0;
    HSZ m_topic = nullptr;
    HSZ m_item = nullptr;
    HWND m_quitWindow = nullptr;
    std::atomic<bool> m_registered{false};
    std::atomic<bool> m_ready{false};
    std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::thread m_thread;
};
