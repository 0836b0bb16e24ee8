/*
 * Keeps event-stream answers open on libmicrohttpd connections and suspends a connection while it
 * has nothing to send. open() registers a stream, and the library then calls read(), which hands
 * out the current text in pieces and asks next_ for another when it is used up. The other methods
 * set flags under mutex_ and wake suspended streams, whose next read() acts on them.
 */
#include "phones/event_streams.h"

#include <algorithm>
#include <cstring>

namespace arvelo::phones {

namespace {

// A dropped stream is opened again by the browser after `retry` ms.
const auto prelude = std::make_shared<const std::string>("retry: 2000\n\n");
// A line that starts with a colon is a comment in the event-stream format, so the browser raises
// no event for it.
const auto comment = std::make_shared<const std::string>(":\n\n");

}  // namespace

// Holds a plain pointer to its owner, which must outlive it: release() still locks the owner's
// mutex.
struct EventStreams::Stream {
    EventStreams* owner;
    MHD_Connection* connection;
    int tag;
    std::uint64_t sent = 0;
    // What is being sent and how much of it went out.
    std::shared_ptr<const std::string> text = prelude;
    std::size_t offset = 0;
    bool suspended = false, ending = false, beat = false;
};

Response EventStreams::open(MHD_Connection* connection, int tag) {
    auto* stream = new Stream{this, connection, tag};
    {
        const std::lock_guard lock(mutex_);
        if (shutDown_) {
            delete stream;
            return nullptr;
        }
        streams_.push_back(stream);
    }
    // From here on the answer owns the stream: release() forgets it.
    MHD_Response* made = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 64 * 1024, read, stream, release);
    if (!made) {
        // Without a response the library will never call release(), so the stream is unlisted and
        // deleted here.
        release(stream);
        return nullptr;
    }
    Response response(made, MHD_destroy_response);
    // The stream lasts as long as the connection: no chunks, the end is the close.
    if (MHD_set_response_options(made, MHD_RF_HTTP_VERSION_1_0_ONLY, MHD_RO_END) != MHD_YES ||
        !addHeaders(made, "text/event-stream; charset=utf-8"))
        return nullptr;
    // On the failure path above, destroying the response runs release(), so the stream must not be
    // deleted there as well.
    return response;
}

ssize_t EventStreams::read(void* cls, std::uint64_t, char* buffer, std::size_t size) {
    auto& s = *static_cast<Stream*>(cls);
    EventStreams& owner = *s.owner;
    const std::lock_guard lock(owner.mutex_);
    if (s.ending || owner.shutDown_) return MHD_CONTENT_READER_END_WITH_ERROR;
    // The shared text is dropped only once fully sent, so a change never cuts into a message
    // halfway.
    if (s.text && s.offset == s.text->size()) s.text.reset();
    if (!s.text) {
        s.offset = 0;
        s.text = owner.next_(s.tag, s.sent);
        // The beat is used up only when no real text is due; otherwise it stays set for a later
        // call.
        if (!s.text && std::exchange(s.beat, false)) s.text = comment;
    }
    if (!s.text) {
        // Under the lock: a change published now finds the stream suspended and resumes it.
        s.suspended = true;
        MHD_suspend_connection(s.connection);
        return 0;
    }
    // A text larger than the buffer takes several calls: 100 bytes into a buffer of 64 go out as
    // 64, then 36.
    const std::size_t part = std::min(size, s.text->size() - s.offset);
    std::memcpy(buffer, s.text->data() + s.offset, part);
    s.offset += part;
    return static_cast<ssize_t>(part);
}

void EventStreams::release(void* cls) {
    auto* stream = static_cast<Stream*>(cls);
    {
        const std::lock_guard lock(stream->owner->mutex_);
        // Unlisted under the lock before the deletion, so no loop over streams_ can reach a freed
        // stream.
        stream->owner->streams_.remove(stream);
    }
    delete stream;
}

// Call with mutex_ held. Clearing the flag as it is read means a second wake before the next
// read() does not resume the connection twice.
void EventStreams::wake(Stream& stream) {
    if (!std::exchange(stream.suspended, false)) return;
    MHD_resume_connection(stream.connection);
}

void EventStreams::feed() {
    const std::lock_guard lock(mutex_);
    for (Stream* s : streams_) wake(*s);
}

void EventStreams::heartbeat() {
    const std::lock_guard lock(mutex_);
    for (Stream* s : streams_) {
        s->beat = true;
        wake(*s);
    }
}

bool EventStreams::end(const MHD_Connection* connection) {
    const std::lock_guard lock(mutex_);
    for (Stream* s : streams_)
        if (s->connection == connection) {
            // Only marks the stream; read() ends the answer and release() later removes it from
            // the list.
            s->ending = true;
            wake(*s);
            return true;
        }
    return false;
}

void EventStreams::endAll() {
    const std::lock_guard lock(mutex_);
    for (Stream* s : streams_) {
        s->ending = true;
        wake(*s);
    }
}

void EventStreams::shutDown() {
    const std::lock_guard lock(mutex_);
    // Set under the lock that open() takes for its check, so a stream is either ended by this loop
    // or refused.
    shutDown_ = true;
    for (Stream* s : streams_) {
        s->ending = true;
        wake(*s);
    }
}

std::size_t EventStreams::count() const {
    const std::lock_guard lock(mutex_);
    return streams_.size();
}

}  // namespace arvelo::phones
