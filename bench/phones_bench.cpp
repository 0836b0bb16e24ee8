// The players' phones against the disk save of the same tournament, the
// 64-participant double elimination halfway through with boards in play:
// - building the snapshot after a change (both languages), budget 0.2;
// - answering one live-view request on the loopback, budget 0.05;
// - 100 open live views told of a change: a publish, then each of 100 open
//   event streams gets the new view, budget 1.
// The save of an unchanged document is the baseline; the save that stores a
// change, which is what each snapshot follows in the program, is shown
// beside it.
// The server works on threads of its own, so the requests are measured in
// the CPU time of the whole process less the client's thread (counter
// `program_cpu`): the budgeted figures use a minimal client on a plain
// socket; the answers asked for one by one are given for reference. Each of
// the hundred phones has an address of its own on the loopback, as at the
// venue. A benchmark that cannot measure ends the run with the reason.
// Everything runs on one core. On the loopback each request and answer
// otherwise wakes a sleeping core from the other thread, and in a virtual
// machine that wake-up costs several times the answer itself (a bare echo
// thread costs the same); at the venue the phone's request arrives from the
// network card instead. ARVELO_BENCH_ALL_CORES=1 runs on every core, to
// show that cost.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "big_tournament.h"
#include "cannot_measure.h"
#include "phones/phone_server.h"
#include "phones/phone_token.h"
#include "ratio_report.h"
#include "raw_http_client.h"
#include "storage/app_database.h"

namespace arvelo {
namespace {

namespace fs = std::filesystem;

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The program's own share of a request: the CPU time of the process less
// that of this thread, on which the client (in truth a phone) runs. What the
// program does on this thread (a publish) is added with add().
class ProgramCpu {
public:
    explicit ProgramCpu(benchmark::State& state) : state_(state) {}
    ~ProgramCpu() {
        const double total = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_) -
                             (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread_) + added_;
        state_.counters["program_cpu"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    }
    template <typename Work>
    void add(Work&& work) {
        const double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        work();
        added_ += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
    }

private:
    benchmark::State& state_;
    double process_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double thread_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    double added_ = 0;
};

const Tournament& halfway() {
    static const Tournament t = bench::halfwayWithEveryBoardPlaying();
    return t;
}

void BM_SaveTournament(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("arvelo-phones-bench-" + phones::newToken());
    fs::create_directories(folder);
    {
        AppDatabase db = AppDatabase::openAt((folder / "save.db").string());
        db.createTournament(halfway());
        for (auto _ : state) db.saveTournament(halfway());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveTournament)->Unit(benchmark::kMillisecond);

// For scale: every save stores a change, one result entered and taken back
// in turn, as each snapshot follows a stored change.
void BM_SaveChange(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("arvelo-phones-bench-" + phones::newToken());
    fs::create_directories(folder);
    {
        Tournament next = halfway();
        const TournamentMatch* playing = nullptr;
        for (const auto& m : next.matches)
            if (m.startedAt && !m.scoreA && !playing) playing = &m;
        TournamentEngine::enterResult(next, *playing, 3, 1);
        AppDatabase db = AppDatabase::openAt((folder / "save.db").string());
        db.createTournament(halfway());
        bool odd = false;
        for (auto _ : state) db.saveTournament((odd = !odd) ? next : halfway());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveChange)->Unit(benchmark::kMillisecond);

void BM_BuildSnapshot(benchmark::State& state) {
    std::uint64_t version = 0;
    // As the program builds it: from the session's shared state.
    const auto shared = std::make_shared<const Tournament>(halfway());
    for (auto _ : state) benchmark::DoNotOptimize(phones::buildSnapshot(shared, ++version));
}
BENCHMARK(BM_BuildSnapshot)->Unit(benchmark::kMillisecond);

// The loopback address of the i-th phone.
std::string phoneAddress(int i) { return "127.0.0." + std::to_string(2 + i); }

// A running server with the tournament published, on the loopback.
struct RunningServer {
    phones::PhoneServer server{[](phones::ResultReport) {}};
    std::string token = phones::newToken();
    std::uint64_t version = 1;
    std::shared_ptr<const phones::PhoneSnapshot> snapshots[2] = {phones::buildSnapshot(halfway(), 1),
                                                                 phones::buildSnapshot(halfway(), 2)};

    RunningServer() {
        phones::ServerOptions options;
        options.loopbackOnly = true;
        if (!server.start(options, token)) bench::cannotMeasure("phones_bench", "the phones' server did not start");
        server.publish(snapshots[0]);
    }
    std::string path(std::uint64_t since) const {
        return "/t/" + token + "/api/live?lang=cs&since=" + std::to_string(since);
    }
    std::string eventsPath() const { return "/t/" + token + "/api/events?lang=cs"; }
    // A new version, built beforehand: what is timed is the telling.
    void change(ProgramCpu* program = nullptr) {
        ++version;
        auto next = std::make_shared<phones::PhoneSnapshot>(*snapshots[version % 2]);
        next->version = version;
        if (program)
            program->add([&] { server.publish(std::move(next)); });
        else
            server.publish(std::move(next));
    }
};

// One kept-alive phone asking again and again for the live view: all of it,
// or (`nothingNewer`) newer than the version it has.
void measureLiveRequest(benchmark::State& state, bool nothingNewer) {
    RunningServer running;
    bench::RawHttpClient c(running.server.port());
    const std::string request = bench::RawHttpClient::get(running.path(nothingNewer ? running.version : 0));
    const int expected = nothingNewer ? 204 : 200;
    ProgramCpu program(state);
    for (auto _ : state)
        if (!c.send(request) || c.answer() != expected)
            bench::cannotMeasure("phones_bench", "the live view was not answered");
}

void BM_LiveRequest(benchmark::State& state) { measureLiveRequest(state, false); }
BENCHMARK(BM_LiveRequest)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The answer that nothing is newer, the most frequent one of a polling page.
void BM_NothingNewerRequest(benchmark::State& state) { measureLiveRequest(state, true); }
BENCHMARK(BM_NothingNewerRequest)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// For scale, not budgeted: the floor of any server on a thread of its own,
// a thread that answers each request on the loopback with the bytes of the
// "nothing newer" answer, parsing nothing.
void BM_LoopbackRoundTrip(benchmark::State& state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::thread echo([listener] {
        const int s = ::accept(listener, nullptr, nullptr);
        int on = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const std::string answer = "HTTP/1.1 204 No Content\r\n\r\n";
        char buffer[4096];
        while (::recv(s, buffer, sizeof buffer, 0) > 0) ::send(s, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(s);
    });
    {
        bench::RawHttpClient c(ntohs(address.sin_port));
        const std::string request = bench::RawHttpClient::get("/t/x/api/live?since=1");
        for (auto _ : state)
            if (!c.send(request) || c.answer() != 204) bench::cannotMeasure("phones_bench", "no answer");
    }
    echo.join();
    ::close(listener);
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_HundredLiveViews(benchmark::State& state) {
    RunningServer running;
    std::vector<std::unique_ptr<bench::RawHttpClient>> views;
    const std::string request = bench::RawHttpClient::get(running.eventsPath());
    // Every event has the length of the first: the versions have one digit.
    std::size_t length = 0;
    for (int i = 0; i < 100; ++i) {
        views.push_back(std::make_unique<bench::RawHttpClient>(running.server.port(), phoneAddress(i).c_str()));
        if (!views.back()->send(request) || !views.back()->streamHead() || !(length = views.back()->event()))
            bench::cannotMeasure("phones_bench", "live view " + std::to_string(i) + " was not opened");
    }
    ProgramCpu program(state);
    for (auto _ : state) {
        running.change(&program);
        for (auto& view : views)
            if (!view->event(length)) bench::cannotMeasure("phones_bench", "a live view was not told of the change");
    }
    state.counters["view_bytes"] = static_cast<double>(running.snapshots[0]->liveCs.size());
}
BENCHMARK(BM_HundredLiveViews)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// For reference, not budgeted: the pages asking, a publish and then each of
// 100 kept-alive connections asks for the new view.
void BM_HundredPolledViews(benchmark::State& state) {
    RunningServer running;
    std::vector<std::unique_ptr<bench::RawHttpClient>> views;
    for (int i = 0; i < 100; ++i)
        views.push_back(std::make_unique<bench::RawHttpClient>(running.server.port(), phoneAddress(i).c_str()));
    for (auto _ : state) {
        const std::string request = bench::RawHttpClient::get(running.path(running.version));
        running.change();
        for (auto& view : views)
            if (!view->send(request) || view->answer() != 200)
                bench::cannotMeasure("phones_bench", "a polled view was not told of the change");
    }
}
BENCHMARK(BM_HundredPolledViews)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace arvelo

int main(int argc, char** argv) {
    // Threads started later inherit the core of the main thread.
    const char* allCores = std::getenv("ARVELO_BENCH_ALL_CORES");
    if (!allCores || std::string(allCores) != "1") {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &allowed)) {
                    cpu_set_t one;
                    CPU_ZERO(&one);
                    CPU_SET(cpu, &one);
                    if (sched_setaffinity(0, sizeof one, &one) == 0)
                        std::fprintf(stderr, "phones_bench: every thread on core %d\n", cpu);
                    break;
                }
    }
    return arvelo::bench::runWithRatios(argc, argv,
                                        {{"BM_SaveChange", "BM_SaveTournament", 0},
                                         {"BM_BuildSnapshot", "BM_SaveTournament", 0.2},
                                         {"BM_LiveRequest/process_time/program_cpu", "BM_SaveTournament", 0.05},
                                         {"BM_LiveRequest/process_time", "BM_SaveTournament", 0},
                                         {"BM_NothingNewerRequest/process_time/program_cpu", "BM_SaveTournament", 0.05},
                                         {"BM_NothingNewerRequest/process_time", "BM_SaveTournament", 0},
                                         {"BM_LoopbackRoundTrip/process_time", "BM_SaveTournament", 0},
                                         {"BM_HundredLiveViews/process_time/program_cpu", "BM_SaveTournament", 1.0},
                                         {"BM_HundredLiveViews/process_time", "BM_SaveTournament", 0},
                                         {"BM_HundredPolledViews/process_time", "BM_SaveTournament", 0}});
}
