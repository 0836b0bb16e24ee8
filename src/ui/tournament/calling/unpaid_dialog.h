#pragma once
// Why a match cannot be called yet: the participants who have not paid,
// by name, with the way to the starting list where their entry fee is marked.

#include <functional>
#include <vector>

#include "model/records.h"

class QWidget;

namespace arvelo {

class Dialog;
class TournamentSession;

// "Otevřít startovní listinu" closes the message and opens the starting list.
// `closed` runs when the message closes by itself, or else when the starting list does.
Dialog* explainUnpaid(QWidget* screen, TournamentSession& session, const std::vector<const Participant*>& unpaid,
                      std::function<void()> closed = {});

}  // namespace arvelo
