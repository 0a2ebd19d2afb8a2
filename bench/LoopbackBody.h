#pragma once

// What the benchmarks of outside input share: a server on 127.0.0.1 that answers every request
// with a body made as it is sent (so the server holds no copy of it), and the process's memory
// figures from /proc/self/status.

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace LoopbackBody {

/// A figure of /proc/self/status in megabytes ("VmHWM", "VmRSS"); 0 when absent.
inline double statusMegabytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ':';
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
        }
    }
    return 0;
}

/// Starts a new peak: VmHWM is set back to what the process holds now.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// Fills the next piece of the body; false once the body is whole.
using Producer = std::function<bool(std::string &piece)>;

/// Answers each request with status 200, the length given and the pieces of a fresh producer.
class Server
{
public:
    Server(unsigned long long length, std::function<Producer()> producer,
           std::string contentType = "application/octet-stream")
        : m_length(length)
        , m_producer(std::move(producer))
        , m_contentType(std::move(contentType))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 4) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
            std::perror("loopback server");
            std::abort();
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~Server()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    int port() const { return m_port; }

private:
    static bool sendAll(int socket, const char *data, size_t size)
    {
        while (size > 0) {
            const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            data += sent;
            size -= size_t(sent);
        }
        return true;
    }

    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            // The request up to its headers' end, then its body by its length.
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, size_t(got));
            }
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType
                                     + "\r\nContent-Length: " + std::to_string(m_length)
                                     + "\r\nConnection: close\r\n\r\n";
            bool ok = sendAll(client, head.data(), head.size());
            Producer produce = m_producer();
            std::string piece;
            bool more = true;
            while (ok && more) {
                piece.clear();
                more = produce(piece);
                ok = sendAll(client, piece.data(), piece.size());
            }
            ::shutdown(client, SHUT_WR);
            while (::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            ::close(client);
        }
    }

    unsigned long long m_length;
    std::function<Producer()> m_producer;
    std::string m_contentType;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace LoopbackBody
