// Test helpers of the DDE library: a server on a thread of its own with its own message loop, and a
// raw socket server that speaks the frames by hand (one that answers late, badly or not at all).
#pragma once

#include "platform/ipc/Dde.h"
#include "platform/ipc/DdeFrame.h"

#include <atomic>
#include <functional>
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

// A socket that listens as the service name, accepts one client and hands each frame it reads to the
// answer function, which returns the bytes to send back (empty: nothing).
class RawDdeServer {
public:
    using Answer = std::function<std::string(const DdeFrame& frame)>;
    RawDdeServer(const std::string& service, Answer answer);
    ~RawDdeServer();
    RawDdeServer(const RawDdeServer&) = delete;
    RawDdeServer& operator=(const RawDdeServer&) = delete;

    // A reply frame.
    static std::string Reply(DWORD serial, BYTE status, const std::string& data = std::string());

private:
    void Run();
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    Answer m_answer;
    std::thread m_thread;
};
