#pragma once
// The flows of the tournament screen that change who plays: a no-show after
// the waiting period, a disqualification, a late participant, the organiser's
// playoff seeding, the best woman in a tie and the participants' availability.
// Each collects the organiser's choice (with a preview where the consequence
// is not obvious) and applies it through the session, which stores it as one
// undo step and reports a failure; the dialog that confirms it stays open
// until it is stored, and with its values after a failed save. A flow whose
// screen goes while one of its dialogs is open ends without changing anything.

#include <string>

class QWidget;

namespace arvelo {

class TournamentSession;

// Which participant of the called match `matchId` did not arrive; the other wins by forfeit.
void forfeitNoShow(QWidget* screen, TournamentSession& session, const std::string& matchId);
void disqualifyParticipant(QWidget* screen, TournamentSession& session);
// Into the first free first-round bye of an elimination bracket.
void addLateParticipant(QWidget* screen, TournamentSession& session);
// Once every group is played and the tournament waits for the organiser's playoff.
void seedPlayoffManually(QWidget* screen, TournamentSession& session);
// With one candidate the choice is stored without asking.
void chooseBestWoman(QWidget* screen, TournamentSession& session);
void editAvailability(QWidget* screen, TournamentSession& session);

}  // namespace arvelo
