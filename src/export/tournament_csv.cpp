/*
 * Writes a tournament as semicolon-separated lines for a spreadsheet. tournamentCsvLines calls one
 * helper per section, and the helpers append to the same list of lines, so the order of the calls
 * is the order in the file and empty lines separate the sections. Each section writes its header
 * and its rows separately, so a column added to one has to be added to the other at the same
 * place. tournamentCsv then joins the lines into the bytes of the file.
 */
#include "export/tournament_csv.h"

#include "engine/tournament_engine.h"
#include "export/csv_cell.h"
#include "export/export_name.h"
#include "i18n/localization.h"

namespace arvelo {

namespace {

using Lines = std::vector<std::string>;

// The separator depends on the line being non-empty, which works because even an empty cell
// arrives as two quote characters. A raw empty string as the first cell would lose its separator.
std::string csvLine(std::initializer_list<std::string> cells) {
    std::string line;
    for (const std::string& cell : cells) {
        if (!line.empty()) line += ';';
        line += cell;
    }
    return line;
}

// An id that finds no participant gives an empty name, as for the missing opponent of a bye.
std::string participantName(const Tournament& t, const OptString& id) {
    const Participant* p = t.participant(id);
    return p ? p->name : std::string();
}

// Day and month have no leading zeros and the order is the same in every language: 14 March 2025
// becomes "14. 3. 2025".
std::string dateText(const DateTime& date) {
    return std::to_string(date.day()) + ". " + std::to_string(date.month()) + ". " + std::to_string(date.year());
}

std::string tableHeader(bool withBuchholz) {
    std::string header = csvLine({csvCell(tr("Pořadí")), csvCell(tr("Hráč / tým")), csvCell("Z"), csvCell("V"),
                                  csvCell("R"), csvCell("P"), csvCell(tr("Skóre pro")), csvCell(tr("Skóre proti")),
                                  csvCell(tr("Rozdíl")), csvCell(tr("Body"))});
    // Buchholz is the eleventh and last column, so the first ten stay in place with or without it.
    if (withBuchholz) header += ';' + csvCell("Buchholz");
    return header;
}

// Expects the table already sorted: the rank is just the row's place in it, counted from 1, so
// tied rows still get different numbers.
void addTable(Lines& lines, const Tournament& t, const std::vector<RoundRobinStanding>& table, bool withBuchholz) {
    lines.push_back(tableHeader(withBuchholz));
    std::int64_t number = 0;
    for (const RoundRobinStanding& row : table) {
        std::string line =
            csvLine({csvCell(++number), csvCell(participantName(t, row.participantId)), csvCell(row.played),
                     csvCell(row.wins), csvCell(row.draws), csvCell(row.losses), csvCell(row.scoreFor),
                     csvCell(row.scoreAgainst), csvCell(row.scoreFor - row.scoreAgainst), csvCell(row.points)});
        if (withBuchholz) line += ';' + csvCell(row.buchholz);
        lines.push_back(std::move(line));
    }
}

// For systems ranked by places instead of a points table. The place is the text from
// entry.label(), not a number counted here.
void addStandingsList(Lines& lines, const Tournament& t, const std::string& heading) {
    lines.push_back(csvLine({csvCell(heading), csvCell(tr("Hráč / tým"))}));
    for (const StandingEntry& entry : TournamentEngine::standings(t))
        lines.push_back(csvLine({csvCell(entry.label()), csvCell(participantName(t, entry.participantId))}));
}

// Picks the form that suits the system: one table for round robin and Swiss, one table per group
// followed by the play-off order for groups, and a plain list of places for eliminations.
void addStandingsTable(Lines& lines, const Tournament& t) {
    switch (t.system) {
        case TournamentSystem::roundRobin:
        case TournamentSystem::swiss:
            // Only Swiss shows the Buchholz column.
            addTable(lines, t, TournamentEngine::roundRobinTable(t), t.system == TournamentSystem::swiss);
            return;
        case TournamentSystem::groupsPlayoff:
            for (const std::string& group : TournamentEngine::groupIds(t)) {
                lines.push_back(csvCell((AppLocale::isEnglish() ? "Group " : "Skupina ") + group));
                addTable(lines, t, TournamentEngine::groupTable(t, group), false);
                // An empty line after each group, the last one included, also sets the play-off
                // list apart.
                lines.emplace_back();
            }
            addStandingsList(lines, t, tr("Play-off – pořadí"));
            return;
        case TournamentSystem::singleElimination:
        case TournamentSystem::doubleElimination:
            addStandingsList(lines, t, tr("Pořadí"));
            return;
    }
}

std::string genderText(Gender gender) {
    switch (gender) {
        case Gender::female:
            return tr("Žena");
        case Gender::male:
            return tr("Muž");
        // Leads to the empty text after the switch, so an unspecified gender leaves its cell
        // blank.
        case Gender::unspecified:
            break;
    }
    return {};
}

// Counts on from 'A' by the enumerator's value, so 0 gives A and 2 gives C. Reordering the
// enumeration would change the letters in the file.
std::string strengthText(StrengthClass strength) {
    return std::string(1, static_cast<char>('A' + static_cast<int>(strength)));
}

// The list may hold fewer entries than the three columns; the ones it lacks come out blank.
std::string customAchievement(const Participant& p, std::size_t index) {
    return index < p.customAchievements.size() ? p.customAchievements[index] : std::string();
}

void addStartingList(Lines& lines, const Tournament& t) {
    lines.push_back(tr("STARTOVNÍ LISTINA"));
    lines.push_back(
        csvLine({csvCell(tr("Hráč / tým")), csvCell(tr("Pohlaví")), csvCell(tr("Síla")), csvCell(tr("Startovné")),
                 csvCell(tr("Nejvyšší zavření")), csvCell(tr("Nejvyšší nához bez 180")),
                 csvCell(tr("První bingo (180)")), csvCell(tr("Počet středů")), csvCell(tr("Volitelné 1")),
                 csvCell(tr("Volitelné 2")), csvCell(tr("Volitelné 3")), csvCell(tr("Diskvalifikace"))}));
    for (const Participant& p : t.participants) {
        // Blank when the tournament has no entry fee, so that "Ne" appears only where a fee is
        // really unpaid.
        const std::string fee = t.hasEntryFee ? tr(p.entryFeePaid ? "Ano" : "Ne") : std::string();
        // A reason still stored for someone who is not disqualified is left out.
        const std::string reason = p.disqualified ? p.disqualificationReason.value_or("") : std::string();
        lines.push_back(csvLine({csvCell(p.name), csvCell(genderText(p.gender)), csvCell(strengthText(p.strengthClass)),
                                 csvCell(fee), csvCell(p.highestCheckout), csvCell(p.highestScore),
                                 csvCell(p.firstBingo ? tr("Ano") : std::string()), csvCell(p.bullScore),
                                 csvCell(customAchievement(p, 0)), csvCell(customAchievement(p, 1)),
                                 csvCell(customAchievement(p, 2)), csvCell(reason)}));
    }
}

std::string stageText(TournamentStage stage) {
    switch (stage) {
        case TournamentStage::group:
            return tr("Skupina");
        case TournamentStage::playoff:
            return tr("Play-off");
        // The main stage has no name of its own in the file, so its cell stays blank.
        case TournamentStage::main:
            break;
    }
    return {};
}

std::string resultTypeText(MatchResultType type) {
    switch (type) {
        case MatchResultType::forfeit:
            return tr("Kontumace");
        case MatchResultType::disqualification:
            return tr("Diskvalifikace");
        // A regular result is the normal case and leaves the cell blank; only forfeits and
        // disqualifications are named.
        case MatchResultType::regular:
            break;
    }
    return {};
}

// A score as a text formula, so that the spreadsheet shows "2:0" or
// "21:15, 21:18" instead of reading a time of day.
std::string scoreFormulaCell(const std::string& text) {
    // The score 2:0 becomes the formula ="2:0" and, with inner quotes doubled, the cell
    // "=""2:0""". It has to go through csvFormulaCell, since csvCell would put an apostrophe
    // before the equals sign.
    return text.empty() ? csvCell(std::string_view()) : csvFormulaCell("=\"" + text + "\"");
}

// Without sets the text is empty, which scoreFormulaCell turns into a blank cell instead of a
// formula.
std::string setsText(const std::vector<SetScore>& sets) {
    std::string text;
    for (const SetScore& set : sets) {
        if (!text.empty()) text += ", ";
        text += std::to_string(set.a) + ":" + std::to_string(set.b);
    }
    return text;
}

void addMatches(Lines& lines, const Tournament& t) {
    lines.push_back(csvLine({csvCell(tr("Část")), csvCell(tr("Skupina")), csvCell(tr("Kolo")),
                             csvCell(tr("Účastník A")), csvCell(tr("Účastník B")), csvCell(tr("Výsledek")),
                             csvCell(tr("Sety / sady")), csvCell(tr("Typ výsledku"))}));
    for (const TournamentMatch& m : t.matches) {
        // Side A's score decides whether there is a result at all. If only B's is missing, the
        // text ends at the colon, as in "2:".
        const std::string result =
            m.scoreA ? std::to_string(*m.scoreA) + ":" + (m.scoreB ? std::to_string(*m.scoreB) : "") : "";
        lines.push_back(
            csvLine({csvCell(stageText(m.stage)), csvCell(m.groupId.value_or("")),
                     csvCell(TournamentEngine::matchRoundName(t, m)), csvCell(participantName(t, m.participantAId)),
                     csvCell(participantName(t, m.participantBId)), scoreFormulaCell(result),
                     scoreFormulaCell(setsText(m.setScores)), csvCell(resultTypeText(m.resultType))}));
    }
}

}  // namespace

// Reads the tournament without changing it; the standings and tables are worked out anew on each
// call.
std::vector<std::string> tournamentCsvLines(const Tournament& t) {
    Lines lines;
    lines.push_back(csvLine({csvCell(tr("Turnaj")), csvCell(t.name)}));
    lines.push_back(csvLine({csvCell(tr("Sport")), csvCell(tr(t.sport))}));
    if (t.randomDrawEachRound)
        lines.push_back(csvLine({csvCell(tr("Formát")), csvCell(tr("UK Open – nový náhodný los každého kola"))}));
    lines.push_back(csvLine({csvCell(tr("Datum")), csvCell(dateText(t.date))}));
    lines.emplace_back();
    lines.push_back(csvCell(tr("Účastníci")));
    lines.push_back(csvLine({csvCell(tr("Pořadí v seznamu")), csvCell(tr("Hráč / dvojice / tým"))}));
    std::int64_t position = 0;
    for (const Participant& p : t.participants) lines.push_back(csvLine({csvCell(++position), csvCell(p.name)}));
    lines.emplace_back();
    addStandingsTable(lines, t);
    lines.emplace_back();
    addStartingList(lines, t);
    // Left out while nobody can be named, as on the screen.
    if (const auto bestWoman = TournamentEngine::bestWomanText(t)) {
        // The empty line belongs to the optional section, so leaving that out does not leave two
        // empty lines in a row.
        lines.emplace_back();
        lines.push_back(csvLine({csvCell(tr("Nejlepší žena")), csvCell(*bestWoman)}));
    }
    lines.emplace_back();
    addMatches(lines, t);
    return lines;
}

std::string tournamentCsv(const Tournament& t) {
    // The byte order mark lets spreadsheets recognise the text as UTF-8, which the Czech letters
    // need.
    std::string file = "\xEF\xBB\xBF";
    // A flag is needed because the byte order mark already makes file non-empty, so testing for
    // that would put a line end before the first line.
    bool first = true;
    for (const std::string& line : tournamentCsvLines(t)) {
        if (!first) file += "\r\n";
        first = false;
        file += line;
    }
    return file;
}

// The name takes at most 200 bytes, the stamp 16 with a four-digit year, and the underscore and
// suffix 5, so 221 in total stay under the usual limit of 255.
std::string tournamentCsvFileName(const Tournament& t, const DateTime& moment) {
    return safeExportName(t.name) + "_" + exportTimeStamp(moment) + ".csv";
}

}  // namespace arvelo
