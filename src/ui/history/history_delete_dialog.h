#pragma once
// The question before a tournament is deleted for good: its name, what will
// be lost (with a warning for an unfinished tournament) and what stays.

#include "storage/tournament_summary.h"
#include "ui/widgets/confirm_dialog.h"

namespace arvelo {

class HistoryDeleteDialog : public ConfirmDialog {
    Q_OBJECT
public:
    HistoryDeleteDialog(const TournamentSummary& tournament, QWidget* parent);
};

}  // namespace arvelo
