#include "phones/socket_server.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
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
// byte by byte. While the loop serves it, nothing waits: a read finds only
// what is buffered, and writes go to the queue.
struct SocketServer::Connection final : httplib::Stream {
    socket_t socket_ = noSocket;
    socket_t stopSignal = noSocket;
    std::string remoteIp, localIp;
    int remotePort = 0, localPort = 0;
    Clock::time_point idleSince{};
    // The whole request and its answer must be done by then.
    Clock::time_point deadline{};
    std::array<char, 4096> buffer{};
    std::size_t offset = 0, length = 0;
    // Owned by the loop: a request has begun to arrive; the connection is
    // with a worker; it is closed once its queue is written.
    bool started = false, handedOff = false, closeWhenFlushed = false;
    // Served by the loop now; httplib's own answer is replaced by a prebuilt one.
    bool inLoop = false, dropWrites = false;
    // An event stream and what its owner noted of it.
    bool stream = false;
    int streamTag = 0;
    std::uint64_t streamSent = 0;
    std::deque<std::shared_ptr<const std::string>> queue;
    std::size_t sentOfFront = 0;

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

    bool is_readable() const override { return buffered() || (!inLoop && wait(POLLIN)); }
    bool is_writable() const override { return inLoop || wait(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            offset = length = 0;
            while (true) {
                const auto got = ::recv(socket_, buffer.data(), static_cast<int>(buffer.size()), 0);
                if (got >= 0) {
                    length = static_cast<std::size_t>(got);
                    break;
                }
                if (inLoop || !(wouldBlock() || interrupted()) || !wait(POLLIN)) return -1;
            }
            if (length == 0) return 0;
        }
        const std::size_t n = std::min(size, length - offset);
        std::memcpy(ptr, buffer.data() + offset, n);
        offset += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (dropWrites) return static_cast<ssize_t>(size);
        if (inLoop) {
            queue.push_back(std::make_shared<const std::string>(ptr, size));
            return static_cast<ssize_t>(size);
        }
        while (true) {
            const auto sent = ::send(socket_, ptr, static_cast<int>(size), sendFlags);
            if (sent >= 0) return static_cast<ssize_t>(sent);
            if (!(wouldBlock() || interrupted()) || !wait(POLLOUT)) return -1;
        }
    }

    // A worker writes the prebuilt answer, waiting as a worker may.
    bool writeQueue() {
        for (const auto& part : queue)
            for (std::size_t done = 0; done < part->size();) {
                const ssize_t sent = write(part->data() + done, part->size() - done);
                if (sent <= 0) return false;
                done += static_cast<std::size_t>(sent);
            }
        queue.clear();
        return true;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remoteIp;
        port = remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = localIp;
        port = localPort;
    }
    socket_t socket() const override { return socket_; }
};

namespace {
// The connection whose request is being served on this thread.
thread_local SocketServer::Connection* serving = nullptr;
}  // namespace

void SocketServer::answerWith(std::shared_ptr<const std::string> answer) {
    if (!serving || !answer) return;
    serving->queue.push_back(std::move(answer));
    serving->dropWrites = true;
}

bool SocketServer::answeredWithPrebuilt() { return serving && serving->dropWrites; }

bool SocketServer::openStream(std::shared_ptr<const std::string> head, int tag) {
    if (!serving || !serving->inLoop || !head) return false;
    serving->queue.push_back(std::move(head));
    serving->dropWrites = true;
    serving->stream = true;
    serving->streamTag = tag;
    serving->streamSent = 0;
    return true;
}

void SocketServer::feedStreams() {
    feedDue_ = true;
    if (acceptor_.joinable()) signal(wake_);
}

void SocketServer::closeStreams() {
    closeStreamsDue_ = true;
    if (acceptor_.joinable()) signal(wake_);
}

SocketServer::SocketServer(SocketLimits limits, Serve serve, Feed feed)
    : limits_(limits),
      serve_(std::move(serve)),
      feed_(std::move(feed)),
      listener_(noSocket),
      wake_(noSocket),
      stopSignal_(noSocket) {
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
        // Asked by httplib for every request: asked of the system once.
        sockaddr_storage local{};
        socklen_t localSize = sizeof local;
        if (::getsockname(s, reinterpret_cast<sockaddr*>(&local), &localSize) == 0)
            addressOf(local, connection->localIp, connection->localPort);
        connection->idleSince = Clock::now();
        ++open_;
        idle_.push_back(connection);
    }
}

bool SocketServer::flush(Connection* c) {
    while (!c->queue.empty()) {
        const std::string& front = *c->queue.front();
        const auto sent = ::send(c->socket_, front.data() + c->sentOfFront,
                                 static_cast<int>(front.size() - c->sentOfFront), sendFlags);
        if (sent < 0) return wouldBlock() || interrupted();
        c->sentOfFront += static_cast<std::size_t>(sent);
        if (c->sentOfFront == front.size()) {
            c->queue.pop_front();
            c->sentOfFront = 0;
        }
    }
    return true;
}

void SocketServer::offer(Connection* c, Clock::time_point now) {
    if (!feed_) return;
    auto event = feed_(c->streamTag, c->streamSent);
    if (!event) return;
    if (c->queue.empty()) c->deadline = now + limits_.request;
    // Each event is the whole view: one not yet begun is replaced by the newer.
    if (c->queue.size() >= 2)
        c->queue.back() = std::move(event);
    else
        c->queue.push_back(std::move(event));
}

bool SocketServer::readInLoop(Connection* c, Clock::time_point now, std::vector<Connection*>& handOff) {
    if (c->stream) {
        // A stream's phone has nothing to send: data or the end closes it.
        std::array<char, 256> scrap{};
        const auto got = ::recv(c->socket_, scrap.data(), static_cast<int>(scrap.size()), 0);
        return got < 0 && (wouldBlock() || interrupted());
    }
    if (c->offset > 0) {
        std::memmove(c->buffer.data(), c->buffer.data() + c->offset, c->length - c->offset);
        c->length -= c->offset;
        c->offset = 0;
    }
    if (c->length < c->buffer.size()) {
        const auto got =
            ::recv(c->socket_, c->buffer.data() + c->length, static_cast<int>(c->buffer.size() - c->length), 0);
        if (got == 0) return false;
        if (got < 0 && !(wouldBlock() || interrupted())) return false;
        if (got > 0) c->length += static_cast<std::size_t>(got);
    }
    if (!c->buffered()) return true;
    if (!c->started) {
        c->started = true;
        c->deadline = now + limits_.request;
    }
    while (c->buffered()) {
        const std::string_view pending(c->buffer.data() + c->offset, c->length - c->offset);
        if (pending.size() < 4) break;
        const bool whole = pending.find("\r\n\r\n") != std::string_view::npos;
        // Only a GET whose head is here cannot make the loop wait; anything
        // else goes to a worker, which may.
        if (pending.substr(0, 4) != "GET " || (!whole && c->offset == 0 && c->length == c->buffer.size())) {
            // The answers before it go first; then the worker writes on its own.
            if (!flush(c)) return false;
            if (!c->queue.empty()) return true;
            c->handedOff = true;
            handOff.push_back(c);
            return true;
        }
        if (!whole) break;
        c->inLoop = true;
        serving = c;
        bool closed = false;
        const bool keep = serve_(*c, false, closed) && !closed;
        serving = nullptr;
        c->inLoop = c->dropWrites = false;
        c->started = false;
        c->idleSince = now;
        c->deadline = now + limits_.request;
        if (!keep || c->stream) {
            c->closeWhenFlushed = !keep;
            c->offset = c->length = 0;
            if (c->stream) offer(c, now);
            break;
        }
    }
    return flush(c);
}

void SocketServer::acceptLoop() {
    std::vector<PollEntry> entries;
    std::vector<Connection*> watched;
    std::vector<Connection*> handOff;
    while (!stopping_) {
        entries.assign({{wake_, POLLIN, 0}, {listener_, POLLIN, 0}});
        watched.assign(idle_.begin(), idle_.end());
        for (Connection* c : watched) {
            short events = POLLIN;
            if (!c->queue.empty()) events = c->stream ? POLLIN | POLLOUT : POLLOUT;
            entries.push_back({c->socket_, events, 0});
        }
        const int result = pollSockets(entries.data(), entries.size(), 1000);
        if (stopping_) break;
        if (result < 0 && !interrupted()) break;
        const auto now = Clock::now();
        handOff.clear();
        for (std::size_t i = 0; i < watched.size(); ++i) {
            Connection* c = watched[i];
            const short events = entries[i + 2].revents;
            bool keep = (events & (POLLERR | POLLNVAL)) == 0;
            if (keep && (events & POLLOUT)) keep = flush(c);
            // A request that came in behind an answer is answered once that is out.
            const bool waiting = (events & POLLOUT) && c->queue.empty() && c->buffered();
            if (keep && ((events & (POLLIN | POLLHUP)) || waiting)) keep = readInLoop(c, now, handOff);
            if (keep && c->handedOff) {
                idle_.remove(c);
                continue;
            }
            if (keep && c->queue.empty() && c->closeWhenFlushed) keep = false;
            // A request or an answer that takes too long, or a connection idle too long.
            if (keep && (c->started || !c->queue.empty())) keep = now <= c->deadline;
            if (keep && !c->stream && !c->started && now - c->idleSince > limits_.idle) keep = false;
            if (!keep) {
                idle_.remove(c);
                close(c);
            }
        }
        if (entries[0].revents & POLLIN) {
            drain(wake_);
            std::vector<Connection*> back;
            {
                const std::lock_guard lock(mutex_);
                back.swap(returned_);
            }
            for (Connection* c : back) {
                c->idleSince = now;
                c->started = c->handedOff = false;
                idle_.push_back(c);
            }
        }
        if (closeStreamsDue_.exchange(false))
            for (auto it = idle_.begin(); it != idle_.end();) {
                if (!(*it)->stream) {
                    ++it;
                    continue;
                }
                close(*it);
                it = idle_.erase(it);
            }
        if (feedDue_.exchange(false))
            for (auto it = idle_.begin(); it != idle_.end();) {
                Connection* c = *it;
                if (c->stream) offer(c, now);
                if (c->stream && !flush(c)) {
                    close(c);
                    it = idle_.erase(it);
                } else {
                    ++it;
                }
            }
        if (entries[1].revents & POLLIN) acceptNew();
        if (!handOff.empty()) {
            {
                const std::lock_guard lock(mutex_);
                ready_.insert(ready_.end(), handOff.begin(), handOff.end());
            }
            // One worker per connection: waking them all would cost each request several thread switches.
            for (std::size_t i = 0; i < handOff.size(); ++i) readyChanged_.notify_one();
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
            serving = connection;
            keep = serve_(*connection, stopping_.load(), closed) && !closed && !stopping_;
            serving = nullptr;
            connection->dropWrites = false;
            keep = connection->writeQueue() && keep;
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
