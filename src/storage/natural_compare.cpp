/*
 * Cuts the lower-case forms of two names into runs of digits and of other text and compares them
 * pair by pair. The first pair that differs decides; if none does, the name with fewer runs comes
 * first.
 */
#include "storage/natural_compare.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/letter_case.h"
#include "storage/unicode_text.h"

namespace arvelo {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Maximal runs of ASCII digits and of everything else, in order.
std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t at = 1; at <= text.size(); ++at) {
        // The step at the end of the text closes the last run, so "hráč 10b" gives "hráč ", "10"
        // and "b"; an empty text gives no runs.
        if (at == text.size() || isDigit(text[at]) != isDigit(text[start])) {
            out.push_back(text.substr(start, at - start));
            start = at;
        }
    }
    return out;
}

// A digit run whose value fits a signed 64-bit integer; leading zeros do not
// count against the limit.
std::optional<std::int64_t> integerValue(std::string_view token) {
    if (token.empty() || !isDigit(token.front())) return std::nullopt;
    std::int64_t value = 0;
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    for (const char c : token) {
        const int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined.
        if (value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

int naturalCompare(std::string_view a, std::string_view b) {
    const std::string lowerA = lowerCase(a);
    const std::string lowerB = lowerCase(b);
    const auto tokensA = tokens(lowerA);
    const auto tokensB = tokens(lowerB);
    const std::size_t shared = std::min(tokensA.size(), tokensB.size());
    for (std::size_t i = 0; i < shared; ++i) {
        const auto numberA = integerValue(tokensA[i]);
        const auto numberB = integerValue(tokensB[i]);
        int result = 0;
        if (numberA && numberB) {
            result = *numberA < *numberB ? -1 : (*numberA > *numberB ? 1 : 0);
        } else {
            // Also reached by digit runs too large for 64 bits, which are then ordered as text.
            result = compareUtf16(tokensA[i], tokensB[i]);
        }
        if (result != 0) return result;
    }
    // Zero does not mean equal texts: "Hráč 02" and "Hráč 2" end here.
    if (tokensA.size() == tokensB.size()) return 0;
    return tokensA.size() < tokensB.size() ? -1 : 1;
}

}  // namespace arvelo
