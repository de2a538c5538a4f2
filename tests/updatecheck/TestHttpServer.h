// A small HTTP server for the update checker's tests: it listens on an ephemeral port of 127.0.0.1,
// records every request and answers each with the body it was given, or stays silent. It serves until
// it is destroyed, however long a busy machine makes the test that holds it.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;                         // path and query as sent
        std::map<std::string, std::string> headers; // names in lower case
    };

    enum class Mode {
        Answer, // answers every request with the status and body set
        Silent, // accepts connections and never answers
        Partial, // sends the head and the body set, announces more and never sends it
    };

    explicit TestHttpServer(Mode mode = Mode::Answer);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path) const;
    void SetAnswer(int status, const std::string& body);
    std::vector<Request> Requests() const;

    // A port of 127.0.0.1 on which nothing listens.
    static int ClosedPort();

private:
    void Serve();
    void Handle(int connection);

    Mode m_mode;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    int m_status = 200;
    std::string m_body;
    std::vector<Request> m_requests;
    std::vector<int> m_heldConnections; // silent mode: closed when the server stops
    std::thread m_thread;
};

// Seconds of the monotonic clock.
double MonotonicSeconds();

// Base64 of text, for the expected basic-authentication header.
std::string Base64(const std::string& text);
