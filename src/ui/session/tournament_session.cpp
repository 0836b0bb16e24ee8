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

TournamentSession::TournamentSession(DatabaseWorker& database, Tournament tournament, QObject* parent)
    : QObject(parent), database_(database) {
    prepareForScreen(tournament);
    tournament_ = std::make_shared<const Tournament>(std::move(tournament));
    pause_.setSingleShot(true);
    pause_.setInterval(typingPauseMs);
    connect(&pause_, &QTimer::timeout, this, &TournamentSession::storeTyped);
}

TournamentSession::~TournamentSession() {
    // The screen that goes away may leave values typed while a save ran. The
    // worker stores them after that save, on what it stored; applying a value
    // already stored again changes nothing.
    Typed left = std::move(typed_);
    left.merge(storing_);
    if (left.empty()) return;
    database_.run(nullptr, [id = tournament_->id, left = std::move(left)](AppDatabase& db) {
        std::optional<Tournament> now = db.tournament(id);
        if (!now) return;
        const Tournament before = *now;
        for (const auto& [key, write] : left) write(*now);
        if (!(*now == before)) db.saveTournament(*now);
    });
}

bool TournamentSession::mutate(Operation operation) {
    if (busy_) return false;
    afterTyped([this, operation = std::move(operation)] { apply(operation); });
    return true;
}

bool TournamentSession::undo() {
    if (busy_) return false;
    afterTyped([this] { restore(); });
    return true;
}

bool TournamentSession::redo() {
    if (busy_ || redo_.empty()) return false;
    afterTyped([this] { reapply(); });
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

void TournamentSession::afterTyped(std::function<void()> click) {
    pause_.stop();
    // Set first: a save may call back before it returns.
    afterTyped_ = std::move(click);
    if (saveTyped()) return;
    std::exchange(afterTyped_, {})();
}

void TournamentSession::apply(const Operation& operation) {
    auto copy = std::make_shared<Tournament>(*tournament_);
    try {
        operation(*copy);
    } catch (const std::exception& e) {
        failedWith(errorValueOf(e));
        return;
    }
    save(std::move(copy), false);
}

void TournamentSession::restore() {
    setBusy(true);
    database_.run(
        this, [id = tournament_->id](AppDatabase& db) { return db.undo(id); },
        [this](std::optional<Tournament> restored) {
            if (!restored) {
                failedWith({ErrorKind::state, "Není dostupná žádná poslední změna.", {}});
                return;
            }
            prepareForScreen(*restored);
            std::shared_ptr<const Tournament> before = tournament_;
            redo_.push_back(before);
            QPointer<TournamentSession> self(this);
            saved(std::make_shared<const Tournament>(std::move(*restored)), TournamentChange::all());
            if (self) emit undone(*before);
        },
        [this](const ErrorValue& failure) { failedWith(failure); });
}

void TournamentSession::reapply() {
    // What was typed before the redo is a change of its own and took the redo away.
    if (redo_.empty()) {
        failedWith({ErrorKind::state, "Není dostupná žádná vrácená změna.", {}});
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
            QPointer<TournamentSession> self(this);
            saved(copy, changeBetween(*before, *copy));
            if (self) emit redone(*before);
        },
        [this](const ErrorValue& failure) { failedWith(failure); });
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
    save(std::move(copy), true);
    return true;
}

void TournamentSession::save(std::shared_ptr<const Tournament> copy, bool typed) {
    setBusy(true);
    store(
        copy,
        [this, copy] {
            // A new change: what was undone before it cannot come back.
            redo_.clear();
            saved(copy, changeBetween(*tournament_, *copy));
        },
        [this, typed](const ErrorValue& failure) {
            if (typed) {
                // Kept for the next try; what was typed meanwhile is newer.
                typed_.merge(storing_);
                storing_.clear();
                draft_.reset();
                typedDue_ = false;
            }
            failedWith(failure);
        });
}

void TournamentSession::saved(std::shared_ptr<const Tournament> tournament, TournamentChange change) {
    tournament_ = std::move(tournament);
    storing_.clear();
    draft_.reset();
    if (std::function<void()> click = std::exchange(afterTyped_, {})) {
        // Still busy: the click that waited for this save follows at once.
        QPointer<TournamentSession> self(this);
        emit changed(change);
        if (self) click();
        return;
    }
    // The busy flag clears before `changed`, so that whoever reacts to the
    // change can start the next one at once.
    setBusy(false);
    QPointer<TournamentSession> self(this);
    emit changed(change);
    if (self && typedDue_ && !busy_) saveTyped();
}

void TournamentSession::failedWith(const ErrorValue& failure) {
    afterTyped_ = {};
    setBusy(false);
    if (failure.kind == ErrorKind::changedElsewhere) reloadStored();
    QPointer<TournamentSession> self(this);
    emit failed(failure);
    if (self && typedDue_ && !busy_) saveTyped();
}

void TournamentSession::reloadStored() {
    // Queued behind any save asked for meanwhile, which is refused the same way.
    database_.run(
        this, [id = tournament_->id](AppDatabase& db) { return db.tournament(id); },
        [this](std::optional<Tournament> stored) {
            if (!stored) return;
            prepareForScreen(*stored);
            tournament_ = std::make_shared<const Tournament>(std::move(*stored));
            draft_.reset();
            // What was undone here was undone from a state that is gone.
            redo_.clear();
            emit changed(TournamentChange::all());
        },
        [this](const ErrorValue& failure) { emit failed(failure); });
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
