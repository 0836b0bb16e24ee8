#pragma once
// The connections of the phones' server: one thread accepts and watches the
// idle connections (a phone keeps its connection open between two polls, so
// an idle connection costs no thread), a few workers answer the requests of
// readable ones. The count of open connections is bounded: at the bound the
// longest idle connection is closed for a new one, and a new one is refused
// while every connection is busy. Every read and write has a deadline, so a
// slow or silent client holds a worker only for a bounded time, and one
// address never holds more than half the workers.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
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

    SocketServer(SocketLimits limits, Serve serve);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Binds 0.0.0.0:port (0: a free one) and starts the threads; the error
    // text of the system when it cannot.
    bool start(int port, std::string* error);
    void stop();
    int port() const { return port_; }
    std::size_t openConnections() const { return open_.load(); }

    struct Connection;

private:
    void acceptLoop();
    void workLoop();
    void acceptNew();
    void close(Connection* connection);
    void handBack(Connection* connection);
    // The first ready connection whose address is under its share of the
    // workers, or nullptr; under mutex_.
    Connection* takeReady();

    SocketLimits limits_;
    Serve serve_;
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
