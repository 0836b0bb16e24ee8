#pragma once
// The tournament screen's side of result entry: the result dialog for one
// started match, then the change through the session.

#include <string>

class QWidget;

namespace arvelo {

class TournamentSession;

// Opens the result dialog for the started match `matchId` over `screen`; applies what it returns
// through the session (result, or forfeit after its confirmation). Nothing is applied when the
// screen or the session is gone by then.
void openResultFlow(QWidget* screen, TournamentSession& session, const std::string& matchId);

}  // namespace arvelo
