#include "ui/session/tournament_session.h"

#include <QPointer>
#include <exception>
#include <utility>

#include "engine/tournament_engine.h"
#include "ui/db/database_worker.h"

namespace arvelo {

void prepareForScreen(Tournament& tournament) {
    TournamentEngine::ensureLoserReferences(tournament);
    for (std::size_t i = 0; i < tournament.stations.size(); ++i)
        tournament.stations[i].name = TournamentEngine::stationName(tournament.sport, static_cast<std::int64_t>(i + 1));
}

namespace {

// On the database thread: what was typed as one step (applying a value
// already stored again changes nothing), then each change as a step of its
// own. A change the engine refuses there has nobody left to tell and is skipped.
void storeLeftOver(AppDatabase& db, const std::string& id,
                   const std::map<std::string, TournamentSession::Operation>& typed,
                   const std::vector<TournamentSession::Operation>& changes) {
    std::optional<Tournament> now = db.tournament(id);
    if (!now) return;
    const Tournament before = *now;
    for (const auto& [key, write] : typed) write(*now);
    if (!(*now == before)) db.saveTournament(*now);
    for (const TournamentSession::Operation& operation : changes) {
        Tournament next = *now;
        try {
            operation(next);
        } catch (const std::exception&) {
            continue;
        }
        db.saveTournament(next);
        *now = std::move(next);
    }
}

}  // namespace

TournamentSession::TournamentSession(DatabaseWorker& database, Tournament tournament, QObject* parent)
    : QObject(parent), database_(database) {
    prepareForScreen(tournament);
    tournament_ = std::make_shared<const Tournament>(std::move(tournament));
    pause_.setSingleShot(true);
    pause_.setInterval(typingPauseMs);
    connect(&pause_, &QTimer::timeout, this, &TournamentSession::storeTyped);
}

TournamentSession::~TournamentSession() {
    // The screen that goes away may leave values typed while a save ran, and
    // changes asked for meanwhile. The worker stores them after that save, on
    // what it stored. An undo or redo still waiting goes with the screen that
    // showed what it would take back or bring again.
    Typed left = std::move(typed_);
    left.merge(storing_);
    std::vector<Operation> changes;
    for (Request& request : waiting_)
        if (request.kind == Request::Kind::change) changes.push_back(std::move(request.operation));
    if (left.empty() && changes.empty()) return;
    database_.run(nullptr, [id = tournament_->id, left = std::move(left),
                            changes = std::move(changes)](AppDatabase& db) { storeLeftOver(db, id, left, changes); });
}

void TournamentSession::mutate(Operation operation, Completion done) {
    Request change{Request::Kind::change, std::move(operation), std::move(done)};
    if (busy_) {
        waiting_.push_back(std::move(change));
        return;
    }
    begin(std::move(change));
}

bool TournamentSession::undo() {
    if (busy_) return false;
    begin({Request::Kind::undo, {}, {}});
    return true;
}

bool TournamentSession::redo() {
    if (busy_ || redo_.empty()) return false;
    begin({Request::Kind::redo, {}, {}});
    return true;
}

void TournamentSession::type(const std::string& key, Operation apply) {
    typed_[key] = std::move(apply);
    draft_.reset();
    pause_.start();
}

void TournamentSession::withdraw(const std::string& key) {
    if (typed_.erase(key) == 0) return;
    draft_.reset();
    if (typed_.empty()) pause_.stop();
}

void TournamentSession::storeTyped() {
    pause_.stop();
    if (typed_.empty()) return;
    if (busy_) {
        typedDue_ = true;
        return;
    }
    saveTyped();
}

const Tournament& TournamentSession::draft() const {
    if (typed_.empty() && storing_.empty()) return *tournament_;
    if (!draft_) {
        auto copy = std::make_shared<Tournament>(*tournament_);
        for (const Typed* typed : {&storing_, &typed_})
            for (const auto& [key, write] : *typed) write(*copy);
        draft_ = std::move(copy);
    }
    return *draft_;
}

void TournamentSession::begin(Request request) {
    pause_.stop();
    // First in line, and there first: a save may call back before it returns.
    waiting_.push_front(std::move(request));
    if (saveTyped()) return;
    const Request now = std::move(waiting_.front());
    waiting_.pop_front();
    run(now);
}

void TournamentSession::run(const Request& request) {
    switch (request.kind) {
        case Request::Kind::change:
            apply(request);
            return;
        case Request::Kind::undo:
            restore();
            return;
        case Request::Kind::redo:
            reapply();
            return;
    }
}

void TournamentSession::apply(const Request& change) {
    auto copy = std::make_shared<Tournament>(*tournament_);
    try {
        change.operation(*copy);
    } catch (const std::exception& e) {
        failedWith(errorValueOf(e), change.done);
        return;
    }
    save(std::move(copy), false, change.done);
}

void TournamentSession::restore() {
    setBusy(true);
    database_.run(
        this, [id = tournament_->id](AppDatabase& db) { return db.undo(id); },
        [this](std::optional<Tournament> restored) {
            if (!restored) {
                failedWith({ErrorKind::state, "Není dostupná žádná poslední změna.", {}}, {});
                return;
            }
            prepareForScreen(*restored);
            std::shared_ptr<const Tournament> before = tournament_;
            redo_.push_back(before);
            saved(std::make_shared<const Tournament>(std::move(*restored)),
                  [this, before] {
                      QPointer<TournamentSession> self(this);
                      emit changed(TournamentChange::all());
                      if (self) emit undone(*before);
                  },
                  {});
        },
        [this](const ErrorValue& failure) { failedWith(failure, {}); });
}

void TournamentSession::reapply() {
    // What was typed before the redo is a change of its own and took the redo away.
    if (redo_.empty()) {
        failedWith({ErrorKind::state, "Není dostupná žádná vrácená změna.", {}}, {});
        return;
    }
    auto copy = std::make_shared<Tournament>(*redo_.back());
    prepareForScreen(*copy);
    copy->updatedAt = DateTime::now();
    setBusy(true);
    store(
        copy,
        [this, copy] {
            std::shared_ptr<const Tournament> before = tournament_;
            redo_.pop_back();
            saved(copy,
                  [this, before, change = changeBetween(*before, *copy)] {
                      QPointer<TournamentSession> self(this);
                      emit changed(change);
                      if (self) emit redone(*before);
                  },
                  {});
        },
        [this](const ErrorValue& failure) { failedWith(failure, {}); });
}

bool TournamentSession::saveTyped() {
    typedDue_ = false;
    if (typed_.empty()) return false;
    auto copy = std::make_shared<Tournament>(*tournament_);
    for (const auto& [key, write] : typed_) write(*copy);
    if (*copy == *tournament_) {
        // Typed back to what is stored: no undo step that undoes nothing.
        typed_.clear();
        draft_.reset();
        return false;
    }
    storing_ = std::exchange(typed_, {});
    save(std::move(copy), true, {});
    return true;
}

void TournamentSession::save(std::shared_ptr<const Tournament> copy, bool typed, Completion done) {
    setBusy(true);
    store(
        copy,
        [this, copy, done] {
            // A new change: what was undone before it cannot come back.
            redo_.clear();
            saved(
                copy, [this, change = changeBetween(*tournament_, *copy)] { emit changed(change); }, done);
        },
        [this, typed, done](const ErrorValue& failure) {
            if (typed) {
                // Kept for the next try; what was typed meanwhile is newer.
                typed_.merge(storing_);
                storing_.clear();
                draft_.reset();
                typedDue_ = false;
            }
            failedWith(failure, done);
        });
}

void TournamentSession::saved(std::shared_ptr<const Tournament> tournament, const std::function<void()>& tell,
                              const Completion& done) {
    tournament_ = std::move(tournament);
    storing_.clear();
    draft_.reset();
    ended(tell, done, {});
}

void TournamentSession::failedWith(const ErrorValue& failure, const Completion& done) {
    const ChangeOutcome outcome{ChangeOutcome::Kind::failed, failure};
    if (failure.kind != ErrorKind::changedElsewhere) {
        ended([this, failure] { emit failed(failure); }, done, outcome);
        return;
    }
    // Every change still waiting was asked for on the state that the other
    // program replaced: stored after the reload, it would write over what that
    // program stored. Each fails as this one did, so that its dialog comes
    // back with what was typed, to be confirmed on the stored tournament.
    std::deque<Request> stale = std::exchange(waiting_, {});
    reloadStored([this, failure, done, outcome, stale = std::move(stale)] {
        QPointer<TournamentSession> self(this);
        ended([this, failure] { emit failed(failure); }, done, outcome);
        for (const Request& request : stale) {
            if (!self) return;
            if (request.done) request.done(outcome);
        }
    });
}

void TournamentSession::reloadStored(std::function<void()> then) {
    database_.run(
        this, [id = tournament_->id](AppDatabase& db) { return db.tournament(id); },
        [this, then](std::optional<Tournament> stored) {
            if (stored) {
                prepareForScreen(*stored);
                tournament_ = std::make_shared<const Tournament>(std::move(*stored));
                draft_.reset();
                // What was undone here was undone from a state that is gone.
                redo_.clear();
                QPointer<TournamentSession> self(this);
                emit changed(TournamentChange::all());
                if (!self) return;
            }
            then();
        },
        [this, then](const ErrorValue& failure) {
            QPointer<TournamentSession> self(this);
            emit failed(failure);
            if (self) then();
        });
}

void TournamentSession::ended(const std::function<void()>& tell, const Completion& done, const ChangeOutcome& outcome) {
    // What waits follows at once, still busy, so that nothing slips in before
    // it. With nothing waiting, the busy flag clears before the signals, so
    // that whoever reacts to them can start the next change at once.
    const bool more = !waiting_.empty();
    if (!more) setBusy(false);
    QPointer<TournamentSession> self(this);
    tell();
    if (self && done) done(outcome);
    if (!self) return;
    if (more) {
        Request next = std::move(waiting_.front());
        waiting_.pop_front();
        begin(std::move(next));
        return;
    }
    if (typedDue_ && !busy_) saveTyped();
}

void TournamentSession::store(std::shared_ptr<const Tournament> tournament, std::function<void()> stored,
                              std::function<void(const ErrorValue&)> failed) {
    database_.run(
        this, [tournament](AppDatabase& db) { db.saveTournament(*tournament); },
        [stored = std::move(stored)] { stored(); }, std::move(failed));
}

void TournamentSession::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged(busy);
}

}  // namespace arvelo
