#pragma once
// Saving a whole tournament as a CSV file in the export folder.

#include "model/domain.h"

class QWidget;

namespace arvelo {

// Writes the file at once and completely or not at all: an earlier file of the
// same name stays as it was when writing fails. Tells the user at the bottom
// of the context's window where the file is, or why it could not be saved.
void exportTournamentCsv(QWidget* context, const Tournament& tournament);

}  // namespace arvelo
