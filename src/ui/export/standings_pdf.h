#pragma once
// The standings of a tournament as a printable A4 document: the final or
// provisional order (or the points table), the group tables of groups with a
// playoff, and the darts side results of a finished darts tournament.

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "model/domain.h"
#include "ui/export/pdf_flow.h"

namespace arvelo {

// One row of the darts side results: the category, who holds it (several
// names joined by " / " while a tie is undecided) and the value, if any.
struct DartsSideResult {
    std::string category;
    std::string player;
    OptInt value;
    friend bool operator==(const DartsSideResult&, const DartsSideResult&) = default;
};

// The heading of the standings, the same on the screen and in the document:
// final once the tournament is completed, live before. Czech, to be translated.
const char* standingsTitle(const Tournament& tournament);

// Only for a completed tournament whose sport is darts; texts in the current language.
std::vector<DartsSideResult> dartsSideResults(const Tournament& tournament);

// The texts of the document in the current language. Call on the
// user-interface thread; the flow may then be drawn on any thread.
PdfFlow standingsPdfFlow(const Tournament& tournament);

// The tables alone: the points table of round robin and Swiss, the group
// tables and playoff order of groups, else the order of places.
std::vector<PdfBlock> standingsTables(const Tournament& tournament);

// The whole file at once.
QByteArray buildStandingsPdf(const Tournament& tournament, const DateTime& created);

// "<safe name>_poradi_2025-03-14_18-05.pdf"
QString standingsPdfFileName(const Tournament& tournament, const DateTime& moment);

}  // namespace arvelo
