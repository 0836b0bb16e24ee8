#pragma once
// A minimal kept-alive HTTP client on a plain socket, for measuring the
// phones' server and not a heavy client: it sends a request written out
// beforehand and reads exactly the answer's length (or one event of a stream).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace arvelo::bench {

class RawHttpClient {
public:
    // From `from`, another loopback address when a phone of its own is meant:
    // the server gives one address only a share of its connections.
    explicit RawHttpClient(int port, const char* from = "127.0.0.1") {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        int on = 1;
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket_);
            socket_ = -1;
        }
    }
    ~RawHttpClient() {
        if (socket_ >= 0) ::close(socket_);
    }
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    static std::string get(std::string_view path) {
        return "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }

    bool send(std::string_view request) {
        while (!request.empty()) {
            const auto sent = ::send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            request.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // One whole answer; its status, or 0 when the connection failed.
    int answer() {
        std::size_t headEnd;
        while ((headEnd = data_.find("\r\n\r\n")) == std::string::npos)
            if (!receive()) return 0;
        const std::string_view head(data_.data(), headEnd);
        const auto lengthAt = head.find("Content-Length: ");
        const std::size_t length =
            lengthAt == std::string_view::npos ? 0 : std::strtoul(head.data() + lengthAt + 16, nullptr, 10);
        const int status = head.size() > 12 ? std::atoi(head.data() + 9) : 0;
        data_.erase(0, headEnd + 4);
        return readExactly(length) ? status : 0;
    }

    // The head of an event stream and its first event, or the next event.
    bool streamHead() {
        std::size_t headEnd;
        while ((headEnd = data_.find("\r\n\r\n")) == std::string::npos)
            if (!receive()) return false;
        data_.erase(0, headEnd + 4);
        return true;
    }
    // The next "data:" event, whole: its length, or 0 when the connection failed.
    std::size_t event() {
        while (true) {
            const auto end = data_.find("\n\n");
            if (end != std::string::npos) {
                const bool isData = data_.compare(0, 5, "data:") == 0;
                data_.erase(0, end + 2);
                if (isData) return end + 2;
                continue;
            }
            if (!receive()) return 0;
        }
    }
    // The next event when its length is known, read exactly; a comment the
    // server sends to keep the stream (":") is passed over.
    bool event(std::size_t length) {
        while (true) {
            if (data_.empty() && !receive()) return false;
            if (data_.front() != ':') break;
            std::size_t end;
            while ((end = data_.find("\n\n")) == std::string::npos)
                if (!receive()) return false;
            data_.erase(0, end + 2);
        }
        return readExactly(length) && body_.compare(0, 5, "data:") == 0 && body_.compare(length - 2, 2, "\n\n") == 0;
    }

private:
    // The next `length` bytes into body_, without searching them.
    bool readExactly(std::size_t length) {
        body_.resize(length);
        std::size_t have = std::min(length, data_.size());
        data_.copy(body_.data(), have);
        data_.erase(0, have);
        while (have < length) {
            const auto got = ::recv(socket_, body_.data() + have, length - have, 0);
            if (got <= 0) return false;
            have += static_cast<std::size_t>(got);
        }
        return true;
    }

    bool receive() {
        char buffer[65536];
        const auto got = ::recv(socket_, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int socket_ = -1;
    // Received and not yet read; the last body read.
    std::string data_, body_;
};

}  // namespace arvelo::bench
