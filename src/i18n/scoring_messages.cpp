/*
 * Builds a list of Czech and English text pairs on the first call and hands the same list to later
 * callers. The Czech side is a key compared as a whole, so a row helps only while its text equals
 * the one the program raises or shows, down to the final full stop. Rewording a Czech text
 * therefore means changing it both here and where it is written, while the English side can be
 * reworded alone.
 */
#include "i18n/translation_table.h"

namespace arvelo {

const std::vector<TranslationRow>& scoringMessageRows() {
    // Initialised once, even when two threads make the first call together. The views in the rows
    // point at string literals, which live as long as the program, so nothing has to own the text;
    // a row built from a temporary string would dangle. The returned reference stays valid for the
    // same reason: the list is static.
    static const std::vector<TranslationRow> rows = {
        {"Počáteční skóre může být 301, 501 nebo 701.", "The start score can be 301, 501 or 701."},
        {"Počet vítězných legů musí být alespoň 1.", "The number of legs to win must be at least 1."},
        {"Začínat může jen hráč A nebo B.", "Only player A or B can start."},
        {"Návštěvy zápasu nejdou po sobě ve správném pořadí.", "The visits of the match are not in turn."},
        {"Zápas je už rozhodnutý.", "The match has already been decided."},
        {"Dvojitý začátek lze zapisovat jen po jednotlivých šipkách.",
         "With double in, each dart must be entered on its own."},
        {"Nához musí být 0 až 180.", "A visit scores 0 to 180."},
        {"Zavření musí mít 1 až 3 šipky.", "A checkout takes 1 to 3 darts."},
        {"Šipek na double může být nejvýše tolik, kolik jich bylo hozeno.",
         "There cannot be more darts at a double than darts thrown."},
        {"Zavření musí mít alespoň jednu šipku na double.", "A checkout takes at least one dart at a double."},
        {"Zadejte jednu až tři šipky.", "Enter one to three darts."},
        {"Neplatná šipka.", "Invalid dart."},
        {"Po zavření nebo přehození už další šipky nenásledují.", "No dart follows a checkout or a bust."},
        {"Návštěva bez zavření a bez přehození má tři šipky.", "A visit without a checkout or a bust has three darts."},
        {"Není co vrátit.", "There is no visit to take back."},
        // The darts preset of the new-tournament wizard.
        {"Zapisovat legy u terče (X01)", "Score legs at the board (X01)"},
        {"Zapíše se každá návštěva a šipkové statistiky se spočítají samy.",
         "Every visit is recorded and the darts statistics are worked out automatically."},
        {"Počáteční skóre legu", "Leg start score"},
        {"Zavření legu", "Leg finish"},
        {"Na double (double out)", "On a double (double out)"},
        {"Libovolnou šipkou (straight out)", "With any dart (straight out)"},
        {"Začátek legu", "Leg start"},
        {"Libovolnou šipkou (straight in)", "With any dart (straight in)"},
        {"Na double (double in)", "On a double (double in)"},
        // Storing the visits of a match as they arrive.
        {"Návštěva s tímto označením je už zapsaná jinak.", "A visit with this identifier is stored differently."},
        {"Návštěva nenavazuje na návštěvy zapsané u zápasu.",
         "The visit does not follow the visits stored for the match."},
        {"Uloženou návštěvu zápasu nelze přečíst.", "A stored visit of the match cannot be read."},
    };
    return rows;
}

}  // namespace arvelo
