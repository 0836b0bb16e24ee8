#include "export/tournament_csv.h"

#include "engine/tournament_engine.h"
#include "export/csv_cell.h"
#include "export/export_name.h"
#include "i18n/localization.h"

namespace arvelo {

namespace {

using Lines = std::vector<std::string>;

std::string _row(std::initializer_list<std::string> cells) {
    std::string line;
    for (const std::string& cell : cells) {
        if (!line.empty()) line += ';';
        line += cell;
    }
    return line;
}

std::string _nameOf(const Tournament& t, const OptString& id) {
    const Participant* p = t.participant(id);
    return p ? p->name : std::string();
}

std::string _dateText(const DateTime& date) {
    return std::to_string(date.day()) + ". " + std::to_string(date.month()) + ". " + std::to_string(date.year());
}

std::string _tableHeader(bool withBuchholz) {
    std::string header =
        _row({csvCell(tr("Pořadí")), csvCell(tr("Hráč / tým")), csvCell("Z"), csvCell("V"), csvCell("R"), csvCell("P"),
              csvCell(tr("Skóre pro")), csvCell(tr("Skóre proti")), csvCell(tr("Rozdíl")), csvCell(tr("Body"))});
    if (withBuchholz) header += ';' + csvCell("Buchholz");
    return header;
}

void _addTable(Lines& lines, const Tournament& t, const std::vector<RoundRobinStanding>& table, bool withBuchholz) {
    lines.push_back(_tableHeader(withBuchholz));
    std::int64_t number = 0;
    for (const RoundRobinStanding& row : table) {
        std::string line =
            _row({csvCell(++number), csvCell(_nameOf(t, row.participantId)), csvCell(row.played), csvCell(row.wins),
                  csvCell(row.draws), csvCell(row.losses), csvCell(row.scoreFor), csvCell(row.scoreAgainst),
                  csvCell(row.scoreFor - row.scoreAgainst), csvCell(row.points)});
        if (withBuchholz) line += ';' + csvCell(row.buchholz);
        lines.push_back(std::move(line));
    }
}

void _addStandingsList(Lines& lines, const Tournament& t, const std::string& heading) {
    lines.push_back(_row({csvCell(heading), csvCell(tr("Hráč / tým"))}));
    for (const StandingEntry& entry : TournamentEngine::standings(t))
        lines.push_back(_row({csvCell(entry.label()), csvCell(_nameOf(t, entry.participantId))}));
}

void _addStandings(Lines& lines, const Tournament& t) {
    switch (t.system) {
        case TournamentSystem::roundRobin:
        case TournamentSystem::swiss:
            _addTable(lines, t, TournamentEngine::roundRobinTable(t), t.system == TournamentSystem::swiss);
            return;
        case TournamentSystem::groupsPlayoff:
            for (const std::string& group : TournamentEngine::groupIds(t)) {
                lines.push_back(csvCell((AppLocale::isEnglish() ? "Group " : "Skupina ") + group));
                _addTable(lines, t, TournamentEngine::groupTable(t, group), false);
                lines.emplace_back();
            }
            _addStandingsList(lines, t, tr("Play-off – pořadí"));
            return;
        case TournamentSystem::singleElimination:
        case TournamentSystem::doubleElimination:
            _addStandingsList(lines, t, tr("Pořadí"));
            return;
    }
}

std::string _genderText(Gender gender) {
    switch (gender) {
        case Gender::female:
            return tr("Žena");
        case Gender::male:
            return tr("Muž");
        case Gender::unspecified:
            break;
    }
    return {};
}

std::string _strengthText(StrengthClass strength) {
    return std::string(1, static_cast<char>('A' + static_cast<int>(strength)));
}

std::string _customAchievement(const Participant& p, std::size_t index) {
    return index < p.customAchievements.size() ? p.customAchievements[index] : std::string();
}

void _addStartingList(Lines& lines, const Tournament& t) {
    lines.push_back(tr("STARTOVNÍ LISTINA"));
    lines.push_back(
        _row({csvCell(tr("Hráč / tým")), csvCell(tr("Pohlaví")), csvCell(tr("Síla")), csvCell(tr("Startovné")),
              csvCell(tr("Nejvyšší zavření")), csvCell(tr("Nejvyšší nához bez 180")), csvCell(tr("První bingo (180)")),
              csvCell(tr("Počet středů")), csvCell(tr("Volitelné 1")), csvCell(tr("Volitelné 2")),
              csvCell(tr("Volitelné 3")), csvCell(tr("Diskvalifikace"))}));
    for (const Participant& p : t.participants) {
        const std::string fee = t.hasEntryFee ? tr(p.entryFeePaid ? "Ano" : "Ne") : std::string();
        const std::string reason = p.disqualified ? p.disqualificationReason.value_or("") : std::string();
        lines.push_back(_row({csvCell(p.name), csvCell(_genderText(p.gender)), csvCell(_strengthText(p.strengthClass)),
                              csvCell(fee), csvCell(p.highestCheckout), csvCell(p.highestScore),
                              csvCell(p.firstBingo ? tr("Ano") : std::string()), csvCell(p.bullScore),
                              csvCell(_customAchievement(p, 0)), csvCell(_customAchievement(p, 1)),
                              csvCell(_customAchievement(p, 2)), csvCell(reason)}));
    }
}

std::string _stageText(TournamentStage stage) {
    switch (stage) {
        case TournamentStage::group:
            return tr("Skupina");
        case TournamentStage::playoff:
            return tr("Play-off");
        case TournamentStage::main:
            break;
    }
    return {};
}

std::string _resultTypeText(MatchResultType type) {
    switch (type) {
        case MatchResultType::forfeit:
            return tr("Kontumace");
        case MatchResultType::disqualification:
            return tr("Diskvalifikace");
        case MatchResultType::regular:
            break;
    }
    return {};
}

// A score as a text formula, so that the spreadsheet shows "2:0" or
// "21:15, 21:18" instead of reading a time of day.
std::string _scoreFormulaCell(const std::string& text) {
    return text.empty() ? csvCell(std::string_view()) : csvFormulaCell("=\"" + text + "\"");
}

std::string _setsText(const std::vector<SetScore>& sets) {
    std::string text;
    for (const SetScore& set : sets) {
        if (!text.empty()) text += ", ";
        text += std::to_string(set.a) + ":" + std::to_string(set.b);
    }
    return text;
}

void _addMatches(Lines& lines, const Tournament& t) {
    lines.push_back(_row({csvCell(tr("Část")), csvCell(tr("Skupina")), csvCell(tr("Kolo")), csvCell(tr("Účastník A")),
                          csvCell(tr("Účastník B")), csvCell(tr("Výsledek")), csvCell(tr("Sety / sady")),
                          csvCell(tr("Typ výsledku"))}));
    for (const TournamentMatch& m : t.matches) {
        const std::string result =
            m.scoreA ? std::to_string(*m.scoreA) + ":" + (m.scoreB ? std::to_string(*m.scoreB) : "") : "";
        lines.push_back(_row({csvCell(_stageText(m.stage)), csvCell(m.groupId.value_or("")),
                              csvCell(TournamentEngine::matchRoundName(t, m)), csvCell(_nameOf(t, m.participantAId)),
                              csvCell(_nameOf(t, m.participantBId)), _scoreFormulaCell(result),
                              _scoreFormulaCell(_setsText(m.setScores)), csvCell(_resultTypeText(m.resultType))}));
    }
}

}  // namespace

std::vector<std::string> tournamentCsvLines(const Tournament& t) {
    Lines lines;
    lines.push_back(_row({csvCell(tr("Turnaj")), csvCell(t.name)}));
    lines.push_back(_row({csvCell(tr("Sport")), csvCell(tr(t.sport))}));
    if (t.randomDrawEachRound)
        lines.push_back(_row({csvCell(tr("Formát")), csvCell(tr("UK Open – nový náhodný los každého kola"))}));
    lines.push_back(_row({csvCell(tr("Datum")), csvCell(_dateText(t.date))}));
    lines.emplace_back();
    lines.push_back(csvCell(tr("Účastníci")));
    lines.push_back(_row({csvCell(tr("Pořadí v seznamu")), csvCell(tr("Hráč / dvojice / tým"))}));
    std::int64_t position = 0;
    for (const Participant& p : t.participants) lines.push_back(_row({csvCell(++position), csvCell(p.name)}));
    lines.emplace_back();
    _addStandings(lines, t);
    lines.emplace_back();
    _addStartingList(lines, t);
    // Left out while nobody can be named, as on the screen.
    if (const auto bestWoman = TournamentEngine::bestWomanText(t)) {
        lines.emplace_back();
        lines.push_back(_row({csvCell(tr("Nejlepší žena")), csvCell(*bestWoman)}));
    }
    lines.emplace_back();
    _addMatches(lines, t);
    return lines;
}

std::string tournamentCsv(const Tournament& t) {
    std::string file = "\xEF\xBB\xBF";
    bool first = true;
    for (const std::string& line : tournamentCsvLines(t)) {
        if (!first) file += "\r\n";
        first = false;
        file += line;
    }
    return file;
}

std::string tournamentCsvFileName(const Tournament& t, const DateTime& moment) {
    return safeExportName(t.name) + "_" + exportTimeStamp(moment) + ".csv";
}

}  // namespace arvelo
