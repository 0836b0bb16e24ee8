#pragma once
// The secret part of the phones' address.

#include <string>
#include <string_view>

namespace arvelo::phones {

// 192 bits from the operating system's secure random source, URL-safe
// base64 without padding (32 characters). Throws std::runtime_error when the
// source cannot deliver.
std::string newToken();

// Compares in time that depends only on the lengths, so that the answer time
// tells nothing about how much of a guessed token was right.
bool sameToken(std::string_view given, std::string_view expected);

}  // namespace arvelo::phones
