#pragma once
// The web server of the players' phones. It runs on threads of its own and
// never touches a widget or the database: it sends the snapshot last
// published and hands new reports to its owner as values.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "model/app_error.h"
#include "model/enums.h"
#include "phones/phone_snapshot.h"
#include "phones/result_report.h"

namespace arvelo::phones {

struct ServerOptions {
    // 0: a free port is chosen.
    int port = 0;
    // Open connections at most (fewer when the process has fewer descriptors
    // left); beyond it the one that does least for the venue is closed.
    std::size_t maxConnections = 128;
    // Open connections of one address at most: a phone's browser needs a few.
    std::size_t perAddressConnections = 16;
    // Threads that answer requests.
    std::size_t workerThreads = 4;
    // Reports per address: a bucket of `reportBurst` refilled at one per
    // `reportRefillSeconds`.
    int reportBurst = 10;
    double reportRefillSeconds = 1.0;
    // A connection between two requests is closed after this many seconds; a
    // request must arrive whole within `requestSeconds`.
    int idleSeconds = 15;
    int requestSeconds = 5;
};

// Report ids remembered for answering a resend, across restarts of the server.
inline constexpr std::size_t rememberedReports = 4096;

class PhoneServer {
public:
    // Called on a server thread for every NEW valid report (a repeated
    // reportId is not delivered again). It must not block.
    using ReportHandler = std::function<void(ResultReport)>;
    // Called on a server thread when the server stopped by itself (no file
    // descriptors left, the system's polling failing), with the reason; the
    // server is stopped by then. It must not block.
    using StopHandler = std::function<void(ErrorValue)>;

    explicit PhoneServer(ReportHandler onReport, StopHandler onStopped = {});
    ~PhoneServer();
    PhoneServer(const PhoneServer&) = delete;
    PhoneServer& operator=(const PhoneServer&) = delete;

    // Listens on all addresses, IPv6 beside IPv4 where the system has it;
    // false with the error when the port cannot be used. A running server is
    // stopped first. A request is served when its Host names the address it
    // arrived on (with any port) or the loopback.
    bool start(const ServerOptions& options, std::string token, ErrorValue* error = nullptr);
    // Closes every connection and joins the threads.
    void stop();
    bool running() const;
    // The port actually used; 0 while stopped.
    int port() const;
    // The old token stops working at once.
    void setToken(std::string token);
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
