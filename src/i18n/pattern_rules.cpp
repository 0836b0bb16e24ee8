#include "i18n/pattern_rules.h"

#include <functional>
#include <utility>
#include <vector>

#include "i18n/build_settings.h"
#include "i18n/localization.h"

namespace arvelo {

namespace {

// The patterns are matched by hand rather than with std::regex: the standard
// library's matchers recurse once per character of a "(.+)" capture and run out
// of stack on a long user text (a few thousand characters with a 1 MB stack),
// and every pattern here is simple enough not to need a regex engine. A pattern
// is a sequence of pieces that must cover the whole text; the captured groups
// are inserted into the English text as they are.
struct Piece {
    enum class Kind {
        literal,  // exactly this text
        digits,   // captures one or more ASCII digits
        anyText,  // captures one or more characters, no line end; only literals may follow it
        oneOf,    // captures one of the alternatives
    };
    Kind kind;
    std::vector<std::string> texts;
};

Piece _lit(std::string text) { return {Piece::Kind::literal, {std::move(text)}}; }
Piece _digits() { return {Piece::Kind::digits, {}}; }
Piece _anyText() { return {Piece::Kind::anyText, {}}; }
Piece _oneOf(std::vector<std::string> alternatives) { return {Piece::Kind::oneOf, std::move(alternatives)}; }

using Groups = std::vector<std::string>;

struct PatternRule {
    std::vector<Piece> pieces;
    std::function<std::string(const Groups&)> english;
};

std::optional<Groups> _match(const std::vector<Piece>& pieces, std::string_view text) {
    Groups groups;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const std::string_view rest = text.substr(pos);
        switch (piece.kind) {
            case Piece::Kind::literal:
                if (!rest.starts_with(piece.texts[0])) return std::nullopt;
                pos += piece.texts[0].size();
                break;
            case Piece::Kind::digits: {
                std::size_t count = 0;
                while (count < rest.size() && rest[count] >= '0' && rest[count] <= '9') ++count;
                if (count == 0) return std::nullopt;
                groups.emplace_back(rest.substr(0, count));
                pos += count;
                break;
            }
            case Piece::Kind::anyText: {
                // Greedy: the capture ends where the literals that close the pattern begin.
                std::size_t tail = 0;
                for (std::size_t j = i + 1; j < pieces.size(); ++j) tail += pieces[j].texts[0].size();
                if (rest.size() <= tail) return std::nullopt;
                const std::string_view captured = rest.substr(0, rest.size() - tail);
                if (captured.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
                groups.emplace_back(captured);
                pos += captured.size();
                break;
            }
            case Piece::Kind::oneOf: {
                const std::string* chosen = nullptr;
                for (const std::string& alternative : piece.texts) {
                    if (rest.starts_with(alternative)) {
                        chosen = &alternative;
                        break;
                    }
                }
                if (chosen == nullptr) return std::nullopt;
                groups.push_back(*chosen);
                pos += chosen->size();
                break;
            }
        }
    }
    if (pos != text.size()) return std::nullopt;
    return groups;
}

// The English text: fixed parts with the captured groups between them, in order.
std::function<std::string(const Groups&)> _compose(std::vector<std::string> fixed) {
    return [fixed = std::move(fixed)](const Groups& groups) {
        std::string text = fixed[0];
        for (std::size_t i = 0; i < groups.size(); ++i) {
            text += groups[i];
            if (i + 1 < fixed.size()) text += fixed[i + 1];
        }
        return text;
    };
}

const std::vector<PatternRule>& _patternRules() {
    static const std::vector<PatternRule> rules = [] {
        const std::string web(BuildSettings::makerWeb);
        return std::vector<PatternRule>{
            {{_lit("Databáze hráčů ("), _digits(), _lit("/100)")}, _compose({"Player database (", "/100)"})},
            {{_lit("KROK "), _digits(), _lit(" Z "), _digits()}, _compose({"STEP ", " OF "})},
            {{_lit("Zbývá "), _anyText()}, _compose({"Remaining "})},
            // The match-list heading of a group must be caught before the plain group heading.
            {{_lit("Skupina "), _anyText(), _lit(" – zápasy")}, _compose({"Group ", " - matches"})},
            {{_lit("Skupina "), _anyText()}, _compose({"Group "})},
            {{_lit("Zápas "), _digits()}, _compose({"Match "})},
            {{_digits(), _lit(". kolo")}, _compose({"Round "})},
            {{_lit("Účastníci ("), _digits(), _lit("/"), _digits(), _lit(")")}, _compose({"Participants (", "/", ")"})},
            {{_lit("Hráči pro dvojice ("), _digits(), _lit("/"), _digits(), _lit(")")},
             _compose({"Players for pairs (", "/", ")"})},
            {{_lit("Nový účastník: "), _anyText()}, _compose({"New participant: "})},
            {{_lit("Soupeř: "), _anyText()}, _compose({"Opponent: "})},
            {{_lit("Síla "), _oneOf({"A", "B", "C", "D"})}, _compose({"Strength "})},
            {{_lit("Volitelné "), _digits()}, _compose({"Custom "})},
            {{_lit("PDF uloženo: "), _anyText()}, _compose({"PDF saved: "})},
            {{_lit("CSV uloženo: "), _anyText()}, _compose({"CSV saved: "})},
            {{_digits(), _lit(". pořadové kolo")}, _compose({"Round "})},
            {{_digits(), _lit(". set")}, _compose({"Set "})},
            {{_oneOf({"A", "B"}), _lit(" • "), _digits(), _lit(". kolo")}, _compose({"", " • Round "})},
            {{_lit("Jednoduchý pavouk: "), _digits(), _lit(" míst, "), _digits(), _lit(" volných losů, přibližně "),
              _digits(), _lit(" hraných zápasů.")},
             _compose({"Single-elimination bracket: ", " slots, ", " byes, approximately ", " matches."})},
            {{_lit("Zadejte jednotlivé "), _oneOf({"sety", "legy"}), _lit(". Prázdné řádky se ignorují.")},
             [](const Groups& g) {
                 return std::string("Enter the individual ") + (g[0] == "sety" ? "sets" : "legs") +
                        ". Empty rows will be ignored.";
             }},
            {{_lit("Pohlaví: "), _anyText()}, [](const Groups& g) { return "Gender: " + AppLocale::text(g[0]); }},
            {{_lit("Vítěz: "), _anyText()}, _compose({"Winner: "})},
            {{_lit("Nejlepší žena: "), _anyText()}, _compose({"Best woman: "})},
            // The version footer of the home screen.
            {{_lit("ARVELO Turnaje "), _anyText(), _lit(" • vytvořeno pro " + web)},
             _compose({"ARVELO Turnaje ", " • created for " + web})},
        };
    }();
    return rules;
}

// The tournament engine's messages that carry a number or a match id. They
// come after the rules above, none of which matches any of them.
const std::vector<PatternRule>& _engineMessageRules() {
    static const std::vector<PatternRule> rules = {
        {{_lit("Turnaj je poškozený: zápas "), _anyText(), _lit(" neexistuje.")},
         _compose({"The tournament is damaged: match ", " does not exist."})},
        {{_lit("Vítěz musí dosáhnout přesně "), _digits(), _lit("; poražený méně.")},
         _compose({"The winner must reach exactly ", "; the loser less."})},
        {{_lit("Součet odehraných her musí být "), _digits(), _lit(".")},
         _compose({"The total of games played must be ", "."})},
        {{_lit("Set "), _digits(), _lit(" musí mít jednoznačného vítěze.")},
         _compose({"Set ", " must have a clear winner."})},
        {{_lit("Set "), _digits(), _lit(": skóre nesmí překročit "), _digits(), _lit(".")},
         _compose({"Set ", ": the score must not exceed ", "."})},
        {{_lit("Set "), _digits(), _lit(": vítěz musí dosáhnout alespoň "), _digits(), _lit(" a vést o 2.")},
         _compose({"Set ", ": the winner must reach at least ", " and lead by 2."})},
        {{_lit("Set "), _digits(), _lit(": vítěz musí dosáhnout alespoň "), _digits(), _lit(".")},
         _compose({"Set ", ": the winner must reach at least ", "."})},
        {{_lit("Nikdo nezískal potřebný počet setů: "), _digits(), _lit(".")},
         _compose({"Nobody won the required number of sets: ", "."})},
    };
    return rules;
}

}  // namespace

std::optional<std::string> patternTranslation(std::string_view czech) {
    for (const auto* rules : {&_patternRules(), &_engineMessageRules()}) {
        for (const PatternRule& rule : *rules) {
            if (const auto groups = _match(rule.pieces, czech)) return rule.english(*groups);
        }
    }
    return std::nullopt;
}

}  // namespace arvelo
