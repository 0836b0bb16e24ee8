#pragma once
// What a phone reports, how its body is read and checked with the result
// dialog's own validation, and whether a report still fits the tournament.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/domain.h"

namespace arvelo::phones {

struct ResultReport {
    // Chosen by the phone (random); the same id sent twice counts once.
    std::string reportId{};
    std::string matchId{};
    // The call of the match the phone saw; a report whose stamp no longer
    // matches the match is outdated.
    std::string matchStamp{};
    // 0: participant A reports, 1: participant B.
    int reporterSlot = 0;
    std::int64_t scoreA = 0, scoreB = 0;
    std::vector<SetScore> setScores{};
    // The phone's IP address, for the organiser's list.
    std::string address{};

    friend bool operator==(const ResultReport&, const ResultReport&) = default;
};

enum class ReportStatus { pending, accepted, rejected, outdated };

// "pending", "accepted", "rejected", "outdated": what the phone reads.
std::string_view statusName(ReportStatus status);

// Bounds of a report body, checked before the scores are looked at.
inline constexpr std::size_t maxReportBodyBytes = 4096;
inline constexpr std::size_t maxReportSets = 15;
inline constexpr std::int64_t maxReportScore = 1'000'000;

// Why a body was refused: a body that is not a report at all (400), a report
// of a match that is not being played now or no longer as the phone saw it
// (409), or scores the result dialog would refuse (422, with its message).
struct ReportRefusal {
    int httpStatus = 400;
    // The untranslated Czech message.
    ErrorValue error;
};

struct ParsedReport {
    std::optional<ResultReport> report;
    // The phone's report id as soon as it could be read, also when refused,
    // so that a resend is recognised whatever the tournament did meanwhile.
    std::string reportId{};
    ReportRefusal refusal;
};

// Reads a report body and checks it against the tournament: field types and
// bounds, the match being current (reportIsCurrent), then the match's
// effective rule with validateSetScores and validateResult. Never throws.
ParsedReport parseReport(std::string_view body, const Tournament& tournament);

// Whether a report still fits the tournament now: the match is being played
// and started, has both participants, has no result and has the same stamp.
bool reportIsCurrent(const ResultReport& report, const Tournament& tournament);

// The stamp the snapshot gives each called match: its station and the moment
// it started, so that a new call of the same match gets a new stamp.
std::string matchStamp(const TournamentMatch& match);

}  // namespace arvelo::phones
