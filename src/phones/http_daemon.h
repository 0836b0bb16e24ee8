#pragma once
// The connections of the phones' server, on libmicrohttpd: its own polling
// threads (epoll on Linux, its portable choice elsewhere) with a small pool,
// IPv6 beside IPv4 where the system has it, a bound on the connections and
// on the connections of one address. On top of what the library does:
// - a request must arrive whole within `requestSeconds` and a connection
//   may stay idle `idleSeconds` in all, however slowly it trickles;
// - when the connections run short, the one that does least for the venue
//   is closed: an idle or unfinished one of the address holding the most,
//   longest waiting first; one being answered after those; an open live
//   view last;
// - each connection learns once the address it arrived on, for the Host
//   check;
// - a failure the library cannot get over (no descriptors left, its polling
//   failing) stops the server, and the owner is told why.

#include <microhttpd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "phones/event_streams.h"
#include "phones/http_answer.h"

namespace arvelo::phones {

struct DaemonLimits {
    std::size_t maxConnections = 128;
    std::size_t perAddress = 16;
    std::size_t workerThreads = 4;
    int idleSeconds = 15;
    int requestSeconds = 5;
    std::size_t maxBodyBytes = 4096;
};

// A request as the owner sees it.
struct Request {
    MHD_Connection* connection;
    std::string_view method, path;
    // Set when the body arrived; before, only the head is there.
    const std::string* body;
    // The address the request arrived on as a Host header writes it
    // ("192.168.1.5", "[fe80::1]"), and the phone's address.
    const std::string& local;
    const std::string& remote;

    // A header or an argument of the query; nullptr when it is not there.
    const char* header(const char* name) const;
    const char* argument(const char* name) const;
};

class HttpDaemon {
public:
    // Called twice for each request: with the head alone (an answer then
    // ends it before the body is read), and once the body is there (it must
    // answer). On a thread of the library.
    using Handler = std::function<Answer(const Request&)>;
    // The server stopped by itself; the text of the failure. On a thread of its own.
    using Stopped = std::function<void(const std::string& why)>;

    HttpDaemon(DaemonLimits limits, Handler handler, EventStreams::Next next, Stopped stopped);
    ~HttpDaemon();
    HttpDaemon(const HttpDaemon&) = delete;
    HttpDaemon& operator=(const HttpDaemon&) = delete;

    // Listens on every address at `port` (0: a free one); the failure's text when it cannot.
    bool start(int port, std::string* error);
    void stop();
    bool running() const { return running_; }
    int port() const { return port_; }
    std::size_t openConnections() const;
    // The connections allowed, after what the descriptors left allow.
    std::size_t connectionLimit() const { return limit_; }
    // The open streams look for their next event, or (a new link) end.
    void feedStreams();
    void endStreams();
    // From the handler: the answer that makes the connection a stream;
    // an empty answer when it cannot be one.
    Answer openStream(MHD_Connection* connection, int tag);

    struct Connection;
    struct Exchange;

private:
    // The library's callbacks; `cls` is this daemon.
    static void onConnection(void* cls, MHD_Connection* connection, void** context,
                             MHD_ConnectionNotificationCode code);
    static void* onRequestLine(void* cls, const char* uri, MHD_Connection* connection);
    static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                const char* version, const char* upload, std::size_t* uploadSize, void** context);
    static void onCompleted(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode code);
    static void onLog(void* cls, const char* format, va_list arguments);

    void opened(MHD_Connection* connection, void** context);
    void closed(void** context);
    MHD_Result answer(Exchange& exchange, MHD_Connection* connection, Answer reply);
    // Under mutex_: the connection whose closing helps the venue most, or nullptr.
    Connection* leastUseful(const Connection* spare) const;
    void close(Connection& connection);
    // The connection no longer counts for its address; under mutex_.
    void forget(Connection& connection);
    void watch();
    void halt();

    DaemonLimits limits_;
    Handler handler_;
    Stopped stopped_;
    EventStreams::Next next_;
    std::unique_ptr<EventStreams> streams_;
    MHD_Daemon* daemon_ = nullptr;
    std::atomic<bool> running_{false};
    std::atomic<int> port_{0};
    std::size_t limit_ = 0;

    mutable std::mutex mutex_;
    std::map<const MHD_Connection*, std::unique_ptr<Connection>> connections_;
    std::map<std::string, std::size_t> byAddress_;
    std::uint64_t accepted_ = 0;

    // The watcher: deadlines, heartbeats, the failure that stops the server.
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool watching_ = false;
    std::string failure_, lastLog_;
    std::thread watcher_;
    std::mutex lifeMutex_;
};

}  // namespace arvelo::phones
