#pragma once
// The unpruned depth-first pairing search, kept as the reference that the
// engine's pairing must agree with and as the baseline of its benchmark.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/internal.h"

namespace arvelo::test {

inline std::optional<TournamentEngine::SwissPairs> plainSwissPairs(const std::vector<std::string>& ids,
                                                                   const std::set<std::string>& met) {
    if (ids.empty()) return TournamentEngine::SwissPairs{};
    for (std::size_t i = 1; i < ids.size(); ++i) {
        if (met.contains(TournamentEngine::swissMetKey(ids[0], ids[i]))) continue;
        std::vector<std::string> rest;
        for (std::size_t j = 1; j < ids.size(); ++j)
            if (j != i) rest.push_back(ids[j]);
        if (auto pairs = plainSwissPairs(rest, met)) {
            pairs->insert(pairs->begin(), {ids[0], ids[i]});
            return pairs;
        }
    }
    return std::nullopt;
}

}  // namespace arvelo::test
