// A small HTTP server on 127.0.0.1 for the update checker's tests.
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace {

// The serving thread looks at m_stop at least this often while idle, which bounds how long the
// destructor waits for it.
constexpr int kPollMs = 20;
constexpr size_t kMaxHeaderBytes = 64 * 1024;

// Returns a bound socket that does not listen yet and stores its port; the caller owns the
// descriptor. Throws on failure with nothing left open.
int ListenOnLoopback(int& port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so servers can run side by side; getsockname then
    // reads the chosen number back into address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, (sockaddr*)&address, sizeof(address)) != 0 || getsockname(fd, (sockaddr*)&address, &length) != 0) {
        close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = (char)std::tolower((unsigned char)c);
    return text;
}

// Drops blanks at both ends and the carriage return at the end: " abc \r" has first 1 and last 3,
// which gives "abc". Text of blanks only gives an empty string.
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

// Only differences between two calls mean anything; setting the system's date does not disturb
// them.
double MonotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + now.tv_nsec * 1e-9;
}

TestHttpServer::TestHttpServer(Mode mode) : m_mode(mode)
{
    // The client must reach the loopback address directly, whatever proxy the environment names.
    setenv("no_proxy", "127.0.0.1", 1);
    m_listener = ListenOnLoopback(m_port);
    // A constructor that throws runs no destructor, so the listener is closed by hand here. The
    // thread starts last, when the socket and port it relies on are ready.
    if (listen(m_listener, 16) != 0) {
        close(m_listener);
        throw std::runtime_error("listen");
    }
    m_thread = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer()
{
    // The order matters: the thread uses the listener and m_heldConnections without a lock, so
    // they may be touched here only after the join.
    m_stop = true;
    m_thread.join();
    close(m_listener);
    for (int connection : m_heldConnections)
        close(connection);
}

std::string TestHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void TestHttpServer::SetAnswer(int status, const std::string& body)
{
    // The lock keeps status and body together: Handle copies both under the same mutex and so
    // never mixes two calls.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status = status;
    m_body = body;
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int TestHttpServer::ClosedPort()
{
    int port = 0;
    int fd = ListenOnLoopback(port);
    close(fd); // bound but never listened on, and now released
    return port;
}

// Serves one connection at a time on the server's own thread. Clients that arrive meanwhile wait
// in the listen queue.
void TestHttpServer::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0)
            continue;
        int connection = accept(m_listener, nullptr, nullptr);
        if (connection >= 0)
            Handle(connection);
    }
}

void TestHttpServer::Handle(int connection)
{
    // The request head, up to the blank line.
    std::string head;
    char buffer[4096];
    // Reading also ends after a second without data, when the client closes or when the server
    // stops. Whatever arrived by then is still parsed, recorded and answered.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHeaderBytes && !m_stop) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, 1000) <= 0)
            break;
        ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        head.append(buffer, (size_t)got);
    }

    Request request;
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // For "GET /check?p=1 HTTP/1.1" the blanks are at 3 and 14, so the target is the 10 characters
    // from 4 on.
    size_t firstBlank = requestLine.find(' ');
    size_t secondBlank = requestLine.find(' ', firstBlank + 1);
    if (firstBlank != std::string::npos) {
        request.method = requestLine.substr(0, firstBlank);
        request.target = requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1);
    }
    while (lineEnd != std::string::npos) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[Lower(line.substr(0, colon))] = Trimmed(line.substr(colon + 1));
    }

    int status;
    std::string body;
    {
        // Recorded before the answer goes out, so a client that has its answer finds its request
        // in Requests(). The lock is released before the sending, which may block.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        status = m_status;
        body = m_body;
    }

    if (m_mode == Mode::Silent) {
        // Kept open so that the client waits for its own time-out instead of seeing the connection
        // close.
        m_heldConnections.push_back(connection);
        return;
    }
    // The 100 bytes that never follow keep the client waiting for the rest of the body.
    const size_t announced = m_mode == Mode::Partial ? body.size() + 100 : body.size();
    std::string answer = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(announced) +
                         "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < answer.size()) {
        // One send may take only part of the answer. MSG_NOSIGNAL makes a client that has gone
        // away an error here instead of a signal that ends the test program.
        ssize_t put = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
            break;
        sent += (size_t)put;
    }
    if (m_mode == Mode::Partial)
        m_heldConnections.push_back(connection);
    else
        close(connection);
}

std::string Base64(const std::string& text)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string result;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for texts shorter than two bytes.
    // "abc" is 0x616263, whose four groups of six bits are 24, 22, 9 and 35: "YWJj".
    for (; i + 2 < text.size(); i += 3) {
        unsigned value = ((unsigned char)text[i] << 16) | ((unsigned char)text[i + 1] << 8) | (unsigned char)text[i + 2];
        result += kDigits[(value >> 18) & 63];
        result += kDigits[(value >> 12) & 63];
        result += kDigits[(value >> 6) & 63];
        result += kDigits[value & 63];
    }
    size_t rest = text.size() - i;
    // One or two bytes are left over and padded with zero bits: "ab" gives "YWI=" and "a" gives
    // "YQ==".
    if (rest) {
        unsigned value = (unsigned char)text[i] << 16;
        if (rest == 2)
            value |= (unsigned char)text[i + 1] << 8;
        result += kDigits[(value >> 18) & 63];
        result += kDigits[(value >> 12) & 63];
        result += rest == 2 ? kDigits[(value >> 6) & 63] : '=';
        result += '=';
    }
    return result;
}
