#pragma once
// The one running tournament: every screen and dialog of it works through
// this object, so there is one copy of the tournament and one way to store it.
// A change is applied to a copy, the copy is stored, and only a stored copy
// becomes what the screens show.
//
// Changes come in two kinds. A click (mutate) is one change; one asked for
// while another is stored waits and follows it, in the order asked, so none
// is dropped (a control that would start one is disabled while busy, so a
// double click still stores one change). Its caller learns how it ended. A
// typed value (type) is never dropped either: values typed while a save runs
// wait here, a newer value of the same field replacing the older, and are
// stored together once typing pauses. A click first stores what was typed
// by the time it runs, so the undo steps come in the order of the
// organiser's actions.
//
// Undo and redo are refused while busy: they take back or bring again what
// the screen shows, and their controls are disabled meanwhile. What an undo
// took back can be redone until the next change: a redo is stored like any
// change and is undone like one.

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/app_error.h"
#include "model/records.h"
#include "ui/session/tournament_change.h"

namespace arvelo {

class DatabaseWorker;

// How a change asked for through mutate() ended: the caller decides by the
// kind, people read the failure.
struct ChangeOutcome {
    enum class Kind { stored, failed };
    Kind kind = Kind::stored;
    // Why nothing was stored (the engine refused the operation, or the save
    // failed), untranslated: show it with showError(), which translates it.
    ErrorValue failure;

    bool stored() const { return kind == Kind::stored; }
};

class TournamentSession : public QObject {
    Q_OBJECT
public:
    // May throw (engine errors). Holds copies of what it needs: a change still
    // waiting when the session goes is applied on the database thread.
    using Operation = std::function<void(Tournament&)>;
    // Told once, on the UI thread, how the change ended; never after the session is gone.
    using Completion = std::function<void(const ChangeOutcome&)>;

    // How long typing pauses before what was typed is stored.
    static constexpr int typingPauseMs = 350;

    // Applies the start steps (loser references, station names in the current language).
    TournamentSession(DatabaseWorker& database, Tournament tournament, QObject* parent = nullptr);
    // What was typed and not stored yet is stored still, and so are the
    // changes still waiting, each as a step of its own.
    ~TournamentSession() override;

    const Tournament& tournament() const { return *tournament_; }
    // The same state, for a reader that keeps it: it is never changed, a
    // change replaces it.
    std::shared_ptr<const Tournament> sharedTournament() const { return tournament_; }
    bool busy() const { return busy_; }

    // Runs the operation on a copy and stores the copy; only when the save
    // succeeded does it become tournament() (then `changed`, then `done`).
    // While busy it waits for what runs and what was asked for before it,
    // and then runs on the tournament as they left it. An operation that
    // throws stores nothing; then, as after a failed save, `failed` and `done`
    // say why.
    void mutate(Operation operation, Completion done = {});
    // Undo of the last stored change; takes the busy flag like any change.
    // Refused (returns false) while busy.
    bool undo();
    // Stores again what the last undo took back; a redo is itself an undo
    // step. Refused (returns false) while busy or when nothing was undone
    // since the last change.
    bool redo();
    bool canRedo() const { return !redo_.empty(); }

    // A value typed into the field `key`: `apply` writes it into a tournament.
    // It replaces what was typed into that field before and is stored once
    // typing pauses, with everything else typed by then, as one change. A
    // change that would store nothing (the value typed back) stores nothing.
    // `apply` only sets the value it holds a copy of and throws nothing: it
    // may run on the database thread after the session is gone.
    void type(const std::string& key, Operation apply);
    // The field holds no valid value any more: its stored value stays.
    void withdraw(const std::string& key);
    // Stores what was typed now, or right after the save that runs.
    void storeTyped();
    // tournament() as the typed fields show it: with what was typed and is
    // not stored yet.
    const Tournament& draft() const;

signals:
    // A stored change became tournament(); which records it touched.
    void changed(const TournamentChange& change);
    void busyChanged(bool busy);
    // A failed operation, save or undo, untranslated: show it with showError(),
    // which translates it.
    void failed(const ErrorValue& failure);
    // After the `changed` of an undo or a redo: the tournament as it was
    // before it; tournament() is the one after.
    void undone(const Tournament& before);
    void redone(const Tournament& before);

protected:
    // Stores the tournament, then calls exactly one of the two callbacks on
    // the UI thread while this session exists. The benchmark replaces it to
    // measure the screen without the disk.
    virtual void store(std::shared_ptr<const Tournament> tournament, std::function<void()> stored,
                       std::function<void(const ErrorValue&)> failed);

private:
    using Typed = std::map<std::string, Operation>;

    // A click, as it waits for its turn.
    struct Request {
        enum class Kind { change, undo, redo };
        Kind kind = Kind::change;
        Operation operation;  // a change's
        Completion done;      // a change's
    };

    // Runs the request once what was typed before it is stored.
    void begin(Request request);
    void run(const Request& request);
    void apply(const Request& change);
    void restore();
    void reapply();
    // Starts the save of what was typed; false when there is nothing to store.
    bool saveTyped();
    void save(std::shared_ptr<const Tournament> copy, bool typed, Completion done);
    // `tell` emits what the new state is to the screens.
    void saved(std::shared_ptr<const Tournament> tournament, const std::function<void()>& tell, const Completion& done);
    void failedWith(const ErrorValue& failure, const Completion& done);
    void ended(const std::function<void()>& tell, const Completion& done, const ChangeOutcome& outcome);
    // Another program stored the tournament: what it stored replaces this
    // session's copy, so that nothing of it is written over; `then` follows,
    // still busy, once it is read (or could not be).
    void reloadStored(std::function<void()> then);
    void setBusy(bool busy);

    DatabaseWorker& database_;
    std::shared_ptr<const Tournament> tournament_;
    bool busy_ = false;

    QTimer pause_;
    Typed typed_;                  // not handed to a save yet
    Typed storing_;                // in the save that runs
    bool typedDue_ = false;        // to be stored once the running save is done
    std::deque<Request> waiting_;  // clicks that follow the running save, in turn
    mutable std::shared_ptr<const Tournament> draft_;
    // What the undos since the last change took back, the newest last.
    std::vector<std::shared_ptr<const Tournament>> redo_;
};

// The steps every tournament goes through before a screen shows it: the
// double-elimination loser labels are recomputed and every station is named
// anew in the current language.
void prepareForScreen(Tournament& tournament);

}  // namespace arvelo
