#pragma once
// The statistics of one participant that the starting list collects: three
// numbers for darts (from which the standings pick the awards), three free
// texts for every other sport.

#include <QString>
#include <optional>
#include <string>
#include <variant>

#include "model/records.h"

namespace arvelo {

enum class Statistic { highestCheckout, highestScore, bullScore, custom1, custom2, custom3 };

// A number for the darts statistics (none when cleared), a text for the others.
using StatisticValue = std::variant<OptInt, std::string>;

bool isNumber(Statistic statistic);
// The Czech label of the statistic's column and field.
std::string statisticLabel(Statistic statistic);

StatisticValue statisticOf(const Participant& participant, Statistic statistic);
void setStatistic(Participant& participant, Statistic statistic, const StatisticValue& value);

// How a typed text is read: the value to store, or why it is refused (a
// message already in the current language).
struct TypedStatistic {
    StatisticValue value;
    std::optional<QString> refusal;
};
// `stored` is what the field holds now: an achievement stored before its limit
// came in may be kept or shortened, never made longer.
TypedStatistic readTyped(Statistic statistic, const QString& typed, const StatisticValue& stored);

// The value as its field shows it.
QString statisticText(const StatisticValue& value);
// The board's value of a statistic, said beside the typed one: "u terče: 140".
QString scoredNote(const QString& number);

}  // namespace arvelo
