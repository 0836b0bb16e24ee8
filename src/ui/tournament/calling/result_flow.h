#pragma once
// The tournament screen's side of result entry: the result dialog for one
// started match, then the change through the session. The dialog closes once
// the result is stored; when storing fails it stays open with the scores as
// typed, for another confirm.

#include <functional>
#include <string>

class QWidget;

namespace arvelo {

class TournamentSession;

// Opens the result dialog for the started match `matchId` over `screen`; applies what it returns
// through the session (result, or forfeit after its confirmation). Nothing is applied when the
// screen or the session is gone by then. `closed` runs when the dialog closes: with the result
// stored, cancelled, or with the forfeit chosen, whose confirmation then stores it; `changing`
// tells the last.
void openResultFlow(QWidget* screen, TournamentSession& session, const std::string& matchId,
                    std::function<void(bool changing)> closed = {});

}  // namespace arvelo
