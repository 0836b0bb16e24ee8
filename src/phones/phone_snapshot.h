#pragma once
// The players' phones read the tournament through an immutable snapshot that
// the user-interface thread builds once per change; the server threads only
// ever send it.

#include <cstdint>
#include <memory>
#include <string>

#include "model/domain.h"

namespace arvelo::phones {

struct PhoneSnapshot {
    // Grows with every change published.
    std::uint64_t version = 0;
    // Never changed after building; reports are checked against it.
    std::shared_ptr<const Tournament> tournament;
    // The live-view JSON in each language, ready to send.
    std::string liveCs, liveEn;

    const std::string& live(AppLanguage language) const { return language == AppLanguage::english ? liveEn : liveCs; }
};

// How many of the latest results and of the next matches the live view lists.
inline constexpr std::size_t liveResultCount = 10;
inline constexpr std::size_t liveNextCount = 12;

// The snapshot keeps the tournament it is given: the running session's own
// immutable state, shared rather than copied on every change.
std::shared_ptr<const PhoneSnapshot> buildSnapshot(std::shared_ptr<const Tournament> tournament, std::uint64_t version);
// The same for a tournament that is not shared yet (a copy is kept).
std::shared_ptr<const PhoneSnapshot> buildSnapshot(const Tournament& tournament, std::uint64_t version);

// The live view of one language as buildSnapshot writes it, read back. Names
// are data and stay as they are; the fixed texts are translated into
// `language` without touching the program's current language. Invalid UTF-8
// in a name is not an error here: the phone's browser shows replacement
// characters for it.
Json liveView(const Tournament& tournament, AppLanguage language, std::uint64_t version);

}  // namespace arvelo::phones
