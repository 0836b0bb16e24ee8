/*
 * Converts enum values to their stored names and back. Each enum has one constant table in which a
 * name's position equals the numeric value of its enumerator, and both directions read that same
 * table, so they cannot disagree. A macro then turns every table into the public name overload and
 * parseEnum specialization. The tables hold views of string literals, so a returned name stays
 * valid for the whole run.
 */
#include "model/enums.h"

#include <array>
#include <cstddef>

namespace arvelo {
namespace {

template <typename E, std::size_t N>
struct Names {
    std::array<std::string_view, N> names;

    // A number outside the table, as from a careless cast, makes at() throw std::out_of_range.
    std::string_view of(E v) const { return names.at(static_cast<std::size_t>(v)); }

    // Compares whole texts exactly, case included; an unknown or empty text gives nothing.
    std::optional<E> parse(std::string_view text) const {
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == text) return static_cast<E>(i);
        return std::nullopt;
    }
};

// E is named by the caller and the size comes from the argument count. A name too few still
// compiles, and the last value then throws in of().
template <typename E, typename... S>
constexpr auto names(S... s) {
    return Names<E, sizeof...(S)>{{std::string_view(s)...}};
}

// The order must follow the enum's declaration: "team" is at index 2 because team has the value 2.
constexpr auto kParticipantType = names<ParticipantType>("individual", "pair", "team");
constexpr auto kMatchStatus = names<MatchStatus>("waiting", "ready", "playing", "completed");
constexpr auto kMatchResultType = names<MatchResultType>("regular", "forfeit", "disqualification");
constexpr auto kGender = names<Gender>("unspecified", "male", "female");
constexpr auto kStrengthClass = names<StrengthClass>("a", "b", "c", "d");
constexpr auto kStationStatus = names<StationStatus>("free", "occupied", "outOfService");
constexpr auto kScoringMode = names<ScoringMode>("unrestricted", "targetScore", "firstToWins", "fixedTotal");
constexpr auto kScoreDetailMode = names<ScoreDetailMode>("none", "sets");
constexpr auto kTournamentSystem =
    names<TournamentSystem>("singleElimination", "doubleElimination", "roundRobin", "swiss", "groupsPlayoff");
constexpr auto kTournamentStage = names<TournamentStage>("main", "group", "playoff");
constexpr auto kBracketLayout = names<BracketLayout>("leftToRight", "mirrored");
constexpr auto kGrandFinalMode = names<GrandFinalMode>("resetIfLoserWins", "singleMatchCustom");
constexpr auto kBracketSide = names<BracketSide>("winners", "losers", "grandFinal");
constexpr auto kAppLanguage = names<AppLanguage>("czech", "english");
constexpr auto kX01OutRule = names<X01OutRule>("doubleOut", "straightOut");
constexpr auto kX01InRule = names<X01InRule>("straightIn", "doubleIn");

}  // namespace

// Needs the table to be defined above, and the enum to count from zero without gaps.
#define ARVELO_ENUM_NAMES(Type, table)                           \
    std::string_view name(Type v) { return table.of(v); }        \
    template <>                                                  \
    std::optional<Type> parseEnum<Type>(std::string_view text) { \
        return table.parse(text);                                \
    }

ARVELO_ENUM_NAMES(ParticipantType, kParticipantType)
ARVELO_ENUM_NAMES(MatchStatus, kMatchStatus)
ARVELO_ENUM_NAMES(MatchResultType, kMatchResultType)
ARVELO_ENUM_NAMES(Gender, kGender)
ARVELO_ENUM_NAMES(StrengthClass, kStrengthClass)
ARVELO_ENUM_NAMES(StationStatus, kStationStatus)
ARVELO_ENUM_NAMES(ScoringMode, kScoringMode)
ARVELO_ENUM_NAMES(ScoreDetailMode, kScoreDetailMode)
ARVELO_ENUM_NAMES(TournamentSystem, kTournamentSystem)
ARVELO_ENUM_NAMES(TournamentStage, kTournamentStage)
ARVELO_ENUM_NAMES(BracketLayout, kBracketLayout)
ARVELO_ENUM_NAMES(GrandFinalMode, kGrandFinalMode)
ARVELO_ENUM_NAMES(BracketSide, kBracketSide)
ARVELO_ENUM_NAMES(AppLanguage, kAppLanguage)
ARVELO_ENUM_NAMES(X01OutRule, kX01OutRule)
ARVELO_ENUM_NAMES(X01InRule, kX01InRule)

#undef ARVELO_ENUM_NAMES

}  // namespace arvelo
