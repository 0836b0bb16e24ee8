/*
 * Picks a form by language and count, then writes the number over each "{n}". For English the
 * three Czech forms together are the key: the last one finds the row and the other two must
 * confirm it. A failed lookup calls plural again in Czech, a branch that looks up no row, so the
 * recursion ends there.
 */
#include "i18n/plural.h"

#include <unordered_map>

#include "i18n/localization.h"

namespace arvelo {

namespace {

std::string withNumber(std::string_view form, std::int64_t count) {
    static constexpr std::string_view placeholder = "{n}";
    const std::string number = std::to_string(count);
    std::string text;
    std::size_t at = 0;
    for (std::size_t found = form.find(placeholder); found != std::string_view::npos;
         found = form.find(placeholder, at)) {
        text.append(form.substr(at, found - at)).append(number);
        at = found + placeholder.size();
    }
    // Adds what follows the last placeholder, or the whole form when it has none.
    return text.append(form.substr(at));
}

// Rows by their Czech form for 5 and more, which no two rows share.
const PluralRow* englishRow(std::string_view one, std::string_view few, std::string_view many) {
    // Keys and pointers refer to the constant static rows of pluralRows(), so they stay valid for
    // as long as the map is used.
    static const std::unordered_map<std::string_view, const PluralRow*> byMany = [] {
        std::unordered_map<std::string_view, const PluralRow*> rows;
        for (const PluralRow& row : pluralRows()) rows.emplace(row.many, &row);
        return rows;
    }();
    const auto found = byMany.find(many);
    if (found == byMany.end() || found->second->one != one || found->second->few != few) return nullptr;
    return found->second;
}

}  // namespace

PluralForm pluralForm(AppLanguage language, std::int64_t count) {
    if (count == 1) return PluralForm::one;
    if (language == AppLanguage::czech && count >= 2 && count <= 4) return PluralForm::few;
    return PluralForm::many;
}

std::string plural(AppLanguage language, std::int64_t count, std::string_view one, std::string_view few,
                   std::string_view many) {
    const PluralForm form = pluralForm(language, count);
    if (language == AppLanguage::english) {
        // The fallback cannot reuse form: 3 is "many" in English but "few" in Czech, so it starts
        // over with the Czech language.
        if (const PluralRow* row = englishRow(one, few, many))
            return withNumber(form == PluralForm::one ? row->englishOne : row->englishOther, count);
        // Without a row the Czech text stays, in its Czech form, as any untranslated text does.
        return plural(AppLanguage::czech, count, one, few, many);
    }
    return withNumber(form == PluralForm::one ? one : form == PluralForm::few ? few : many, count);
}

std::string plural(std::int64_t count, std::string_view one, std::string_view few, std::string_view many) {
    return plural(AppLocale::language(), count, one, few, many);
}

}  // namespace arvelo
