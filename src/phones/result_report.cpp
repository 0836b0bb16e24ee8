/*
 * Turns the JSON body a phone sends into a checked report, or into a refusal with an HTTP status
 * and a message. parseReport goes from cheap to specific: size, JSON shape, fields, whether the
 * match is still current, and last the scores under the match's rule. The first failure ends it,
 * and once the report id is valid every later outcome carries it. reportIsCurrent and matchStamp
 * tie a report to one particular call of a match.
 */
#include "phones/result_report.h"

#include <algorithm>

#include "engine/engine_error.h"
#include "engine/results.h"

namespace arvelo::phones {

namespace {

constexpr std::size_t maxIdLength = 64;
constexpr std::size_t maxStampLength = 128;

// The phone's own random id: 8 to 64 URL-safe characters, so that it can
// stand in the status address as it is.
bool validReportId(const std::string& id) {
    if (id.size() < 8 || id.size() > maxIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

ParsedReport refused(int httpStatus, std::string czech, std::string detail = {}) {
    const ErrorKind kind = httpStatus == 422 ? ErrorKind::argument : ErrorKind::state;
    return {std::nullopt, {}, {httpStatus, {kind, std::move(czech), std::move(detail)}}};
}

ParsedReport unreadable(std::string field) { return refused(400, "Hlášení výsledku nelze přečíst.", std::move(field)); }

// A whole number within the report's bounds; negative ones pass, so that
// the result dialog's own message names them.
std::optional<std::int64_t> boundedInteger(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // Large unsigned values are bounded before the conversion: 18446744073709551615 read as signed
    // would become -1 and pass the check below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(maxReportScore)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < -maxReportScore || i > maxReportScore) return std::nullopt;
    return i;
}

// The pointer leads into the object itself and holds only while that lives; a missing key gives
// null, whereas a JSON null gives a pointer to a null value.
const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::string_view statusName(ReportStatus status) {
    switch (status) {
        case ReportStatus::pending:
            return "pending";
        case ReportStatus::accepted:
            return "accepted";
        case ReportStatus::rejected:
            return "rejected";
        case ReportStatus::outdated:
            return "outdated";
    }
    return "pending";
}

std::string matchStamp(const TournamentMatch& match) {
    // A part that is not set is left empty, so a match with neither station nor start gives just
    // "@".
    return match.stationId.value_or("") + '@' + (match.startedAt ? match.startedAt->toIso() : std::string());
}

// The null check comes first because the rest dereferences the match. parseReport relies on a true
// answer here to look the match up again without another check.
bool reportIsCurrent(const ResultReport& report, const Tournament& tournament) {
    const TournamentMatch* match = tournament.match(report.matchId);
    return match && !tournament.completed && match->status == MatchStatus::playing && match->startedAt &&
           match->stationId && match->participantAId && match->participantBId && !match->scoreA &&
           matchStamp(*match) == report.matchStamp;
}

ParsedReport parseReport(std::string_view body, const Tournament& tournament) {
    if (body.size() > maxReportBodyBytes) return refused(413, "Hlášení výsledku nelze přečíst.");
    // The last argument turns parse exceptions off: malformed text comes back as a discarded value
    // and is refused like any other non-object.
    const Json object = Json::parse(body.begin(), body.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) return unreadable({});
    static constexpr const char* known[] = {"reportId", "matchId", "matchStamp", "reporterSlot",
                                            "scoreA",   "scoreB",  "setScores",  "lang"};
    for (const auto& item : object.items())
        if (std::find(std::begin(known), std::end(known), item.key()) == std::end(known)) return unreadable(item.key());

    ResultReport report;
    // False for a missing, non-string, empty or overlong value; `into` may already be overwritten
    // by then, which is harmless as each caller refuses at once.
    const auto text = [&object](const char* key, std::size_t maxLength, std::string& into) {
        const Json* value = member(object, key);
        if (!value || !value->is_string()) return false;
        into = value->get<std::string>();
        return !into.empty() && into.size() <= maxLength;
    };
    if (!text("reportId", maxIdLength, report.reportId) || !validReportId(report.reportId))
        return unreadable("reportId");
    // Usable only from here on: an id that failed the check above must not be passed on, so those
    // refusals leave reportId empty.
    const auto withId = [&report](ParsedReport parsed) {
        parsed.reportId = report.reportId;
        return parsed;
    };
    if (!text("matchId", maxIdLength, report.matchId)) return withId(unreadable("matchId"));
    if (!text("matchStamp", maxStampLength, report.matchStamp)) return withId(unreadable("matchStamp"));
    const Json* slot = member(object, "reporterSlot");
    // The type is tested before get, which throws on a wrong one, and the value before the
    // narrowing to int: 4294967297 cut to 32 bits would otherwise pass as 1.
    if (!slot || !slot->is_number_integer() || (slot->get<std::int64_t>() != 0 && slot->get<std::int64_t>() != 1))
        return withId(unreadable("reporterSlot"));
    report.reporterSlot = static_cast<int>(slot->get<std::int64_t>());
    // Only the type is checked; the language is not kept in the report.
    if (const Json* lang = member(object, "lang"); lang && !lang->is_string()) return withId(unreadable("lang"));

    if (const Json* sets = member(object, "setScores")) {
        if (!sets->is_array() || sets->size() > maxReportSets) return withId(unreadable("setScores"));
        for (const Json& set : *sets) {
            // Exactly two members, with both "a" and "b" found below, leaves no room for an
            // unknown key or a repeated check.
            if (!set.is_object() || set.size() != 2) return withId(unreadable("setScores"));
            const Json* a = member(set, "a");
            const Json* b = member(set, "b");
            const auto valueA = a ? boundedInteger(*a) : std::nullopt;
            const auto valueB = b ? boundedInteger(*b) : std::nullopt;
            if (!valueA || !valueB) return withId(unreadable("setScores"));
            report.setScores.push_back({*valueA, *valueB});
        }
    }
    const Json* scoreA = member(object, "scoreA");
    const Json* scoreB = member(object, "scoreB");
    const auto valueA = scoreA ? boundedInteger(*scoreA) : std::nullopt;
    const auto valueB = scoreB ? boundedInteger(*scoreB) : std::nullopt;
    // A missing or null score passes here, since a match scored by sets does not need it. One that
    // is present but unusable is refused in either mode.
    if ((scoreA && !scoreA->is_null() && !valueA) || (scoreB && !scoreB->is_null() && !valueB))
        return withId(unreadable("score"));

    // Comes after the field checks, so a malformed body gets 400 even when the match is over, and
    // before the scores, whose rule needs an existing match.
    if (!reportIsCurrent(report, tournament)) return withId(refused(409, "Výsledek už neplatí"));
    const TournamentMatch& match = *tournament.match(report.matchId);
    const ScoringRule& rule = TournamentEngine::effectiveScoringRule(tournament, match);
    try {
        if (rule.detailMode == ScoreDetailMode::sets) {
            // As in the result dialog: the match score is the sets each side won.
            TournamentEngine::validateSetScores(rule, report.setScores);
            // Sets of 11:7, 8:11 and 11:9 give 2:1; a level set would count for neither side. Any
            // scoreA and scoreB the phone sent are ignored in this mode.
            report.scoreA = std::count_if(report.setScores.begin(), report.setScores.end(),
                                          [](const SetScore& set) { return set.a > set.b; });
            report.scoreB = std::count_if(report.setScores.begin(), report.setScores.end(),
                                          [](const SetScore& set) { return set.b > set.a; });
        } else {
            if (!valueA || !valueB) return withId(refused(422, "Zadejte obě číselné hodnoty."));
            report.scoreA = *valueA;
            report.scoreB = *valueB;
            // Sets sent for a match that is scored without them are dropped, not refused.
            report.setScores.clear();
        }
        TournamentEngine::validateResult(rule, report.scoreA, report.scoreB,
                                         TournamentEngine::allowDraw(tournament, match));
    } catch (const EngineError& failure) {
        return withId({std::nullopt, {}, {422, failure.value()}});
    }
    // Copied before the report is moved from: the braces below are evaluated left to right, so
    // reading the id there would come too late.
    std::string id = report.reportId;
    return {std::move(report), std::move(id), {}};
}

}  // namespace arvelo::phones
