#pragma once
// Why a match cannot be called yet: the participants who have not paid,
// by name, with the way to the starting list where their entry fee is marked.

#include <vector>

#include "model/records.h"

class QWidget;

namespace arvelo {

class Dialog;
class TournamentSession;

// "Otevřít startovní listinu" closes the message and opens the starting list.
Dialog* explainUnpaid(QWidget* screen, TournamentSession& session, const std::vector<const Participant*>& unpaid);

}  // namespace arvelo
