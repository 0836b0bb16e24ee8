#pragma once
// The open event streams of the live views (text/event-stream). A stream
// with nothing new to send is suspended, so it costs no thread and no wake-up
// between two changes; a change resumes every suspended stream, and each one
// then takes the newest event, which is built once and shared. A stream that
// falls behind skips the views it missed: each event is the whole view.
// Thread-safe.

#include <microhttpd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "phones/http_answer.h"

namespace arvelo::phones {

class EventStreams {
public:
    // The stream's next event, or nullptr when it has nothing new; `sent` is
    // the stream's own note of what it was sent (0 when just opened), `tag`
    // what the request asked for.
    using Next = std::function<std::shared_ptr<const std::string>(int tag, std::uint64_t& sent)>;

    explicit EventStreams(Next next) : next_(std::move(next)) {}
    EventStreams(const EventStreams&) = delete;
    EventStreams& operator=(const EventStreams&) = delete;

    // The answer that makes `connection` a stream; nullptr once shut down.
    // Called on the connection's own thread, while its request is answered.
    Response open(MHD_Connection* connection, int tag);
    // Every stream looks for its next event.
    void feed();
    // Every stream is sent a comment: a phone that went away is found out
    // and the venue's access point keeps the connection.
    void heartbeat();
    // The stream of this connection ends (false: it is no stream).
    bool end(const MHD_Connection* connection);
    // Every stream ends; new ones may open.
    void endAll();
    // Every stream ends and none opens any more: the server may stop.
    void shutDown();
    std::size_t count() const;

private:
    struct Stream;
    static ssize_t read(void* stream, std::uint64_t position, char* buffer, std::size_t size);
    static void release(void* stream);
    void wake(Stream& stream);

    Next next_;
    mutable std::mutex mutex_;
    std::list<Stream*> streams_;
    bool shutDown_ = false;
};

}  // namespace arvelo::phones
