#include "phones/socket_server.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace arvelo::phones {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef _WIN32
constexpr socket_t noSocket = INVALID_SOCKET;
using PollEntry = WSAPOLLFD;
int pollSockets(PollEntry* entries, std::size_t count, int timeoutMs) {
    return WSAPoll(entries, static_cast<ULONG>(count), timeoutMs);
}
void closeSocket(socket_t s) { closesocket(s); }
bool wouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }
bool interrupted() { return WSAGetLastError() == WSAEINTR; }
void setNonBlocking(socket_t s) {
    u_long on = 1;
    ioctlsocket(s, FIONBIO, &on);
}
constexpr int sendFlags = 0;
#else
constexpr socket_t noSocket = -1;
using PollEntry = pollfd;
int pollSockets(PollEntry* entries, std::size_t count, int timeoutMs) {
    return ::poll(entries, static_cast<nfds_t>(count), timeoutMs);
}
void closeSocket(socket_t s) { ::close(s); }
bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }
bool interrupted() { return errno == EINTR; }
void setNonBlocking(socket_t s) { ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL, 0) | O_NONBLOCK); }
#ifdef MSG_NOSIGNAL
constexpr int sendFlags = MSG_NOSIGNAL;
#else
constexpr int sendFlags = 0;
#endif
#endif

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// A datagram socket on the loopback, connected to itself: sending to it
// makes it readable, on every platform's poll.
socket_t loopbackSignal() {
    const socket_t s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s == noSocket) return noSocket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closeSocket(s);
        return noSocket;
    }
    setNonBlocking(s);
    return s;
}

void signal(socket_t s) {
    const char byte = 1;
    (void)::send(s, &byte, 1, 0);
}

void drain(socket_t s) {
    std::array<char, 64> buffer{};
    while (::recv(s, buffer.data(), static_cast<int>(buffer.size()), 0) > 0) {}
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

}  // namespace

// One open connection, as the stream httplib reads a request from and
// writes its answer to. Reads are buffered: httplib reads a request line
// byte by byte.
struct SocketServer::Connection final : httplib::Stream {
    socket_t socket_ = noSocket;
    socket_t stopSignal = noSocket;
    std::string remoteIp;
    int remotePort = 0;
    Clock::time_point idleSince{};
    // The whole request and its answer must be done by then.
    Clock::time_point deadline{};
    std::array<char, 4096> buffer{};
    std::size_t offset = 0, length = 0;

    // Waits for `events` until the deadline; false at the deadline, on an
    // error or when the server stops.
    bool wait(short events) const {
        while (true) {
            PollEntry entries[2] = {{socket_, events, 0}, {stopSignal, POLLIN, 0}};
            const int result = pollSockets(entries, 2, millisecondsUntil(deadline));
            if (result < 0 && interrupted()) continue;
            if (result <= 0 || (entries[1].revents & POLLIN)) return false;
            return (entries[0].revents & (events | POLLHUP | POLLERR)) != 0;
        }
    }
    bool buffered() const { return offset < length; }

    bool is_readable() const override { return buffered() || wait(POLLIN); }
    bool is_writable() const override { return wait(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            offset = length = 0;
            while (true) {
                const auto got = ::recv(socket_, buffer.data(), static_cast<int>(buffer.size()), 0);
                if (got >= 0) {
                    length = static_cast<std::size_t>(got);
                    break;
                }
                if (!(wouldBlock() || interrupted()) || !wait(POLLIN)) return -1;
            }
            if (length == 0) return 0;
        }
        const std::size_t n = std::min(size, length - offset);
        std::memcpy(ptr, buffer.data() + offset, n);
        offset += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        while (true) {
            const auto sent = ::send(socket_, ptr, static_cast<int>(size), sendFlags);
            if (sent >= 0) return static_cast<ssize_t>(sent);
            if (!(wouldBlock() || interrupted()) || !wait(POLLOUT)) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remoteIp;
        port = remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0) addressOf(address, ip, port);
    }
    socket_t socket() const override { return socket_; }
};

SocketServer::SocketServer(SocketLimits limits, Serve serve)
    : limits_(limits), serve_(std::move(serve)), listener_(noSocket), wake_(noSocket), stopSignal_(noSocket) {
    limits_.maxConnections = std::max<std::size_t>(1, limits_.maxConnections);
    limits_.workerThreads = std::max<std::size_t>(1, limits_.workerThreads);
}

SocketServer::~SocketServer() { stop(); }

bool SocketServer::start(int port, std::string* error) {
    stop();
    const auto fail = [&](const char* what) {
        if (error) *error = systemError(what);
        for (socket_t* s : {&listener_, &wake_, &stopSignal_})
            if (*s != noSocket) closeSocket(std::exchange(*s, noSocket));
        return false;
    };
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ == noSocket) return fail("socket");
#ifndef _WIN32
    // A restart may take the port of a server that just stopped; on Windows
    // the same option would let two servers share the port.
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
#endif
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail("bind");
    if (::listen(listener_, 64) != 0) return fail("listen");
    socklen_t length = sizeof address;
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return fail("getsockname");
    setNonBlocking(listener_);
    wake_ = loopbackSignal();
    stopSignal_ = loopbackSignal();
    if (wake_ == noSocket || stopSignal_ == noSocket) return fail("socket");
    port_ = ntohs(address.sin_port);
    stopping_ = false;
    acceptor_ = std::thread([this] { acceptLoop(); });
    for (std::size_t i = 0; i < limits_.workerThreads; ++i) workers_.emplace_back([this] { workLoop(); });
    return true;
}

void SocketServer::stop() {
    if (!acceptor_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    signal(stopSignal_);
    signal(wake_);
    readyChanged_.notify_all();
    acceptor_.join();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    for (Connection* c : idle_) close(c);
    for (Connection* c : ready_) close(c);
    for (Connection* c : returned_) close(c);
    idle_.clear();
    ready_.clear();
    returned_.clear();
    for (socket_t* s : {&listener_, &wake_, &stopSignal_}) closeSocket(std::exchange(*s, noSocket));
    port_ = 0;
}

void SocketServer::close(Connection* connection) {
    closeSocket(connection->socket_);
    delete connection;
    --open_;
}

void SocketServer::handBack(Connection* connection) {
    {
        const std::lock_guard lock(mutex_);
        returned_.push_back(connection);
    }
    signal(wake_);
}

void SocketServer::acceptNew() {
    while (true) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const socket_t s = ::accept(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        if (s == noSocket) return;
        if (open_.load() >= limits_.maxConnections) {
            if (idle_.empty()) {
                // Every connection is being answered: refuse rather than queue without end.
                closeSocket(s);
                continue;
            }
            close(idle_.front());
            idle_.pop_front();
        }
        setNonBlocking(s);
        // An answer goes out in two writes (head and body): without this the
        // second waits for the phone's delayed acknowledgement.
        int on = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
        auto* connection = new Connection;
        connection->socket_ = s;
        connection->stopSignal = stopSignal_;
        addressOf(address, connection->remoteIp, connection->remotePort);
        connection->idleSince = Clock::now();
        ++open_;
        idle_.push_back(connection);
    }
}

void SocketServer::acceptLoop() {
    std::vector<PollEntry> entries;
    std::vector<Connection*> watched;
    while (!stopping_) {
        entries.assign({{wake_, POLLIN, 0}, {listener_, POLLIN, 0}});
        watched.assign(idle_.begin(), idle_.end());
        for (Connection* c : watched) entries.push_back({c->socket_, POLLIN, 0});
        const int result = pollSockets(entries.data(), entries.size(), 1000);
        if (stopping_) break;
        if (result < 0 && !interrupted()) break;
        const auto now = Clock::now();
        std::vector<Connection*> readable;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            Connection* c = watched[i];
            const short events = entries[i + 2].revents;
            if (events & POLLIN) {
                readable.push_back(c);
            } else if ((events & (POLLHUP | POLLERR | POLLNVAL)) || now - c->idleSince > limits_.idle) {
                idle_.remove(c);
                close(c);
            }
        }
        for (Connection* c : readable) idle_.remove(c);
        if (entries[0].revents & POLLIN) {
            drain(wake_);
            std::vector<Connection*> back;
            {
                const std::lock_guard lock(mutex_);
                back.swap(returned_);
            }
            for (Connection* c : back) {
                c->idleSince = now;
                idle_.push_back(c);
            }
        }
        if (entries[1].revents & POLLIN) acceptNew();
        if (!readable.empty()) {
            {
                const std::lock_guard lock(mutex_);
                ready_.insert(ready_.end(), readable.begin(), readable.end());
            }
            // One worker per connection: waking them all would cost each request several thread switches.
            for (std::size_t i = 0; i < readable.size(); ++i) readyChanged_.notify_one();
        }
    }
}

SocketServer::Connection* SocketServer::takeReady() {
    const std::size_t perAddress = std::max<std::size_t>(1, limits_.workerThreads / 2);
    for (auto it = ready_.begin(); it != ready_.end(); ++it) {
        std::size_t& busy = busyByAddress_[(*it)->remoteIp];
        if (busy >= perAddress) continue;
        ++busy;
        Connection* connection = *it;
        ready_.erase(it);
        return connection;
    }
    return nullptr;
}

void SocketServer::workLoop() {
    while (true) {
        Connection* connection = nullptr;
        {
            std::unique_lock lock(mutex_);
            // One address gets at most half the workers: a client that sends
            // its request slowly keeps the others busy only within that share.
            readyChanged_.wait(lock, [this, &connection] { return stopping_ || (connection = takeReady()); });
            if (stopping_) {
                if (connection) ready_.push_front(connection);
                return;
            }
        }
        bool keep = true;
        // Requests sent one after the other without waiting are answered in turn.
        do {
            connection->deadline = Clock::now() + limits_.request;
            bool closed = false;
            keep = serve_(*connection, stopping_.load(), closed) && !closed && !stopping_;
        } while (keep && connection->buffered());
        const std::string address = connection->remoteIp;
        if (keep)
            handBack(connection);
        else
            close(connection);
        {
            const std::lock_guard lock(mutex_);
            if (--busyByAddress_[address] == 0) busyByAddress_.erase(address);
        }
        // A connection of this address may have waited for the share.
        readyChanged_.notify_one();
    }
}

}  // namespace arvelo::phones
