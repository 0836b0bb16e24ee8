#pragma once
// The tournament screen's side of result entry: the result dialog for one
// started match, then the change through the session.

#include <functional>
#include <string>

class QWidget;

namespace arvelo {

class TournamentSession;

// Opens the result dialog for the started match `matchId` over `screen`; applies what it returns
// through the session (result, or forfeit after its confirmation). Nothing is applied when the
// screen or the session is gone by then. `closed` runs when the dialog closes, before anything
// it returned is applied; `accepted` tells whether it returned something.
void openResultFlow(QWidget* screen, TournamentSession& session, const std::string& matchId,
                    std::function<void(bool accepted)> closed = {});

}  // namespace arvelo
