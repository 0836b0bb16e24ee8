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

Piece literalPiece(std::string text) { return {Piece::Kind::literal, {std::move(text)}}; }
Piece digitsPiece() { return {Piece::Kind::digits, {}}; }
Piece anyTextPiece() { return {Piece::Kind::anyText, {}}; }
Piece oneOfPiece(std::vector<std::string> alternatives) { return {Piece::Kind::oneOf, std::move(alternatives)}; }

using Groups = std::vector<std::string>;

struct PatternRule {
    std::vector<Piece> pieces;
    std::function<std::string(const Groups&)> english;
};

std::optional<Groups> matchPieces(const std::vector<Piece>& pieces, std::string_view text) {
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
std::function<std::string(const Groups&)> composeEnglish(std::vector<std::string> fixed) {
    return [fixed = std::move(fixed)](const Groups& groups) {
        std::string text = fixed[0];
        for (std::size_t i = 0; i < groups.size(); ++i) {
            text += groups[i];
            if (i + 1 < fixed.size()) text += fixed[i + 1];
        }
        return text;
    };
}

const std::vector<PatternRule>& patternRules() {
    static const std::vector<PatternRule> rules = [] {
        const std::string web(BuildSettings::makerWeb);
        return std::vector<PatternRule>{
            {{literalPiece("Databáze hráčů ("), digitsPiece(), literalPiece("/100)")},
             composeEnglish({"Player database (", "/100)"})},
            {{literalPiece("KROK "), digitsPiece(), literalPiece(" Z "), digitsPiece()},
             composeEnglish({"STEP ", " OF "})},
            {{literalPiece("Zbývá "), anyTextPiece()}, composeEnglish({"Remaining "})},
            // The match-list heading of a group must be caught before the plain group heading.
            {{literalPiece("Skupina "), anyTextPiece(), literalPiece(" – zápasy")},
             composeEnglish({"Group ", " - matches"})},
            {{literalPiece("Skupina "), anyTextPiece()}, composeEnglish({"Group "})},
            {{literalPiece("Zápas "), digitsPiece()}, composeEnglish({"Match "})},
            {{digitsPiece(), literalPiece(". kolo")}, composeEnglish({"Round "})},
            {{literalPiece("Účastníci ("), digitsPiece(), literalPiece("/"), digitsPiece(), literalPiece(")")},
             composeEnglish({"Participants (", "/", ")"})},
            {{literalPiece("Hráči pro dvojice ("), digitsPiece(), literalPiece("/"), digitsPiece(), literalPiece(")")},
             composeEnglish({"Players for pairs (", "/", ")"})},
            {{literalPiece("Nový účastník: "), anyTextPiece()}, composeEnglish({"New participant: "})},
            {{literalPiece("Soupeř: "), anyTextPiece()}, composeEnglish({"Opponent: "})},
            {{literalPiece("Síla "), oneOfPiece({"A", "B", "C", "D"})}, composeEnglish({"Strength "})},
            {{literalPiece("Volitelné "), digitsPiece()}, composeEnglish({"Custom "})},
            {{literalPiece("PDF uloženo: "), anyTextPiece()}, composeEnglish({"PDF saved: "})},
            {{literalPiece("CSV uloženo: "), anyTextPiece()}, composeEnglish({"CSV saved: "})},
            {{digitsPiece(), literalPiece(". pořadové kolo")}, composeEnglish({"Round "})},
            {{digitsPiece(), literalPiece(". set")}, composeEnglish({"Set "})},
            {{oneOfPiece({"A", "B"}), literalPiece(" • "), digitsPiece(), literalPiece(". kolo")},
             composeEnglish({"", " • Round "})},
            {{literalPiece("Horní pavouk – "), digitsPiece(), literalPiece(". kolo")},
             composeEnglish({"Upper bracket - round "})},
            {{literalPiece("Dolní pavouk – "), digitsPiece(), literalPiece(". kolo")},
             composeEnglish({"Lower bracket - round "})},
            {{literalPiece("Zadejte jednotlivé "), oneOfPiece({"sety", "legy"}),
              literalPiece(". Prázdné řádky se ignorují.")},
             [](const Groups& g) {
                 return std::string("Enter the individual ") + (g[0] == "sety" ? "sets" : "legs") +
                        ". Empty rows will be ignored.";
             }},
            {{literalPiece("Pohlaví: "), anyTextPiece()},
             [](const Groups& g) { return "Gender: " + AppLocale::text(g[0]); }},
            {{literalPiece("Vítěz: "), anyTextPiece()}, composeEnglish({"Winner: "})},
            {{literalPiece("Nejlepší žena: "), anyTextPiece()}, composeEnglish({"Best woman: "})},
            // What an undo took back or a redo brought again, with the names as typed.
            {{literalPiece("Vráceno: výsledek "), anyTextPiece()}, composeEnglish({"Undone: result "})},
            {{literalPiece("Vráceno: nasazení "), anyTextPiece()}, composeEnglish({"Undone: call of "})},
            {{literalPiece("Obnoveno: výsledek "), anyTextPiece()}, composeEnglish({"Redone: result "})},
            {{literalPiece("Obnoveno: nasazení "), anyTextPiece()}, composeEnglish({"Redone: call of "})},
            // The version footer of the home screen.
            {{literalPiece("ARVELO Turnaje "), anyTextPiece(), literalPiece(" • vytvořeno pro " + web)},
             composeEnglish({"ARVELO Turnaje ", " • created for " + web})},
        };
    }();
    return rules;
}

// The tournament engine's messages that carry a number or a match id. They
// come after the rules above, none of which matches any of them.
const std::vector<PatternRule>& engineMessageRules() {
    static const std::vector<PatternRule> rules = {
        {{literalPiece("Turnaj je poškozený: zápas "), anyTextPiece(), literalPiece(" neexistuje.")},
         composeEnglish({"The tournament is damaged: match ", " does not exist."})},
        {{literalPiece("Vítěz musí dosáhnout přesně "), digitsPiece(), literalPiece("; poražený méně.")},
         composeEnglish({"The winner must reach exactly ", "; the loser less."})},
        {{literalPiece("Součet odehraných her musí být "), digitsPiece(), literalPiece(".")},
         composeEnglish({"The total of games played must be ", "."})},
        {{literalPiece("Set "), digitsPiece(), literalPiece(" musí mít jednoznačného vítěze.")},
         composeEnglish({"Set ", " must have a clear winner."})},
        {{literalPiece("Set "), digitsPiece(), literalPiece(": skóre nesmí překročit "), digitsPiece(),
          literalPiece(".")},
         composeEnglish({"Set ", ": the score must not exceed ", "."})},
        {{literalPiece("Set "), digitsPiece(), literalPiece(": vítěz musí dosáhnout alespoň "), digitsPiece(),
          literalPiece(" a vést o 2.")},
         composeEnglish({"Set ", ": the winner must reach at least ", " and lead by 2."})},
        {{literalPiece("Set "), digitsPiece(), literalPiece(": vítěz musí dosáhnout alespoň "), digitsPiece(),
          literalPiece(".")},
         composeEnglish({"Set ", ": the winner must reach at least ", "."})},
        {{literalPiece("Nikdo nezískal potřebný počet setů: "), digitsPiece(), literalPiece(".")},
         composeEnglish({"Nobody won the required number of sets: ", "."})},
    };
    return rules;
}

// X01 scoring's messages that carry a total, a remainder or a count of darts.
const std::vector<PatternRule>& scoringMessageRules() {
    static const std::vector<PatternRule> rules = {
        {{literalPiece("Součet "), digitsPiece(), literalPiece(" nelze hodit třemi šipkami.")},
         composeEnglish({"Three darts cannot score ", "."})},
        {{literalPiece("Zbytek "), digitsPiece(), literalPiece(" nelze zavřít jedním náhozem.")},
         composeEnglish({"", " cannot be checked out in one visit."})},
        {{literalPiece("Na zbytek "), digitsPiece(), literalPiece(" jsou potřeba nejméně "), digitsPiece(),
          literalPiece(" šipky.")},
         composeEnglish({"Checking out ", " takes at least ", " darts."})},
    };
    return rules;
}

}  // namespace

std::optional<std::string> patternTranslation(std::string_view czech) {
    for (const auto* rules : {&patternRules(), &engineMessageRules(), &scoringMessageRules()}) {
        for (const PatternRule& rule : *rules) {
            if (const auto groups = matchPieces(rule.pieces, czech)) return rule.english(*groups);
        }
    }
    return std::nullopt;
}

}  // namespace arvelo
