// The phones' server on the loopback, asked by a real HTTP client: what a
// stranger gets, what a phone gets, and that a flood or a crowd of silent
// connections neither blocks the program nor shuts the phones out.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

#include "i18n/language_text.h"
#include "phones/phone_server.h"
#include "phones/phone_token.h"
#include "phones/web_files.h"
#include "phones_fixture.h"

namespace arvelo::phones {
namespace {

class PhoneServerTest : public ::testing::Test {
protected:
    void SetUp() override { startWith({}); }

    void startWith(ServerOptions options) {
        server.stop();
        options.allowedHosts = {"192.168.7.20"};
        ASSERT_TRUE(server.start(options, token));
        tournament = test::knockout();
        server.publish(buildSnapshot(tournament, 1));
    }

    httplib::Client client() {
        httplib::Client c("127.0.0.1", server.port());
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
// head or event by event; a read waits ten seconds at most.
class EventStream {
public:
    explicit EventStream(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        timeval wait{10, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        EXPECT_EQ(::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    EventStream(int port, const std::string& path) : EventStream(port) {
        send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    void send(const std::string& text) {
        EXPECT_EQ(::send(socket_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    }
    ~EventStream() { ::close(socket_); }

    std::string head() { return upTo("\r\n\r\n"); }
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

    int socket_;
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
    // A page of another site that a name server points at this machine.
    for (const char* host : {"evil.example", "evil.example:8080", "192.168.7.21", ""}) {
        const auto res = c.Get(at("api/live").c_str(), {{"Host", host}});
        ASSERT_TRUE(res) << host;
        EXPECT_EQ(res->status, 403) << host;
        EXPECT_TRUE(res->body.empty()) << host;
        expectSecurityHeaders(res);
    }
    for (const char* host : {"192.168.7.20:8080", "LOCALHOST", "[::1]:1"}) {
        const auto res = c.Get(at("api/live").c_str(), {{"Host", host}});
        ASSERT_TRUE(res) << host;
        EXPECT_EQ(res->status, 200) << host;
    }
    // What httplib refuses before any route carries the same headers.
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
int silentConnection(int port, const char* from = "127.0.0.1") {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(s);
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

TEST_F(PhoneServerTest, SilentConnectionsNeitherShutPhonesOutNorBlockPublishing) {
    ServerOptions options;
    options.maxConnections = 64;
    startWith(options);
    std::vector<int> silent;
    for (int i = 0; i < 200; ++i) {
        const int s = silentConnection(server.port());
        ASSERT_GE(s, 0) << i;
        silent.push_back(s);
    }
    // A slow client that sends half a request and stops.
    const int slow = silentConnection(server.port());
    const std::string half =
        "POST " + at("api/report") + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{";
    ASSERT_EQ(::send(slow, half.data(), half.size(), 0), static_cast<ssize_t>(half.size()));

    for (std::uint64_t version = 2; version < 50; ++version) server.publish(buildSnapshot(tournament, version));
    auto c = client();
    for (int i = 0; i < 3; ++i) {
        const auto res = c.Get(at("api/live").c_str());
        ASSERT_TRUE(res) << i;
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(Json::parse(res->body)["version"], 49);
    }
    EXPECT_LE(server.openConnections(), options.maxConnections);
    for (int s : silent) ::close(s);
    ::close(slow);
    // Stopping does not wait for the silent ones.
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_EQ(server.openConnections(), 0U);
}

TEST_F(PhoneServerTest, SlowClientsOfOneAddressLeaveWorkersForTheOthers) {
    std::vector<int> slow;
    // More half-sent requests than there are workers, all from one machine.
    for (std::size_t i = 0; i < ServerOptions{}.workerThreads + 2; ++i) {
        const int s = silentConnection(server.port(), "127.0.0.2");
        ASSERT_GE(s, 0);
        const std::string half = "GET " + at("api/live") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ASSERT_EQ(::send(s, half.data(), half.size(), 0), static_cast<ssize_t>(half.size()));
        slow.push_back(s);
    }
    auto c = client();
    // Far below the time a slow request may take.
    c.set_read_timeout(3);
    const auto res = c.Get(at("api/live").c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    for (int s : slow) ::close(s);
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
    ServerOptions options;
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
