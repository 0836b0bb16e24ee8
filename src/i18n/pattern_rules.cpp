#include "i18n/pattern_rules.h"

#include <functional>
#include <regex>
#include <vector>

#include "i18n/build_settings.h"
#include "i18n/localization.h"

namespace arvelo {

namespace {

// The patterns work on the UTF-8 bytes. That is sound here: every literal in
// them is matched byte for byte, "(.+)" takes whole characters because it runs
// to a literal or the end, and digits and letters are written as ASCII classes
// ([0-9] rather than \d, whose meaning follows the global C++ locale).
struct PatternRule {
    std::regex pattern;
    std::function<std::string(const std::smatch&)> english;
};

PatternRule _rule(const std::string& pattern, std::function<std::string(const std::smatch&)> english) {
    return {std::regex(pattern, std::regex::ECMAScript | std::regex::optimize), std::move(english)};
}

// The English text: fixed parts with captured groups between them, untranslated.
std::function<std::string(const std::smatch&)> _compose(std::vector<std::string> fixed, std::vector<int> groups) {
    return [fixed = std::move(fixed), groups = std::move(groups)](const std::smatch& m) {
        std::string text = fixed[0];
        for (std::size_t i = 0; i < groups.size(); ++i) {
            text += m.str(groups[i]);
            if (i + 1 < fixed.size()) text += fixed[i + 1];
        }
        return text;
    };
}

const std::vector<PatternRule>& _patternRules() {
    static const std::vector<PatternRule> rules = [] {
        std::vector<PatternRule> r;
        r.push_back(_rule(R"(Databáze hráčů \(([0-9]+)/100\))", _compose({"Player database (", "/100)"}, {1})));
        r.push_back(_rule(R"(KROK ([0-9]+) Z ([0-9]+))", _compose({"STEP ", " OF "}, {1, 2})));
        r.push_back(_rule(R"(Zbývá (.+))", _compose({"Remaining "}, {1})));
        // The match-list heading of a group must be caught before the plain group heading.
        r.push_back(_rule(R"(Skupina (.+) – zápasy)", _compose({"Group ", " - matches"}, {1})));
        r.push_back(_rule(R"(Skupina (.+))", _compose({"Group "}, {1})));
        r.push_back(_rule(R"(Zápas ([0-9]+))", _compose({"Match "}, {1})));
        r.push_back(_rule(R"(([0-9]+)\. kolo)", _compose({"Round "}, {1})));
        r.push_back(_rule(R"(Účastníci \(([0-9]+)/([0-9]+)\))", _compose({"Participants (", "/", ")"}, {1, 2})));
        r.push_back(_rule(R"(Hráči pro dvojice \(([0-9]+)/([0-9]+)\))",
                         _compose({"Players for pairs (", "/", ")"}, {1, 2})));
        r.push_back(_rule(R"(Nový účastník: (.+))", _compose({"New participant: "}, {1})));
        r.push_back(_rule(R"(Soupeř: (.+))", _compose({"Opponent: "}, {1})));
        r.push_back(_rule(R"(Síla ([A-D]))", _compose({"Strength "}, {1})));
        r.push_back(_rule(R"(Volitelné ([0-9]+))", _compose({"Custom "}, {1})));
        r.push_back(_rule(R"(PDF uloženo: (.+))", _compose({"PDF saved: "}, {1})));
        r.push_back(_rule(R"(CSV uloženo: (.+))", _compose({"CSV saved: "}, {1})));
        r.push_back(_rule(R"(([0-9]+)\. pořadové kolo)", _compose({"Round "}, {1})));
        r.push_back(_rule(R"(([0-9]+)\. set)", _compose({"Set "}, {1})));
        r.push_back(_rule(R"(([AB]) • ([0-9]+)\. kolo)", _compose({"", " • Round "}, {1, 2})));
        r.push_back(_rule(
            R"(Jednoduchý pavouk: ([0-9]+) míst, ([0-9]+) volných losů, přibližně ([0-9]+) hraných zápasů\.)",
            _compose({"Single-elimination bracket: ", " slots, ", " byes, approximately ", " matches."},
                    {1, 2, 3})));
        r.push_back(_rule(R"(Zadejte jednotlivé (sety|legy)\. Prázdné řádky se ignorují\.)",
                         [](const std::smatch& m) {
                             return std::string("Enter the individual ") + (m.str(1) == "sety" ? "sets" : "legs") +
                                    ". Empty rows will be ignored.";
                         }));
        r.push_back(_rule(R"(Pohlaví: (.+))",
                         [](const std::smatch& m) { return "Gender: " + AppLocale::text(m.str(1)); }));
        r.push_back(_rule(R"(Vítěz: (.+))", _compose({"Winner: "}, {1})));
        r.push_back(_rule(R"(Nejlepší žena: (.+))", _compose({"Best woman: "}, {1})));
        const std::string web(BuildSettings::makerWeb);
        r.push_back(_rule("ARVELO Turnaje (.+) • vytvořeno pro " + regexLiteral(web),
                         _compose({"ARVELO Turnaje ", " • created for " + web}, {1})));
        return r;
    }();
    return rules;
}

}  // namespace

std::string regexLiteral(std::string_view text) {
    static constexpr std::string_view special = R"(\^$.|?*+()[]{}/)";
    std::string escaped;
    escaped.reserve(text.size() * 2);
    for (char c : text) {
        if (special.find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::optional<std::string> patternTranslation(std::string_view czech) {
    const std::string text(czech);
    std::smatch match;
    for (const PatternRule& r : _patternRules()) {
        if (std::regex_match(text, match, r.pattern)) return r.english(match);
    }
    return std::nullopt;
}

}  // namespace arvelo
