#pragma once
// The web server of the players' phones. It runs on threads of its own and
// never touches a widget or the database: it sends the snapshot last
// published and hands new reports to its owner as values.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/app_error.h"
#include "model/enums.h"
#include "phones/phone_snapshot.h"
#include "phones/result_report.h"

namespace arvelo::phones {

struct ServerOptions {
    // 0: a free port is chosen.
    int port = 0;
    // This machine's addresses; localhost, 127.0.0.1 and [::1] are always allowed.
    std::vector<std::string> allowedHosts;
    // Open connections at most; beyond it the longest idle one is closed, and
    // a new one is refused while every connection is busy.
    std::size_t maxConnections = 128;
    // Threads that answer requests.
    std::size_t workerThreads = 4;
    // Reports per address: a bucket of `reportBurst` refilled at one per
    // `reportRefillSeconds`.
    int reportBurst = 10;
    double reportRefillSeconds = 1.0;
    // A connection with nothing to read is closed after this many seconds; a
    // request must arrive whole within `requestSeconds`.
    int idleSeconds = 15;
    int requestSeconds = 10;
};

// Report ids remembered for answering a resend, across restarts of the server.
inline constexpr std::size_t rememberedReports = 4096;

class PhoneServer {
public:
    // Called on a server thread for every NEW valid report (a repeated
    // reportId is not delivered again). It must not block.
    using ReportHandler = std::function<void(ResultReport)>;

    explicit PhoneServer(ReportHandler onReport);
    ~PhoneServer();
    PhoneServer(const PhoneServer&) = delete;
    PhoneServer& operator=(const PhoneServer&) = delete;

    // Listens on all IPv4 addresses; false with the error when the port
    // cannot be used. A running server is stopped first.
    bool start(const ServerOptions& options, std::string token, ErrorValue* error = nullptr);
    // Closes every connection and joins the threads.
    void stop();
    bool running() const;
    // The port actually used; 0 while stopped.
    int port() const;
    // The old token stops working at once.
    void setToken(std::string token);
    void setAllowedHosts(std::vector<std::string> hosts);
    // Cheap and thread-safe: the view's answers are written out once, then
    // one pointer swap, and the open streams are sent the new view.
    void publish(std::shared_ptr<const PhoneSnapshot> snapshot);
    // The page's language when the phone asks for none.
    void setLanguage(AppLanguage language);
    // What the phone learns when it asks about its report.
    void setReportStatus(const std::string& reportId, ReportStatus status);
    // Connections open now, for tests and diagnostics.
    std::size_t openConnections() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The address to show and to encode in the QR code: http://<address>:<port>/t/<token>/
// An IPv6 address is put in brackets.
std::string phoneUrl(const std::string& address, int port, const std::string& token);

}  // namespace arvelo::phones
