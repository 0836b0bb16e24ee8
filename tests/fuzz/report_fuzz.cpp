// libFuzzer target: a phone's report body from any bytes must give a report
// or a refusal, never a crash; an accepted report fits the match and its
// scores pass the engine's own entry of the result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "phones/result_report.h"
#include "phones_fixture.h"

namespace {

// The matches start at a fixed moment, so that the seeds' stamps fit.
arvelo::Tournament atFixedTime(arvelo::Tournament (*make)()) {
    arvelo::DateTime::setClock([] { return arvelo::DateTime::fromParts(2026, 3, 6, 19, 0); });
    arvelo::Tournament t = make();
    arvelo::DateTime::setClock({});
    return t;
}

const arvelo::Tournament& tournament(bool sets) {
    static const arvelo::Tournament knockout = atFixedTime(arvelo::phones::test::knockout);
    static const arvelo::Tournament withSets = atFixedTime(arvelo::phones::test::setsRoundRobin);
    return sets ? withSets : knockout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const bool sets : {false, true}) {
        const arvelo::Tournament& t = tournament(sets);
        const auto parsed = arvelo::phones::parseReport(body, t);
        if (!parsed.report) {
            const int status = parsed.refusal.httpStatus;
            if (status != 400 && status != 409 && status != 413 && status != 422) std::abort();
            if (parsed.refusal.error.czech.empty()) std::abort();
            continue;
        }
        if (!arvelo::phones::reportIsCurrent(*parsed.report, t) || parsed.reportId != parsed.report->reportId)
            std::abort();
        // What the organiser would accept must go in as it is.
        arvelo::Tournament copy = t;
        arvelo::TournamentEngine::enterResult(copy, *copy.match(parsed.report->matchId), parsed.report->scoreA,
                                              parsed.report->scoreB, parsed.report->setScores);
    }
    return 0;
}
