// The result dialog: what each entry returns or which message it shows, the
// set rows, the forfeit choice, and the flow that applies the answer to the
// running tournament through its session: after a change that is being
// stored, and again from the dialog kept open when the save failed.

#include <QAccessible>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "engine/tournament_engine.h"
#include "failing_saves.h"
#include "i18n/localization.h"
#include "tournament_fixture.h"
#include "ui/result/result_dialog.h"
#include "ui/session/tournament_session.h"
#include "ui/tournament/calling/result_flow.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/field.h"
#include "ui/widgets/snackbar.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

// Sets only the mode and the number of wins; the other fields keep their defaults, so no sets are
// asked for. With firstTo(3) a result of 3:1 passes and 4:1 is refused.
ScoringRule firstTo(std::int64_t wins) {
    ScoringRule rule;
    rule.mode = ScoringMode::firstToWins;
    rule.value = wins;
    return rule;
}

// Neither a mode nor a target is chosen here, so whether a 2:2 draw passes is left to the
// tournament system; the two draw cases below rely on that.
ScoringRule unrestricted() { return ScoringRule{}; }

// Best of three sets to 21, the third to 15, won by two.
ScoringRule badmintonSets() {
    // With set details the rule's value counts sets won, not points: two won sets end the match,
    // so at most 2 + 1 = 3 sets are played.
    ScoringRule rule = firstTo(2);
    rule.detailMode = ScoreDetailMode::sets;
    rule.setTarget = 21;
    rule.decidingSetTarget = 15;
    rule.winByTwo = true;
    rule.setScoreCap = 30;
    rule.unitLabel = "sety";
    return rule;
}

// One match between "Alena" and "Bohdan" under the rule.
Tournament oneMatch(ScoringRule rule, TournamentSystem system = TournamentSystem::singleElimination) {
    Tournament t;
    t.id = "t";
    t.name = "Pohár";
    t.system = system;
    t.scoringRule = rule;
    Participant a;
    a.id = "a";
    a.name = "Alena";
    Participant b;
    b.id = "b";
    b.name = "Bohdan";
    // The order matters: Alena is participant 0 and side A, Bohdan is participant 1 and side B,
    // and the tests index them that way.
    t.participants = {a, b};
    TournamentMatch m;
    m.id = "R1M1";
    m.round = 1;
    m.participantAId = "a";
    m.participantBId = "b";
    // The state is written by hand instead of going through the engine, so the dialog gets a match
    // in play without stations or a draw.
    m.status = MatchStatus::playing;
    t.matches = {m};
    return t;
}

// Fixture for the dialog on its own, without a session or a database: what the user entered is
// read back from choice() and errorText().
class ResultDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The language is shared by the whole process and the expected texts are Czech. One test
        // switches to English, so it is set before each test and put back after it.
        AppLocale::setLanguage(AppLanguage::czech);
        owner_.resize(900, 700);
        owner_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
    }
    void TearDown() override {
        AppLocale::setLanguage(AppLanguage::czech);
        settle();
    }
    // Deletes what was scheduled with deleteLater, which processEvents alone does not promise to
    // do, then handles the remaining events. Pointers to dialogs closed before this call must not
    // be used after it.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Some tests pass a temporary tournament that ends with the calling statement, so the dialog
    // must not need the caller's object once this returns.
    ResultDialog* open(const Tournament& t) {
        auto* dialog = new ResultDialog(t.matches[0], t, &owner_);
        // A closed dialog is deleted through a deferred event, not at once. That is why the tests
        // can still read choice() after the closing click, up to the next settle().
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Unlike exec(), open() returns at once, so the test itself can type and click.
        dialog->open();
        // An ASSERT would need a function returning void, so here only an EXPECT is possible.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    QWidget owner_;
};

struct Case {
    const char* what;
    Tournament tournament;
    std::vector<std::pair<QString, QString>> entries;  // scores, or one pair per set row
    // Empty means that the entry must be refused: the dialog stays open and error is compared
    // instead.
    std::optional<EnteredResult> returned;
    QString error;
};

TEST_F(ResultDialogTest, EntriesReturnTheResultOrShowTheMessageAndKeepWhatWasTyped) {
    // One message covers a missing score, a fraction, a text and a number too large to read; the
    // cases differ in input, not in outcome.
    const QString bothNumbers = "Zadejte obě číselné hodnoty.";
    const QString exactly3 = "Vítěz musí dosáhnout přesně 3; poražený méně.";
    const Tournament first3 = oneMatch(firstTo(3));
    const Tournament sets = oneMatch(badmintonSets());
    // The two huge scores mark the limit of a signed 64-bit number: 9223372036854775807 is still
    // read and fails only on the rule, while twenty nines cannot be read at all. In the set cases
    // the sets won make up the result: 21:15, 18:21 and 15:13 give 2:1. After 21:15 and 21:10 it
    // is already 2:0, so a filled third row is refused.
    const Case cases[] = {
        {"plain result", first3, {{"3", "1"}}, EnteredResult{3, 1, {}}, {}},
        {"white space around both", first3, {{"  3 ", "\t1\u00a0"}}, EnteredResult{3, 1, {}}, {}},
        {"an explicit plus sign", first3, {{"+3", "1"}}, EnteredResult{3, 1, {}}, {}},
        {"one score missing", first3, {{"3", ""}}, std::nullopt, bothNumbers},
        {"blank is missing", first3, {{"3", "   "}}, std::nullopt, bothNumbers},
        {"not a whole number", first3, {{"3", "1.0"}}, std::nullopt, bothNumbers},
        {"text", first3, {{"tři", "1"}}, std::nullopt, bothNumbers},
        {"too large for the score type", first3, {{"99999999999999999999", "1"}}, std::nullopt, bothNumbers},
        {"largest score is read, not wrapped", first3, {{"9223372036854775807", "1"}}, std::nullopt, exactly3},
        {"negative", first3, {{"-1", "3"}}, std::nullopt, "Skóre nesmí být záporné."},
        {"rule rejects", first3, {{"4", "1"}}, std::nullopt, exactly3},
        {"draw in elimination",
         oneMatch(unrestricted()),
         {{"2", "2"}},
         std::nullopt,
         "Eliminační zápas nemůže skončit remízou."},
        {"draw in round robin",
         oneMatch(unrestricted(), TournamentSystem::roundRobin),
         {{"2", "2"}},
         EnteredResult{2, 2, {}},
         {}},
        {"two sets, third row empty",
         sets,
         {{"21", "15"}, {"21", "18"}, {"", ""}},
         EnteredResult{2, 0, {{21, 15}, {21, 18}}},
         {}},
        {"three sets, deciding set to 15",
         sets,
         {{"21", "15"}, {"18", "21"}, {"15", "13"}},
         EnteredResult{2, 1, {{21, 15}, {18, 21}, {15, 13}}},
         {}},
        {"empty rows between are skipped",
         sets,
         {{"21", "15"}, {" ", ""}, {"21", "18"}},
         EnteredResult{2, 0, {{21, 15}, {21, 18}}},
         {}},
        {"white space in set fields",
         sets,
         {{" 21", "15 "}, {"\t21\t", " 18 "}, {"", ""}},
         EnteredResult{2, 0, {{21, 15}, {21, 18}}},
         {}},
        {"one value of a set missing",
         sets,
         {{"21", ""}, {"21", "15"}, {"21", "15"}},
         std::nullopt,
         "U setu 1 zadejte obě hodnoty."},
        {"set value too large",
         sets,
         {{"21", "15"}, {"99999999999999999999", "3"}, {"", ""}},
         std::nullopt,
         "U setu 2 zadejte obě hodnoty."},
        {"set value not a number",
         sets,
         {{"21", "15"}, {"21", "x"}, {"", ""}},
         std::nullopt,
         "U setu 2 zadejte obě hodnoty."},
        {"all rows empty", sets, {{"", ""}, {"", ""}, {"", ""}}, std::nullopt, "Zadejte výsledky jednotlivých setů."},
        {"set after the decision",
         sets,
         {{"21", "15"}, {"21", "10"}, {"10", "5"}},
         std::nullopt,
         "Po rozhodnutí zápasu už nelze zadat další set."},
        {"margin of two",
         sets,
         {{"21", "20"}, {"", ""}, {"", ""}},
         std::nullopt,
         "Set 1: vítěz musí dosáhnout alespoň 21 a vést o 2."},
        {"not enough sets",
         sets,
         {{"21", "15"}, {"", ""}, {"", ""}},
         std::nullopt,
         "Nikdo nezískal potřebný počet setů: 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultDialog* dialog = open(c.tournament);
        // The dialog has either set rows or one pair of score fields, so the rule decides which
        // fields can be filled in.
        const bool withSets = c.tournament.scoringRule.detailMode == ScoreDetailMode::sets;
        if (withSets) {
            // Guards the indexing below. It also means that a set case has to list all three rows,
            // the empty ones included.
            ASSERT_EQ(dialog->setA().size(), c.entries.size());
            for (std::size_t i = 0; i < c.entries.size(); ++i) {
                dialog->setA()[i]->setText(c.entries[i].first);
                dialog->setB()[i]->setText(c.entries[i].second);
            }
        } else {
            dialog->scoreA()->setText(c.entries[0].first);
            dialog->scoreB()->setText(c.entries[0].second);
        }
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        if (c.returned) {
            // The dialog is hidden but not yet deleted, so its choice has to be read before
            // settle() runs.
            EXPECT_FALSE(dialog->isVisible());
            ASSERT_TRUE(dialog->choice().has_value());
            // std::get throws if the choice holds a forfeit instead of a result, which also fails
            // the test.
            EXPECT_EQ(std::get<EnteredResult>(*dialog->choice()), *c.returned);
        } else {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_FALSE(dialog->choice().has_value());
            EXPECT_EQ(dialog->errorText(), c.error);
            // The first field of side A stands for all that was typed; it must still hold the raw
            // text, such as "tři".
            const QString kept = withSets ? dialog->setA()[0]->text() : dialog->scoreA()->text();
            EXPECT_EQ(kept, c.entries[0].first);
            // A refused entry leaves the dialog open, so it is closed here before the next case
            // opens its own on the same owner.
            dialog->reject();
        }
        settle();
    }
}

TEST_F(ResultDialogTest, SetRowsFollowTheEffectiveRuleAndOnlySetFieldsAreShown) {
    // The rows cover the longest possible match, 2 × need − 1: two sets needed give 3 rows, three
    // give 5. A need of 0 would give −1, yet one row must remain.
    const struct {
        std::int64_t need;
        std::size_t rows;
    } cases[] = {{1, 1}, {2, 3}, {3, 5}, {0, 1}};
    for (const auto& c : cases) {
        ScoringRule rule = badmintonSets();
        rule.value = c.need;
        ResultDialog* dialog = open(oneMatch(rule));
        EXPECT_EQ(dialog->setA().size(), c.rows) << c.need;
        // With set rows there are no total score fields, and the accessor returns null.
        EXPECT_EQ(dialog->scoreA(), nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>("instruction")->text(),
                  "Zadejte jednotlivé sety. Prázdné řádky se ignorují.");
        dialog->reject();
        settle();
    }
    // A custom grand-final rule with sets applies to the grand final only.
    Tournament t = oneMatch(firstTo(3), TournamentSystem::doubleElimination);
    t.grandFinalMode = GrandFinalMode::singleMatchCustom;
    // The tournament itself plays a plain first to 3, so set rows can only come from this
    // grand-final rule.
    t.grandFinalScoringRule = badmintonSets();
    t.matches[0].id = "GF1";
    t.matches[0].bracketSide = BracketSide::grandFinal;
    ResultDialog* final = open(t);
    EXPECT_EQ(final->setA().size(), 3u);
    final->reject();
    settle();
    // Only the bracket side changes and the id stays "GF1", so this also checks that the id alone
    // does not bring in the grand-final rule.
    t.matches[0].bracketSide = BracketSide::winners;
    ResultDialog* ordinary = open(t);
    EXPECT_TRUE(ordinary->setA().empty());
    ASSERT_NE(ordinary->scoreA(), nullptr);
    EXPECT_TRUE(ordinary->scoreA()->input()->hasFocus()) << "the first field takes the focus";
    ordinary->reject();
}

TEST_F(ResultDialogTest, NamesAreShownAsTypedAndMessagesFollowTheLanguage) {
    Tournament t = oneMatch(badmintonSets());
    t.participants[0].name = "P";  // has an English row as a Czech text; as a name it stays
    // Looks like markup on purpose: the tags must appear as characters and not turn the name bold.
    t.participants[1].name = "<b>Bohdan</b>";
    ResultDialog* dialog = open(t);
    EXPECT_EQ(dialog->findChild<QLabel*>("names")->text(), "P vs. <b>Bohdan</b>");
    // A label left on automatic detection would take such a name for rich text, so the format has
    // to be plain.
    EXPECT_EQ(dialog->findChild<QLabel*>("names")->textFormat(), Qt::PlainText);
    // Screen readers hear each set field by its set and player, the name as typed.
    const auto nameOf = [](Field* f) {
        return QAccessible::queryAccessibleInterface(f->input())->text(QAccessible::Name);
    };
    // Indexes start at 0 and the spoken set numbers at 1, so index 2 is read as set 3.
    EXPECT_EQ(nameOf(dialog->setA()[0]), "Set 1 – P");
    EXPECT_EQ(nameOf(dialog->setB()[2]), "Set 3 – <b>Bohdan</b>");
    // Only side A of the second row is filled. The message must name set 2, the row's position,
    // although the first row is empty and skipped.
    dialog->setA()[1]->setText("21");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->errorText(), "U setu 2 zadejte obě hodnoty.");
    // The dialog grew for the message: all of it is in view, nothing scrolls.
    QCoreApplication::processEvents();
    auto* error = dialog->findChild<QLabel*>("error");
    // The visible region is clipped by the parent widgets, so it equals the full rectangle only
    // when no part of the message is cut off.
    EXPECT_EQ(error->visibleRegion().boundingRect(), error->rect());

    // The language changes while the dialog is open with an error showing. The title, the message
    // and the field names must follow without another click.
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(dialog->windowTitle(), "Enter result");
    EXPECT_EQ(dialog->errorText(), "Enter both values for set 2.");
    EXPECT_EQ(dialog->findChild<QLabel*>("instruction")->text(),
              "Enter the individual sets. Empty rows will be ignored.");
    EXPECT_EQ(dialog->confirmButton()->text(), "Confirm and save");
    EXPECT_EQ(nameOf(dialog->setB()[0]), "Set 1 – <b>Bohdan</b>");
    // Clearing the only filled field leaves all rows empty, which brings up the other message, now
    // in English.
    dialog->setA()[1]->setText("");
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->errorText(), "Enter the results of the individual sets.");
    dialog->reject();
}

TEST_F(ResultDialogTest, ForfeitAsksWhoDidNotShowUpAndDismissingKeepsTheDialogOpen) {
    ResultDialog* dialog = open(oneMatch(firstTo(3)));
    // Typed first so that it can be seen to survive a dismissed forfeit question.
    dialog->scoreA()->setText("3");

    QTest::mouseClick(dialog->forfeitButton(), Qt::LeftButton);
    auto* who = dialog->findChild<ChoiceDialog*>();
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(who->windowTitle(), "Kdo nenastoupil?");
    // Row 0 is side A and row 1 side B; the row chosen becomes the number in ForfeitChoice.
    EXPECT_EQ(who->list()->model()->index(0, 0).data().toString(), "Alena");
    EXPECT_EQ(who->list()->model()->index(1, 0).data().toString(), "Bohdan");
    QTest::keyClick(who->list(), Qt::Key_Escape);
    // Lets the dismissed question be deleted, so that the next search does not find it instead of
    // the new one.
    settle();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->choice().has_value());
    EXPECT_EQ(dialog->scoreA()->text(), "3");

    QTest::mouseClick(dialog->forfeitButton(), Qt::LeftButton);
    who = dialog->findChild<ChoiceDialog*>();
    ASSERT_NE(who, nullptr);
    QListView* list = who->list();
    // visualRect is given in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(dialog->choice().has_value());
    // The number is the side that was absent, here Bohdan, not the winner. The dialog closes
    // without asking for confirmation; that step belongs to the flow.
    EXPECT_EQ(std::get<ForfeitChoice>(*dialog->choice()), ForfeitChoice{1});
}

TEST_F(ResultDialogTest, CancelReturnsNothing) {
    ResultDialog* dialog = open(oneMatch(firstTo(3)));
    // 3:1 would be accepted, so an empty choice can only come from cancelling.
    dialog->scoreA()->setText("3");
    dialog->scoreB()->setText("1");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->choice().has_value());
}

// The flow over a running tournament: the dialog's answer goes through the
// session and is stored.
class ResultFlowTest : public UiTest {
protected:
    // The rule and the assignment are put into t before it is seeded, and the session gets the
    // same t, so the stored tournament and the one in memory start out equal.
    void SetUp() override {
        UiTest::SetUp();
        Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
        t.scoringRule = firstTo(3);
        // A copy of the match as it was assigned. The tests take its id and players from it; its
        // status and scores do not follow later changes, for which now() is used.
        match_ = TournamentEngine::assignNext(t, t.stations[0]);
        seed().createTournament(t);
        tournamentId_ = t.id;
        start();
        screen_ = new QWidget(app_.get(), Qt::Window);
        screen_->resize(900, 700);
        screen_->show();
        // Owned by the screen and deleted with it, so session_ is not usable once screen_ is gone.
        session_ = new TournamentSession(app_->database(), t, screen_);
    }

    // Looks the match up again on each call. The reference points into the session's tournament,
    // so it should not be kept across a change.
    const TournamentMatch& now() { return *session_->tournament().match(match_.id); }
    // Reads the match from the database instead of the session; comparing it with now() shows that
    // disk and memory agree.
    TournamentMatch stored() {
        // The session may be gone with its screen; the stored tournament is not.
        const auto tournament = sync([id = tournamentId_](AppDatabase& db) { return db.tournament(id); });
        return *tournament->match(match_.id);
    }
    std::string name(const OptString& id) { return session_->tournament().participant(id)->name; }

    // Finds the dialog among the screen's children. An earlier dialog has to be closed and settled
    // first, or the search could return that one.
    ResultDialog* openFlow() {
        openResultFlow(screen_, *session_, match_.id);
        auto* dialog = screen_->findChild<ResultDialog*>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Chooses the side that did not show up; returns the confirmation.
    ConfirmDialog* forfeit(ResultDialog* dialog, int absentSide) {
        QTest::mouseClick(dialog->forfeitButton(), Qt::LeftButton);
        auto* who = dialog->findChild<ChoiceDialog*>();
        EXPECT_NE(who, nullptr);
        if (!who) return nullptr;
        QListView* list = who->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(absentSide, 0)).center());
        // The choice closes the result dialog, and settling may delete it, so callers must not use
        // it afterwards. The confirmation is a child of the screen and is searched for there.
        settle();
        return screen_->findChild<ConfirmDialog*>();
    }

    TournamentMatch match_;
    // Kept apart from the session so that stored() still works after the screen has been deleted.
    std::string tournamentId_;
    QWidget* screen_ = nullptr;
    TournamentSession* session_ = nullptr;
};

TEST_F(ResultFlowTest, AnEnteredResultIsStoredAndShown) {
    ResultDialog* dialog = openFlow();
    // Side B wins, so scores or sides swapped on the way to the engine would show up.
    dialog->scoreA()->setText("1");
    dialog->scoreB()->setText("3");
    QSignalSpy changed(session_, &TournamentSession::changed);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // An empty database job: when it returns, the save asked for before it is done and the session
    // has taken over the outcome.
    sync([](AppDatabase&) {});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(now().status, MatchStatus::completed);
    EXPECT_EQ(now().scoreA, 1);
    EXPECT_EQ(now().scoreB, 3);
    EXPECT_EQ(now().winnerId, match_.participantBId);
    EXPECT_EQ(now().resultType, MatchResultType::regular);
    EXPECT_EQ(stored(), now());
}

TEST_F(ResultFlowTest, AConfirmedForfeitAwardsTheMatchToTheOpponentWithoutANote) {
    ResultDialog* dialog = openFlow();
    ConfirmDialog* confirm = forfeit(dialog, 1);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->windowTitle(), "Potvrdit kontumaci");
    EXPECT_EQ(confirm->findChild<QLabel*>("question")->text(),
              QString::fromStdString("Opravdu kontumovat účastníka " + name(match_.participantBId) +
                                     "? Soupeř postoupí nebo získá body podle pravidel turnaje."));
    EXPECT_EQ(confirm->yesButton()->text(), "Potvrdit kontumaci");
    EXPECT_EQ(confirm->noButton()->text(), "Zrušit");
    QTest::mouseClick(confirm->yesButton(), Qt::LeftButton);
    sync([](AppDatabase&) {});
    EXPECT_EQ(now().status, MatchStatus::completed);
    EXPECT_EQ(now().winnerId, match_.participantAId);
    // The score of a forfeit comes from the rule: first to 3 gives the present player 3:0.
    EXPECT_EQ(now().scoreA, 3);
    EXPECT_EQ(now().scoreB, 0);
    EXPECT_EQ(now().resultType, MatchResultType::forfeit);
    EXPECT_EQ(now().resultNote, std::nullopt);
    EXPECT_EQ(stored(), now());
}

TEST_F(ResultFlowTest, AResultConfirmedWhileAnotherChangeIsStoredFollowsIt) {
    ResultDialog* dialog = openFlow();
    dialog->scoreA()->setText("3");
    dialog->scoreB()->setText("1");
    // Another change is on its way to the disk when the organiser confirms (as an accepted phone report may be).
    const std::string other = session_->tournament().participants.back().id;
    session_->mutate([other](Tournament& t) { t.participant(other)->temporarilyUnavailable = true; });
    // Makes sure that the first change is still being stored; otherwise the click below would not
    // meet a busy session.
    ASSERT_TRUE(session_->busy());
    QPointer<ResultDialog> watched(dialog);
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // Two waits are needed: the first for the change under way, the second for the result, which
    // follows only after it.
    sync([](AppDatabase&) {});
    sync([](AppDatabase&) {});
    EXPECT_FALSE(session_->busy());
    // The pointer turns null when the dialog is deleted, so both a deleted and a merely hidden
    // dialog count as closed.
    EXPECT_FALSE(watched && watched->isVisible());
    EXPECT_EQ(now().scoreA, 3);
    EXPECT_EQ(stored(), now());
    // Both changes must be there: the result is applied on top of the earlier change and does not
    // overwrite it.
    EXPECT_TRUE(session_->tournament().participant(other)->temporarilyUnavailable);
}

TEST_F(ResultFlowTest, AFailedSaveKeepsTheDialogWithItsScoresAndTheNextConfirmStoresThem) {
    ResultDialog* dialog = openFlow();
    dialog->scoreA()->setText("1");
    dialog->scoreB()->setText("3");
    QPointer<ResultDialog> watched(dialog);
    // Disabling the dialog during the save takes the focus away, so the widget is noted here for
    // comparison afterwards.
    QWidget* focused = dialog->focusWidget();
    {
        // Saves to the test database fail as long as this object lives; the block ends before the
        // second attempt.
        FailingSaves failing(folder_.filePath("test.db"));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isEnabled()) << "out of use while it is stored";
        sync([](AppDatabase&) {});
        // Stops here if the dialog was deleted, since the checks below use it.
        ASSERT_TRUE(watched);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_EQ(dialog->scoreA()->text(), "1");
        EXPECT_EQ(dialog->scoreB()->text(), "3");
        EXPECT_EQ(Snackbar::of(dialog).text(), FailingSaves::message);
        EXPECT_EQ(dialog->focusWidget(), focused) << "the focus is back where it was";
        EXPECT_EQ(now().status, MatchStatus::playing) << "the screen shows what is stored";
        EXPECT_EQ(stored().status, MatchStatus::playing);
    }
    // Nothing is typed again, so the stored 1:3 can only come from the fields that were kept.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    sync([](AppDatabase&) {});
    EXPECT_FALSE(watched && watched->isVisible());
    EXPECT_EQ(now().scoreA, 1);
    EXPECT_EQ(now().scoreB, 3);
    EXPECT_EQ(stored(), now());
}

TEST_F(ResultFlowTest, AForfeitWhoseSaveFailsKeepsItsConfirmation) {
    ConfirmDialog* confirm = forfeit(openFlow(), 0);
    ASSERT_NE(confirm, nullptr);
    QPointer<ConfirmDialog> watched(confirm);
    {
        FailingSaves failing(folder_.filePath("test.db"));
        QTest::mouseClick(confirm->yesButton(), Qt::LeftButton);
        sync([](AppDatabase&) {});
        ASSERT_TRUE(watched);
        EXPECT_TRUE(confirm->isVisible());
        EXPECT_EQ(Snackbar::of(confirm).text(), FailingSaves::message);
        EXPECT_EQ(stored().status, MatchStatus::playing);
    }
    // The same confirmation is used again, so the absent side chosen earlier must still be known
    // to it.
    QTest::mouseClick(confirm->yesButton(), Qt::LeftButton);
    sync([](AppDatabase&) {});
    EXPECT_FALSE(watched && watched->isVisible());
    EXPECT_EQ(stored().winnerId, match_.participantBId);
    EXPECT_EQ(stored().resultType, MatchResultType::forfeit);
}

TEST_F(ResultFlowTest, CancellingTheConfirmationOrTheDialogChangesNothing) {
    const Tournament before = session_->tournament();
    // Counts over both attempts below, so that neither cancelling may start a save, even a short
    // one.
    QSignalSpy busy(session_, &TournamentSession::busyChanged);
    ConfirmDialog* confirm = forfeit(openFlow(), 0);
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(
        confirm->findChild<QLabel*>("question")->text().indexOf(QString::fromStdString(name(match_.participantAId))),
        -1);
    QTest::keyClick(confirm, Qt::Key_Escape);
    // Removes the dismissed confirmation before the flow is opened a second time.
    settle();

    ResultDialog* dialog = openFlow();
    dialog->scoreA()->setText("3");
    dialog->scoreB()->setText("0");
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Gives a save started by mistake the time to show up before the checks.
    sync([](AppDatabase&) {});
    EXPECT_EQ(busy.count(), 0) << "nothing was started";
    EXPECT_EQ(session_->tournament(), before);
    EXPECT_EQ(stored().status, MatchStatus::playing);
}

TEST_F(ResultFlowTest, NothingIsAppliedWhenTheScreenIsGone) {
    const Tournament before = session_->tournament();
    // Does not belong to the screen and stays alive, so the flow must notice the missing screen
    // itself and cannot rely on the session being gone.
    TournamentSession elsewhere(app_->database(), before);  // outlives the screen
    openResultFlow(screen_, elsewhere, match_.id);
    auto* dialog = screen_->findChild<ResultDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->scoreA()->setText("3");
    dialog->scoreB()->setText("0");
    // Also deletes the open dialog, which holds a valid 3:0; being destroyed must not count as
    // confirming. session_ goes too, so only stored() and the local session are used from here on.
    delete screen_;
    settle();
    sync([](AppDatabase&) {});
    EXPECT_FALSE(elsewhere.busy());
    EXPECT_EQ(elsewhere.tournament(), before);
    EXPECT_EQ(stored().status, MatchStatus::playing);
}

}  // namespace
}  // namespace arvelo::test
