#include "phones/phone_token.h"

#include <array>
#include <cstdint>

#include "model/random.h"

namespace arvelo::phones {

std::string newToken() {
    std::array<std::uint8_t, 24> bytes{};
    secureRandomBytes(bytes.data(), bytes.size());
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string token;
    // 24 bytes are eight groups of three: 32 characters, no padding.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) token.push_back(alphabet[(group >> shift) & 63]);
    }
    return token;
}

bool sameToken(std::string_view given, std::string_view expected) {
    if (expected.empty()) return false;
    // Every byte of the expected token is looked at whatever the given text is.
    unsigned difference = given.size() == expected.size() ? 0U : 1U;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference |= g ^ static_cast<unsigned char>(expected[i]);
    }
    return difference == 0;
}

}  // namespace arvelo::phones
