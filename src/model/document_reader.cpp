// Reading the stored tournament document: documents of earlier versions are
// tolerated, anything that would give a wrong record is refused.

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>

#include "model/document_error.h"
#include "model/records.h"

namespace arvelo {
namespace {

// Puts the key in quotes at the front of the message. readObjects looks for that leading quote to
// choose its separator, so the format here and the test there must change together.
[[noreturn]] void fail(std::string_view key, const std::string& reason) {
    throw DocumentError("\"" + std::string(key) + "\": " + reason);
}

// Reading context: the members of one object, each found in a single pass
// over the object, so reading stays linear in the size of the document.
template <const auto& Keys, typename J>
class Fields {
    using Object = typename J::object_t;
    static constexpr std::size_t N = std::tuple_size_v<std::remove_cvref_t<decltype(Keys)>>;

public:
    // Stores pointers into object and copies nothing, so the object must outlive the Fields.
    // Members whose name is not in Keys are skipped, which lets a document carry names this
    // program does not know. The argument what appears only in the message for a value that is not
    // an object.
    Fields(const J& object, std::string_view what) {
        if (!object.is_object()) throw DocumentError(std::string(what) + ": not an object");
        // Built once for each pair of key table and JSON type, then shared by later objects of
        // that kind. The map's views point at the key table's literals, which outlast it.
        static const auto index = [] {
            std::unordered_map<std::string_view, std::size_t> m;
            for (std::size_t i = 0; i < N; ++i) m.emplace(Keys[i], i);
            return m;
        }();
        for (const auto& [key, value] : object.template get_ref<const Object&>()) {
            const auto it = index.find(key);
            if (it != index.end()) values_[it->second] = &value;
        }
    }

    // The value, or nullptr when absent or null.
    const J* get(std::size_t i) const {
        // Treating null like absence makes the fallbacks below apply to both: a winPoints of null
        // gives 3, the same as no winPoints at all.
        const J* v = values_[i];
        return v && !v->is_null() ? v : nullptr;
    }
    std::string_view key(std::size_t i) const { return Keys[i]; }

    const J& required(std::size_t i) const {
        const J* v = get(i);
        if (!v) fail(key(i), "required value is missing");
        return *v;
    }

    std::string string(std::size_t i) const { return asString(required(i), i); }
    OptString optString(std::size_t i) const {
        const J* v = get(i);
        return v ? OptString(asString(*v, i)) : std::nullopt;
    }
    // A fallback covers absence and null only: a value of the wrong type still fails, so a damaged
    // member is not replaced silently.
    std::string stringOr(std::size_t i, std::string_view fallback) const {
        const J* v = get(i);
        return v ? asString(*v, i) : std::string(fallback);
    }

    std::int64_t integer(std::size_t i) const { return asInt(required(i), i); }
    std::int64_t integerOr(std::size_t i, std::int64_t fallback) const {
        const J* v = get(i);
        return v ? asInt(*v, i) : fallback;
    }
    OptInt optInteger(std::size_t i) const {
        const J* v = get(i);
        return v ? OptInt(asInt(*v, i)) : std::nullopt;
    }

    bool booleanOr(std::size_t i, bool fallback) const {
        const J* v = get(i);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(key(i), "expected true or false");
        return v->template get<bool>();
    }

    template <typename E>
    E enumeration(std::size_t i) const {
        return asEnum<E>(required(i), i);
    }
    template <typename E>
    E enumerationOr(std::size_t i, E fallback) const {
        const J* v = get(i);
        return v ? asEnum<E>(*v, i) : fallback;
    }

    DateTime dateTime(std::size_t i) const { return asDateTime(required(i), i); }
    std::optional<DateTime> optDateTime(std::size_t i) const {
        const J* v = get(i);
        return v ? std::optional<DateTime>(asDateTime(*v, i)) : std::nullopt;
    }

    // Returns nullptr for an absent array, so callers can tell it from an empty one;
    // readParticipant relies on this difference.
    const J* array(std::size_t i) const {
        const J* v = get(i);
        if (v && !v->is_array()) fail(key(i), "expected an array");
        return v;
    }
    const J& requiredArray(std::size_t i) const {
        const J& v = required(i);
        if (!v.is_array()) fail(key(i), "expected an array");
        return v;
    }

    // An absent list gives an empty vector. A null inside the list is refused, since null counts
    // as absent for members but not for elements.
    std::vector<std::string> strings(std::size_t i) const {
        std::vector<std::string> out;
        if (const J* v = array(i)) {
            out.reserve(v->size());
            for (const auto& e : *v) {
                if (!e.is_string()) fail(key(i), "expected an array of texts");
                out.push_back(e.template get<std::string>());
            }
        }
        return out;
    }

private:
    std::string asString(const J& v, std::size_t i) const {
        if (!v.is_string()) fail(key(i), "expected a text");
        return v.template get<std::string>();
    }
    // Accepts whole numbers stored as integers; 3.0 is a floating-point value to the JSON library
    // and is refused.
    std::int64_t asInt(const J& v, std::size_t i) const {
        // Unsigned values are tested first because is_number_integer is true for them too. A
        // number such as 9223372036854775808 is one above the largest signed value and would turn
        // negative in the conversion, so it fails instead.
        if (v.is_number_unsigned()) {
            const auto u = v.template get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                fail(key(i), "integer out of range");
            return static_cast<std::int64_t>(u);
        }
        if (!v.is_number_integer()) fail(key(i), "expected an integer");
        return v.template get<std::int64_t>();
    }
    template <typename E>
    E asEnum(const J& v, std::size_t i) const {
        if (!v.is_string()) fail(key(i), "expected a value name");
        const auto& text = v.template get_ref<const std::string&>();
        // A name that parseEnum does not know is an error even where a fallback exists, because
        // the fallback is for a missing member.
        const auto e = parseEnum<E>(text);
        if (!e) fail(key(i), "unknown value \"" + text + "\"");
        return *e;
    }
    DateTime asDateTime(const J& v, std::size_t i) const {
        if (!v.is_string()) fail(key(i), "expected a date and time");
        const auto d = DateTime::parse(v.template get_ref<const std::string&>());
        if (!d) fail(key(i), "not a date and time: \"" + v.template get<std::string>() + "\"");
        return *d;
    }

    // One slot for each key, in the order of Keys. The braces set the slots to nullptr, which is
    // how a member that was not met reads as absent.
    std::array<const J*, N> values_{};
};

// Reads each element of a list of objects; an error names the element.
template <typename T, typename J, typename Read>
std::vector<T> readObjects(const J& array, std::string_view key, Read read) {
    std::vector<T> out;
    out.reserve(array.size());
    std::size_t index = 0;
    for (const auto& element : array) {
        // Each level of nesting adds its place at the front on the way out. A missing score in the
        // second visit of the first leg of the third match ends as matches[2]: legs[0]: visits[1]
        // "score": required value is missing.
        try {
            if (!element.is_object()) throw DocumentError("not an object");
            out.push_back(read(element));
        } catch (const DocumentError& e) {
            // A message that starts with a quoted key is joined by a space, one that starts with a
            // list name or a plain reason by a colon.
            throw DocumentError(std::string(key) + "[" + std::to_string(index) + "]" +
                                (e.what()[0] == '"' ? " " : ": ") + e.what());
        }
        ++index;
    }
    return out;
}

// The readers below address members by position in these tables, so a position and its name belong
// together. A new name goes at the end with the array size raised; one put in the middle would
// shift the later positions and make the readers take wrong members.
constexpr std::array<std::string_view, 2> kSetScoreKeys{"a", "b"};
constexpr std::array<std::string_view, 8> kRuleKeys{
    "mode", "value", "detailMode", "setTarget", "decidingSetTarget", "winByTwo", "setScoreCap", "unitLabel"};
// The two old keys at the end are positions 14 and 15; readParticipant turns them into bullScore
// and customAchievements.
constexpr std::array<std::string_view, 16> kParticipantKeys{
    "id", "name", "playerIds", "temporarilyUnavailable", "gender", "strengthClass", "entryFeePaid", "highestCheckout",
    "highestScore", "firstBingo", "bullScore", "customAchievements", "disqualified", "disqualificationReason",
    // Read-only keys of earlier versions.
    "bull", "customAchievement"};
constexpr std::array<std::string_view, 4> kStationKeys{"id", "name", "status", "matchId"};
constexpr std::array<std::string_view, 29> kMatchKeys{"id",
                                                      "round",
                                                      "position",
                                                      "participantAId",
                                                      "participantBId",
                                                      "winnerId",
                                                      "scoreA",
                                                      "scoreB",
                                                      "status",
                                                      "stationId",
                                                      "startedAt",
                                                      "arrivalDeadline",
                                                      "completedAt",
                                                      "bracketSide",
                                                      "winnerNextMatchId",
                                                      "winnerNextSlot",
                                                      "loserNextMatchId",
                                                      "loserNextSlot",
                                                      "loserReference",
                                                      "inputAReference",
                                                      "inputBReference",
                                                      "inputAResolved",
                                                      "inputBResolved",
                                                      "stage",
                                                      "groupId",
                                                      "resultType",
                                                      "resultNote",
                                                      "setScores",
                                                      "legs"};
// Positions 6 to 8 hold the lists, 9 and 13 the two scoring rules and 31 the X01 settings;
// readTournament passes each of these to a reader of its own.
constexpr std::array<std::string_view, 32> kTournamentKeys{"id",
                                                           "name",
                                                           "date",
                                                           "sport",
                                                           "participantType",
                                                           "seed",
                                                           "participants",
                                                           "matches",
                                                           "stations",
                                                           "scoringRule",
                                                           "system",
                                                           "bracketLayout",
                                                           "grandFinalMode",
                                                           "grandFinalScoringRule",
                                                           "winPoints",
                                                           "drawPoints",
                                                           "lossPoints",
                                                           "volleyballTablePoints",
                                                           "randomDrawEachRound",
                                                           "swissRounds",
                                                           "groupCount",
                                                           "advancePerGroup",
                                                           "manualPlayoffSeeding",
                                                           "hasEntryFee",
                                                           "waitingPeriodMinutes",
                                                           "bestWomanAward",
                                                           "bestWomanParticipantId",
                                                           "customAchievementLabel",
                                                           "statisticWinners",
                                                           "completed",
                                                           "updatedAt",
                                                           "x01"};

constexpr std::array<std::string_view, 3> kX01Keys{"startScore", "outRule", "inRule"};
constexpr std::array<std::string_view, 2> kLegKeys{"starter", "visits"};
constexpr std::array<std::string_view, 8> kVisitKeys{"side", "score",    "darts",         "dartsUsed",
                                                     "bust", "checkout", "dartsAtDouble", "at"};

// Keys stands for a Fields type here, not for a key table. The letters become 0 for a and 1 for b;
// other text, capital letters included, is refused.
template <typename Keys>
int readSide(const Keys& f, std::size_t i) {
    const std::string side = f.string(i);
    if (side != "a" && side != "b") fail(f.key(i), "expected \"a\" or \"b\"");
    return side == "a" ? 0 : 1;
}

// An empty object is valid and gives 501, double out and straight in. A tournament without x01
// does not reach this function.
template <typename J>
X01Settings readX01(const J& object) {
    const Fields<kX01Keys, J> f(object, "x01");
    return {f.integerOr(0, 501), f.enumerationOr(1, X01OutRule::doubleOut), f.enumerationOr(2, X01InRule::straightIn)};
}

template <typename J>
ScoredVisit readVisit(const J& object) {
    const Fields<kVisitKeys, J> f(object, "visit");
    ScoredVisit v;
    v.side = readSide(f, 0);
    v.score = f.integer(1);
    // dartFromText decides what a dart may look like, and the first text it refuses ends the
    // reading with that text in the message. Without a darts list the loop does not run and
    // v.darts stays as constructed.
    for (const std::string& text : f.strings(2)) {
        const auto dart = dartFromText(text);
        if (!dart) fail("darts", "not a dart: \"" + text + "\"");
        v.darts.push_back(*dart);
    }
    // Read on its own, not counted from darts: a visit stored as a bare score without this member
    // gets 3.
    v.dartsUsed = f.integerOr(3, 3);
    v.bust = f.booleanOr(4, false);
    v.checkout = f.booleanOr(5, false);
    v.dartsAtDouble = f.optInteger(6);
    v.at = f.dateTime(7);
    return v;
}

template <typename J>
ScoredLeg readLeg(const J& object) {
    const Fields<kLegKeys, J> f(object, "leg");
    ScoredLeg leg;
    leg.starter = readSide(f, 0);
    // The visits must be present, though the list may be empty; a leg without it is refused. The
    // explicit <J> picks the reader for the same JSON type as the enclosing object.
    leg.visits = readObjects<ScoredVisit>(f.requiredArray(1), "visits", readVisit<J>);
    return leg;
}

template <typename J>
SetScore readSetScore(const J& object) {
    const Fields<kSetScoreKeys, J> f(object, "setScore");
    return {f.integerOr(0, 0), f.integerOr(1, 0)};
}

template <typename J>
ScoringRule readRule(const J* object) {
    // No rule at all gives a ScoringRule with the struct's own defaults. The null test serves
    // ScoringRule::fromJson, whose caller may point at a null value; readTournament passes what
    // get returns, which is nullptr in that case.
    if (!object || object->is_null()) return {};
    const Fields<kRuleKeys, J> f(*object, "scoringRule");
    ScoringRule r;
    r.mode = f.enumerationOr(0, ScoringMode::unrestricted);
    r.value = f.integerOr(1, 0);
    r.detailMode = f.enumerationOr(2, ScoreDetailMode::none);
    r.setTarget = f.integerOr(3, 0);
    r.decidingSetTarget = f.integerOr(4, 0);
    r.winByTwo = f.booleanOr(5, false);
    r.setScoreCap = f.integerOr(6, 0);
    r.unitLabel = f.stringOr(7, "body");
    return r;
}

template <typename J>
Participant readParticipant(const J& object) {
    const Fields<kParticipantKeys, J> f(object, "participant");
    Participant p;
    p.id = f.string(0);
    p.name = f.string(1);
    p.playerIds = f.strings(2);
    p.temporarilyUnavailable = f.booleanOr(3, false);
    p.gender = f.enumerationOr(4, Gender::unspecified);
    p.strengthClass = f.enumerationOr(5, StrengthClass::d);
    p.entryFeePaid = f.booleanOr(6, false);
    // A statistic that was not recorded stays empty, which keeps it apart from a recorded 0.
    p.highestCheckout = f.optInteger(7);
    p.highestScore = f.optInteger(8);
    p.firstBingo = f.booleanOr(9, false);
    p.bullScore = f.optInteger(10);
    // The current key wins; the old one is read only when bullScore is absent or null. An old true
    // becomes 1, while false leaves the value empty.
    if (!p.bullScore) {
        // Earlier versions only knew whether a bull was hit.
        const J* bull = f.get(14);
        if (bull && bull->is_boolean() && bull->template get<bool>()) p.bullScore = 1;
    }
    // The presence of the new list decides, even when it is empty. Otherwise an old text becomes
    // the first of three entries and the other two stay blank; with neither key the list is three
    // blanks.
    if (f.array(11)) {
        p.customAchievements = f.strings(11);
    } else {
        // Earlier versions had a single custom achievement.
        p.customAchievements = {f.stringOr(15, ""), "", ""};
    }
    p.disqualified = f.booleanOr(12, false);
    p.disqualificationReason = f.optString(13);
    return p;
}

template <typename J>
PlayingStation readStation(const J& object) {
    const Fields<kStationKeys, J> f(object, "station");
    PlayingStation s;
    s.id = f.string(0);
    s.name = f.string(1);
    // The word template is needed because the type of f depends on J; without it the compiler
    // would read < as less-than. The status has no fallback, so a station without one is refused.
    s.status = f.template enumeration<StationStatus>(2);
    s.matchId = f.optString(3);
    return s;
}

template <typename J>
TournamentMatch readMatch(const J& object) {
    const Fields<kMatchKeys, J> f(object, "match");
    TournamentMatch m;
    m.id = f.string(0);
    m.round = f.integer(1);
    m.position = f.integer(2);
    m.participantAId = f.optString(3);
    m.participantBId = f.optString(4);
    m.winnerId = f.optString(5);
    m.scoreA = f.optInteger(6);
    m.scoreB = f.optInteger(7);
    // A match must state its status, unlike the fields read with a fallback below: a guessed
    // status would give a wrong record.
    m.status = f.template enumeration<MatchStatus>(8);
    m.stationId = f.optString(9);
    m.startedAt = f.optDateTime(10);
    m.arrivalDeadline = f.optDateTime(11);
    m.completedAt = f.optDateTime(12);
    m.bracketSide = f.enumerationOr(13, BracketSide::winners);
    m.winnerNextMatchId = f.optString(14);
    m.winnerNextSlot = f.optInteger(15);
    m.loserNextMatchId = f.optString(16);
    m.loserNextSlot = f.optInteger(17);
    m.loserReference = f.optString(18);
    m.inputAReference = f.optString(19);
    m.inputBReference = f.optString(20);
    // Documents without these two keys count both inputs as resolved.
    m.inputAResolved = f.booleanOr(21, true);
    m.inputBResolved = f.booleanOr(22, true);
    m.stage = f.enumerationOr(23, TournamentStage::main);
    m.groupId = f.optString(24);
    m.resultType = f.enumerationOr(25, MatchResultType::regular);
    m.resultNote = f.optString(26);
    // An absent list leaves setScores or legs as constructed, whereas the participants, matches
    // and stations of a tournament must be present.
    if (const J* sets = f.array(27)) m.setScores = readObjects<SetScore>(*sets, "setScores", readSetScore<J>);
    if (const J* legs = f.array(28)) m.legs = readObjects<ScoredLeg>(*legs, "legs", readLeg<J>);
    return m;
}

template <typename J>
Tournament readTournament(const J& object) {
    const Fields<kTournamentKeys, J> f(object, "tournament");
    Tournament t;
    t.id = f.string(0);
    t.name = f.string(1);
    t.date = f.dateTime(2);
    t.sport = f.string(3);
    t.participantType = f.template enumeration<ParticipantType>(4);
    t.seed = f.integer(5);
    t.participants = readObjects<Participant>(f.requiredArray(6), "participants", readParticipant<J>);
    t.matches = readObjects<TournamentMatch>(f.requiredArray(7), "matches", readMatch<J>);
    t.stations = readObjects<PlayingStation>(f.requiredArray(8), "stations", readStation<J>);
    // For a bad member the reader's message names only the key within the rule, so the name of the
    // rule is put in front: scoringRule "value": expected an integer. Without it the two rules of
    // a tournament could not be told apart.
    try {
        t.scoringRule = readRule(f.get(9));
    } catch (const DocumentError& e) {
        throw DocumentError(std::string("scoringRule ") + e.what());
    }
    t.system = f.enumerationOr(10, TournamentSystem::singleElimination);
    t.bracketLayout = f.enumerationOr(11, BracketLayout::leftToRight);
    t.grandFinalMode = f.enumerationOr(12, GrandFinalMode::resetIfLoserWins);
    // Read only when present, as readRule would turn a missing rule into a default one and hide
    // that the tournament stores no separate rule for it.
    if (const J* rule = f.get(13)) {
        try {
            t.grandFinalScoringRule = readRule(rule);
        } catch (const DocumentError& e) {
            throw DocumentError(std::string("grandFinalScoringRule ") + e.what());
        }
    }
    // Stored zeros are kept; 3, 1 and 0 apply only where the member is missing or null.
    t.winPoints = f.integerOr(14, 3);
    t.drawPoints = f.integerOr(15, 1);
    t.lossPoints = f.integerOr(16, 0);
    t.volleyballTablePoints = f.booleanOr(17, false);
    t.randomDrawEachRound = f.booleanOr(18, false);
    t.swissRounds = f.integerOr(19, 0);
    t.groupCount = f.integerOr(20, 0);
    t.advancePerGroup = f.integerOr(21, 0);
    t.manualPlayoffSeeding = f.booleanOr(22, false);
    t.hasEntryFee = f.booleanOr(23, false);
    t.waitingPeriodMinutes = f.integerOr(24, 0);
    t.bestWomanAward = f.booleanOr(25, false);
    t.bestWomanParticipantId = f.optString(26);
    t.customAchievementLabel = f.stringOr(27, "Volitelné");
    // The names inside this object are data, so no key table fits and the members are walked as
    // they come. A null value is refused here, as it does not pass through get.
    if (const J* winners = f.get(28)) {
        if (!winners->is_object()) fail("statisticWinners", "expected an object");
        for (const auto& [key, value] : winners->template get_ref<const typename J::object_t&>()) {
            if (!value.is_string()) fail("statisticWinners." + key, "expected a text");
            t.statisticWinners[key] = value.template get<std::string>();
        }
    }
    t.completed = f.booleanOr(29, false);
    t.updatedAt = f.dateTime(30);
    // Without x01 the field stays as constructed; an empty object instead brings in the fallbacks
    // of readX01.
    if (const J* x01 = f.get(31)) {
        try {
            t.x01 = readX01(*x01);
        } catch (const DocumentError& e) {
            throw DocumentError(std::string("x01 ") + e.what());
        }
    }
    return t;
}

}  // namespace

// The readers are templates because they serve two trees: the Json these functions take and the
// plain nlohmann::json that decode builds.
SetScore SetScore::fromJson(const Json& object) { return readSetScore(object); }
ScoringRule ScoringRule::fromJson(const Json* object) { return readRule(object); }
Participant Participant::fromJson(const Json& object) { return readParticipant(object); }
PlayingStation PlayingStation::fromJson(const Json& object) { return readStation(object); }
TournamentMatch TournamentMatch::fromJson(const Json& object) { return readMatch(object); }
Tournament Tournament::fromJson(const Json& object) { return readTournament(object); }
// Reads a single visit outside a document, by the same rules as one inside a leg; its errors carry
// no list position.
ScoredVisit visitFromJson(const Json& object) { return readVisit(object); }

Tournament Tournament::decode(std::string_view text) {
    // Key order does not matter when reading, and the sorted tree parses
    // faster than the ordered one.
    nlohmann::json object;
    // Syntax errors, an empty text among them, become DocumentError as well, so a caller handles
    // bad syntax and bad members in the same way.
    try {
        object = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw DocumentError(std::string("not a readable JSON document: ") + e.what());
    }
    // The readers copy values out of the tree, so it can be dropped on return. A text that is
    // valid JSON but not an object, such as a bare number, is refused by the Fields constructor.
    return readTournament(object);
}

}  // namespace arvelo
