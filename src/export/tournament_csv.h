#pragma once
// The whole tournament as one CSV file for spreadsheets, in the current
// language: header, participants, standings or tables, starting list with
// statistics, best woman and every match.

#include <string>
#include <vector>

#include "model/domain.h"

namespace arvelo {

// The lines of the file without line ends; an empty line is an empty text.
std::vector<std::string> tournamentCsvLines(const Tournament& tournament);

// The bytes of the file: the UTF-8 byte order mark and the lines joined by
// CR LF, with no line end after the last line.
std::string tournamentCsv(const Tournament& tournament);

// "<safe name>_2025-03-14_18-05.csv"
std::string tournamentCsvFileName(const Tournament& tournament, const DateTime& moment);

}  // namespace arvelo
