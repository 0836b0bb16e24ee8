// Whole tournaments of every system played only through the screen's buttons
// and the result dialog, checked step by step against the engine running the
// same operations: calling, the waiting period, the start, results, one
// forfeit and one undo, up to the champion or the final table.

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

#include "engine/tournament_engine.h"
#include "tournament_page_fixture.h"
#include "ui/app/text.h"
#include "ui/bracket/round_robin_table.h"
#include "ui/result/result_dialog.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/field.h"

namespace arvelo::test {
namespace {

// One run of the test: the system, and whether the pairs are drawn anew each round. The flag is
// passed on to createdTournament and also shows in the name of the run.
struct SystemCase {
    TournamentSystem system;
    bool newDrawEachRound;
};

// Two copies of the tournament advance side by side: the session's through clicks and reference_
// through direct engine calls. They are compared whole after each step, so the first difference
// names the step that caused it.
class PlayThrough : public TournamentPageTest, public ::testing::WithParamInterface<SystemCase> {
protected:
    // One step on the screen and the same step on the reference.
    template <class Click, class Operation>
    void step(Click click, Operation operation) {
        // The clock moves once per step and then stands still, so the screen and the reference
        // write the same times and can be compared whole. The reference is saved before the
        // operation, so history_.back() is always the state before the latest step. The click has
        // to run first, because a result step fills in the sets that its operation then reads.
        advanceSeconds(7);
        history_.push_back(reference_);
        click();
        operation(reference_);
        drain();
        ASSERT_EQ(page_->session().tournament(), reference_) << "after step " << history_.size();
    }

    ResultDialog* openResult(StationCard* card) {
        click(card, "enterResult");
        auto* dialog = page_->findChild<ResultDialog*>();
        // A function that returns a value cannot use ASSERT_NE, so a missing dialog is only
        // recorded here and the null pointer goes back to the caller.
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    static void type(Field* field, const QString& text) {
        auto* input = qobject_cast<QLineEdit*>(field->input());
        input->clear();
        QTest::keyClicks(input, text);
    }

    // A enters 11:5, 11:7 on odd results; B wins 11:9 in the deciding set on even ones.
    std::vector<SetScore> fillSets(ResultDialog* dialog) {
        // The count already includes the result being entered: result 1 gives B the match 2:1 in
        // sets by 11:4, 6:11, 9:11, and result 2 gives A 2:0.
        const std::vector<SetScore> sets = results_ % 2 == 0 ? std::vector<SetScore>{{11, 5}, {11, 7}}
                                                             : std::vector<SetScore>{{11, 4}, {6, 11}, {9, 11}};
        for (std::size_t i = 0; i < sets.size(); ++i) {
            type(dialog->setA().at(i), QString::number(sets[i].a));
            type(dialog->setB().at(i), QString::number(sets[i].b));
        }
        return sets;
    }

    // B did not turn up: the dialog's forfeit, the choice of B, the confirmation.
    void forfeitOfB(ResultDialog* dialog) {
        QTest::mouseClick(dialog->forfeitButton(), Qt::LeftButton);
        auto* who = dialog->findChild<ChoiceDialog*>();
        ASSERT_NE(who, nullptr);
        QListView* list = who->list();
        // Item views take mouse events on their viewport, so the click goes there, at the middle
        // of row 1, which is B. The confirmation that follows is found under the page, not under
        // the result dialog.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        settle();
        auto* confirm = page_->findChild<ConfirmDialog*>();
        ASSERT_NE(confirm, nullptr);
        QTest::mouseClick(confirm->yesButton(), Qt::LeftButton);
    }

    // Plays the next step of one station; false when it had nothing to do.
    bool playStation(std::size_t index) {
        StationCard* card = station(page_, index);
        const PlayingStation& s = page_->session().tournament().stations[index];
        const TournamentMatch* m = page_->session().tournament().match(s.matchId);
        // A free station has nothing to do when no match is playable, for example while the next
        // round waits for a result from another station.
        if (!m) {
            if (TournamentEngine::playableMatches(reference_).empty()) return false;
            step([&] { click(card, "assignNext"); },
                 [index](Tournament& t) { TournamentEngine::assignNext(t, t.stations[index]); });
            return true;
        }
        // The reference is a separate object, so its match is looked up by id and not through m,
        // which belongs to the session's tournament.
        const std::string id = m->id;
        // What comes next is read from the two times of the match: neither set means the waiting
        // period, only the deadline means the start, and a start time means the result. Each call
        // takes one step, so the matches of several stations overlap.
        if (!m->startedAt && !m->arrivalDeadline) {
            step([&] { click(card, "startWaiting"); },
                 [id](Tournament& t) { TournamentEngine::startArrivalCountdown(t, *t.match(id)); });
            return true;
        }
        if (!m->startedAt) {
            step([&] { click(card, "startMatch"); },
                 [id](Tournament& t) { TournamentEngine::confirmMatchStarted(t, *t.match(id)); });
            return true;
        }
        ++results_;
        if (results_ == 3) {
            // The screen is told that B is missing, while the engine is given the id of A. The
            // comparison in step proves that both mean the same outcome.
            step(
                [&] { forfeitOfB(openResult(card)); },
                [id](Tournament& t) { TournamentEngine::enterForfeit(t, *t.match(id), *t.match(id)->participantAId); });
            return true;
        }
        std::vector<SetScore> sets;
        step(
            [&] {
                ResultDialog* dialog = openResult(card);
                sets = fillSets(dialog);
                QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
                EXPECT_TRUE(dialog->errorText().isEmpty()) << dialog->errorText().toStdString();
            },
            [id, &sets](Tournament& t) {
                std::int64_t a = 0;
                // A gets the sets it won and B the rest: 11:4, 6:11, 9:11 gives 1 and 3 - 1 = 2.
                for (const SetScore& set : sets) a += set.a > set.b;
                TournamentEngine::enterResult(t, *t.match(id), a, static_cast<std::int64_t>(sets.size()) - a, sets);
            });
        // The undo lowers the count to 3, so the next result is number 4 again. The flag keeps
        // that one from being undone too, and the forfeit at 3 is not repeated.
        if (results_ == 4 && !undone_) {
            undone_ = true;
            undoLastStep();
        }
        return true;
    }

    void undoLastStep() {
        advanceSeconds(3);
        QTest::mouseClick(find<QToolButton>(page_, "undo"), Qt::LeftButton);
        drain();
        reference_ = history_.back();
        history_.pop_back();
        // The saved state carries the time of an older change, but an undo counts as a change of
        // its own, so its time is set to the clock, which has not moved since the click.
        reference_.updatedAt = DateTime::now();
        --results_;
        ASSERT_EQ(page_->session().tournament(), reference_) << "after the undo";
    }

    TournamentPage* page_ = nullptr;
    Tournament reference_;
    std::vector<Tournament> history_;
    int results_ = 0;
    bool undone_ = false;
};

TEST_P(PlayThrough, FromTheFirstCallToTheEnd) {
    const SystemCase c = GetParam();
    const Tournament created = createdTournament(c.system, 9, c.newDrawEachRound);
    reference_ = created;
    // The opened tournament is expected to have these references filled in, so the reference needs
    // them before the first comparison.
    TournamentEngine::ensureLoserReferences(reference_);
    page_ = open(created);
    ASSERT_EQ(page_->session().tournament(), reference_);

    // A failed ASSERT leaves only the helper it stands in, so both loops ask HasFatalFailure to
    // stop at the first difference.
    for (int guard = 0; guard < 1000 && !reference_.completed && !HasFatalFailure(); ++guard) {
        bool any = false;
        // The |= calls playStation for every station even when an earlier one has already moved. A
        // round in which none moves means the tournament is stuck.
        for (std::size_t i = 0; i < reference_.stations.size() && !HasFatalFailure(); ++i) any |= playStation(i);
        ASSERT_TRUE(any) << "nothing left to do before the end";
    }
    ASSERT_TRUE(reference_.completed);
    // These two checks make sure that the run was long enough to reach the undo and the forfeit.
    EXPECT_TRUE(undone_);
    EXPECT_TRUE(std::any_of(reference_.matches.begin(), reference_.matches.end(),
                            [](const TournamentMatch& m) { return m.resultType == MatchResultType::forfeit; }));
    EXPECT_EQ(stored(created.id), reference_);

    if (c.system == TournamentSystem::roundRobin || c.system == TournamentSystem::swiss) {
        EXPECT_FALSE(find<QWidget>(page_, "winnerBox")->isVisibleTo(page_));
        auto* table = find<RoundRobinTable>(page_, "pointsTable");
        const auto expected = TournamentEngine::roundRobinTable(reference_);
        ASSERT_EQ(table->model()->rowCount(), static_cast<int>(expected.size()));
        // The rows are compared by position, so the order of the table counts as well. Column 1 is
        // the name and column 8 the points.
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const auto& e = expected[static_cast<std::size_t>(row)];
            EXPECT_EQ(table->model()->index(row, 1).data().toString(),
                      qs(reference_.participant(e.participantId)->name));
            EXPECT_EQ(table->model()->index(row, 8).data().toLongLong(), e.points);
        }
    } else {
        const auto champion = TournamentEngine::standings(reference_).front().participantId;
        EXPECT_EQ(find<QLabel>(page_, "winnerText")->text(), "Vítěz: " + qs(reference_.participant(champion)->name));
    }
}

INSTANTIATE_TEST_SUITE_P(EverySystem, PlayThrough,
                         ::testing::Values(SystemCase{TournamentSystem::singleElimination, false},
                                           SystemCase{TournamentSystem::singleElimination, true},
                                           SystemCase{TournamentSystem::doubleElimination, false},
                                           SystemCase{TournamentSystem::roundRobin, false},
                                           SystemCase{TournamentSystem::swiss, false},
                                           SystemCase{TournamentSystem::groupsPlayoff, false}),
                         [](const auto& info) {
                             // The suffix keeps the two single elimination runs apart, since
                             // GoogleTest requires a unique name for each parameter.
                             return std::string(name(info.param.system)) +
                                    (info.param.newDrawEachRound ? "NewDraw" : "");
                         });

}  // namespace
}  // namespace arvelo::test
