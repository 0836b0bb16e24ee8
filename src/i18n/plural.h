#pragma once
// Texts with a number in them, in the form the number takes: Czech has three
// (1 hráč, 2–4 hráči, 0 and 5 or more hráčů, so also 21 hráčů), English two
// (1 player, any other number players). The Czech forms are the keys; the
// English forms are rows of the plural table. In every form "{n}" stands for
// the number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/enums.h"

namespace arvelo {

enum class PluralForm {
    one,   // 1
    few,   // Czech 2 to 4
    many,  // Czech 0 and 5 or more; English every number but 1
};

PluralForm pluralForm(AppLanguage language, std::int64_t count);

struct PluralRow {
    std::string_view one;
    std::string_view few;
    std::string_view many;
    std::string_view englishOne;
    std::string_view englishOther;
};

// Every row of the plural table.
const std::vector<PluralRow>& pluralRows();

// The form for the count in the language, with the number filled in. In
// English, Czech forms without a row in the plural table stay Czech.
std::string plural(AppLanguage language, std::int64_t count, std::string_view one, std::string_view few,
                   std::string_view many);
// The same in the current language.
std::string plural(std::int64_t count, std::string_view one, std::string_view few, std::string_view many);

}  // namespace arvelo
