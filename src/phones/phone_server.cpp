/*
 * Serves the live view to phones over HTTP and takes their match reports. The daemon calls handle
 * from its own threads: without a body the request goes through screen, which checks method, Host
 * and token, and with one it goes to route, which picks the answer. publish swaps the whole view
 * under a mutex, and a request keeps the shared pointer it took, so a swap cannot change an answer
 * half way. Open streams are fed after a new view or language and pull their text through
 * nextEvent. start stops the old daemon first, because its threads use the state being replaced.
 */
#include "phones/phone_server.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <string_view>

#include "i18n/language_text.h"
#include "phones/http_answer.h"
#include "phones/http_daemon.h"
#include "phones/phone_token.h"
#include "phones/rate_limit.h"
#include "phones/report_book.h"
#include "phones/web_files.h"

namespace arvelo::phones {

namespace {

constexpr std::string_view jsonType = "application/json; charset=utf-8";

std::string lower(std::string_view text) {
    std::string low(text);
    std::transform(low.begin(), low.end(), low.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return low;
}

// "example:8080" → "example", "[::1]:8080" → "[::1]", "[fe80::1%25wlan0]" →
// "[fe80::1]"; in lower case.
std::string hostWithoutPort(std::string_view host) {
    // A bracketed address is full of colons, so its end is the bracket. Without a zone find gives
    // npos, the largest value, and min picks the bracket; in "[fe80::1%25wlan0]" it picks the '%'
    // at 8, and the bracket is put back. An unclosed bracket gives an empty host, which
    // allowedHost refuses.
    if (!host.empty() && host.front() == '[') {
        const auto end = host.find(']');
        if (end == std::string_view::npos) return {};
        const auto zone = host.find('%');
        return lower(host.substr(0, std::min(zone, end))) + ']';
    }
    return lower(host.substr(0, host.find(':')));
}

// An IPv6 address as a Host header writes it: in brackets.
std::string asHost(const std::string& address) {
    if (address.find(':') != std::string::npos && address.front() != '[') return lower('[' + address + ']');
    return lower(address);
}

// Works on a copy, so the caller's error keeps its Czech text while the phone gets the translated
// one.
std::string message(const ErrorValue& error, AppLanguage language) {
    ErrorValue shown = error;
    shown.czech = translate(error.czech, language);
    return plainText(shown);
}

// The replace handler turns bytes that are not valid UTF-8 into the replacement character; the
// default handler would throw from dump. The -1 writes the text on one line.
Answer json(unsigned status, const Json& body) {
    return {status, bodyResponse(body.dump(-1, ' ', false, Json::error_handler_t::replace), jsonType)};
}

// Null when there is no file of that name; otherwise the response owns a copy of the body.
Response fileResponse(std::string_view name) {
    const WebFile* file = webFile(name);
    return file ? bodyResponse(std::string(file->body), file->contentType) : nullptr;
}

// The token is the path's second segment: /t/<token>/...
std::string_view tokenOf(std::string_view path) {
    // The result points into `path` and lives no longer than it. Without a second slash the rest
    // of the path is the token: "/t/abc" and "/t/abc/api/live" both give "abc". A path of another
    // shape gives an empty token.
    if (path.substr(0, 3) != "/t/") return {};
    path.remove_prefix(3);
    return path.substr(0, path.find('/'));
}

// The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
bool isReportId(std::string_view id) {
    return id.size() >= 8 && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
           });
}

// The place in the arrays of Published and also the low part of the key in nextEvent, so the
// results must stay 0 and 1.
int index(AppLanguage language) { return language == AppLanguage::english ? 1 : 0; }

// A published snapshot with its live view as answers and as stream events,
// built once and sent to every phone.
struct Published {
    std::shared_ptr<const PhoneSnapshot> snapshot;
    Response answer[2];
    std::shared_ptr<const std::string> event[2];

    // `from` is moved into the member, so the body reads `snapshot`. It must not be null; publish
    // checks that. The answers share ownership of the snapshot and point at its text, so nothing
    // is copied and the snapshot lives until the last response using it is gone.
    explicit Published(std::shared_ptr<const PhoneSnapshot> from) : snapshot(std::move(from)) {
        for (const AppLanguage language : {AppLanguage::czech, AppLanguage::english}) {
            // The answer reads the snapshot's own text.
            answer[index(language)] =
                bodyResponse(std::shared_ptr<const std::string>(snapshot, &snapshot->live(language)), jsonType);
            event[index(language)] = streamEvent(snapshot->live(language));
        }
    }
};

// What an event stream asked for: the program's language or a chosen one.
constexpr int followProgram = 0, chosenCzech = 1, chosenEnglish = 2;

bool isLoopbackName(const std::string& host) { return host == "localhost" || host == "127.0.0.1" || host == "[::1]"; }

}  // namespace

struct PhoneServer::State {
    State(ReportHandler handler, StopHandler stopped) : onReport(std::move(handler)), onStopped(std::move(stopped)) {}

    ReportHandler onReport;
    StopHandler onStopped;
    // Guards `token` and `published`, which setToken and publish replace while server threads read
    // them. `language` is atomic and needs no lock.
    mutable std::mutex mutex;
    std::string token;
    std::shared_ptr<const Published> published;
    std::atomic<AppLanguage> language{AppLanguage::czech};
    ReportBook book{rememberedReports};
    // Null until the first start, and made anew by each one, so the addresses begin with full
    // buckets again.
    std::unique_ptr<RateLimit> limit;
    std::unique_ptr<HttpDaemon> daemon;

    // Answers that never change, built once.
    const Response empty = bodyResponse(std::string(), "");
    const Response gone = fileResponse("gone.html");
    const Response page = fileResponse("index.html");
    const Response script = fileResponse("app.js");
    const Response style = fileResponse("style.css");

    // Hands out a second owner of the view. The lock is held only for that copy, and a caller goes
    // on with the same view even when publish replaces it meanwhile. Null until the first publish.
    std::shared_ptr<const Published> latest() const {
        const std::lock_guard lock(mutex);
        return published;
    }

    // Just "en" and "cs" count; another value, or none, falls back to the program's language at
    // this moment.
    AppLanguage languageOf(const Request& req) const {
        const char* lang = req.argument("lang");
        if (lang && std::string_view(lang) == "en") return AppLanguage::english;
        if (lang && std::string_view(lang) == "cs") return AppLanguage::czech;
        return language.load();
    }

    // The address the request arrived on, with any port, or a loopback name:
    // a page of another site that a name server points at this machine is
    // refused, whatever addresses the machine has by now.
    static bool allowedHost(const Request& req) {
        const char* given = req.header(MHD_HTTP_HEADER_HOST);
        if (!given) return false;
        // The port is dropped but an IPv6 address keeps its brackets, so `req.local` has to be
        // written in brackets too for the comparison to hold. A missing or malformed Host is
        // refused.
        const std::string host = hostWithoutPort(given);
        return !host.empty() && (isLoopbackName(host) || host == lower(req.local));
    }

    // The comparison itself runs under the lock, since setToken may replace the string at any
    // moment.
    bool rightToken(std::string_view path) const {
        const std::string_view given = tokenOf(path);
        const std::lock_guard lock(mutex);
        return sameToken(given, token);
    }

    Answer handle(const Request& req);
    Answer screen(const Request& req) const;
    Answer route(const Request& req);
    Answer live(const Request& req) const;
    Answer events(const Request& req) const;
    std::shared_ptr<const std::string> nextEvent(int tag, std::uint64_t& sent) const;
    Answer report(const Request& req);
    Answer reportStatus(std::string_view id) const;
};

// A request with no body pointer is still at its head and is only screened; an empty answer from
// screen means that nothing stands against it.
Answer PhoneServer::State::handle(const Request& req) { return req.body ? route(req) : screen(req); }

// Checked on the head, before the body is read: a stranger's body is never looked at.
Answer PhoneServer::State::screen(const Request& req) const {
    if (req.method != "GET" && req.method != "HEAD" && req.method != "POST") return {400, empty};
    if (!allowedHost(req)) return {403, empty};
    if (!rightToken(req.path)) return {404, gone};
    // The 3 is the length of "/t/": for "/t/abc/api/live" the rest starts at 6 and is "/api/live".
    const std::string_view rest = req.path.substr(3 + tokenOf(req.path).size());
    // "/t/abc" is sent on to "/t/abc/": a relative link resolved against the first would lose the
    // token, against the second it keeps it.
    if (rest.empty()) return {302, redirectResponse(std::string(req.path) + "/")};
    return {};
}

Answer PhoneServer::State::route(const Request& req) {
    const std::string_view rest = req.path.substr(3 + tokenOf(req.path).size());
    // HEAD counts as GET here, because screen lets through no fourth method.
    const bool get = req.method != "POST";
    // The live view is asked for most: it is looked at first.
    if (get && rest == "/api/live") return live(req);
    if (get && rest == "/api/events") return events(req);
    if (!get && rest == "/api/report") return report(req);
    if (get && rest == "/") return {200, page};
    if (get && rest == "/static/app.js") return {200, script};
    if (get && rest == "/static/style.css") return {200, style};
    constexpr std::string_view statusPrefix = "/api/report/";
    // The prefix is 12 characters long, so "/api/report/abcd1234" leaves the id "abcd1234". An id
    // of the wrong shape gets the plain 404 below and never reaches the book.
    if (get && rest.substr(0, statusPrefix.size()) == statusPrefix && isReportId(rest.substr(statusPrefix.size())))
        return reportStatus(rest.substr(statusPrefix.size()));
    return {404, empty};
}

Answer PhoneServer::State::live(const Request& req) const {
    const auto now = latest();
    if (!now) return json(503, {{"error", "starting"}});
    const AppLanguage shownNow = languageOf(req);
    if (const char* since = req.argument("since")) {
        const std::string_view text(since);
        // At most 19 digits: the largest such number still fits in 64 bits, so stoull below cannot
        // overflow and throw. Anything else in `since` is ignored and the full view is sent.
        const bool number = !text.empty() && text.size() <= 19 &&
                            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A page that follows the program's language learns of a switch too.
        const char* shown = req.argument("shown");
        const bool sameLanguage =
            !shown || !*shown || (std::string_view(shown) == "en") == (shownNow == AppLanguage::english);
        // With version 7 published, since=7 gets 204 and since=6 gets the view. A switch of
        // language leaves the version alone, so without the language check the page would keep its
        // old texts.
        if (number && now->snapshot->version <= std::stoull(std::string(text)) && sameLanguage) return {204, empty};
    }
    return {200, now->answer[index(shownNow)]};
}

// The live view pushed: the stream gets the view now and again after every
// change, so an open page costs nothing between two changes.
Answer PhoneServer::State::events(const Request& req) const {
    const char* lang = req.argument("lang");
    const std::string_view chosen = lang ? lang : "";
    // The daemon hands the tag back to nextEvent each time the stream is fed. The choice is kept
    // rather than the language it means now, so a stream that follows the program changes with it.
    const int tag = chosen == "en" ? chosenEnglish : chosen == "cs" ? chosenCzech : followProgram;
    if (!latest()) return json(503, {{"error", "starting"}});
    Answer stream = daemon->openStream(req.connection, tag);
    // The page falls back to asking.
    return stream ? stream : json(503, {{"error", "busy"}});
}

std::shared_ptr<const std::string> PhoneServer::State::nextEvent(int tag, std::uint64_t& sent) const {
    const auto now = latest();
    if (!now) return nullptr;
    const AppLanguage shown = tag == chosenEnglish ? AppLanguage::english
                              : tag == chosenCzech ? AppLanguage::czech
                                                   : language.load();
    // The version and the language the stream was last sent, in one number.
    const std::uint64_t key = now->snapshot->version * 2 + static_cast<std::uint64_t>(index(shown)) + 1;
    // Null means nothing new: a stream with a chosen language gets nothing when only the program's
    // language changes.
    if (key == sent) return nullptr;
    sent = key;
    return now->event[index(shown)];
}

Answer PhoneServer::State::report(const Request& req) {
    const AppLanguage language = languageOf(req);
    // Taken before the body is parsed, so a resend and a malformed report use up the allowance as
    // well.
    if (!limit->take(req.remote))
        return json(429, {{"error", translate("Příliš mnoho hlášení. Zkuste to za chvíli.", language)}});
    const auto now = latest();
    if (!now) return json(503, {{"error", "starting"}});
    ParsedReport parsed = parseReport(*req.body, *now->snapshot->tournament);
    // Looked up before the refusal is considered: a resend of an accepted report gets its known
    // status, even if the match has moved on and the report would now be refused.
    if (!parsed.reportId.empty())
        if (const auto known = book.find(parsed.reportId))
            return json(200, {{"reportId", parsed.reportId}, {"status", statusName(*known)}});
    if (!parsed.report) {
        Json body{{"error", message(parsed.refusal.error, language)}};
        // An outdated report is remembered, so a resend is answered from the book. Other refusals
        // are not, and the phone may send a corrected report under the same id.
        if (parsed.refusal.httpStatus == 409) {
            body["status"] = statusName(ReportStatus::outdated);
            if (!parsed.reportId.empty()) book.add(parsed.reportId, ReportStatus::outdated);
        }
        return json(static_cast<unsigned>(parsed.refusal.httpStatus), body);
    }
    ResultReport report = std::move(*parsed.report);
    report.address = req.remote;
    // A copy, because `report` is moved into the handler before the answer is written.
    const std::string id = report.reportId;
    // Two copies of one report racing in on two connections: only the first is added.
    if (!book.add(id, ReportStatus::pending)) {
        const auto known = book.find(id);
        return json(200, {{"reportId", id}, {"status", statusName(known.value_or(ReportStatus::pending))}});
    }
    // The id is already in the book as pending when the handler runs, so the phone can ask about
    // it at once.
    if (onReport) onReport(std::move(report));
    return json(202, {{"reportId", id}, {"status", statusName(ReportStatus::pending)}});
}

Answer PhoneServer::State::reportStatus(std::string_view id) const {
    const std::string reportId(id);
    const auto known = book.find(reportId);
    if (!known) return json(404, {{"reportId", reportId}, {"status", "unknown"}});
    return json(200, {{"reportId", reportId}, {"status", statusName(*known)}});
}

PhoneServer::PhoneServer(ReportHandler onReport, StopHandler onStopped)
    : state_(std::make_shared<State>(std::move(onReport), std::move(onStopped))) {}

// The daemon's callbacks hold a plain reference to the state, so the threads must be joined before
// the state goes.
PhoneServer::~PhoneServer() { stop(); }

bool PhoneServer::start(const ServerOptions& options, std::string token, ErrorValue* error) {
    // Comes before the limit is replaced below, which a running thread could be using. It also
    // leaves setToken no streams to end.
    stop();
    setToken(std::move(token));
    State& s = *state_;
    s.limit = std::make_unique<RateLimit>(options.reportBurst, options.reportRefillSeconds);
    DaemonLimits limits;
    limits.maxConnections = options.maxConnections;
    limits.perAddress = options.perAddressConnections;
    limits.workerThreads = options.workerThreads;
    limits.idleSeconds = options.idleSeconds;
    limits.requestSeconds = options.requestSeconds;
    limits.maxBodyBytes = maxReportBodyBytes;
    s.daemon = std::make_unique<HttpDaemon>(
        limits, [&s](const Request& req) { return s.handle(req); },
        [&s](int tag, std::uint64_t& sent) { return s.nextEvent(tag, sent); },
        [&s](const std::string& why) {
            if (s.onStopped) s.onStopped({ErrorKind::unexpected, "Server pro telefony se zastavil.", why});
        });
    std::string failure;
    if (!s.daemon->start(options.port, &failure)) {
        // Leaves no half-started daemon behind: running gives false and port gives 0, as after
        // stop.
        s.daemon.reset();
        if (error) *error = {ErrorKind::unexpected, "Server pro telefony nelze spustit.", failure};
        return false;
    }
    return true;
}

void PhoneServer::stop() {
    // Stopped before it goes: until then its threads may still use it.
    if (state_->daemon) state_->daemon->stop();
    state_->daemon.reset();
}

// A daemon that stopped by itself is still held until the next stop, so having one is not enough.
bool PhoneServer::running() const { return state_->daemon && state_->daemon->running(); }

int PhoneServer::port() const { return state_->daemon ? state_->daemon->port() : 0; }

void PhoneServer::setToken(std::string token) {
    {
        // The lock ends before the streams are touched, since nextEvent takes the same mutex. The
        // token changes first, so a page that reconnects with the old one is already refused.
        const std::lock_guard lock(state_->mutex);
        state_->token = std::move(token);
    }
    // An open stream was opened with the old link.
    if (state_->daemon) state_->daemon->endStreams();
}

void PhoneServer::publish(std::shared_ptr<const PhoneSnapshot> snapshot) {
    // Both languages are written out before the lock is taken, so requests wait only for the
    // pointer to move. A null snapshot withdraws the view, and phones get 503 "starting" again.
    auto next = snapshot ? std::make_shared<const Published>(std::move(snapshot)) : nullptr;
    {
        const std::lock_guard lock(state_->mutex);
        state_->published = std::move(next);
    }
    if (state_->daemon) state_->daemon->feedStreams();
}

void PhoneServer::setLanguage(AppLanguage language) {
    // Stored before the streams are fed, because nextEvent reads it to choose the text.
    state_->language = language;
    if (state_->daemon) state_->daemon->feedStreams();
}

void PhoneServer::setReportStatus(const std::string& reportId, ReportStatus status) {
    // Changes the book only; no stream is fed, and the phone learns of it by asking for its report
    // again.
    state_->book.set(reportId, status);
}

std::size_t PhoneServer::openConnections() const { return state_->daemon ? state_->daemon->openConnections() : 0; }

std::string phoneUrl(const std::string& address, int port, const std::string& token) {
    return "http://" + asHost(address) + ':' + std::to_string(port) + "/t/" + token + '/';
}

}  // namespace arvelo::phones
