// The dialogs of the flows that change who plays: the no-show forfeit, the
// disqualification with and without the switch for played matches, the late
// participant and its preview, the manual playoff seeding, the best woman in
// a tie and the participants' availability; the result and the
// disqualification kept open, with what was typed, after a failed save.

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "failing_saves.h"
#include "screenshots.h"
#include "tournament_fixture.h"
#include "ui/db/database_worker.h"
#include "ui/nav/navigator.h"
#include "ui/result/result_dialog.h"
#include "ui/session/tournament_session.h"
#include "ui/shell/arvelo_app.h"
#include "ui/tournament/calling/result_flow.h"
#include "ui/tournament/flows/availability.h"
#include "ui/tournament/flows/disqualification.h"
#include "ui/tournament/flows/flows.h"
#include "ui/tournament/flows/late_participant.h"
#include "ui/tournament/flows/playoff_seeding.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/field.h"

namespace arvelo::test {
namespace {

// Runs the flows over the tournament page one after another, each in a block of its own: a
// tournament is brought into the state the flow needs, opened as a page, the flow is started, and
// the dialog it brings up is handed to the visitor. The Flows object holds the page that is open
// now, and its dialogs are looked up from that page. Therefore open() or openStored() comes first
// in a block, dialog() after the flow has started, and close() last. A dialog that does not appear
// is skipped, so the other blocks still run. The function here gives the fixture's participants
// their readable names.
Tournament named(Tournament t) {
    const char* names[] = {"Eva Králová",  "Petr Novák",  "Karel Dvořák",
                           "Šimon Čermák", "Olga",        "Jana Malá",
                           "Tomáš Veselý", "Lucie Černá", "Jana Svobodová-Procházková",
                           "Martin Horák"};
    // Bounded by both lengths: nine entrants leave the tenth name unused, and 13 entrants keep the
    // fixture's own names for the last three.
    for (std::size_t i = 0; i < t.participants.size() && i < std::size(names); ++i)
        t.participants[i].name = shownName(names[i]);
    return t;
}

// Carries the page from one step of a block to the next. One object serves all the blocks, with
// one open page at a time.
class Flows {
public:
    Flows(ArveloApp& app, const ScreenVisitor& visit) : app_(app), visit_(visit) {}

    // Puts a new page on top of the navigator and remembers it for dialog(). The pointer returned
    // is for use up to the close() of the same block.
    TournamentPage* open(const Tournament& t) {
        page_ = new TournamentPage(app_.context(), t);
        app_.navigator().push(page_);
        QCoreApplication::processEvents();
        return page_;
    }
    // The same for a tournament stored in the file, whose saves can then be made to fail.
    TournamentPage* openStored(const Tournament& t) {
        // The job gets its own copy of the tournament, so it does not depend on the caller's
        // object at the time it runs.
        app_.database().run(nullptr, [t](AppDatabase& db) { db.createTournament(t); });
        return open(t);
    }
    // The dialog of type T that the flow opened, once it is shown.
    template <class T>
    T* dialog() {
        // A dialog closed with deleteLater() is still a child of the page until this event is
        // delivered. Clearing such dialogs first keeps the search from finding an old one of the
        // same type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shownDialog<T>(page_);
    }
    void shoot(QWidget* shown, const char* name) {
        // Null means that the flow opened no such dialog; there is then no picture, and the block
        // goes on to close().
        if (!shown) return;
        QCoreApplication::processEvents();
        visit_(shown, QString::fromUtf8(name));
    }
    // Confirms by `confirm` while saves fail and shoots the dialog once the failure is back.
    void shootFailedSave(QWidget* shown, const std::function<void()>& confirm, const char* name) {
        if (!shown) return;
        // Works through its lifetime: the saves fail until the function returns, which covers the
        // confirmation, the wait and the picture. It needs a name, as an unnamed object would be
        // destroyed at the end of this line.
        const FailingSaves failing(app_.database().path());
        confirm();
        // The dialog being enabled again is the sign that the answer is back. The condition is
        // tested at once, so the wait works only for a dialog that disables itself within
        // confirm(). After 5 seconds the name of the picture is reported and the picture is taken
        // all the same.
        if (!QTest::qWaitFor([shown] { return shown->isEnabled(); }, 5000))
            qWarning("%s: the failed save did not come back", name);
        shoot(shown, name);
    }
    // Takes the page down and then delivers the pending deletions, so that nothing of this block
    // is left when the next one opens its page.
    void close() {
        app_.navigator().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private:
    ArveloApp& app_;
    // Both references are only borrowed: the app and the visitor must outlive this object. A
    // temporary visitor passed to the constructor would be gone by the first shoot().
    const ScreenVisitor& visit_;
    TournamentPage* page_ = nullptr;
};

}  // namespace

// The blocks do not depend on each other's tournaments, since each builds its own; what they share
// is the app's navigator, which each block leaves as it found it.
void visitFlowScreens(ArveloApp& app, const ScreenVisitor& visit) {
    QCoreApplication::processEvents();
    Flows flows(app, visit);

    {
        Tournament t = named(createdTournament(TournamentSystem::singleElimination, 9));
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0]);
        // The match is called and its countdown runs, but it has not been confirmed as started:
        // the state in which somebody can fail to show up.
        TournamentEngine::startArrivalCountdown(t, called);
        TournamentPage* page = flows.open(t);
        forfeitNoShow(page, page->session(), called.id);
        auto* who = flows.dialog<ChoiceDialog>();
        flows.shoot(who, "47_flow_no_show_who");
        // Sends the signal that the list itself emits when a row is activated, here for the second
        // of the choices. This answers the first dialog and leads on to the confirmation shot
        // next.
        if (who) emit who->list()->activated(who->list()->model()->index(1, 0));
        flows.shoot(flows.dialog<ConfirmDialog>(), "47_flow_no_show_confirm");
        flows.close();
    }
    {
        // No match is decided here, in contrast to the next block, where results exist before the
        // disqualification.
        TournamentPage* page = flows.open(named(createdTournament(TournamentSystem::doubleElimination, 9)));
        disqualifyParticipant(page, page->session());
        flows.shoot(flows.dialog<DisqualificationDialog>(), "47_flow_disqualify");
        flows.close();
    }
    {
        Tournament t = named(createdTournament(TournamentSystem::roundRobin, 6));
        // Three of the 6 × 5 / 2 = 15 matches are decided, so the dialog has played matches to
        // deal with.
        playResults(t, 3);
        TournamentPage* page = flows.open(t);
        disqualifyParticipant(page, page->session());
        auto* dialog = flows.dialog<DisqualificationDialog>();
        if (dialog) {
            dialog->participant()->setCurrentIndex(2);
            dialog->reason()->setText(QStringLiteral("Musel odejít kvůli zranění"));
        }
        flows.shoot(dialog, "47_flow_disqualify_points");
        if (dialog) {
            // Two zero-width spaces: the text has a length of two but shows nothing, so a plain
            // test for an empty string would let it through.
            dialog->reason()->setText(QStringLiteral("\u200B\u200B"));
            dialog->confirmButton()->click();
        }
        // The same dialog is shot a second time after the click, so this picture depends on the
        // dialog staying open.
        flows.shoot(dialog, "47_flow_disqualify_blank_reason");
        flows.close();
    }
    {
        Tournament t = named(createdTournament(TournamentSystem::roundRobin, 6));
        TournamentPage* page = flows.openStored(t);
        disqualifyParticipant(page, page->session());
        auto* dialog = flows.dialog<DisqualificationDialog>();
        if (dialog) {
            dialog->participant()->setCurrentIndex(2);
            dialog->reason()->setText(QStringLiteral("Musel odejít kvůli zranění"));
            // The participant and the reason are filled in first, so that the confirmation gets as
            // far as saving and the picture shows what was typed.
            flows.shootFailedSave(
                dialog, [dialog] { dialog->confirmButton()->click(); }, "47_flow_disqualify_save_failed");
        }
        flows.close();
    }
    {
        Tournament t = named(createdTournament(TournamentSystem::singleElimination, 9));
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[0]);
        // The match is confirmed as started before the page opens, because the result flow below
        // is opened for this very match.
        TournamentEngine::confirmMatchStarted(t, called);
        TournamentPage* page = flows.openStored(t);
        openResultFlow(page, page->session(), called.id);
        auto* dialog = flows.dialog<ResultDialog>();
        // The loop below writes to three rows without further checks. With fewer rows nothing is
        // filled in and no picture is taken.
        if (dialog && dialog->setA().size() >= 3) {
            // 11:7, 7:11 and 11:9 give side A two sets to one. The result has to be a valid one,
            // or the dialog would stop at its own check and never try to save.
            const int sets[3][2] = {{11, 7}, {7, 11}, {11, 9}};
            for (std::size_t i = 0; i < 3; ++i) {
                dialog->setA()[i]->setText(QString::number(sets[i][0]));
                dialog->setB()[i]->setText(QString::number(sets[i][1]));
            }
            flows.shootFailedSave(
                dialog, [dialog] { dialog->confirmButton()->click(); }, "47_flow_result_save_failed");
        }
        flows.close();
    }
    {
        // Thirteen entrants in a bracket of 16 leave three places open, so a fourteenth can still
        // be fitted in.
        TournamentPage* page = flows.open(named(createdTournament(TournamentSystem::singleElimination, 13)));
        addLateParticipant(page, page->session());
        auto* name = flows.dialog<LateEntryDialog>();
        if (name) name->nameField()->setText(QStringLiteral("Marie Dvořáková"));
        flows.shoot(name, "47_flow_late_entry");
        // The name dialog is shot before this click, because adding the name brings up the preview
        // as a second dialog.
        if (name) name->addButton()->click();
        flows.shoot(flows.dialog<ConfirmDialog>(), "47_flow_late_entry_preview");
        flows.close();
    }
    {
        // With seven entrants a bracket of 8 has one place open, and the late entry would fill it.
        TournamentPage* page = flows.open(named(createdTournament(TournamentSystem::doubleElimination, 7)));
        addLateParticipant(page, page->session());
        auto* name = flows.dialog<LateEntryDialog>();
        if (name) name->nameField()->setText(QStringLiteral("Marie Dvořáková"));
        // Only the preview is of interest here; the name dialog was already shot in the block
        // above.
        if (name) name->addButton()->click();
        flows.shoot(flows.dialog<ConfirmDialog>(), "47_flow_late_entry_preview_double");
        flows.close();
    }
    {
        // Two groups of five, four of each go on: four first-round matches to arrange.
        CreateSettings s;
        s.id = "t-seeding";
        s.name = "Jarní turnaj";
        s.date = DateTime::fromParts(2025, 3, 14);
        s.sport = "Šipky";
        s.participants = numberedPlayers(10);
        s.system = TournamentSystem::groupsPlayoff;
        s.scoringRule = bestOfThreeSets();
        s.seed = 20250314;
        s.stationCount = 2;
        s.groupCount = 2;
        s.advancePerGroup = 4;
        s.manualPlayoffSeeding = true;
        // The names are replaced after the tournament is created, so the draw is made with the
        // numbered players; the ten names cover all ten of them.
        Tournament t = named(TournamentEngine::create(s));
        // Two groups of five have 2 × 10 = 20 matches, so 200 is enough to play them all. What
        // remains is the manual seeding, which the flow below opens.
        playResults(t, 200);
        TournamentPage* page = flows.open(t);
        seedPlayoffManually(page, page->session());
        flows.shoot(flows.dialog<PlayoffSeedingDialog>(), "47_flow_playoff_seeding");
        flows.close();
    }
    {
        Tournament t = named(createdTournament(TournamentSystem::singleElimination, 4));
        t.bestWomanAward = true;
        playResults(t, 10);
        // With four entrants the first round has two matches, and its two losers share a place.
        // Making both of them women gives the dialog two candidates that the places alone cannot
        // separate.
        for (const TournamentMatch& m : t.matches)
            if (m.round == 1)
                t.participant(m.winnerId == m.participantAId ? m.participantBId : m.participantAId)->gender =
                    Gender::female;
        TournamentPage* page = flows.open(t);
        chooseBestWoman(page, page->session());
        flows.shoot(flows.dialog<ChoiceDialog>(), "47_flow_best_woman");
        flows.close();
    }
    {
        Tournament t = named(createdTournament(TournamentSystem::singleElimination, 9));
        playResults(t, 3);
        // Set directly in the fixture, so that the list shows one participant who is away beside
        // those who are present.
        t.participants[4].temporarilyUnavailable = true;
        TournamentPage* page = flows.open(t);
        editAvailability(page, page->session());
        auto* dialog = flows.dialog<AvailabilityDialog>();
        // The toggle may be missing, so it is tested before the click; the picture is taken in
        // either case.
        if (dialog && dialog->finishedToggle()) dialog->finishedToggle()->click();
        flows.shoot(dialog, "47_flow_availability");
        flows.close();
    }
    {
        Tournament t = named(createdTournament(TournamentSystem::singleElimination, 4));
        // A bracket of four has at most four matches, so ten results finish it and nobody has a
        // match left to play.
        playResults(t, 10);
        TournamentPage* page = flows.open(t);
        editAvailability(page, page->session());
        flows.shoot(flows.dialog<AvailabilityDialog>(), "47_flow_availability_nobody");
        flows.close();
    }
}

}  // namespace arvelo::test
