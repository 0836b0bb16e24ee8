/*
 * Keeps the current tournament as a read-only shared snapshot and replaces it only once the
 * database has stored or restored another. mutate() changes a copy and saves it, undo() asks the
 * database for the earlier state, and both end in show() when they succeed. The busy flag admits
 * one such operation at a time and is cleared on failure too, with the old snapshot still in
 * place.
 */
#include "ui/tournament/session/tournament_session.h"

#include <exception>

#include "engine/tournament_engine.h"
#include "ui/db/database_worker.h"

namespace arvelo {

// Station names are numbered from 1 by position, index 0 giving number 1, and replace whatever
// names the tournament came with.
void prepareForScreen(Tournament& tournament) {
    TournamentEngine::ensureLoserReferences(tournament);
    for (std::size_t i = 0; i < tournament.stations.size(); ++i)
        tournament.stations[i].name = TournamentEngine::stationName(tournament.sport, static_cast<std::int64_t>(i + 1));
}

TournamentSession::TournamentSession(DatabaseWorker& database, Tournament tournament, QObject* parent)
    : QObject(parent), database_(database) {
    prepareForScreen(tournament);
    tournament_ = std::make_shared<const Tournament>(std::move(tournament));
}

// False means only that another operation is running. An operation that throws a standard
// exception still returns true and is reported through failed(); it worked on the copy, so nothing
// has to be rolled back.
bool TournamentSession::mutate(Operation operation) {
    if (busy_) return false;
    auto copy = std::make_shared<Tournament>(*tournament_);
    try {
        operation(*copy);
    } catch (const std::exception& e) {
        emit failed(errorValueOf(e));
        return true;
    }
    setBusy(true);
    std::shared_ptr<const Tournament> changedCopy = std::move(copy);
    store(
        changedCopy, [this, changedCopy] { show(changedCopy); },
        [this](const ErrorValue& failure) {
            setBusy(false);
            emit failed(failure);
        });
    return true;
}

bool TournamentSession::undo() {
    if (busy_) return false;
    setBusy(true);
    database_.run(
        this, [id = tournament_->id](AppDatabase& db) { return db.undo(id); },
        [this](std::optional<Tournament> restored) {
            // An empty result is not a database error but means there is nothing to undo, so the
            // busy flag is cleared here as well.
            if (!restored) {
                setBusy(false);
                emit failed({ErrorKind::state, "Není dostupná žádná poslední změna.", {}});
                return;
            }
            prepareForScreen(*restored);
            show(std::make_shared<const Tournament>(std::move(*restored)));
        },
        [this](const ErrorValue& failure) {
            setBusy(false);
            emit failed(failure);
        });
    return true;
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

void TournamentSession::show(std::shared_ptr<const Tournament> tournament) {
    // The busy flag clears before `changed`, so that whoever reacts to the
    // change can start the next one at once.
    tournament_ = std::move(tournament);
    setBusy(false);
    emit changed();
}

}  // namespace arvelo
