#pragma once
// The Czech keys the translation table must hold, in its order, written out
// independently of the table so that a mistyped or lost row is caught.

#include <string>
#include <vector>

namespace arvelo::test {

const std::vector<std::string>& expectedTranslationKeys();

}  // namespace arvelo::test
