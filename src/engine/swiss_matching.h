#pragma once
// Perfect matchings in the graph of the pairs that have not met yet, for the
// Swiss pairing search: it asks, before it descends, whether the rest of the
// list can still be paired at all, so it never explores a hopeless branch.

#include <cstddef>
#include <vector>

namespace arvelo::TournamentEngine {

class SwissMatching {
public:
    // allowed[i][j]: i and j may meet. Symmetric.
    explicit SwissMatching(std::vector<std::vector<bool>> allowed);

    // Finds a perfect matching of all vertices; false when none exists.
    bool matchAll();
    // With a perfect matching of the active vertices in place: takes u and v
    // (allowed to meet) out and keeps the rest perfectly matched. Returns false
    // and changes nothing when the rest cannot be paired.
    bool takePair(std::size_t u, std::size_t v);
    bool active(std::size_t v) const { return active_[v]; }

private:
    // Edmonds' search for an augmenting path from an unmatched root, blossoms
    // contracted; augments and returns true when one exists.
    bool augment(int root);
    int commonBase(int a, int b) const;
    void markPath(int v, int base, int child);

    std::size_t n_;
    std::vector<std::vector<bool>> allowed_;
    std::vector<bool> active_;
    std::vector<int> mate_;
    // Search state of augment.
    std::vector<int> parent_;
    std::vector<int> base_;
    std::vector<bool> used_;
    std::vector<bool> blossom_;
};

}  // namespace arvelo::TournamentEngine
