#pragma once
// The starting list of a running tournament: every participant with its
// strength class, paid mark and statistics. Opened over the tournament
// screen; every change goes through the tournament's session.
//
// Typed statistics are stored once typing pauses, and at once when the
// dialog closes in any way (Done, Escape, the window's close, the screen
// going away) and before any other change made from it (the session's rule).

#include <QPointer>

#include "ui/widgets/dialog.h"

class QPushButton;

namespace arvelo {

class EntriesModel;
class EntriesView;
class TournamentSession;

class StartingListDialog;
// Opens the starting list (entry fees, darts statistics, first bingo...) over the tournament screen.
StartingListDialog* openStartingList(QWidget* screen, TournamentSession& session);

class StartingListDialog : public Dialog {
    Q_OBJECT
public:
    StartingListDialog(QWidget* screen, TournamentSession& session);
    ~StartingListDialog() override;

    EntriesModel* model() const { return model_; }
    EntriesView* view() const { return view_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void storeTyped();
    void undo();
    void onBusy(bool busy);

    QPointer<TournamentSession> session_;
    EntriesModel* model_;
    EntriesView* view_;
    QPushButton* undo_;
};

}  // namespace arvelo
