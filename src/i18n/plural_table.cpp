#include "i18n/plural.h"

namespace arvelo {

const std::vector<PluralRow>& pluralRows() {
    // Czech forms for 1, for 2 to 4 and for 0 and 5 or more; English for 1 and for the rest.
    static const std::vector<PluralRow> rows = {
        // The summary of the starting list and the standings document.
        {"{n} účastník", "{n} účastníci", "{n} účastníků", "{n} participant", "{n} participants"},
        {"{n} místo", "{n} místa", "{n} míst", "{n} slot", "{n} slots"},
        {"{n} volný los", "{n} volné losy", "{n} volných losů", "{n} bye", "{n} byes"},
        {"{n} zápas", "{n} zápasy", "{n} zápasů", "{n} match", "{n} matches"},
        {"{n} zápas ve skupinách", "{n} zápasy ve skupinách", "{n} zápasů ve skupinách", "{n} group match",
         "{n} group matches"},
        {"{n} kolo", "{n} kola", "{n} kol", "{n} round", "{n} rounds"},
        {"{n} skupina", "{n} skupiny", "{n} skupin", "{n} group", "{n} groups"},
        {"z každé skupiny postupuje {n}", "z každé skupiny postupují {n}", "z každé skupiny postupuje {n}",
         "{n} advances from each group", "{n} advance from each group"},
        // The scoring rule of a fixed number of games.
        {"Celkem {n} hra", "Celkem {n} hry", "Celkem {n} her", "{n} game in total", "{n} games in total"},
        // The late participant: the byes still free.
        {"{n} volný", "{n} volné", "{n} volných", "{n} available", "{n} available"},
    };
    return rows;
}

}  // namespace arvelo
