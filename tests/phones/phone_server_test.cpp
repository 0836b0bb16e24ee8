// The phones' server on the loopback, asked by a real HTTP client: what a
// stranger gets, what a phone gets, and that a flood or a crowd of silent
// connections neither blocks the program nor shuts the phones out.
#include <gtest/gtest.h>
#include <httplib.h>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "i18n/language_text.h"
#include "phones/phone_server.h"
#include "phones/phone_token.h"
#include "phones/web_files.h"
#include "phones_fixture.h"

namespace arvelo::phones {
namespace {

// Servers of the tests are reachable from this machine only.
ServerOptions onLoopback() {
    ServerOptions options;
    options.loopbackOnly = true;
    return options;
}

// The tests' own raw sockets, on either system's calls (the HTTP client
// library starts Winsock).
#ifdef _WIN32
using Socket = SOCKET;
constexpr Socket noSocket = INVALID_SOCKET;
constexpr int noSignal = 0;
void closeSocket(Socket s) { ::closesocket(s); }
int pollOne(pollfd& watched, int milliseconds) { return ::WSAPoll(&watched, 1, milliseconds); }
void setReadTimeout(Socket s, int seconds) {
    const DWORD wait = static_cast<DWORD>(seconds) * 1000;
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
}
#else
using Socket = int;
constexpr Socket noSocket = -1;
constexpr int noSignal = MSG_NOSIGNAL;
void closeSocket(Socket s) { ::close(s); }
int pollOne(pollfd& watched, int milliseconds) { return ::poll(&watched, 1, milliseconds); }
void setReadTimeout(Socket s, int seconds) {
    const timeval wait{seconds, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}
#endif

bool sendAll(Socket s, const std::string& text) {
    return ::send(s, text.data(), static_cast<int>(text.size()), noSignal) == static_cast<int>(text.size());
}

class PhoneServerTest : public ::testing::Test {
protected:
    void SetUp() override { startWith(onLoopback()); }

    void startWith(ServerOptions options) {
        server.stop();
        ASSERT_TRUE(server.start(options, token));
        tournament = test::knockout();
        server.publish(buildSnapshot(tournament, 1));
    }

    httplib::Client client(const char* to = "127.0.0.1") {
        httplib::Client c(to, server.port());
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        c.set_tcp_nodelay(true);
        return c;
    }
    std::string at(const std::string& path) const { return "/t/" + token + "/" + path; }

    Json report(const std::string& id, std::int64_t a, std::int64_t b) const {
        const TournamentMatch& m = test::onFirstStation(tournament);
        return {{"reportId", id},    {"matchId", m.id}, {"matchStamp", matchStamp(m)},
                {"reporterSlot", 1}, {"scoreA", a},     {"scoreB", b}};
    }
    httplib::Result post(httplib::Client& c, const Json& body, const std::string& lang = "cs") {
        return c.Post(at("api/report?lang=" + lang).c_str(), body.dump(), "application/json");
    }

    std::mutex mutex;
    std::vector<ResultReport> delivered;
    std::atomic<int> deliveredCount{0};
    PhoneServer server{[this](ResultReport r) {
        const std::lock_guard lock(mutex);
        delivered.push_back(std::move(r));
        ++deliveredCount;
    }};
    std::string token = newToken();
    Tournament tournament;
};

void expectSecurityHeaders(const httplib::Result& res) {
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Content-Security-Policy"), "default-src 'self'; frame-ancestors 'none'");
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(res->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(res->get_header_value("Cache-Control"), "no-store");
}

TEST_F(PhoneServerTest, APhoneGetsThePageAndTheLiveView) {
    auto c = client();
    const auto page = c.Get(at("").c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, std::string(webFile("index.html")->body));
    expectSecurityHeaders(page);
    for (const char* file : {"app.js", "style.css"}) {
        const auto res = c.Get(at(std::string("static/") + file).c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << file;
    }
    const auto live = c.Get(at("api/live?lang=en").c_str());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->status, 200);
    EXPECT_EQ(Json::parse(live->body), liveView(tournament, AppLanguage::english, 1));
    expectSecurityHeaders(live);
    // Nothing newer than what the phone has: no body.
    EXPECT_EQ(c.Get(at("api/live?since=1").c_str())->status, 204);
    server.publish(buildSnapshot(tournament, 2));
    EXPECT_EQ(c.Get(at("api/live?since=1").c_str())->status, 200);
    // The page's language when the phone names none; a page that follows it
    // learns of a switch although nothing else changed.
    EXPECT_EQ(c.Get(at("api/live?since=2&shown=cs").c_str())->status, 204);
    server.setLanguage(AppLanguage::english);
    EXPECT_EQ(Json::parse(c.Get(at("api/live").c_str())->body)["language"], "en");
    EXPECT_EQ(c.Get(at("api/live?since=2&shown=cs").c_str())->status, 200);
    EXPECT_EQ(c.Get(at("api/live?since=2&shown=en").c_str())->status, 204);
    EXPECT_EQ(c.Get(at("api/live?lang=cs&since=2&shown=cs").c_str())->status, 204);
}

// A connection on a plain socket: requests as written, answers read head by
// head or event by event; a read waits ten seconds at most. It goes from
// `from` to `to` (both on the loopback; "::1" for IPv6).
class EventStream {
public:
    explicit EventStream(int port, const char* from = "127.0.0.1", const char* to = "127.0.0.1") {
        const bool v6 = std::string_view(to).find(':') != std::string_view::npos;
        socket_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
        setReadTimeout(socket_, 10);
        sockaddr_storage local{}, remote{};
        socklen_t size;
        if (v6) {
            auto& a = reinterpret_cast<sockaddr_in6&>(remote);
            a.sin6_family = AF_INET6;
            a.sin6_port = htons(static_cast<std::uint16_t>(port));
            ::inet_pton(AF_INET6, to, &a.sin6_addr);
            size = sizeof a;
        } else {
            auto& l = reinterpret_cast<sockaddr_in&>(local);
            l.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &l.sin_addr);
            ::bind(socket_, reinterpret_cast<sockaddr*>(&l), sizeof l);
            auto& a = reinterpret_cast<sockaddr_in&>(remote);
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<std::uint16_t>(port));
            ::inet_pton(AF_INET, to, &a.sin_addr);
            size = sizeof a;
        }
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&remote), size) == 0;
    }
    EventStream(int port, const std::string& path, const char* from = "127.0.0.1") : EventStream(port, from) {
        send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    bool connected() const { return connected_; }
    void send(const std::string& text) { EXPECT_TRUE(sendAll(socket_, text)); }
    // Whether the server closed the connection, waiting `seconds` at most;
    // what it sent before is kept.
    bool closedWithin(int seconds) {
        pollfd watched{socket_, POLLIN, 0};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (pollOne(watched, 50) <= 0) continue;
            char buffer[4096];
            // Readable: the read does not wait.
            const auto got = ::recv(socket_, buffer, sizeof buffer, 0);
            if (got <= 0) return true;
            data_.append(buffer, static_cast<std::size_t>(got));
        }
        return false;
    }
    // Still open now, without waiting.
    bool open() {
        pollfd watched{socket_, POLLIN, 0};
        if (pollOne(watched, 0) <= 0) return true;
        char byte;
        return ::recv(socket_, &byte, 1, MSG_PEEK) > 0;
    }
    const std::string& received() const { return data_; }
    ~EventStream() { closeSocket(socket_); }

    std::string head() { return upTo("\r\n\r\n"); }
    // The next event as it came, comments too.
    std::string rawEvent() { return upTo("\n\n"); }
    // The next event's data, or nothing when the stream ended.
    std::optional<Json> next() {
        while (true) {
            const std::string event = upTo("\n\n");
            if (event.empty()) return std::nullopt;
            if (event.rfind("data: ", 0) == 0) return Json::parse(event.substr(6));
        }
    }

private:
    std::string upTo(const std::string& end) {
        std::size_t at;
        while ((at = data_.find(end)) == std::string::npos) {
            char buffer[4096];
            const auto got = ::recv(socket_, buffer, sizeof buffer, 0);
            if (got <= 0) return {};
            data_.append(buffer, static_cast<std::size_t>(got));
        }
        std::string part = data_.substr(0, at);
        data_.erase(0, at + end.size());
        return part;
    }

    Socket socket_;
    bool connected_ = false;
    std::string data_;
};

TEST_F(PhoneServerTest, AnOpenStreamGetsTheViewAtOnceAfterEveryChangeAndUntilANewLink) {
    EventStream following(server.port(), at("api/events"));
    const std::string head = following.head();
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0U) << head;
    for (const char* line : {"Content-Type: text/event-stream", "X-Content-Type-Options: nosniff",
                             "Content-Security-Policy: default-src 'self'; frame-ancestors 'none'",
                             "Referrer-Policy: no-referrer", "Cache-Control: no-store"})
        EXPECT_NE(head.find(line), std::string::npos) << line;
    EXPECT_EQ(following.next(), liveView(tournament, AppLanguage::czech, 1));
    EventStream english(server.port(), at("api/events?lang=en"));
    english.head();
    EXPECT_EQ(english.next(), liveView(tournament, AppLanguage::english, 1));

    server.publish(buildSnapshot(tournament, 2));
    EXPECT_EQ(following.next().value_or(Json())["version"], 2);
    EXPECT_EQ(english.next(), liveView(tournament, AppLanguage::english, 2));
    // A stream that follows the program's language learns of a switch; one
    // with its own language is not sent the same view again.
    server.setLanguage(AppLanguage::english);
    EXPECT_EQ(following.next(), liveView(tournament, AppLanguage::english, 2));
    server.publish(buildSnapshot(tournament, 3));
    EXPECT_EQ(english.next().value_or(Json())["version"], 3);
    EXPECT_EQ(following.next().value_or(Json())["version"], 3);

    // The old link's streams end at once, and it opens none any more.
    server.setToken(newToken());
    EXPECT_EQ(following.next(), std::nullopt);
    EXPECT_EQ(english.next(), std::nullopt);
    EventStream refused(server.port(), at("api/events"));
    EXPECT_EQ(refused.head().rfind("HTTP/1.1 404", 0), 0U);
}

TEST_F(PhoneServerTest, AQuietStreamIsSentAComment) {
    // So that the venue's access point keeps it, and a phone gone away is found out.
    ServerOptions options = onLoopback();
    options.idleSeconds = 1;
    startWith(options);
    EventStream quiet(server.port(), at("api/events"));
    quiet.head();
    EXPECT_EQ(quiet.rawEvent(), "retry: 2000");
    ASSERT_EQ(quiet.next(), liveView(tournament, AppLanguage::czech, 1));
    EXPECT_EQ(quiet.rawEvent(), ":");
    server.publish(buildSnapshot(tournament, 2));
    EXPECT_EQ(quiet.next().value_or(Json())["version"], 2);
}

TEST_F(PhoneServerTest, RequestsSentTogetherAreAnsweredInTurn) {
    // The first is answered by the connections' loop, the report by a worker.
    const std::string body = report("pipelined-1", 3, 1).dump();
    EventStream phone(server.port());
    phone.send("GET " + at("api/live?since=1") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nPOST " + at("api/report") +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body + "GET " + at("api/live?since=1") +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(phone.head().rfind("HTTP/1.1 204", 0), 0U);
    EXPECT_EQ(phone.head().rfind("HTTP/1.1 202", 0), 0U);
    // The report's answer body, then the third answer.
    const std::string third = phone.head();
    EXPECT_NE(third.find("\"pending\"}HTTP/1.1 204"), std::string::npos) << third;
    EXPECT_EQ(deliveredCount.load(), 1);
}

TEST_F(PhoneServerTest, StrangersGetNoData) {
    auto c = client();
    const std::string wrong = newToken();
    for (const std::string& path :
         std::vector<std::string>{"/t/" + wrong + "/", "/t/" + wrong + "/api/live", "/", "/t/", "/api/live",
                                  "/t/" + token.substr(0, 31) + "/api/live", "/t/" + token + "x/api/live"}) {
        const auto res = c.Get(path.c_str());
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body, std::string(webFile("gone.html")->body)) << path;
        expectSecurityHeaders(res);
    }
    // A page of another site that a name server points at this machine, or
    // an address the request did not arrive on.
    for (const char* host : {"evil.example", "evil.example:8080", "192.168.7.21", "127.0.0.2", ""}) {
        const auto res = c.Get(at("api/live").c_str(), {{"Host", host}});
        ASSERT_TRUE(res) << host;
        EXPECT_EQ(res->status, 403) << host;
        EXPECT_TRUE(res->body.empty()) << host;
        expectSecurityHeaders(res);
    }
    for (const char* host : {"127.0.0.1:8080", "LOCALHOST", "[::1]:1"}) {
        const auto res = c.Get(at("api/live").c_str(), {{"Host", host}});
        ASSERT_TRUE(res) << host;
        EXPECT_EQ(res->status, 200) << host;
    }
    // A method the server does not speak is refused with the same headers.
    EventStream garbage(server.port());
    garbage.send("BREW /pot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string refusedHead = garbage.head();
    EXPECT_EQ(refusedHead.rfind("HTTP/1.1 400", 0), 0U) << refusedHead;
    for (const char* line : {"X-Content-Type-Options: nosniff", "Cache-Control: no-store"})
        EXPECT_NE(refusedHead.find(line), std::string::npos) << refusedHead;
    EXPECT_EQ(post(c, report("report-0001", 3, 1))->status, 202);
    const auto wrongPost =
        c.Post(("/t/" + wrong + "/api/report").c_str(), report("report-0002", 3, 1).dump(), "application/json");
    EXPECT_EQ(wrongPost->status, 404);
    EXPECT_EQ(deliveredCount.load(), 1);
}

TEST_F(PhoneServerTest, ANewTokenEndsTheOldOneAtOnce) {
    auto c = client();
    ASSERT_EQ(c.Get(at("api/live").c_str())->status, 200);
    const std::string old = token;
    token = newToken();
    server.setToken(token);
    EXPECT_EQ(c.Get(("/t/" + old + "/api/live").c_str())->status, 404);
    EXPECT_EQ(c.Get(at("api/live").c_str())->status, 200);
}

TEST_F(PhoneServerTest, BadBodiesAreRefusedAndNothingIsReported) {
    auto c = client();
    const auto big = c.Post(at("api/report").c_str(), std::string(maxReportBodyBytes + 1, ' '), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    expectSecurityHeaders(big);

    const auto malformed = c.Post(at("api/report?lang=en").c_str(), "{\"reportId\": ", "application/json");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 400);
    EXPECT_EQ(Json::parse(malformed->body)["error"], "The result report cannot be read.");

    const std::string czech = "Vítěz musí dosáhnout přesně 3; poražený méně.";
    const auto invalidCs = post(c, report("report-0001", 4, 1), "cs");
    ASSERT_TRUE(invalidCs);
    EXPECT_EQ(invalidCs->status, 422);
    EXPECT_EQ(Json::parse(invalidCs->body)["error"], czech);
    const auto invalidEn = post(c, report("report-0001", 4, 1), "en");
    EXPECT_EQ(invalidEn->status, 422);
    EXPECT_EQ(Json::parse(invalidEn->body)["error"], translate(czech, AppLanguage::english));
    EXPECT_NE(Json::parse(invalidEn->body)["error"], czech);
    EXPECT_EQ(deliveredCount.load(), 0);
}

TEST_F(PhoneServerTest, AReportSentTwiceIsDeliveredOnceAndLearnsItsOutcome) {
    auto c = client();
    const Json body = report("report-twice", 1, 3);
    const auto first = post(c, body);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 202);
    EXPECT_EQ(Json::parse(first->body)["status"], "pending");
    const auto again = post(c, body);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(Json::parse(again->body)["status"], "pending");
    ASSERT_EQ(deliveredCount.load(), 1);
    EXPECT_EQ(delivered[0].reportId, "report-twice");
    EXPECT_EQ(delivered[0].scoreA, 1);
    EXPECT_EQ(delivered[0].scoreB, 3);
    EXPECT_EQ(delivered[0].reporterSlot, 1);
    EXPECT_EQ(delivered[0].address, "127.0.0.1");

    EXPECT_EQ(Json::parse(c.Get(at("api/report/report-twice").c_str())->body)["status"], "pending");
    server.setReportStatus("report-twice", ReportStatus::accepted);
    EXPECT_EQ(Json::parse(c.Get(at("api/report/report-twice").c_str())->body)["status"], "accepted");
    // Accepted and stored: the match is no longer played, yet a resend gets
    // the outcome rather than "no longer current".
    Tournament scored = tournament;
    TournamentEngine::enterResult(scored, test::onFirstStation(tournament), 1, 3);
    server.publish(buildSnapshot(scored, 2));
    EXPECT_EQ(Json::parse(post(c, body)->body)["status"], "accepted");
    const auto late = post(c, report("report-late", 3, 0));
    EXPECT_EQ(late->status, 409);
    EXPECT_EQ(Json::parse(late->body)["status"], "outdated");
    EXPECT_EQ(c.Get(at("api/report/report-unknown").c_str())->status, 404);
    EXPECT_EQ(deliveredCount.load(), 1);
}

TEST_F(PhoneServerTest, ABurstFromOneAddressIsCutOff) {
    auto c = client();
    c.set_keep_alive(true);
    int tooMany = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
        const auto res = post(c, report("burst-" + std::to_string(100000 + i), 3, 1));
        ASSERT_TRUE(res) << i;
        if (res->status == 429) {
            ++tooMany;
            expectSecurityHeaders(res);
        } else {
            EXPECT_EQ(res->status, 202);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The bucket of ten, refilled at one a second while the burst lasted.
    const int bound = 10 + static_cast<int>(seconds) + 1;
    EXPECT_LE(deliveredCount.load(), bound);
    EXPECT_GE(deliveredCount.load(), 10);
    EXPECT_EQ(tooMany, 1000 - deliveredCount.load());
}

// A socket connected to the server that never sends anything, from the
// given loopback address.
Socket silentConnection(int port, const char* from = "127.0.0.1") {
    const Socket s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        closeSocket(s);
        return noSocket;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        closeSocket(s);
        return noSocket;
    }
    return s;
}

TEST_F(PhoneServerTest, SilentConnectionsNeitherShutPhonesOutNorBlockPublishing) {
    ServerOptions options = onLoopback();
    options.maxConnections = 64;
    startWith(options);
    std::vector<Socket> silent;
    // From a dozen machines, each within its share of the connections.
    for (int i = 0; i < 200; ++i) {
        const std::string from = "127.0.0." + std::to_string(2 + i % 13);
        const Socket s = silentConnection(server.port(), from.c_str());
        ASSERT_NE(s, noSocket) << i;
        silent.push_back(s);
    }
    // A slow client that sends half a request and stops.
    const Socket slow = silentConnection(server.port(), "127.0.0.20");
    const std::string half =
        "POST " + at("api/report") + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{";
    ASSERT_TRUE(sendAll(slow, half));

    for (std::uint64_t version = 2; version < 50; ++version) server.publish(buildSnapshot(tournament, version));
    auto c = client();
    for (int i = 0; i < 3; ++i) {
        const auto res = c.Get(at("api/live").c_str());
        ASSERT_TRUE(res) << i;
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(Json::parse(res->body)["version"], 49);
    }
    // The connections closed to make room are gone once the server has seen them close.
    for (int i = 0; i < 500 && server.openConnections() > options.maxConnections; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(server.openConnections(), options.maxConnections);
    for (Socket s : silent) closeSocket(s);
    closeSocket(slow);
    // Stopping does not wait for the silent ones.
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_EQ(server.openConnections(), 0U);
}

TEST_F(PhoneServerTest, SlowClientsOfOneAddressLeaveWorkersForTheOthers) {
    std::vector<Socket> slow;
    // More half-sent requests than there are workers, all from one machine.
    for (std::size_t i = 0; i < ServerOptions{}.workerThreads + 2; ++i) {
        const Socket s = silentConnection(server.port(), "127.0.0.2");
        ASSERT_NE(s, noSocket);
        const std::string half = "GET " + at("api/live") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ASSERT_TRUE(sendAll(s, half));
        slow.push_back(s);
    }
    auto c = client();
    // Far below the time a slow request may take.
    c.set_read_timeout(3);
    const auto res = c.Get(at("api/live").c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    for (Socket s : slow) closeSocket(s);
}

TEST_F(PhoneServerTest, ARequestThatTricklesInIsClosedAndOthersAreAnswered) {
    ServerOptions options = onLoopback();
    options.requestSeconds = 1;
    startWith(options);
    // Each keeps trickling a byte at a time, so that it is never idle; the
    // request as a whole is late all the same.
    struct Case {
        const char* what;
        std::string head;
        std::string drip;
    };
    const std::vector<Case> cases = {
        {"slow headers", "GET " + at("api/live") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n", "X"},
        {"slow body", "POST " + at("api/report") + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4000\r\n\r\n{",
         " "}};
    for (const Case& c : cases) {
        EventStream slow(server.port(), "127.0.0.2");
        slow.send(c.head);
        const auto began = std::chrono::steady_clock::now();
        bool closed = false;
        for (int i = 0; i < 100 && !closed; ++i) {
            if (i > 0) slow.send(c.drip);
            closed = slow.closedWithin(0) || slow.closedWithin(1) || !slow.open();
            // Another phone is answered meanwhile.
            if (!closed && i == 1) {
                EXPECT_EQ(client().Get(at("api/live").c_str())->status, 200) << c.what;
            }
        }
        EXPECT_TRUE(closed) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10)) << c.what;
        EXPECT_EQ(slow.received().find("HTTP/1.1 2"), std::string::npos) << c.what;
    }
}

TEST_F(PhoneServerTest, WhenConnectionsRunShortTheLeastUsefulGoFirst) {
    ServerOptions options = onLoopback();
    options.maxConnections = 8;
    options.perAddressConnections = 8;
    startWith(options);
    // Open live views, opened first of all.
    std::vector<std::unique_ptr<EventStream>> views;
    for (int i = 0; i < 2; ++i) {
        views.push_back(std::make_unique<EventStream>(server.port(), at("api/events"), "127.0.0.3"));
        views.back()->head();
        ASSERT_TRUE(views.back()->next());
    }
    // A phone between two requests.
    EventStream phone(server.port(), "127.0.0.4");
    phone.send("GET " + at("api/live?since=1") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_EQ(phone.head().rfind("HTTP/1.1 204", 0), 0U);
    // Five silent connections of one machine, each taken in before the next
    // comes (the server's threads would take them in any order).
    const auto taken = [this](std::size_t count) {
        for (int i = 0; i < 500 && server.openConnections() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server.openConnections() == count;
    };
    std::vector<std::unique_ptr<EventStream>> silent;
    for (std::size_t i = 0; i < 5; ++i) {
        silent.push_back(std::make_unique<EventStream>(server.port(), "127.0.0.2"));
        ASSERT_TRUE(taken(4 + i));
    }

    // Each newcomer makes one go: the silent ones of the machine that holds
    // the most, oldest first; once it holds no more than the others, the one
    // that waited longest; never a live view.
    std::vector<EventStream*> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(silent[static_cast<std::size_t>(i)].get());
    expected.push_back(&phone);
    expected.push_back(silent[4].get());
    std::vector<std::unique_ptr<EventStream>> newcomers;
    for (int i = 0; i < 7; ++i) {
        const std::string from = "127.0.0." + std::to_string(10 + i);
        newcomers.push_back(std::make_unique<EventStream>(server.port(), from.c_str()));
        if (i == 6) expected.push_back(newcomers[0].get());
        ASSERT_TRUE(expected[static_cast<std::size_t>(i)]->closedWithin(5)) << i;
        for (std::size_t later = static_cast<std::size_t>(i) + 1; later < expected.size(); ++later)
            EXPECT_TRUE(expected[later]->open()) << i << " " << later;
        for (auto& view : views) EXPECT_TRUE(view->open()) << i;
    }
    // The live views still get every change.
    server.publish(buildSnapshot(tournament, 2));
    for (auto& view : views) EXPECT_EQ(view->next().value_or(Json())["version"], 2);
}

TEST_F(PhoneServerTest, TheHostIsTheAddressTheRequestArrivedOn) {
    // Addresses the machine did not have when the server started are served
    // as soon as requests arrive on them.
    for (const char* address : {"127.0.0.2", "127.0.0.3"}) {
        auto c = client(address);
        const auto own = c.Get(at("api/live").c_str());
        ASSERT_TRUE(own) << address;
        EXPECT_EQ(own->status, 200) << address;
        EXPECT_EQ(c.Get(at("api/live").c_str(), {{"Host", "localhost:1"}})->status, 200) << address;
        const std::string other = std::string(address) == "127.0.0.2" ? "127.0.0.3" : "127.0.0.2";
        EXPECT_EQ(c.Get(at("api/live").c_str(), {{"Host", other}})->status, 403) << address;
    }
}

TEST_F(PhoneServerTest, IPv6IsServedBesideIPv4) {
    const Socket probe = ::socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_in6 loopback{};
    loopback.sin6_family = AF_INET6;
    loopback.sin6_addr = in6addr_loopback;
    const bool available =
        probe != noSocket && ::bind(probe, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
    if (probe != noSocket) closeSocket(probe);
    if (!available) GTEST_SKIP() << "this system has no IPv6 loopback";
    EventStream phone(server.port(), "::", "::1");
    ASSERT_TRUE(phone.connected());
    const std::string port = std::to_string(server.port());
    phone.send("GET " + at("api/live") + " HTTP/1.1\r\nHost: [::1]:" + port + "\r\n\r\n");
    EXPECT_EQ(phone.head().rfind("HTTP/1.1 200", 0), 0U);
    // Whatever the body, the next answer is read from its own head.
    EventStream stranger(server.port(), "::", "::1");
    stranger.send("GET " + at("api/live") + " HTTP/1.1\r\nHost: [::2]:" + port + "\r\n\r\n");
    EXPECT_EQ(stranger.head().rfind("HTTP/1.1 403", 0), 0U);
}

#ifndef _WIN32
// The process's soft limit of descriptors for the time of a test.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

std::size_t openDescriptors() {
    std::size_t open = 0;
    for (int fd = 0; fd < 65536; ++fd) open += ::fcntl(fd, F_GETFD) >= 0 ? 1 : 0;
    return open;
}
#endif

TEST_F(PhoneServerTest, OutOfDescriptorsTheServerStopsAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows sets a process no bound of sockets, so the server cannot run out of them";
#else
    server.stop();
    std::mutex m;
    std::condition_variable told;
    std::optional<ErrorValue> why;
    PhoneServer watched([](ResultReport) {},
                        [&](ErrorValue error) {
                            const std::lock_guard lock(m);
                            why = std::move(error);
                            told.notify_all();
                        });
    const rlim_t open = openDescriptors();
    {
        // Too few left for a server worth having: refused with the reason.
        const DescriptorLimit tight(open + 20);
        ErrorValue error;
        EXPECT_FALSE(watched.start(onLoopback(), token, &error));
        EXPECT_NE(error.detail.find("file descriptors"), std::string::npos) << error.detail;
    }
    const DescriptorLimit limit(open + 80);
    ASSERT_TRUE(watched.start(onLoopback(), token));
    watched.publish(buildSnapshot(tournament, 1));
    EventStream first(watched.port());
    first.send("GET " + at("api/live") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_EQ(first.head().rfind("HTTP/1.1 200", 0), 0U);
    // The rest of the program takes every descriptor left, but one for a phone.
    std::vector<int> taken;
    for (int fd; (fd = ::dup(0)) >= 0;) taken.push_back(fd);
    ASSERT_FALSE(taken.empty());
    ::close(taken.back());
    taken.pop_back();
    EventStream refused(watched.port());
    {
        std::unique_lock lock(m);
        EXPECT_TRUE(told.wait_for(lock, std::chrono::seconds(10), [&] { return why.has_value(); }));
    }
    for (int fd : taken) ::close(fd);
    ASSERT_TRUE(why);
    EXPECT_EQ(why->czech, "Server pro telefony se zastavil.");
    EXPECT_NE(why->detail.find("resource limit"), std::string::npos) << why->detail;
    // Stopped, not spinning: nothing of it runs any more.
    EXPECT_FALSE(watched.running());
    EXPECT_EQ(watched.port(), 0);
    EXPECT_TRUE(first.closedWithin(5));
#endif
}

TEST_F(PhoneServerTest, TheMarkupNameIsDataNeverMarkup) {
    auto c = client();
    const auto live = c.Get(at("api/live").c_str());
    ASSERT_TRUE(live);
    EXPECT_EQ(live->get_header_value("Content-Type"), "application/json; charset=utf-8");
    bool found = false;
    const Json view = Json::parse(live->body);
    for (const Json& p : view["participants"]) found = found || p["name"] == test::markupName;
    EXPECT_TRUE(found);
    // No name is ever put into the page's markup: the page is static, and its
    // script writes texts only as text.
    const auto page = c.Get(at("").c_str());
    EXPECT_EQ(page->body.find("onerror"), std::string::npos);
    const std::string script(webFile("app.js")->body);
    for (const char* sink : {"innerHTML", "outerHTML", "insertAdjacentHTML", "document.write", "eval("})
        EXPECT_EQ(script.find(sink), std::string::npos) << sink;
}

TEST_F(PhoneServerTest, APortInUseIsReported) {
    PhoneServer second{[](ResultReport) {}};
    ServerOptions options = onLoopback();
    options.port = server.port();
    ErrorValue error;
    EXPECT_FALSE(second.start(options, newToken(), &error));
    EXPECT_FALSE(second.running());
    EXPECT_FALSE(error.detail.empty());
}

TEST(PhoneUrl, TheAddressHoldsTheToken) {
    EXPECT_EQ(phoneUrl("192.168.1.5", 8080, "abc"), "http://192.168.1.5:8080/t/abc/");
    EXPECT_EQ(phoneUrl("fe80::1", 8080, "abc"), "http://[fe80::1]:8080/t/abc/");
}

}  // namespace
}  // namespace arvelo::phones
