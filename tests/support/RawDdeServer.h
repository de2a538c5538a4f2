// A DDE server that speaks the frames by hand over the service's socket, for tests of clients: it
// accepts one client and hands each frame it reads to the test's answer function, which returns the
// bytes to send back (empty: nothing). So a test plays a server that answers late, wrongly, with data
// of any shape, or not at all. Header only: the platform's and the libraries' tests both use it.
#pragma once

#include "platform/ipc/DdeFrame.h"
#include "platform/ipc/RuntimeFolder.h"

#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

class RawDdeServer {
public:
    using Answer = std::function<std::string(const DdeFrame& frame)>;

    RawDdeServer(const std::string& service, Answer answer) : m_answer(std::move(answer))
    {
        sockaddr_un address;
        m_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_listening = IpcSocketAddress(IpcSocketPath("dde.", service), address) &&
                      bind(m_listen, (const sockaddr*)&address, sizeof address) == 0 && listen(m_listen, 4) == 0 &&
                      pipe2(m_stop, O_CLOEXEC) == 0;
        if (m_listening)
            m_thread = std::thread([this] { Run(); });
    }
    ~RawDdeServer()
    {
        if (m_thread.joinable()) {
            [[maybe_unused]] ssize_t written = write(m_stop[1], "x", 1);
            m_thread.join();
        }
        close(m_listen);
        close(m_stop[0]);
        close(m_stop[1]);
    }
    RawDdeServer(const RawDdeServer&) = delete;
    RawDdeServer& operator=(const RawDdeServer&) = delete;

    bool Listening() const { return m_listening; }

    static std::string Frame(BYTE kind, DWORD serial, BYTE status, const std::string& name, const std::string& data)
    {
        DdeFrame frame;
        frame.kind = kind;
        frame.status = status;
        frame.serial = serial;
        frame.format = data.empty() ? 0 : 1;
        frame.name = name;
        frame.data = data;
        std::string bytes;
        EncodeDdeFrame(frame, bytes);
        return bytes;
    }
    static std::string Reply(DWORD serial, BYTE status, const std::string& data = std::string())
    {
        return Frame(kDdeFrameReply, serial, status, std::string(), data);
    }
    // Accepts every connect and acknowledges nothing else.
    static std::string AcceptConnect(const DdeFrame& frame)
    {
        return frame.kind == kDdeFrameConnect ? Reply(frame.serial, 1) : std::string();
    }

private:
    void Run()
    {
        pollfd waitAccept[2] = {{m_listen, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (poll(waitAccept, 2, -1) <= 0 || waitAccept[1].revents)
            return;
        const int client = accept(m_listen, nullptr, nullptr);
        std::string buffer;
        for (;;) {
            pollfd watch[2] = {{client, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (poll(watch, 2, -1) <= 0 || watch[1].revents)
                break;
            char chunk[1024];
            const ssize_t got = recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                break;
            buffer.append(chunk, (size_t)got);
            DdeFrame frame;
            size_t used = 0;
            while (DecodeDdeFrame((const BYTE*)buffer.data(), buffer.size(), frame, used) == DdeDecodeResult::Complete) {
                buffer.erase(0, used);
                const std::string answer = m_answer(frame);
                if (!answer.empty())
                    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        }
        close(client);
    }

    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    bool m_listening = false;
    Answer m_answer;
    std::thread m_thread;
};
