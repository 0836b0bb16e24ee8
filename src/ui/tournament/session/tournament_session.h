#pragma once
// The one running tournament: every screen and dialog of it works through
// this object, so there is one copy of the tournament and one way to store it.
// A change is applied to a copy, the copy is stored, and only a stored copy
// becomes what the screens show.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/records.h"

namespace arvelo {

class DatabaseWorker;

class TournamentSession : public QObject {
    Q_OBJECT
public:
    using Operation = std::function<void(Tournament&)>;  // may throw (engine errors)

    // Applies the start steps (loser references, station names in the current language).
    TournamentSession(DatabaseWorker& database, Tournament tournament, QObject* parent = nullptr);

    const Tournament& tournament() const { return *tournament_; }
    bool busy() const { return busy_; }

    // Runs the operation on a copy and stores the copy; only when the save
    // succeeded does it become tournament() (then `changed`). Dropped
    // (returns false) while busy. An operation that throws stores nothing.
    bool mutate(Operation operation);
    // Undo of the last stored change; takes the busy flag like any change.
    // Dropped (returns false) while busy.
    bool undo();

signals:
    void changed();
    void busyChanged(bool busy);
    // A failed operation, save or undo: the message to show (Czech or already
    // translated text; show it with showError()).
    void failed(const std::string& message);

protected:
    // Stores the tournament, then calls exactly one of the two callbacks on
    // the UI thread while this session exists. The benchmark replaces it to
    // measure the screen without the disk.
    virtual void store(std::shared_ptr<const Tournament> tournament, std::function<void()> stored,
                       std::function<void(const std::string&)> failed);

private:
    void setBusy(bool busy);
    void show(std::shared_ptr<const Tournament> tournament);

    DatabaseWorker& database_;
    std::shared_ptr<const Tournament> tournament_;
    bool busy_ = false;
};

// The steps every tournament goes through before a screen shows it: the
// double-elimination loser labels are recomputed and every station is named
// anew in the current language.
void prepareForScreen(Tournament& tournament);

}  // namespace arvelo
