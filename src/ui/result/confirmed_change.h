#pragma once
// The last step of a flow: a dialog whose confirm stores a change. It stays
// open, out of use, while the change is stored, and closes once it is. When
// storing fails it is back in use with everything typed or chosen in it and
// says what failed, so that confirming again (once the cause is gone) stores
// the change; nothing the organiser gave is thrown away.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "ui/session/tournament_session.h"

class QWidget;

namespace arvelo {

class Dialog;

// The dialog's confirm was given now: the dialog is out of use until the
// change is settled. Give what this returns to the change as its completion.
TournamentSession::Completion closeWhenStored(Dialog* dialog);

// Every confirm of the dialog stores the change `change` makes of the
// dialog's values at that moment. A dialog left over from a session that is
// gone closes without anything stored.
void storeOnConfirm(Dialog* dialog, TournamentSession& session, std::function<TournamentSession::Operation()> change);

// The yes/no question with `text` (already composed for display) over
// `screen`; yes stores `operation`.
void confirmChange(QWidget* screen, TournamentSession& session, std::string czechTitle, const QString& text,
                   std::string czechNo, std::string czechYes, TournamentSession::Operation operation);

// The choice of one line of `lines` (shown as given) over `screen`; choosing
// line `index` stores `change(index)`.
void chooseChange(QWidget* screen, TournamentSession& session, std::string czechTitle, QStringList lines,
                  std::function<TournamentSession::Operation(int index)> change);

}  // namespace arvelo
