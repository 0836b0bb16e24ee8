#include "phones/phone_server.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "i18n/language_text.h"
#include "phones/http_answer.h"
#include "phones/phone_token.h"
#include "phones/rate_limit.h"
#include "phones/report_book.h"
#include "phones/socket_server.h"
#include "phones/web_files.h"

namespace arvelo::phones {

namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

// httplib's request handling, fed by our own connections.
class HttpEngine : public httplib::Server {
public:
    bool serve(httplib::Stream& stream, bool closeAfter, bool& closed) {
        return process_request(stream, closeAfter, closed, nullptr);
    }
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "example:8080" → "example", "[::1]:8080" → "[::1]"; in lower case.
std::string hostWithoutPort(const std::string& host) {
    if (!host.empty() && host.front() == '[') {
        const auto end = host.find(']');
        return end == std::string::npos ? std::string() : lower(host.substr(0, end + 1));
    }
    return lower(host.substr(0, host.find(':')));
}

// An IPv6 address as a Host header writes it: in brackets.
std::string asHost(const std::string& address) {
    if (address.find(':') != std::string::npos && address.front() != '[') return lower('[' + address + ']');
    return lower(address);
}

std::string message(const ErrorValue& error, AppLanguage language) {
    ErrorValue shown = error;
    shown.czech = translate(error.czech, language);
    return plainText(shown);
}

void sendJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), jsonType);
}

void sendFile(httplib::Response& res, int status, std::string_view name) {
    const WebFile* file = webFile(name);
    res.status = status;
    if (file) res.set_content(std::string(file->body), std::string(file->contentType).c_str());
}

// The token is the path's second segment: /t/<token>/...
std::string_view tokenOf(std::string_view path) {
    if (path.substr(0, 3) != "/t/") return {};
    path.remove_prefix(3);
    return path.substr(0, path.find('/'));
}

// A published snapshot with its live view as complete answers and as
// stream events, built once and sent to every phone.
struct Published {
    std::shared_ptr<const PhoneSnapshot> snapshot;
    std::shared_ptr<const std::string> answer[2], event[2];

    explicit Published(std::shared_ptr<const PhoneSnapshot> from) : snapshot(std::move(from)) {
        for (const AppLanguage language : {AppLanguage::czech, AppLanguage::english}) {
            const int i = language == AppLanguage::english ? 1 : 0;
            answer[i] = httpAnswer(200, "OK", jsonType, snapshot->live(language));
            event[i] = streamEvent(snapshot->live(language));
        }
    }
};

int index(AppLanguage language) { return language == AppLanguage::english ? 1 : 0; }

// What an event stream asked for: the program's language or a chosen one.
constexpr int followProgram = 0, chosenCzech = 1, chosenEnglish = 2;

}  // namespace

struct PhoneServer::State {
    explicit State(ReportHandler handler) : onReport(std::move(handler)) {}

    ReportHandler onReport;
    mutable std::mutex mutex;
    std::string token;
    std::vector<std::string> hosts;
    std::shared_ptr<const Published> published;
    const std::shared_ptr<const std::string> noChange = httpAnswer(204, "No Content", "", "");
    const std::shared_ptr<const std::string> streamHead = eventStreamHead();
    std::atomic<AppLanguage> language{AppLanguage::czech};
    ReportBook book{rememberedReports};
    std::unique_ptr<RateLimit> limit;
    HttpEngine http;
    std::unique_ptr<SocketServer> sockets;

    std::shared_ptr<const Published> latest() const {
        const std::lock_guard lock(mutex);
        return published;
    }
    std::shared_ptr<const PhoneSnapshot> current() const {
        const auto now = latest();
        return now ? now->snapshot : nullptr;
    }

    AppLanguage languageOf(const httplib::Request& req) const {
        const std::string lang = req.get_param_value("lang");
        if (lang == "en") return AppLanguage::english;
        if (lang == "cs") return AppLanguage::czech;
        return language.load();
    }

    bool allowedHost(const httplib::Request& req) const {
        const std::string host = hostWithoutPort(req.get_header_value("Host"));
        if (host.empty()) return false;
        if (host == "localhost" || host == "127.0.0.1" || host == "[::1]") return true;
        const std::lock_guard lock(mutex);
        return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
    }

    bool rightToken(const httplib::Request& req) const {
        const std::string_view given = tokenOf(req.path);
        const std::lock_guard lock(mutex);
        return sameToken(given, token);
    }

    void setUp();
    void live(const httplib::Request& req, httplib::Response& res) const;
    void events(const httplib::Request& req, httplib::Response& res) const;
    std::shared_ptr<const std::string> nextEvent(int tag, std::uint64_t& sent) const;
    void report(const httplib::Request& req, httplib::Response& res);
    void reportStatus(const httplib::Request& req, httplib::Response& res) const;
};

void PhoneServer::State::setUp() {
    // Added to what httplib writes itself; a prebuilt answer carries them
    // already, and what httplib writes for it is dropped unread.
    http.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (SocketServer::answeredWithPrebuilt()) return;
        for (const auto& [name, value] : securityHeaders())
            if (!res.has_header(name)) res.set_header(name, value);
    });
    http.set_payload_max_length(maxReportBodyBytes);
    // Nothing about the failure leaves the machine.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.headers.erase("EXCEPTION_WHAT");
        res.set_content("", "text/plain");
    });
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Checked before the body is read: a stranger's body is never looked at.
        if (!allowedHost(req)) {
            res.status = 403;
            res.set_content("", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!rightToken(req)) {
            sendFile(res, 404, "gone.html");
            return httplib::Server::HandlerResponse::Handled;
        }
        const std::string_view rest = std::string_view(req.path).substr(3 + tokenOf(req.path).size());
        if (rest.empty()) {
            res.set_redirect(req.path + "/");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The live view is asked for most: it is routed here, without the
        // regular expressions of the routes below.
        if (req.method == "GET" && rest == "/api/live") {
            live(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "GET" && rest == "/api/events") {
            events(req, res);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.Get(R"(/t/[^/]+/)", [](const httplib::Request&, httplib::Response& res) { sendFile(res, 200, "index.html"); });
    http.Get(R"(/t/[^/]+/static/(app\.js|style\.css))",
             [](const httplib::Request& req, httplib::Response& res) { sendFile(res, 200, req.matches[1].str()); });
    http.Post(R"(/t/[^/]+/api/report)",
              [this](const httplib::Request& req, httplib::Response& res) { report(req, res); });
    http.Get(R"(/t/[^/]+/api/report/([A-Za-z0-9_-]{8,64}))",
             [this](const httplib::Request& req, httplib::Response& res) { reportStatus(req, res); });
}

void PhoneServer::State::live(const httplib::Request& req, httplib::Response& res) const {
    const auto now = latest();
    if (!now) return sendJson(res, 503, {{"error", "starting"}});
    const AppLanguage language = languageOf(req);
    if (req.has_param("since")) {
        const std::string since = req.get_param_value("since");
        std::uint64_t seen = 0;
        const bool number = !since.empty() && since.size() <= 20 &&
                            std::all_of(since.begin(), since.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (number) seen = std::stoull(since);
        // A page that follows the program's language learns of a switch too.
        const std::string shown = req.get_param_value("shown");
        const bool sameLanguage = shown.empty() || (shown == "en") == (language == AppLanguage::english);
        if (number && now->snapshot->version <= seen && sameLanguage) return SocketServer::answerWith(noChange);
    }
    SocketServer::answerWith(now->answer[index(language)]);
}

// The live view pushed: the stream gets the view now and again after every
// change, so an open page costs nothing between two changes.
void PhoneServer::State::events(const httplib::Request& req, httplib::Response& res) const {
    const std::string lang = req.get_param_value("lang");
    const int tag = lang == "en" ? chosenEnglish : lang == "cs" ? chosenCzech : followProgram;
    if (!latest()) return sendJson(res, 503, {{"error", "starting"}});
    // A worker cannot hold a stream: the page falls back to asking.
    if (!SocketServer::openStream(streamHead, tag)) sendJson(res, 503, {{"error", "busy"}});
}

std::shared_ptr<const std::string> PhoneServer::State::nextEvent(int tag, std::uint64_t& sent) const {
    const auto now = latest();
    if (!now) return nullptr;
    const AppLanguage shown = tag == chosenEnglish ? AppLanguage::english
                              : tag == chosenCzech ? AppLanguage::czech
                                                   : language.load();
    // The version and the language the stream was last sent, in one number.
    const std::uint64_t key = now->snapshot->version * 2 + static_cast<std::uint64_t>(index(shown)) + 1;
    if (key == sent) return nullptr;
    sent = key;
    return now->event[index(shown)];
}

void PhoneServer::State::report(const httplib::Request& req, httplib::Response& res) {
    const AppLanguage language = languageOf(req);
    if (!limit->take(req.remote_addr))
        return sendJson(res, 429, {{"error", translate("Příliš mnoho hlášení. Zkuste to za chvíli.", language)}});
    const auto snap = current();
    if (!snap) return sendJson(res, 503, {{"error", "starting"}});
    ParsedReport parsed = parseReport(req.body, *snap->tournament);
    if (!parsed.reportId.empty())
        if (const auto known = book.find(parsed.reportId))
            return sendJson(res, 200, {{"reportId", parsed.reportId}, {"status", statusName(*known)}});
    if (!parsed.report) {
        Json body{{"error", message(parsed.refusal.error, language)}};
        if (parsed.refusal.httpStatus == 409) {
            body["status"] = statusName(ReportStatus::outdated);
            if (!parsed.reportId.empty()) book.add(parsed.reportId, ReportStatus::outdated);
        }
        return sendJson(res, parsed.refusal.httpStatus, body);
    }
    ResultReport report = std::move(*parsed.report);
    report.address = req.remote_addr;
    const std::string id = report.reportId;
    // Two copies of one report racing in on two connections: only the first is added.
    if (!book.add(id, ReportStatus::pending)) {
        const auto known = book.find(id);
        return sendJson(res, 200, {{"reportId", id}, {"status", statusName(known.value_or(ReportStatus::pending))}});
    }
    if (onReport) onReport(std::move(report));
    sendJson(res, 202, {{"reportId", id}, {"status", statusName(ReportStatus::pending)}});
}

void PhoneServer::State::reportStatus(const httplib::Request& req, httplib::Response& res) const {
    const std::string id = req.matches[1].str();
    const auto known = book.find(id);
    if (!known) return sendJson(res, 404, {{"reportId", id}, {"status", "unknown"}});
    sendJson(res, 200, {{"reportId", id}, {"status", statusName(*known)}});
}

PhoneServer::PhoneServer(ReportHandler onReport) : state_(std::make_shared<State>(std::move(onReport))) {
    state_->setUp();
}

PhoneServer::~PhoneServer() { stop(); }

bool PhoneServer::start(const ServerOptions& options, std::string token, ErrorValue* error) {
    stop();
    setToken(std::move(token));
    setAllowedHosts(options.allowedHosts);
    State& s = *state_;
    s.limit = std::make_unique<RateLimit>(options.reportBurst, options.reportRefillSeconds);
    s.http.set_keep_alive_timeout(options.idleSeconds);
    SocketLimits limits;
    limits.maxConnections = options.maxConnections;
    limits.workerThreads = options.workerThreads;
    limits.idle = std::chrono::seconds(std::max(1, options.idleSeconds));
    limits.request = std::chrono::seconds(std::max(1, options.requestSeconds));
    s.sockets = std::make_unique<SocketServer>(
        limits,
        [&s](httplib::Stream& stream, bool closeAfter, bool& closed) {
            return s.http.serve(stream, closeAfter, closed);
        },
        [&s](int tag, std::uint64_t& sent) { return s.nextEvent(tag, sent); });
    std::string failure;
    if (!s.sockets->start(options.port, &failure)) {
        s.sockets.reset();
        if (error) *error = {ErrorKind::unexpected, "Server pro telefony nelze spustit.", failure};
        return false;
    }
    return true;
}

void PhoneServer::stop() {
    if (state_->sockets) state_->sockets->stop();
    state_->sockets.reset();
}

bool PhoneServer::running() const { return state_->sockets != nullptr; }

int PhoneServer::port() const { return state_->sockets ? state_->sockets->port() : 0; }

void PhoneServer::setToken(std::string token) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->token = std::move(token);
    }
    // An open stream was opened with the old link.
    if (state_->sockets) state_->sockets->closeStreams();
}

void PhoneServer::setAllowedHosts(std::vector<std::string> hosts) {
    for (std::string& host : hosts) host = asHost(host);
    const std::lock_guard lock(state_->mutex);
    state_->hosts = std::move(hosts);
}

void PhoneServer::publish(std::shared_ptr<const PhoneSnapshot> snapshot) {
    auto next = snapshot ? std::make_shared<const Published>(std::move(snapshot)) : nullptr;
    {
        const std::lock_guard lock(state_->mutex);
        state_->published = std::move(next);
    }
    if (state_->sockets) state_->sockets->feedStreams();
}

void PhoneServer::setLanguage(AppLanguage language) {
    state_->language = language;
    if (state_->sockets) state_->sockets->feedStreams();
}

void PhoneServer::setReportStatus(const std::string& reportId, ReportStatus status) {
    state_->book.set(reportId, status);
}

std::size_t PhoneServer::openConnections() const { return state_->sockets ? state_->sockets->openConnections() : 0; }

std::string phoneUrl(const std::string& address, int port, const std::string& token) {
    return "http://" + asHost(address) + ':' + std::to_string(port) + "/t/" + token + '/';
}

}  // namespace arvelo::phones
