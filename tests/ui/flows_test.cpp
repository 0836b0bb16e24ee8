// The flows that change who plays, driven over the tournament screen: each
// collects its choice, is stored as one change and undone like any other, and
// keeps its dialog, with what was typed and chosen in it, when the save fails.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>

#include "engine/tournament_engine.h"
#include "failing_saves.h"
#include "i18n/localization.h"
#include "tournament_page_fixture.h"
#include "ui/app/text.h"
#include "ui/tournament/calling/match_calling.h"
#include "ui/tournament/flows/availability.h"
#include "ui/tournament/flows/disqualification.h"
#include "ui/tournament/flows/flows.h"
#include "ui/tournament/flows/late_participant.h"
#include "ui/tournament/flows/playoff_seeding.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/field.h"
#include "ui/widgets/toggle_switch.h"

namespace arvelo::test {
namespace {

// Plays the next playable match on the first station, won 2:0 in sets by participant A.
void playOne(Tournament& t) {
    // The list is worked out afresh on each call, since a result can make further matches
    // playable. The set points are given with A first, 11:5 and 11:7, in agreement with the 2:0.
    const auto playable = TournamentEngine::playableMatches(t);
    ASSERT_FALSE(playable.empty());
    const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0], playable.front());
    TournamentEngine::confirmMatchStarted(t, called);
    TournamentEngine::enterResult(t, called, 2, 0, {{11, 5}, {11, 7}});
}

// Stops when the tournament is completed, when nothing can be played, or after 500 matches, so a
// tournament that makes no progress cannot hang the test. Stopping without completion is a normal
// end too: with manual play-off seeding the groups run out and the play-off waits to be drawn.
void playToTheEnd(Tournament& t) {
    for (int guard = 0; guard < 500 && !t.completed && !TournamentEngine::playableMatches(t).empty(); ++guard)
        playOne(t);
}

// Adds to the page fixture the means to find a flow's dialog, answer it, and check a failed save
// or an undo. A typical test opens the page, starts a flow, works the dialog through its widgets,
// calls drain() so that the save finishes, and then reads the stored tournament.
class FlowsTest : public TournamentPageTest {
protected:
    // The dialog of type T the flow has just opened over the screen.
    template <class T>
    T* shown(QWidget* page) {
        // Pending events run first so that the dialog has had its chance to open. A closed dialog
        // may still be a child of the page, so hidden ones are passed over. When none is visible
        // the failure is recorded and null returned, which is why callers assert the pointer
        // before using it.
        settle();
        for (T* dialog : page->findChildren<T*>()) {
            if (!dialog->isVisible()) continue;
            checkModels(dialog);
            return dialog;
        }
        ADD_FAILURE() << "no dialog shown";
        return nullptr;
    }
    template <class T>
    bool anyShown(QWidget* page) {
        // The same search as shown(), but finding nothing is an answer here and not a failure, so
        // tests use it to check that a dialog is absent.
        settle();
        for (T* dialog : page->findChildren<T*>())
            if (dialog->isVisible()) return true;
        return false;
    }
    static void choose(ChoiceDialog* dialog, int row) {
        // Emits the list's own signal instead of clicking, so the choice does not depend on where
        // the row is drawn. Rows count from 0.
        emit dialog->list()->activated(dialog->list()->model()->index(row, 0));
    }
    static QStringList lines(ChoiceDialog* dialog) {
        QStringList lines;
        for (int row = 0; row < dialog->list()->model()->rowCount(); ++row)
            lines << dialog->list()->model()->index(row, 0).data().toString();
        return lines;
    }
    static QString question(ConfirmDialog* dialog) { return dialog->findChild<QLabel*>("question")->text(); }

    // Confirms `dialog` by `confirm` while every save fails, then again once
    // saves work. The failed save leaves the dialog open and in use, saying
    // what failed, with what `kept` checks still in it, and the screen as
    // stored; the second confirm stores the change and closes the dialog.
    void confirmOverAFailedSave(TournamentPage* page, QDialog* dialog, const std::function<void()>& confirm,
                                const std::function<void()>& kept) {
        const std::string id = page->session().tournament().id;
        // The stored state and the session's state are copied separately, before saves start to
        // fail, because a failed save must leave each of them as it was.
        const Tournament before = *stored(id);
        const Tournament shown = page->session().tournament();
        // Becomes null when the dialog is deleted, so its existence can be tested without touching
        // a pointer that may dangle.
        QPointer<QDialog> watched(dialog);
        {
            // The block sets how long saves fail: its end drops the trigger, and so does an early
            // return from the ASSERT below. The trigger fires on updates alone, so stored() can
            // still read inside the block.
            FailingSaves failing(folder_.filePath("test.db"));
            confirm();
            drain();
            // Has to come before the lines that use `dialog` directly, and it ends the helper if
            // the dialog is gone.
            ASSERT_TRUE(watched) << "the dialog stays";
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(dialog->isEnabled());
            EXPECT_EQ(message(dialog), FailingSaves::message);
            EXPECT_EQ(message(page), FailingSaves::message);
            EXPECT_EQ(page->session().tournament(), shown);
            EXPECT_EQ(*stored(id), before);
            kept();
        }
        // The same callback again, without filling anything in: the change must be storable from
        // what the dialog kept.
        confirm();
        drain();
        // A deleted dialog and one merely hidden both count as closed.
        EXPECT_FALSE(watched && watched->isVisible());
        EXPECT_NE(*stored(id), before) << "stored on the second confirm";
        EXPECT_EQ(page->session().tournament(), *stored(id));
    }

    // Undoes the last change and checks that the stored state is `before` again.
    void undoTo(TournamentPage* page, const Tournament& before) {
        // True says that the undo was taken up, not that a change was found; with nothing left to
        // undo the page answers with a message. The result is written later, so drain() comes
        // before the comparison.
        ASSERT_TRUE(page->session().undo());
        drain();
        EXPECT_EQ(stored(before.id)->participants, before.participants);
        EXPECT_EQ(stored(before.id)->matches, before.matches);
        EXPECT_EQ(page->session().tournament().matches, before.matches);
    }
};

TEST_F(FlowsTest, NoShowChoosesTheAbsentAndAwardsTheMatchToTheOtherWithItsNote) {
    Tournament t = createdTournament(TournamentSystem::singleElimination);
    // No match is named, unlike in playOne(), so the engine picks the one to call.
    const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0]);
    TournamentEngine::startArrivalCountdown(t, called);
    TournamentPage* page = open(t);
    const std::string nameA = t.participant(called.participantAId)->name;
    const std::string nameB = t.participant(called.participantBId)->name;

    forfeitNoShow(page, page->session(), called.id);
    ChoiceDialog* who = shown<ChoiceDialog>(page);
    ASSERT_TRUE(who);
    EXPECT_EQ(who->windowTitle(), "Kdo se nedostavil?");
    EXPECT_EQ(lines(who), QStringList({qs(nameA), qs(nameB)})) << "A first";
    // Row 1 is participant B, as A is listed first. B is therefore the absent one, and the match
    // must go to A.
    choose(who, 1);

    ConfirmDialog* confirm = shown<ConfirmDialog>(page);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(question(confirm), qs("Účastník " + nameB +
                                    " se nedostavil v čekací době. Opravdu zapsat kontumaci ve "
                                    "prospěch " +
                                    nameA + "?"));
    confirm->yesButton()->click();
    drain();

    const Tournament after = *stored(t.id);
    const TournamentMatch* m = after.match(called.id);
    EXPECT_EQ(m->winnerId, called.participantAId);
    // No set was played; the forfeit itself writes 2:0 for A.
    EXPECT_EQ(m->scoreA, 2);
    EXPECT_EQ(m->scoreB, 0);
    EXPECT_EQ(m->resultType, MatchResultType::forfeit);
    EXPECT_EQ(m->resultNote, "Nedostavil se v čekací době.");
    // `t` holds the match already called and its countdown started, so the undo has to return to
    // that point and not to a match that was never called.
    undoTo(page, t);
    ASSERT_FALSE(page->session().tournament().match(called.id)->winnerId);
}

TEST_F(FlowsTest, ANoShowWhoseSaveFailsKeepsItsConfirmation) {
    Tournament t = createdTournament(TournamentSystem::singleElimination);
    const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0]);
    TournamentEngine::startArrivalCountdown(t, called);
    TournamentPage* page = open(t);
    forfeitNoShow(page, page->session(), called.id);
    choose(shown<ChoiceDialog>(page), 1);
    ConfirmDialog* confirm = shown<ConfirmDialog>(page);
    ASSERT_TRUE(confirm);
    // The question names both players, so finding it unchanged after the failed save shows that
    // the choice made in the first dialog was not lost.
    const QString asked = question(confirm);
    confirmOverAFailedSave(
        page, confirm, [confirm] { confirm->yesButton()->click(); }, [&] { EXPECT_EQ(question(confirm), asked); });
    EXPECT_EQ(stored(t.id)->match(called.id)->winnerId, called.participantAId);
}

TEST_F(FlowsTest, TheSwitchForPlayedMatchesIsOfferedOnlyInThePointsSystems) {
    struct Case {
        TournamentSystem system;
        bool offered;
    };
    for (const Case c : {Case{TournamentSystem::singleElimination, false},
                         Case{TournamentSystem::doubleElimination, false}, Case{TournamentSystem::roundRobin, true},
                         Case{TournamentSystem::swiss, true}, Case{TournamentSystem::groupsPlayoff, true}}) {
        SCOPED_TRACE(std::string(name(c.system)));
        const Tournament t = createdTournament(c.system, 8);
        QWidget owner;
        // Built directly, without a page or a flow. It is declared after its owner and so
        // destroyed before it; in the other order the owner would try to delete a child that lives
        // on the stack.
        DisqualificationDialog dialog(t, disqualificationCandidates(t), &owner);
        // The accessor gives null where the switch is not offered, so a test may click it just in
        // the systems marked true above.
        EXPECT_EQ(dialog.alsoPlayed() != nullptr, c.offered);
        EXPECT_EQ(dialog.participant()->count(), 8);
        EXPECT_EQ(dialog.participant()->currentText(), "Hráč 1");
    }
}

TEST_F(FlowsTest, DisqualificationNeedsAReasonAndCanTurnPlayedMatchesIntoLosses) {
    Tournament t = createdTournament(TournamentSystem::roundRobin, 4);
    playOne(t);
    // One match has been played, so the first with a score is that one. It is copied, which keeps
    // its id and winner at hand for comparison once the flow has changed the tournament.
    const TournamentMatch played = *std::find_if(t.matches.begin(), t.matches.end(),
                                                 [](const TournamentMatch& m) { return m.scoreA.has_value(); });
    const std::string winner = *played.winnerId;
    TournamentPage* page = open(t);

    disqualifyParticipant(page, page->session());
    auto* dialog = shown<DisqualificationDialog>(page);
    ASSERT_TRUE(dialog);
    // findText gives -1 for a name that is not in the list, hence the check before the index is
    // used.
    const int index = dialog->participant()->findText(qs(t.participant(winner)->name));
    ASSERT_GE(index, 0);
    dialog->participant()->setCurrentIndex(index);
    // Spaces alone count as no reason: the dialog stays and the focus moves to the field that
    // needs filling.
    dialog->reason()->setText("   ");
    dialog->confirmButton()->click();
    EXPECT_TRUE(dialog->isVisible()) << "a blank reason keeps the dialog open";
    EXPECT_EQ(dialog->reason()->input(), QApplication::focusWidget());
    // Lets any save that was started finish first; otherwise the unchanged participants could
    // merely mean that it had not been written yet.
    drain();
    EXPECT_EQ(stored(t.id)->participants, t.participants);

    // The spaces around the text must be gone both in the participant's reason and in the note of
    // the match turned into a loss.
    dialog->reason()->setText("  musel odejít ");
    dialog->alsoPlayed()->click();
    QPointer<DisqualificationDialog> watched(dialog);
    dialog->confirmButton()->click();
    // Checked before any events are processed, while the save is still under way. An enabled
    // dialog could be confirmed twice.
    EXPECT_FALSE(dialog->isEnabled()) << "open, out of use, while the change is stored";
    drain();
    EXPECT_TRUE(!watched || !watched->isVisible()) << "closed once it is stored";

    const Tournament after = *stored(t.id);
    const Participant* out = after.participant(winner);
    EXPECT_TRUE(out->disqualified);
    EXPECT_EQ(out->disqualificationReason, "musel odejít");
    const TournamentMatch* turned = after.match(played.id);
    // The winner's own match is the one looked at, so the switch must have taken the win away and
    // marked the match as a disqualification.
    EXPECT_NE(turned->winnerId, winner) << "the played win became a loss";
    EXPECT_EQ(turned->resultType, MatchResultType::disqualification);
    EXPECT_EQ(turned->resultNote, "musel odejít");
    undoTo(page, t);
}

TEST_F(FlowsTest, ADisqualificationWhoseSaveFailsKeepsWhoWhyAndTheSwitch) {
    const Tournament t = createdTournament(TournamentSystem::roundRobin, 4);
    TournamentPage* page = open(t);
    disqualifyParticipant(page, page->session());
    auto* dialog = shown<DisqualificationDialog>(page);
    ASSERT_TRUE(dialog);
    // Nobody is out yet, so the list follows the order of the participants and index 2 is
    // t.participants[2], which is looked up at the end.
    dialog->participant()->setCurrentIndex(2);
    dialog->reason()->setText("musel odejít");
    // No match has been played, so the switch changes no result here. It is turned on to see
    // whether its state outlives the failed save.
    dialog->alsoPlayed()->click();
    confirmOverAFailedSave(
        page, dialog, [dialog] { dialog->confirmButton()->click(); },
        [dialog] {
            EXPECT_EQ(dialog->participant()->currentIndex(), 2);
            EXPECT_EQ(dialog->reason()->text(), "musel odejít");
            EXPECT_TRUE(dialog->alsoPlayed()->isChecked());
        });
    const Tournament after = *stored(t.id);
    const Participant* out = after.participant(t.participants[2].id);
    EXPECT_TRUE(out->disqualified);
    EXPECT_EQ(out->disqualificationReason, "musel odejít");
}

TEST_F(FlowsTest, DisqualificationWithoutAnyoneInPlaySaysSo) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
    playToTheEnd(t);
    ASSERT_TRUE(t.completed);
    TournamentPage* page = open(t);
    // With the tournament completed even its winner is no candidate, so the flow answers with a
    // message instead of an empty dialog.
    disqualifyParticipant(page, page->session());
    EXPECT_FALSE(anyShown<DisqualificationDialog>(page));
    EXPECT_EQ(message(page), "Není dostupný účastník k diskvalifikaci.");
}

TEST_F(FlowsTest, LateParticipantTakesTheByeAfterThePreview) {
    // Seven players: one bye, held by Eva.
    Tournament t = createdTournament(TournamentSystem::singleElimination, 7);
    const TournamentMatch bye = *TournamentEngine::lateEntryTarget(t);
    // One side of a bye is empty, and it may be either. Both branches are fields of `bye`, so the
    // reference points into that copy and stays valid as long as it does.
    const OptString& evaId = bye.participantAId ? bye.participantAId : bye.participantBId;
    t.participant(evaId)->name = "Eva";
    TournamentPage* page = open(t);

    addLateParticipant(page, page->session());
    auto* dialog = shown<LateEntryDialog>(page);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>("capacity")->text(), "Zařadí se bezpečně místo volného losu (1 volný).");
    EXPECT_EQ(dialog->nameField()->input(), QApplication::focusWidget());
    dialog->nameField()->setText("  ");
    dialog->addButton()->click();
    EXPECT_TRUE(dialog->isVisible()) << "no participant without a name";
    dialog->nameField()->setText("  Jana Malá ");
    // Return in the name field does the work of the add button, which was tried above with a blank
    // name. The spaces typed around the name must not reach the preview.
    QTest::keyClick(dialog->nameField()->input(), Qt::Key_Return);

    ConfirmDialog* preview = shown<ConfirmDialog>(page);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), "Náhled změny turnaje");
    // The preview is one text of five lines. Positions count from 0 in the engine and from 1 on
    // the screen, so position 0 reads as match 1.
    EXPECT_EQ(question(preview).split('\n'),
              QStringList({"Nový účastník: Jana Malá",
                           QStringLiteral("Zařazení: Pavouk A, 1. kolo, zápas %1").arg(bye.position + 1), "Soupeř: Eva",
                           "Volné losy: 1 → 0",
                           "Nový účastník nahradí tento volný los. Nasazení ostatních hráčů ani odehrané výsledky se "
                           "nezmění."}));
    preview->yesButton()->click();
    drain();

    const Tournament after = *stored(t.id);
    ASSERT_EQ(after.participants.size(), 8u);
    // The late participant is appended, so the eighth and last entry is the new one.
    const Participant& jana = after.participants.back();
    EXPECT_EQ(jana.name, "Jana Malá");
    EXPECT_EQ(jana.id.size(), 36u) << "a new random id";
    const TournamentMatch* filled = after.match(bye.id);
    // has() looks at both sides, since the test does not fix which of them was free. With both
    // players known the match becomes ready.
    EXPECT_TRUE(filled->has(*evaId));
    EXPECT_TRUE(filled->has(jana.id));
    EXPECT_EQ(filled->status, MatchStatus::ready);
    // The single bye is taken, so a further late entry would be refused with this reason.
    EXPECT_EQ(TournamentEngine::lateEntryUnavailableReason(after), "V prvním kole není žádný dostupný volný los.");
    undoTo(page, t);
}

TEST_F(FlowsTest, ALateParticipantWhoseSaveFailsKeepsThePreviewWithTheName) {
    const Tournament t = createdTournament(TournamentSystem::singleElimination, 7);
    TournamentPage* page = open(t);
    addLateParticipant(page, page->session());
    auto* dialog = shown<LateEntryDialog>(page);
    ASSERT_TRUE(dialog);
    dialog->nameField()->setText("Jana Malá");
    dialog->addButton()->click();
    ConfirmDialog* preview = shown<ConfirmDialog>(page);
    ASSERT_TRUE(preview);
    // It is the preview that must survive, not the dialog in which the name was typed. The line
    // break after the name in the check makes sure that nothing was added to it.
    confirmOverAFailedSave(
        page, preview, [preview] { preview->yesButton()->click(); },
        [preview] { EXPECT_TRUE(question(preview).startsWith("Nový účastník: Jana Malá\n")); });
    const Tournament after = *stored(t.id);
    ASSERT_EQ(after.participants.size(), 8u);
    EXPECT_EQ(after.participants.back().name, "Jana Malá");
}

TEST_F(FlowsTest, LateEntryPreviewInEnglishKeepsNamesAsTyped) {
    Tournament t = createdTournament(TournamentSystem::doubleElimination, 7);
    const TournamentMatch bye = *TournamentEngine::lateEntryTarget(t);
    AppLocale::setLanguage(AppLanguage::english);
    // Called without a dialog, with a count of 1 free bye, which gives "1 → 0" below. The name is
    // itself a Czech word, so translating the finished text instead of its parts could change it.
    const QStringList english = lateEntryPreview(t, bye, 1, "Hotovo").split('\n');
    ASSERT_EQ(english.size(), 5);
    EXPECT_EQ(english[0], "New participant: Hotovo");
    EXPECT_EQ(english[1], QStringLiteral("Placement: bracket A, round 1, match %1").arg(bye.position + 1));
    // The opponent keeps the Czech name he was created with, although the words around it are
    // English.
    EXPECT_TRUE(english[2].startsWith("Opponent: Hráč "));
    EXPECT_EQ(english[3], "Byes: 1 → 0");
    EXPECT_TRUE(english[4].startsWith("The seeding of the other players does not change."));
}

TEST_F(FlowsTest, LateParticipantWhereNoByeCanBeTakenSaysWhy) {
    TournamentPage* page = open(createdTournament(TournamentSystem::roundRobin, 5));
    addLateParticipant(page, page->session());
    // The refusal comes before anything is asked: no dialog opens and the page shows the engine's
    // reason.
    EXPECT_FALSE(anyShown<LateEntryDialog>(page));
    EXPECT_EQ(message(page),
              "Do systému každý s každým nelze po rozlosování přidat účastníka bez změny celého rozpisu.");
}

TEST_F(FlowsTest, ManualSeedingOpensWithTheAutomaticBracketSwapsPositionsAndCreatesIt) {
    Tournament t = createdTournament(TournamentSystem::groupsPlayoff, 8);
    // Set before playing, so that the matches run out after the groups with no play-off drawn.
    // That is the state in which the flow has something to arrange.
    t.manualPlayoffSeeding = true;
    playToTheEnd(t);
    const std::vector<std::string> automatic = TournamentEngine::playoffQualifierIds(t);
    ASSERT_EQ(automatic.size(), 4u);  // A1, B1, A2, B2
    TournamentPage* page = open(t);

    seedPlayoffManually(page, page->session());
    auto* dialog = shown<PlayoffSeedingDialog>(page);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->positions().size(), 4u);
    const QString a1 = qs(t.participant(automatic[0])->name) + " (skupina A, 1. místo)";
    EXPECT_EQ(dialog->positions()[0]->currentText(), a1);
    // The drop-downs list the qualifiers in the order of `automatic`, whatever position they
    // belong to, so an index in any of them is an index into that vector.
    EXPECT_EQ(dialog->positions()[3]->itemText(0), a1) << "every drop-down lists every qualifier";
    // As the automatic seeding would draw: A1 against B2, B1 against A2, no two winners together.
    EXPECT_EQ(dialog->order(), std::vector<std::string>({automatic[0], automatic[3], automatic[1], automatic[2]}));
    EXPECT_EQ(dialog->order(), TournamentEngine::automaticPlayoffOrder(t));
    EXPECT_EQ(dialog->positions()[1]->currentText(), qs(t.participant(automatic[3])->name) + " (skupina B, 2. místo)");

    // A2 chosen for position 1: A1 moves to where A2 was.
    dialog->positions()[0]->setCurrentIndex(2);
    // By index into `automatic`, the order was 0, 3, 1, 2. Choosing 2 for the first position takes
    // it from the last one, which receives 0 in exchange, giving 2, 3, 1, 0. Swapping keeps every
    // qualifier in the bracket exactly once.
    EXPECT_EQ(dialog->order(), std::vector<std::string>({automatic[2], automatic[3], automatic[1], automatic[0]}));
    EXPECT_EQ(dialog->positions()[0]->currentIndex(), 2);
    EXPECT_EQ(dialog->positions()[3]->currentIndex(), 0);

    // A point 5 pixels from the left and bottom edges of the window lies beside the dialog, not on
    // it.
    QTest::mouseClick(app_.get(), Qt::LeftButton, {}, QPoint(5, app_->height() - 5));
    settle();
    EXPECT_TRUE(dialog->isVisible()) << "a click outside does not throw the arrangement away";

    dialog->confirmButton()->click();
    drain();
    const Tournament after = *stored(t.id);
    // The first play-off match takes positions 1 and 2, so the swap shows on side A while side B
    // keeps its qualifier.
    const TournamentMatch* first = after.match("P1M1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->participantAId, automatic[2]);
    EXPECT_EQ(first->participantBId, automatic[3]);
    undoTo(page, t);
    // The play-off was created by the confirmation, so undoing it must remove the match altogether
    // and not just empty it.
    EXPECT_FALSE(page->session().tournament().match("P1M1"));
}

TEST_F(FlowsTest, ManualSeedingWhoseSaveFailsKeepsTheArrangement) {
    Tournament t = createdTournament(TournamentSystem::groupsPlayoff, 8);
    t.manualPlayoffSeeding = true;
    playToTheEnd(t);
    TournamentPage* page = open(t);
    seedPlayoffManually(page, page->session());
    auto* dialog = shown<PlayoffSeedingDialog>(page);
    ASSERT_TRUE(dialog);
    dialog->positions()[0]->setCurrentIndex(2);
    // The order after the swap, not the automatic one. A dialog that fell back to its opening
    // state would fail the comparison.
    const std::vector<std::string> arranged = dialog->order();
    confirmOverAFailedSave(
        page, dialog, [dialog] { dialog->confirmButton()->click(); }, [&] { EXPECT_EQ(dialog->order(), arranged); });
    const Tournament after = *stored(t.id);
    ASSERT_TRUE(after.match("P1M1"));
    EXPECT_EQ(after.match("P1M1")->participantAId, arranged[0]);
}

TEST_F(FlowsTest, BestWomanIsChosenAmongTheTiedOrStoredAtOnceWhenAlone) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
    t.bestWomanAward = true;
    playToTheEnd(t);
    ASSERT_TRUE(t.completed);
    // The two semi-final losers share third place.
    std::vector<std::string> women;
    // With four players round 1 holds the two semi-finals, and the loser is whichever side did not
    // win.
    for (const TournamentMatch& m : t.matches)
        if (m.round == 1) women.push_back(m.winnerId == m.participantAId ? *m.participantBId : *m.participantAId);
    for (const std::string& id : women) t.participant(id)->gender = Gender::female;
    TournamentPage* page = open(t);

    chooseBestWoman(page, page->session());
    ChoiceDialog* dialog = shown<ChoiceDialog>(page);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Vyberte nejlepší ženu při shodě");
    ASSERT_EQ(dialog->list()->model()->rowCount(), 2);
    // The dialog lists the candidates in the engine's order, so row 1 stands for the candidate at
    // index 1.
    const std::string chosen = TournamentEngine::bestWomanCandidates(t)[1].id;
    choose(dialog, 1);
    drain();
    EXPECT_EQ(stored(t.id)->bestWomanParticipantId, chosen);
    ASSERT_TRUE(page->session().undo());
    drain();
    EXPECT_FALSE(stored(t.id)->bestWomanParticipantId);

    // The second half starts afresh from the local `t`, which has no best woman set. With one of
    // the two made male a single candidate remains, and she is stored without a dialog.
    restart();
    t.participant(women[0])->gender = Gender::male;
    page = open(t);
    chooseBestWoman(page, page->session());
    EXPECT_FALSE(anyShown<ChoiceDialog>(page)) << "one candidate needs no question";
    drain();
    EXPECT_EQ(stored(t.id)->bestWomanParticipantId, women[1]);
}

TEST_F(FlowsTest, AChoiceWhoseSaveFailsStaysOpenForTheNextChoice) {
    // The best woman in a tie, and the match called by hand.
    Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
    t.bestWomanAward = true;
    playToTheEnd(t);
    // The two semi-final losers share third place.
    for (const TournamentMatch& m : t.matches)
        if (m.round == 1)
            t.participant(m.winnerId == m.participantAId ? m.participantBId : m.participantAId)->gender =
                Gender::female;
    TournamentPage* page = open(t);
    chooseBestWoman(page, page->session());
    ChoiceDialog* dialog = shown<ChoiceDialog>(page);
    ASSERT_TRUE(dialog);
    const std::string chosen = TournamentEngine::bestWomanCandidates(t)[1].id;
    // Choosing a row is itself the confirmation here, so the callback activates row 1 both times.
    // In between, the dialog must still hold that row as chosen.
    confirmOverAFailedSave(
        page, dialog, [dialog] { choose(dialog, 1); }, [dialog] { EXPECT_EQ(dialog->chosenRow(), 1); });
    EXPECT_EQ(stored(t.id)->bestWomanParticipantId, chosen);

    restart();
    // Nine players leave more than one match to choose from; row 2 below needs at least three, and
    // at() throws if there are fewer.
    t = createdTournament(TournamentSystem::singleElimination, 9);
    page = open(t);
    page->calling().manual(t.stations[0].id);
    dialog = shown<ChoiceDialog>(page);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Ručně zvolit zápas");
    const std::string picked = TournamentEngine::playableMatches(t).at(2).id;
    // Nothing more is checked in the dialog between the two attempts, so the last callback is
    // empty; the helper still checks that it stays open and in use.
    confirmOverAFailedSave(
        page, dialog, [dialog] { choose(dialog, 2); }, [] {});
    EXPECT_EQ(stored(t.id)->stations[0].matchId, picked);
}

TEST_F(FlowsTest, AvailabilityIsStoredAsItTurnsAndDoneAddsNoEmptyStep) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 9);
    playOne(t);
    // Finds the loser of the one match played. The empty string is there to give the lambda a
    // value on every path and is not reached after playOne().
    const std::string loser = [&] {
        for (const TournamentMatch& m : t.matches)
            if (m.scoreA) return m.winnerId == m.participantAId ? *m.participantBId : *m.participantAId;
        return std::string();
    }();
    TournamentPage* page = open(t);

    editAvailability(page, page->session());
    auto* dialog = shown<AvailabilityDialog>(page);
    ASSERT_TRUE(dialog);
    QAbstractItemModel* rows = dialog->inPlay()->model();
    // Nine players less the one knocked out leaves 8 rows; the one out is counted on the toggle
    // and listed once it is opened.
    ASSERT_EQ(rows->rowCount(), 8);
    EXPECT_EQ(dialog->finishedToggle()->text(), "Již mimo turnaj (1)");
    EXPECT_FALSE(dialog->finished()->isVisible());
    dialog->finishedToggle()->click();
    EXPECT_TRUE(dialog->finished()->isVisible());
    EXPECT_EQ(dialog->finished()->model()->index(0, 0).data().toString(), qs(t.participant(loser)->name));

    const QModelIndex first = rows->index(0, 0);
    // The rows follow the order of the participants without the loser, so the first row is the
    // second participant if the loser is the first.
    const std::string firstId = t.participants[0].id == loser ? t.participants[1].id : t.participants[0].id;
    EXPECT_EQ(first.data().toString(), qs(t.participant(firstId)->name));
    EXPECT_EQ(first.data(AvailabilityModel::subtitleRole).toString(), "Dostupnost: ano");
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // list itself.
    QTest::mouseClick(dialog->inPlay()->viewport(), Qt::LeftButton, {}, dialog->inPlay()->visualRect(first).center());
    EXPECT_FALSE(rows->flags(first) & Qt::ItemIsUserCheckable) << "no second change while one is stored";
    // Pressed while the change is still being stored: the dialog remembers the request and closes
    // after the save.
    dialog->doneButton()->click();
    EXPECT_TRUE(dialog->isVisible()) << "closes once the change is stored";
    drain();
    settle();
    EXPECT_FALSE(anyShown<AvailabilityDialog>(page));
    EXPECT_TRUE(stored(t.id)->participant(firstId)->temporarilyUnavailable);

    // Reopened, the row says so; Space turns it back.
    editAvailability(page, page->session());
    dialog = shown<AvailabilityDialog>(page);
    ASSERT_TRUE(dialog);
    // The model is fetched again because the earlier one came from the dialog that was closed.
    rows = dialog->inPlay()->model();
    EXPECT_EQ(rows->index(0, 0).data(AvailabilityModel::subtitleRole).toString(),
              "Dostupnost: dočasně ne – zápasy se přeskakují");
    dialog->inPlay()->setFocus();
    QTest::keyClick(dialog->inPlay(), Qt::Key_Space);
    drain();
    EXPECT_EQ(rows->index(0, 0).data(AvailabilityModel::subtitleRole).toString(), "Dostupnost: ano");
    // No save is pending this time, so the dialog closes without a drain().
    dialog->doneButton()->click();
    settle();
    EXPECT_FALSE(anyShown<AvailabilityDialog>(page));

    // Two switches, two steps: the second undo reaches the state before the dialog, a third finds nothing.
    ASSERT_TRUE(page->session().undo());
    drain();
    EXPECT_TRUE(stored(t.id)->participant(firstId)->temporarilyUnavailable);
    undoTo(page, t);
    // Both switches are undone by now. The call still returns true, and the message is what tells
    // that there was nothing to undo.
    ASSERT_TRUE(page->session().undo());
    drain();
    EXPECT_EQ(message(page), "Není dostupná žádná poslední změna.");
}

TEST_F(FlowsTest, AvailabilityWithNobodyInPlaySaysSo) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 4);
    playToTheEnd(t);
    TournamentPage* page = open(t);
    editAvailability(page, page->session());
    auto* dialog = shown<AvailabilityDialog>(page);
    ASSERT_TRUE(dialog);
    // With nobody in play there is no list at all, so the accessor gives null and a label takes
    // its place. All four players, the winner included, count as finished.
    EXPECT_FALSE(dialog->inPlay());
    EXPECT_EQ(dialog->findChild<QLabel*>("nobodyInPlay")->text(), "Žádný účastník už nemá před sebou další zápas.");
    EXPECT_EQ(dialog->finishedToggle()->text(), "Již mimo turnaj (4)");
}

TEST_F(FlowsTest, AFlowWhoseScreenWentAwayChangesNothing) {
    Tournament t = createdTournament(TournamentSystem::singleElimination, 7);
    TournamentPage* page = open(t);
    addLateParticipant(page, page->session());
    auto* dialog = shown<LateEntryDialog>(page);
    ASSERT_TRUE(dialog);
    dialog->nameField()->setText("Jana");
    QPointer<LateEntryDialog> watched(dialog);
    // Leaving the screen takes the page away together with its dialog, so neither raw pointer may
    // be used after this.
    app_->navigator().pop();
    settle();
    EXPECT_FALSE(watched) << "the dialog went with its screen";
    // A save started by the abandoned flow would be written by now and show up in the comparison.
    drain();
    EXPECT_EQ(stored(t.id)->participants, t.participants);
}

}  // namespace
}  // namespace arvelo::test
