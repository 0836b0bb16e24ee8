#pragma once
// The connections of the phones' server: one thread accepts and watches the
// idle connections (a phone keeps its connection open between two polls, so
// an idle connection costs no thread). That thread answers a request itself
// when it has the whole head of a GET at hand (nothing of it can make it
// wait); a few workers answer the others (reports, requests that come in
// pieces). The loop also holds the open event streams of the live views and
// writes one shared event to each of them when the owner has news; it never
// waits on a socket: what a phone does not take at once waits in the
// connection's queue. The count of open connections is bounded: at the bound the
// longest idle connection is closed for a new one, and a new one is refused
// while every connection is busy. Every read and write has a deadline, so a
// slow or silent client holds a worker only for a bounded time, and one
// address never holds more than half the workers.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace arvelo::phones {

struct SocketLimits {
    std::size_t maxConnections = 128;
    std::size_t workerThreads = 4;
    std::chrono::milliseconds idle{15000};
    std::chrono::milliseconds request{10000};
};

class SocketServer {
public:
    // Answers one request read from the stream; false when the connection
    // must be closed. `closeAfter` asks the answer to close the connection.
    using Serve = std::function<bool(httplib::Stream& stream, bool closeAfter, bool& closed)>;

    // Gives an open event stream its next event, or nullptr when it has
    // nothing new; `sent` is the stream's own note of what it was sent, kept
    // by the owner (0 when just opened), `tag` what the request asked for.
    using Feed = std::function<std::shared_ptr<const std::string>(int tag, std::uint64_t& sent)>;

    SocketServer(SocketLimits limits, Serve serve, Feed feed = {});
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Binds 0.0.0.0:port (0: a free one) and starts the threads; the error
    // text of the system when it cannot.
    bool start(int port, std::string* error);
    void stop();
    int port() const { return port_; }
    using Clock = std::chrono::steady_clock;
    std::size_t openConnections() const { return open_.load(); }

    // From within Serve (the only place requests are served): the
    // connection's answer is this prebuilt buffer; what httplib writes for
    // the request is dropped.
    static void answerWith(std::shared_ptr<const std::string> answer);
    // From within Serve: answerWith or openStream has given the answer.
    static bool answeredWithPrebuilt();
    // From within Serve: the connection becomes an event stream that starts
    // with `head`. False when the request is not answered by the loop (then
    // the handler answers it as usual).
    static bool openStream(std::shared_ptr<const std::string> head, int tag);
    // Every stream is offered its next event (thread-safe, cheap).
    void feedStreams();
    // Every stream is closed (the link changed; thread-safe).
    void closeStreams();

    struct Connection;

private:
    void acceptLoop();
    // Reads what a connection sent and answers the requests the loop may;
    // a connection for a worker is put on `handOff`. False: close it.
    bool readInLoop(Connection* connection, Clock::time_point now, std::vector<Connection*>& handOff);
    // A stream is given its next event, if any.
    void offer(Connection* connection, Clock::time_point now);
    // Writes what the queue holds without waiting; false on a failed socket.
    bool flush(Connection* connection);
    void workLoop();
    void acceptNew();
    void close(Connection* connection);
    void handBack(Connection* connection);
    // The first ready connection whose address is under its share of the
    // workers, or nullptr; under mutex_.
    Connection* takeReady();

    SocketLimits limits_;
    Serve serve_;
    Feed feed_;
    std::atomic<bool> feedDue_{false}, closeStreamsDue_{false};
    ::socket_t listener_;
    // A loopback datagram socket: a datagram wakes the accepting thread.
    ::socket_t wake_;
    // Readable for good once stopping: every wait of a worker watches it.
    ::socket_t stopSignal_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> open_{0};

    std::mutex mutex_;
    std::condition_variable readyChanged_;
    std::deque<Connection*> ready_;
    std::map<std::string, std::size_t> busyByAddress_;
    std::vector<Connection*> returned_;
    // Owned by the accepting thread: idle connections, longest idle first.
    std::list<Connection*> idle_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

}  // namespace arvelo::phones
