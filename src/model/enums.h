#pragma once
// Every enumeration of a tournament and the stored names of their values.
// The stored name of a value is exactly its C++ name; documents and the
// database depend on that, so never rename a value.

#include <optional>
#include <string>
#include <string_view>

namespace arvelo {

enum class ParticipantType { individual, pair, team };
enum class MatchStatus { waiting, ready, playing, completed };
enum class MatchResultType { regular, forfeit, disqualification };
enum class Gender { unspecified, male, female };
enum class StrengthClass { a, b, c, d };
enum class StationStatus { free, occupied, outOfService };
// Code that branches on the scoring mode relies on this order.
enum class ScoringMode { unrestricted, targetScore, firstToWins, fixedTotal };
enum class ScoreDetailMode { none, sets };
enum class TournamentSystem { singleElimination, doubleElimination, roundRobin, swiss, groupsPlayoff };
enum class TournamentStage { main, group, playoff };
enum class BracketLayout { leftToRight, mirrored };
enum class GrandFinalMode { resetIfLoserWins, singleMatchCustom };
enum class BracketSide { winners, losers, grandFinal };
enum class AppLanguage { czech, english };
// X01 darts scored at the board.
enum class X01OutRule { doubleOut, straightOut };
enum class X01InRule { straightIn, doubleIn };

// name(value) gives the stored name; parseX(text) gives the value or nothing
// when the text is not exactly one of the names.
std::string_view name(ParticipantType v);
std::string_view name(MatchStatus v);
std::string_view name(MatchResultType v);
std::string_view name(Gender v);
std::string_view name(StrengthClass v);
std::string_view name(StationStatus v);
std::string_view name(ScoringMode v);
std::string_view name(ScoreDetailMode v);
std::string_view name(TournamentSystem v);
std::string_view name(TournamentStage v);
std::string_view name(BracketLayout v);
std::string_view name(GrandFinalMode v);
std::string_view name(BracketSide v);
std::string_view name(AppLanguage v);
std::string_view name(X01OutRule v);
std::string_view name(X01InRule v);

template <typename E>
std::optional<E> parseEnum(std::string_view text);

}  // namespace arvelo
