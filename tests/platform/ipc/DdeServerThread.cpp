// The DDE test server built on the library's server side.
#include "tests/platform/ipc/DdeServerThread.h"

#include "platform/window/Window.h"

#include <cstring>

namespace {

const UINT kQuit = WM_APP + 1;
// The callback is handed no pointer to its server, so Run stores one here, in the copy that
// belongs to its own thread, before DdeInitialize.
thread_local DdeServerThread* t_server = nullptr;

class QuitWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kQuit) {
            // PostQuitMessage ends the loop of the calling thread only, so Stop posts kQuit to
            // this window instead of calling it directly.
            PostQuitMessage(0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::string TextOf(HDDEDATA data)
{
    DWORD size = 0;
    const BYTE* bytes = DdeAccessData(data, &size);
    // The text is cut by the size of the data, not at a zero byte, so a terminator that was sent
    // stays in the string.
    return bytes ? std::string((const char*)bytes, size) : std::string();
}

} // namespace

DdeServerThread::DdeServerThread(std::string advice) : m_advice(std::move(advice))
{
    m_thread = std::thread([this] { Run(); });
    // Stop needs the window handle that Run stores before it sets m_ready.
    while (!m_ready)
        std::this_thread::yield();
}

DdeServerThread::~DdeServerThread()
{
    Stop();
}

void DdeServerThread::Stop()
{
    // After an explicit Stop the destructor calls it again, with the thread already joined.
    if (!m_thread.joinable())
        return;
    PostMessage(m_quitWindow, kQuit, 0, 0);
    m_thread.join();
}

std::vector<std::string> DdeServerThread::Log()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

void DdeServerThread::Run()
{
    t_server = this;
    QuitWindow quitWindow;
    quitWindow.CreateEx(0, nullptr, "quit", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    m_quitWindow = quitWindow.GetSafeHwnd();
    if (DdeInitialize(&m_instance, Callback, APPCLASS_STANDARD, 0) == DMLERR_NO_ERROR) {
        HSZ service = DdeCreateStringHandle(m_instance, "TestService", CP_WINANSI);
        m_topic = DdeCreateStringHandle(m_instance, "TestTopic", CP_WINANSI);
        m_item = DdeCreateStringHandle(m_instance, "Item", CP_WINANSI);
        m_registered = DdeNameService(m_instance, service, nullptr, DNS_REGISTER) != nullptr;
    }
    // Set outside the branch above, or the constructor would wait forever after a failed
    // DdeInitialize.
    m_ready = true;
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    DdeUninitialize(m_instance);
}

HDDEDATA DdeServerThread::Callback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    DdeServerThread& server = *t_server;
    const bool isTopic = DdeCmpStringHandles(hsz1, server.m_topic) == 0;
    const bool isItem = DdeCmpStringHandles(hsz2, server.m_item) == 0;
    auto log = [&](const std::string& line) {
        // Log copies the list under the same mutex, since its caller may be on another thread.
        std::lock_guard<std::mutex> lock(server.m_mutex);
        server.m_log.push_back(line);
    };
    switch (type) {
    case XTYP_CONNECT:
        return (HDDEDATA)(uintptr_t)isTopic;
    case XTYP_EXECUTE: {
        const std::string command = TextOf(data);
        log("EXECUTE " + command);
        // The 7 counts the terminator. A command sent without its zero byte matches none of the
        // three texts and is simply acknowledged.
        if (command == std::string("ADVISE", 7))
            DdePostAdvise(server.m_instance, server.m_topic, server.m_item);
        // This runs on the server's thread, so the loop in Run ends after the callback has
        // returned its answer.
        if (command == std::string("QUIT", 5))
            PostQuitMessage(0);
        return (HDDEDATA)(uintptr_t)(command == std::string("REFUSE", 7) ? DDE_FNOTPROCESSED : DDE_FACK);
    }
    case XTYP_POKE:
        if (!isItem)
            return nullptr;
        server.m_kept = TextOf(data);
        log("POKE " + server.m_kept);
        return (HDDEDATA)(uintptr_t)DDE_FACK;
    case XTYP_REQUEST:
        if (!isItem || format != CF_TEXT)
            return nullptr;
        // The answer is the last poked text, byte for byte, with its terminator if one was sent.
        return DdeCreateDataHandle(server.m_instance, (BYTE*)server.m_kept.data(), (DWORD)server.m_kept.size(), 0,
                                   hsz2, CF_TEXT, 0);
    case XTYP_ADVSTART:
        // Logged before the item is checked, so a refused advise loop leaves a line too, unlike a
        // refused poke.
        log("ADVSTART");
        return (HDDEDATA)(uintptr_t)isItem;
    case XTYP_ADVREQ:
        // The ADVISE command leads here through DdePostAdvise; the text is the one given to the
        // constructor.
        return DdeCreateDataHandle(server.m_instance, (BYTE*)server.m_advice.data(), (DWORD)server.m_advice.size(),
                                   0, hsz2, CF_TEXT, 0);
    case XTYP_ADVSTOP:
        log("ADVSTOP");
        return nullptr;
    case XTYP_DISCONNECT:
        log("DISCONNECT");
        return nullptr;
    default:
        return nullptr;
    }
}
