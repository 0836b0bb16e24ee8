/*
 * Checks darts and converts them to and from their short text. Parsing ends in the same valid()
 * check, so a well-formed text for a segment that does not exist, such as "T25", gives no dart.
 */
#include "model/x01.h"

#include <charconv>

namespace arvelo {

bool Dart::valid() const {
    if (number == 0) return multiplier == 0;
    if (number == 25) return multiplier == 1 || multiplier == 2;
    return number >= 1 && number <= 20 && multiplier >= 1 && multiplier <= 3;
}

std::string dartText(const Dart& dart) {
    if (dart.multiplier == 0) return "M";
    // Indexed by multiplier, which must therefore be 1 to 3 here.
    static constexpr char rings[] = {'M', 'S', 'D', 'T'};
    return rings[dart.multiplier] + std::to_string(dart.number);
}

std::optional<Dart> dartFromText(std::string_view text) {
    if (text == "M") return Dart{};
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    const std::string_view rings = "SDT";
    const auto ring = rings.find(text.front());
    if (ring == std::string_view::npos) return std::nullopt;
    int number = 0;
    const auto digits = text.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must be used up and not start with zero, so "S5" is read but "S05" and "S5x" are
    // refused.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.front() == '0') return std::nullopt;
    const Dart dart{number, static_cast<int>(ring) + 1};
    if (!dart.valid()) return std::nullopt;
    return dart;
}

}  // namespace arvelo
