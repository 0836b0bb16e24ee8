/*
 * Runs the phones' HTTP server on the library's threads and decides which connections must go when
 * they are late or too many. opened() records a connection, onRequestLine() gives a request its
 * Exchange, onRequest() gathers the body and asks the handler, answer() queues the reply, and
 * onCompleted() makes the connection idle again. A watcher thread closes late connections, sends
 * heartbeats and stops the server after a fatal log line. mutex_ guards the connection records,
 * watchMutex_ the watcher's state, and lifeMutex_ keeps halt() from freeing the streams while the
 * owner feeds or ends them.
 */
#include "phones/http_daemon.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace arvelo::phones {

namespace {

using Clock = std::chrono::steady_clock;

// Descriptors kept for the rest of the program (its database, its windows,
// files it exports) when the connections are counted out of what is left.
constexpr std::size_t keptForTheProgram = 32;
// Fewer connections than this and the phones of one table would be refused.
constexpr std::size_t fewestConnections = 8;

// The library's words for a failure it cannot get over: out of descriptors
// (when it has no connection to wait for it busy-waits), or its polling
// failing (it would try again at once, for ever).
bool fatal(const char* format) {
    for (const char* words : {"resource limit", "epoll_wait failed", "poll failed", "select failed"})
        if (std::strstr(format, words)) return true;
    return false;
}

std::string addressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (!address) return {};
    if (address->sa_family == AF_INET) {
        auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        ::inet_ntop(AF_INET, const_cast<in_addr*>(&v4->sin_addr), text, sizeof text);
        return text;
    }
    if (address->sa_family == AF_INET6) {
        auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        // A phone on IPv4 reaches the dual-stack socket as ::ffff:a.b.c.d.
        if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
            ::inet_ntop(AF_INET, const_cast<unsigned char*>(&v6->sin6_addr.s6_addr[12]), text, sizeof text);
            return text;
        }
        ::inet_ntop(AF_INET6, const_cast<in6_addr*>(&v6->sin6_addr), text, sizeof text);
        return text;
    }
    return {};
}

// An address as a Host header names it: IPv6 in brackets.
std::string asHost(const std::string& address) {
    return address.find(':') == std::string::npos ? address : '[' + address + ']';
}

// An accepted socket names the one address the phone reached, even though the server listens on
// all of them. Empty when the system cannot tell.
std::string localAddressOf(MHD_socket socket) {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0) return {};
    return asHost(addressText(reinterpret_cast<const sockaddr*>(&local)));
}

// Ends both directions but leaves the descriptor open: closing it here would free its number for
// reuse while the library still works with it.
void shutDownSocket(MHD_socket socket) {
#ifdef _WIN32
    ::shutdown(socket, SD_BOTH);
#else
    ::shutdown(socket, SHUT_RDWR);
#endif
}

// The library may be built with IPv6 on a system that has it switched off, so a socket is opened
// as a probe as well.
bool ipv6Available() {
    if (MHD_is_feature_supported(MHD_FEATURE_IPv6) != MHD_YES) return false;
    const auto probe = ::socket(AF_INET6, SOCK_STREAM, 0);
#ifdef _WIN32
    if (probe == INVALID_SOCKET) return false;
    ::closesocket(probe);
#else
    if (probe < 0) return false;
    ::close(probe);
#endif
    return true;
}

// The descriptors this process may still open; Windows has no such bound
// for sockets.
std::size_t freeDescriptors() {
#ifdef _WIN32
    return std::numeric_limits<std::size_t>::max();
#else
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    std::size_t open = 0;
    DIR* folder = ::opendir("/proc/self/fd");
    // Without this folder the open descriptors cannot be counted, and the limit is treated as no
    // bound at all.
    if (!folder) return std::numeric_limits<std::size_t>::max();
    while (::readdir(folder)) ++open;
    ::closedir(folder);
    // ".", ".." and the folder's own descriptor.
    open = open > 3 ? open - 3 : 0;
    // With a limit of 1024 and 23 entries read, 20 are open and 1004 are free. The limit can be
    // lowered below what is already open, hence the test before the subtraction.
    return limit.rlim_cur > open ? static_cast<std::size_t>(limit.rlim_cur) - open : 0;
#endif
}

}  // namespace

// What the daemon knows of one connection. The map holds it by pointer, so its address stays the
// same for the library's context and for an Exchange. The addresses are set before it is shared
// and are read without a lock; `phase`, `since` and `closing` change under mutex_.
struct HttpDaemon::Connection {
    enum class Phase { idle, receiving, answering, stream };

    MHD_Connection* handle;
    MHD_socket socket;
    std::string local, remote;
    std::uint64_t order;
    Phase phase = Phase::idle;
    Clock::time_point since = Clock::now();
    bool closing = false;
};

// The state of one request between the library's calls, made in onRequestLine() and deleted in
// onCompleted(). Only the callbacks of that request use it, so it needs no lock.
struct HttpDaemon::Exchange {
    Connection* connection = nullptr;
    std::string body;
    bool headSeen = false, tooBig = false;
};

const char* Request::header(const char* name) const {
    return MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
}

const char* Request::argument(const char* name) const {
    return MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, name);
}

HttpDaemon::HttpDaemon(DaemonLimits limits, Handler handler, EventStreams::Next next, Stopped stopped)
    : limits_(limits), handler_(std::move(handler)), stopped_(std::move(stopped)), next_(std::move(next)) {
    // Zero would turn some of these bounds off instead of making them tight: the library reads a
    // timeout or a per-address limit of 0 as none. maxBodyBytes may be 0, and then a request with
    // a body is refused.
    limits_.maxConnections = std::max<std::size_t>(1, limits_.maxConnections);
    limits_.perAddress = std::max<std::size_t>(1, limits_.perAddress);
    limits_.workerThreads = std::max<std::size_t>(1, limits_.workerThreads);
    limits_.idleSeconds = std::max(1, limits_.idleSeconds);
    limits_.requestSeconds = std::max(1, limits_.requestSeconds);
}

HttpDaemon::~HttpDaemon() { stop(); }

// A running server is stopped first, which also joins the watcher of an earlier run. On failure no
// daemon and no watcher is left, and `error`, when given, holds the reason.
bool HttpDaemon::start(int port, std::string* error) {
    stop();
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Each worker holds its polling descriptor and its wake-up; then the listening socket.
    const std::size_t own = 2 * limits_.workerThreads + 2;
    const std::size_t free = freeDescriptors();
    // With 4 workers `own` is 10, so 42 descriptors are set aside: 50 free ones leave 8
    // connections, 49 leave 7 and the start fails. The comparison comes first so that the unsigned
    // subtraction cannot wrap.
    const std::size_t left = free > keptForTheProgram + own ? free - keptForTheProgram - own : 0;
    if (left < fewestConnections)
        return fail("too few free file descriptors (" + std::to_string(free) + ") for the connections");
    limit_ = std::min(limits_.maxConnections, left);
    streams_ = std::make_unique<EventStreams>(next_);
    {
        const std::lock_guard lock(watchMutex_);
        failure_.clear();
        lastLog_.clear();
    }
    // Turbo: a connection's socket is closed without a shutdown() first and
    // joins the polling set when it first waits, which saves system calls
    // for each connection and each stream event.
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG | MHD_USE_TURBO;
    flags |= MHD_is_feature_supported(MHD_FEATURE_EPOLL) == MHD_YES ? MHD_USE_EPOLL : MHD_USE_AUTO;
    if (ipv6Available()) flags |= MHD_USE_DUAL_STACK;
    const auto workers = static_cast<unsigned>(limits_.workerThreads);
    // A few more than the bound, so that a worker of the pool always has room
    // for the connection that makes another one go.
    const auto bound = static_cast<unsigned>(limit_ + limits_.workerThreads);
    // The library's own choice of the port's options: a restart may take the
    // port of a server that just stopped, yet no two servers share it.
    daemon_ = MHD_start_daemon(
        flags, static_cast<std::uint16_t>(port), nullptr, nullptr, &HttpDaemon::onRequest, this,
        MHD_OPTION_EXTERNAL_LOGGER, &HttpDaemon::onLog, this, MHD_OPTION_NOTIFY_CONNECTION, &HttpDaemon::onConnection,
        this, MHD_OPTION_URI_LOG_CALLBACK, &HttpDaemon::onRequestLine, this, MHD_OPTION_NOTIFY_COMPLETED,
        &HttpDaemon::onCompleted, this, MHD_OPTION_CONNECTION_LIMIT, bound, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned>(std::min(limits_.perAddress, limit_)), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits_.idleSeconds), MHD_OPTION_THREAD_POOL_SIZE, workers, MHD_OPTION_END);
    if (!daemon_) {
        std::string why;
        {
            // The library reports a failed start only through its log; lastLog_ was cleared above,
            // so the line belongs to this attempt.
            const std::lock_guard lock(watchMutex_);
            why = lastLog_;
        }
        streams_.reset();
        return fail(why.empty() ? "the HTTP server could not be started" : why);
    }
    // With port 0 the system picks the port, so the one really bound is asked for.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
    running_ = true;
    {
        // Set before the thread starts, or watch() would find it false and return at once. Until
        // now onLog() has only kept the last line, so a failed start is told by start() alone.
        const std::lock_guard lock(watchMutex_);
        watching_ = true;
    }
    watcher_ = std::thread([this] { watch(); });
    return true;
}

// The watcher is joined before halt(), so it cannot touch the streams while they are freed. May be
// called again or after the server stopped by itself: halt() then finds no daemon.
void HttpDaemon::stop() {
    {
        const std::lock_guard lock(watchMutex_);
        watching_ = false;
    }
    watchWake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    halt();
}

// Called by stop() and, after a fatal failure, by the watcher; whichever comes second finds
// daemon_ null and returns.
void HttpDaemon::halt() {
    const std::lock_guard life(lifeMutex_);
    if (!daemon_) return;
    running_ = false;
    // The library may not stop while a stream is suspended.
    streams_->shutDown();
    // Waits for the library's threads, whose last callbacks take mutex_; it must not be held here.
    // Only afterwards can no handler reach streams_, so the streams are freed below this call and
    // not above it.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    port_ = 0;
    streams_.reset();
    const std::lock_guard lock(mutex_);
    connections_.clear();
    byAddress_.clear();
}

// Not for the handler: halt() holds lifeMutex_ while it waits for the library's threads, and a
// handler waiting for the same lock would never let it finish. Does nothing when the server is
// stopped.
void HttpDaemon::feedStreams() {
    const std::lock_guard life(lifeMutex_);
    if (streams_) streams_->feed();
}

void HttpDaemon::endStreams() {
    const std::lock_guard life(lifeMutex_);
    if (streams_) streams_->endAll();
}

// Takes no lifeMutex_, since halt() holds it while waiting for this very thread. Once the streams
// are shut down the response is empty, so the Answer counts as none.
Answer HttpDaemon::openStream(MHD_Connection* connection, int tag) {
    // On a thread of the library: the streams outlive it.
    return {200, streams_->open(connection, tag), true};
}

std::size_t HttpDaemon::openConnections() const {
    const std::lock_guard lock(mutex_);
    return connections_.size();
}

// The watcher's loop, about four rounds a second. stopped_ runs on this thread, so it must not
// call stop() or start(): they would join the thread with itself.
void HttpDaemon::watch() {
    const auto tick = std::chrono::milliseconds(250);
    const auto beatEvery = std::chrono::seconds(limits_.idleSeconds);
    auto nextBeat = Clock::now() + beatEvery;
    std::unique_lock lock(watchMutex_);
    while (watching_) {
        // There is no predicate: an early wake-up only brings the next round forward, and a notice
        // that arrives during a round is picked up after at most one tick.
        watchWake_.wait_for(lock, tick);
        if (!watching_) return;
        if (!failure_.empty()) {
            const std::string why = failure_;
            // Released before halt(): the library may log while it stops, and onLog() takes
            // watchMutex_.
            lock.unlock();
            halt();
            if (stopped_) stopped_(why);
            return;
        }
        lock.unlock();
        const auto now = Clock::now();
        {
            const std::lock_guard connections(mutex_);
            for (auto& [handle, c] : connections_) {
                // Already shut down and waiting for the library to report its end.
                if (c->closing) continue;
                const auto waited = now - c->since;
                // `since` moves only when the phase is set, not when bytes arrive, so a trickling
                // request cannot extend its time. With 5 request seconds it is closed at the first
                // round after the fifth second. Answers and streams have no deadline here.
                const bool late =
                    (c->phase == Connection::Phase::idle && waited > std::chrono::seconds(limits_.idleSeconds)) ||
                    (c->phase == Connection::Phase::receiving && waited > std::chrono::seconds(limits_.requestSeconds));
                if (late) close(*c);
            }
        }
        if (now >= nextBeat) {
            nextBeat = now + beatEvery;
            if (streams_) streams_->heartbeat();
        }
        lock.lock();
    }
}

// Runs on whichever thread the library logs from, so start() and watch() must not hold watchMutex_
// while they call into the library.
void HttpDaemon::onLog(void* cls, const char* format, va_list arguments) {
    auto& self = *static_cast<HttpDaemon*>(cls);
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    {
        const std::lock_guard lock(self.watchMutex_);
        self.lastLog_ = line;
        // The format is searched, not the finished line, so words that came in through the
        // arguments cannot stop the server. The first fatal line is kept, and none counts once
        // stop() has begun.
        if (!fatal(format) || !self.failure_.empty() || !self.watching_) return;
        self.failure_ = line;
    }
    self.watchWake_.notify_all();
}

void HttpDaemon::onConnection(void* cls, MHD_Connection* connection, void** context,
                              MHD_ConnectionNotificationCode code) {
    auto& self = *static_cast<HttpDaemon*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED)
        self.opened(connection, context);
    else
        self.closed(context);
}

// Records the connection and hands its record to the library as the socket's context. It is
// counted for its address before a victim is sought, so the newcomer raises the share of its own
// address, yet it is itself spared.
void HttpDaemon::opened(MHD_Connection* connection, void** context) {
    const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    const MHD_ConnectionInfo* from = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    auto made = std::make_unique<Connection>();
    made->handle = connection;
    made->socket = fd ? fd->connect_fd : MHD_INVALID_SOCKET;
    // Asked once: the Host of every request on it is checked against it.
    made->local = fd ? localAddressOf(fd->connect_fd) : std::string();
    made->remote = from ? addressText(from->client_addr) : std::string();
    const std::lock_guard lock(mutex_);
    made->order = ++accepted_;
    Connection* added = made.get();
    *context = added;
    ++byAddress_[added->remote];
    connections_.emplace(connection, std::move(made));
    if (connections_.size() > limit_)
        if (Connection* victim = leastUseful(added)) close(*victim);
}

// The library's last word on a connection. forget() reads the record, so it comes before the erase
// that frees it; a connection that close() already uncounted is not counted off twice.
void HttpDaemon::closed(void** context) {
    auto* connection = static_cast<Connection*>(*context);
    if (!connection) return;
    const std::lock_guard lock(mutex_);
    forget(*connection);
    connections_.erase(connection->handle);
    *context = nullptr;
}

// Picks the lowest rank among the connections not yet closing, leaving out `spare`. Those still
// have their count in byAddress_, which is why at() finds it.
HttpDaemon::Connection* HttpDaemon::leastUseful(const Connection* spare) const {
    const auto rank = [this](const Connection& c) {
        const int use = c.phase == Connection::Phase::stream ? 2 : c.phase == Connection::Phase::answering ? 1 : 0;
        const std::size_t held = byAddress_.at(c.remote);
        // Compared from left to right, the smallest goes first. The count is subtracted from the
        // maximum so that more means smaller: of two idle connections, the one whose address holds
        // 5 goes before the one whose address holds 2, whatever their waiting time. `order`
        // settles equal times in favour of the later arrival.
        return std::make_tuple(use, std::numeric_limits<std::size_t>::max() - held, c.since, c.order);
    };
    Connection* victim = nullptr;
    for (const auto& [handle, c] : connections_) {
        if (c.get() == spare || c->closing) continue;
        if (!victim || rank(*c) < rank(*victim)) victim = c.get();
    }
    return victim;
}

// `closing` makes this count once: when close() takes an address from 3 to 2, the later closed()
// leaves it at 2. An address with nothing left loses its entry, so the map does not grow with
// every phone ever seen.
void HttpDaemon::forget(Connection& connection) {
    if (std::exchange(connection.closing, true)) return;
    const auto at = byAddress_.find(connection.remote);
    if (at != byAddress_.end() && --at->second == 0) byAddress_.erase(at);
}

// Call with mutex_ held. The record stays in connections_ until the library reports the end
// through closed(), so openConnections() still includes it.
void HttpDaemon::close(Connection& connection) {
    if (connection.closing) return;
    // An address holds what it holds still open.
    forget(connection);
    // A suspended stream does not see its socket close: it is woken to end.
    if (connection.phase == Connection::Phase::stream && streams_) streams_->end(connection.handle);
    // The library sees the end of the connection and closes it on its own
    // thread; the descriptor stays its own until then.
    if (connection.socket != MHD_INVALID_SOCKET) shutDownSocket(connection.socket);
}

// The pointer returned here becomes the `context` of onRequest() and onCompleted() for this
// request.
void* HttpDaemon::onRequestLine(void* cls, const char*, MHD_Connection* connection) {
    auto& self = *static_cast<HttpDaemon*>(cls);
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    auto* c = info ? static_cast<Connection*>(info->socket_context) : nullptr;
    if (c) {
        const std::lock_guard lock(self.mutex_);
        // The request's time starts with its first line; until then the connection counts as idle,
        // and slow bytes of that line run against the idle limit.
        c->phase = Connection::Phase::receiving;
        c->since = Clock::now();
    }
    auto* exchange = new Exchange;
    exchange->connection = c;
    return exchange;
}

// Called when a request ends, whether answered or broken off. The connection may carry another
// request, so its idle time starts afresh and the Exchange is freed.
void HttpDaemon::onCompleted(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    auto& self = *static_cast<HttpDaemon*>(cls);
    auto* exchange = static_cast<Exchange*>(*context);
    *context = nullptr;
    if (!exchange) return;
    if (Connection* c = exchange->connection) {
        const std::lock_guard lock(self.mutex_);
        c->phase = Connection::Phase::idle;
        c->since = Clock::now();
    }
    delete exchange;
}

// Called several times per request: once with the head, then for each piece of the body, and
// finally with a size of 0 when all of it has arrived.
MHD_Result HttpDaemon::onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                 const char*, const char* upload, std::size_t* uploadSize, void** context) {
    auto& self = *static_cast<HttpDaemon*>(cls);
    auto* exchange = static_cast<Exchange*>(*context);
    // MHD_NO makes the library close the connection; without a record there would be no phase to
    // set.
    if (!exchange || !exchange->connection) return MHD_NO;
    const Connection& c = *exchange->connection;
    Request request{connection, method, url, nullptr, c.local, c.remote};
    if (!exchange->headSeen) {
        exchange->headSeen = true;
        // `body` is still nullptr here, which is how the handler tells this first call from the
        // second.
        if (Answer early = self.handler_(request)) return self.answer(*exchange, connection, std::move(early));
        // Refuses an announced oversize before any of it is read. A length that is no number reads
        // as 0 and passes, but the pieces are still counted as they arrive.
        const char* length = request.header(MHD_HTTP_HEADER_CONTENT_LENGTH);
        if (length && std::strtoull(length, nullptr, 10) > self.limits_.maxBodyBytes)
            return self.answer(*exchange, connection, {413, bodyResponse(std::string(), "")});
        // Nothing queued and MHD_YES: the library goes on to the body.
        return MHD_YES;
    }
    // With a bound of 4096, 4000 bytes held and 200 more arriving set tooBig, and the handler
    // never sees the cut body. Setting the size to 0 tells the library the piece was taken; the
    // refusal waits for the last call, because no answer can be queued while a piece is being
    // handed over.
    if (*uploadSize > 0) {
        // A body sent in chunks may still grow beyond the bound: the rest is dropped unread.
        if (!exchange->tooBig && exchange->body.size() + *uploadSize <= self.limits_.maxBodyBytes)
            exchange->body.append(upload, *uploadSize);
        else
            exchange->tooBig = true;
        *uploadSize = 0;
        return MHD_YES;
    }
    if (exchange->tooBig) return self.answer(*exchange, connection, {413, bodyResponse(std::string(), "")});
    request.body = &exchange->body;
    Answer reply = self.handler_(request);
    // The request is complete, so it must get an answer even when the handler gave none.
    if (!reply) reply = {500, bodyResponse(std::string(), "")};
    return self.answer(*exchange, connection, std::move(reply));
}

// The phase is set before the answer is queued, so the watcher no longer holds the request's
// deadline against it and leastUseful() ranks it as in use.
MHD_Result HttpDaemon::answer(Exchange& exchange, MHD_Connection* connection, Answer reply) {
    if (!reply.response) return MHD_NO;
    {
        const std::lock_guard lock(mutex_);
        exchange.connection->phase = reply.stream ? Connection::Phase::stream : Connection::Phase::answering;
        exchange.connection->since = Clock::now();
    }
    // The library takes its own reference, so `reply` may let go of the response on return.
    return MHD_queue_response(connection, reply.status, reply.response.get());
}

}  // namespace arvelo::phones
