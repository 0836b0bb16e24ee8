/*
 * Puts the typed darts values of the participants next to those counted from the scored legs, and
 * finds who threw the earliest 180. The typed half comes from the participant record, the scored
 * half from one tournament-wide map looked up by id, so somebody without an entry there keeps an
 * empty scored half.
 */
#include "engine/scored_statistics.h"

#include <algorithm>

#include "scoring/darts_statistics.h"

namespace arvelo {

std::vector<ParticipantDartsValues> dartsStatisticValues(const Tournament& t) {
    const auto scored = x01::tournamentStatistics(t);
    std::vector<ParticipantDartsValues> values;
    values.reserve(t.participants.size());
    const bool bingoTyped =
        std::any_of(t.participants.begin(), t.participants.end(), [](const Participant& p) { return p.firstBingo; });
    std::optional<DateTime> first180;
    std::size_t first180By = 0;
    for (const Participant& p : t.participants) {
        ParticipantDartsValues v{p.id,
                                 {p.highestCheckout, std::nullopt},
                                 {p.highestScore, std::nullopt},
                                 {p.bullScore, std::nullopt},
                                 p.firstBingo,
                                 false};
        if (const auto found = scored.find(p.id); found != scored.end()) {
            const x01::DartsStatistics& s = found->second;
            v.highestCheckout.scored = s.highestCheckout;
            v.highestScore.scored = s.highestBelow180;
            // Bulls are known only from visits entered dart by dart; with none the value stays
            // empty instead of claiming 0.
            if (s.dartByDartVisits > 0) v.bulls.scored = s.bulls;
            for (const DateTime& at : s.times180)
                if (!first180 || at < *first180) {
                    first180 = at;
                    // The index this participant is about to get, as v is appended only after the
                    // loop.
                    first180By = values.size();
                }
        }
        values.push_back(std::move(v));
    }
    if (first180 && !bingoTyped) values[first180By].scoredFirstBingo = true;
    return values;
}

}  // namespace arvelo
