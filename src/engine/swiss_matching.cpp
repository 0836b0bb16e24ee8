/*
 * Keeps a perfect matching of a graph up to date while pairs are taken out of it one by one.
 * matchAll must succeed first; after that takePair removes a pair and, where that breaks two other
 * pairs, repairs the matching with a single search by augment. The arrays parent_, base_, used_
 * and blossom_ belong to one search and are reset or refilled during it, while mate_ and active_
 * carry over between calls.
 */
#include "engine/swiss_matching.h"

#include <deque>

namespace arvelo::TournamentEngine {

SwissMatching::SwissMatching(std::vector<std::vector<bool>> allowed)
    : n_(allowed.size()),
      allowed_(std::move(allowed)),
      active_(n_, true),
      mate_(n_, -1),
      parent_(n_, -1),
      base_(n_, 0),
      used_(n_, false),
      blossom_(n_, false) {}

// Matches greedily first, which leaves fewer vertices for the costlier search by augment.
bool SwissMatching::matchAll() {
    for (std::size_t v = 0; v < n_; ++v) {
        if (mate_[v] != -1) continue;
        for (std::size_t w = v + 1; w < n_; ++w) {
            if (mate_[w] == -1 && allowed_[v][w]) {
                mate_[v] = static_cast<int>(w);
                mate_[w] = static_cast<int>(v);
                break;
            }
        }
    }
    // A vertex without an augmenting path now never gets one later.
    for (std::size_t v = 0; v < n_; ++v)
        if (mate_[v] == -1 && !augment(static_cast<int>(v))) return false;
    return true;
}

// Both vertices must have a mate, since the mates are used as indices.
bool SwissMatching::takePair(std::size_t u, std::size_t v) {
    const int mu = mate_[u];
    const int mv = mate_[v];
    active_[u] = active_[v] = false;
    // The pair is already matched together, so the others keep their mates and no search is
    // needed.
    if (mu == static_cast<int>(v)) return true;
    const std::vector<int> saved = mate_;
    mate_[u] = mate_[v] = -1;
    mate_[mu] = mate_[mv] = -1;
    // The former partners are the only unmatched vertices left, so a path
    // from one of them can only end at the other.
    if (augment(mu)) return true;
    // A failed augment leaves mate_ alone, but the four entries cleared above have to come back.
    mate_ = saved;
    active_[u] = active_[v] = true;
    return false;
}

// Climbs from a to the root, marking the bases on the way, then climbs from b until it meets a
// marked one. Both must lie in the same search tree, or the second loop would not end.
int SwissMatching::commonBase(int a, int b) const {
    std::vector<bool> seen(n_, false);
    for (;;) {
        a = base_[a];
        seen[a] = true;
        if (mate_[a] == -1) break;
        a = parent_[mate_[a]];
    }
    for (;;) {
        b = base_[b];
        if (seen[b]) return b;
        b = parent_[mate_[b]];
    }
}

// Marks the blossoms between v and the base, and points parent_ across the edge that closed the
// cycle, so that a path can later run round it the other way.
void SwissMatching::markPath(int v, int base, int child) {
    while (base_[v] != base) {
        blossom_[base_[v]] = blossom_[base_[mate_[v]]] = true;
        parent_[v] = child;
        child = mate_[v];
        v = parent_[mate_[v]];
    }
}

bool SwissMatching::augment(int root) {
    std::fill(used_.begin(), used_.end(), false);
    std::fill(parent_.begin(), parent_.end(), -1);
    for (std::size_t i = 0; i < n_; ++i) base_[i] = static_cast<int>(i);
    used_[root] = true;
    std::deque<int> queue{root};
    int end = -1;
    while (!queue.empty() && end == -1) {
        const int v = queue.front();
        queue.pop_front();
        for (std::size_t t = 0; t < n_ && end == -1; ++t) {
            const int to = static_cast<int>(t);
            if (!active_[t] || !allowed_[v][t] || base_[v] == base_[to] || mate_[v] == to) continue;
            // An edge to the root or to a vertex whose mate has a parent closes an odd cycle. It
            // is contracted to the common base, and its vertices not yet used join the queue.
            if (to == root || (mate_[to] != -1 && parent_[mate_[to]] != -1)) {
                const int b = commonBase(v, to);
                std::fill(blossom_.begin(), blossom_.end(), false);
                markPath(v, b, to);
                markPath(to, b, v);
                for (std::size_t i = 0; i < n_; ++i) {
                    if (!blossom_[base_[i]]) continue;
                    base_[i] = b;
                    if (!used_[i]) {
                        used_[i] = true;
                        queue.push_back(static_cast<int>(i));
                    }
                }
            } else if (parent_[to] == -1) {
                parent_[to] = v;
                if (mate_[to] == -1) {
                    end = to;
                } else {
                    used_[mate_[to]] = true;
                    queue.push_back(mate_[to]);
                }
            }
        }
    }
    if (end == -1) return false;
    // Swaps matched and unmatched edges back to the root. On the path root, x, y, end with x-y
    // matched, end takes y, then x takes root, and the root's old mate of -1 stops the loop.
    for (int v = end; v != -1;) {
        const int pv = parent_[v];
        const int next = mate_[pv];
        mate_[v] = pv;
        mate_[pv] = v;
        v = next;
    }
    return true;
}

}  // namespace arvelo::TournamentEngine
