// Every screen and dialog of the program, opened one after another on a
// fixture database and handed to a visitor: the screenshot program
// (screenshots_main.cpp) saves each as a PNG file, and the language test
// reads its texts. A screen added here is photographed and checked.

#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "i18n/localization.h"
#include "model/random.h"
#include "screenshots.h"
#include "storage/app_database.h"
#include "tournament_fixture.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/db/database_worker.h"
#include "ui/guide/guide_tour.h"
#include "ui/help/help_page.h"
#include "ui/history/history_delete_dialog.h"
#include "ui/history/history_model.h"
#include "ui/history/history_page.h"
#include "ui/home/about_dialog.h"
#include "ui/home/home_page.h"
#include "ui/nav/navigator.h"
#include "ui/players/player_card_delegate.h"
#include "ui/players/player_details_page.h"
#include "ui/players/player_dialog.h"
#include "ui/players/players_page.h"
#include "ui/result/result_dialog.h"
#include "ui/settings/settings_page.h"
#include "ui/shell/arvelo_app.h"
#include "ui/tournament/list/tournament_list_view.h"
#include "ui/tournament/tournament_page.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/dialog.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/field.h"
#include "ui/widgets/snackbar.h"
#include "ui/wizard/action_table_view.h"
#include "ui/wizard/choice_box.h"
#include "ui/wizard/entry_step.h"
#include "ui/wizard/new_tournament_page.h"
#include "ui/wizard/rules_step.h"

using namespace arvelo;

namespace {

// Builds a fixture database in a temporary folder, starts the program's window on it and walks
// through its screens, handing each one to the visitor under a fixed picture name. Pages are
// pushed onto the navigator, shot and popped again, so that each part starts from the same place.
// Database work is done by a worker, which is why drain() stands between an action and its
// picture. Further windows on files of their own show the splash screen, the empty lists and the
// lists that cannot be read. At the end the visitors of the other screens run on the main window.
// Each player made here gets a new random id.
Player fixturePlayer(const std::string& name, const std::string& first, const std::string& last,
                     const std::string& nickname, const std::string& club, Gender gender) {
    return Player{uuidV4(),
                  test::shownPlayerName(name),
                  first,
                  last,
                  test::shownPlayerName(nickname),
                  test::shownPlayerName(club),
                  "",
                  gender,
                  DateTime::now()};
}

// Makes a stored tournament with a known balance for one player: one completed match against a
// guest for each win, draw and loss. With 1, 1 and 2 there are four matches: a 3:1, a 2:2 and two
// of 0:3.
Tournament fixtureTournament(const Player& player, const std::string& sport, ParticipantType type, int wins, int draws,
                             int losses) {
    Tournament t;
    t.id = uuidV4();
    t.name = test::shownName(sport + " – jarní turnaj");
    t.sport = sport;
    t.participantType = type;
    t.date = DateTime::now();
    t.updatedAt = DateTime::now();
    t.participants = {Participant{}, Participant{}};
    t.participants[0].id = "a";
    t.participants[0].name = player.displayName;
    // This id ties the participant to the registered player. The guest has no such link, so the
    // matches count for one player only.
    t.participants[0].playerIds = {player.id};
    t.participants[1].id = "b";
    t.participants[1].name = test::shownName("Host");
    int position = 0;
    // Appends one match. The position is shared by all calls, so ids and places run on across
    // wins, draws and losses: RR1M1, RR1M2 and so on. A missing winner stands for a draw.
    auto add = [&](const OptString& winner, int a, int b) {
        TournamentMatch m;
        m.id = "RR1M" + std::to_string(++position);
        m.round = 1;
        m.position = position;
        m.participantAId = "a";
        m.participantBId = "b";
        m.status = MatchStatus::completed;
        m.scoreA = a;
        m.scoreB = b;
        m.winnerId = winner;
        t.matches.push_back(m);
    };
    for (int i = 0; i < wins; ++i) add(std::string("a"), 3, 1);
    for (int i = 0; i < draws; ++i) add(std::nullopt, 2, 2);
    for (int i = 0; i < losses; ++i) add(std::string("b"), 0, 3);
    return t;
}

// Processes the pending events before each picture, so that changes made just before are already
// on the screen. It only borrows the visitor, which must outlive it.
class Shooter {
public:
    explicit Shooter(const test::ScreenVisitor& visit) : visit_(visit) {}

    void save(QWidget* widget, const QString& name) {
        QCoreApplication::processEvents();
        visit_(widget, name);
    }

private:
    const test::ScreenVisitor& visit_;
};

// A window that does not appear is reported, and the run goes on to the next screens.
void showAndWait(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) std::fprintf(stderr, "a window was not shown\n");
}

// Waits until the worker has answered everything queued so far.
void drain(ArveloApp& app) {
    // Set by the answer to an empty job. That job is queued behind the others, so its answer means
    // that theirs have come too.
    bool done = false;
    app.database().run(
        &app, [](AppDatabase&) {}, [&done] { done = true; });
    if (!QTest::qWaitFor([&done] { return done; }, 5000)) std::fprintf(stderr, "the database did not answer\n");
    // The answers may start further updates of the page; this short wait gives them time before a
    // picture is taken.
    QTest::qWait(50);
}

// One started match between two registered players under the rule.
Tournament resultFixture(ScoringRule rule) {
    Tournament t;
    t.id = uuidV4();
    t.name = "Ligové kolo";
    t.sport = "Badminton";
    t.scoringRule = rule;
    t.participants = {Participant{}, Participant{}};
    t.participants[0].id = "a";
    t.participants[0].name = test::shownName("Eva Králová");
    t.participants[1].id = "b";
    t.participants[1].name = test::shownName("Petr Novák");
    TournamentMatch m;
    m.id = "R1M1";
    m.round = 1;
    m.participantAId = "a";
    m.participantBId = "b";
    // The match is already in play, with both sides known and no score, so a result can be entered
    // for it.
    m.status = MatchStatus::playing;
    t.matches = {m};
    return t;
}

// The plain rule without sets: whoever reaches three first wins.
ScoringRule firstToThree() {
    ScoringRule rule;
    rule.mode = ScoringMode::firstToWins;
    rule.value = 3;
    return rule;
}

// Starts from the rule above and overrides it. Two won sets decide the match, so there are at most
// three; a set goes to 21, the deciding one to 15, with a lead of two and an upper limit of 30.
ScoringRule setsTo21() {
    ScoringRule rule = firstToThree();
    rule.value = 2;
    rule.detailMode = ScoreDetailMode::sets;
    rule.setTarget = 21;
    rule.decidingSetTarget = 15;
    rule.winByTwo = true;
    rule.setScoreCap = 30;
    rule.unitLabel = "sety";
    return rule;
}

// The dialog that a flow opened over `owner`, once it is shown.
template <class T>
T* openedDialog(QWidget* owner) {
    // findChild() returns the first match, so an earlier dialog of the same type must be gone
    // before this is called. When nothing is found, the message is printed and null is returned.
    T* dialog = owner->findChild<T*>();
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) std::fprintf(stderr, "a dialog did not open\n");
    return dialog;
}

// The tournament screen of every system: at the start, during play with a
// running arrival countdown, and finished; the clock stands still so that the
// countdown always reads the same.
void shootTournamentScreens(Shooter& shoot, ArveloApp& app) {
    const DateTime start = DateTime::fromParts(2025, 3, 14, 18, 0);
    // The lambda holds the time by value, because the clock is asked long after this line,
    // whenever a page wants the time. It stays fixed until the end of the function.
    DateTime::setClock([start] { return start; });
    // Pushes a page and shoots it, but leaves it on the navigator, so the caller can take more
    // pictures of it and must pop it.
    const auto show = [&](const Tournament& t, const QString& name, bool toEnd) {
        auto* page = new TournamentPage(app.context(), t);
        app.navigator().push(page);
        QCoreApplication::processEvents();
        // Only after the events have been processed, because the list has no scroll range until it
        // is laid out.
        if (toEnd) page->listView()->verticalScrollBar()->setValue(page->listView()->verticalScrollBar()->maximum());
        shoot.save(&app, name);
        return page;
    };
    struct System {
        TournamentSystem system;
        bool newDraw;
        const char* name;
    };
    for (const System s :
         {System{TournamentSystem::singleElimination, false, "single"},
          System{TournamentSystem::singleElimination, true, "single_new_draw"},
          System{TournamentSystem::doubleElimination, false, "double"},
          System{TournamentSystem::roundRobin, false, "round_robin"}, System{TournamentSystem::swiss, false, "swiss"},
          System{TournamentSystem::groupsPlayoff, false, "groups"}}) {
        const QString prefix = QStringLiteral("30_tournament_") + QLatin1String(s.name);
        // The start, and then the play with the countdown, are shown with the same t; each stage
        // gets a new page.
        Tournament t = test::createdTournament(s.system, 9, s.newDraw);
        show(t, prefix + QStringLiteral("_start"), false);
        app.navigator().pop();

        test::playResults(t, 6);
        // After six results one more match is called to the second station. Its countdown starts
        // at the fixed time of 18:00.
        const TournamentMatch called = TournamentEngine::assignNext(t, t.stations[1]);
        TournamentEngine::startArrivalCountdown(t, called);
        // Moves the clock on by 80 seconds, to 18:01:20, before the page opens. The countdown then
        // shows a part of its time gone, and the same part on each run.
        DateTime::setClock([start] { return start.plusMicroseconds(80'000'000); });
        TournamentPage* page = show(t, prefix + QStringLiteral("_playing"), false);
        // The widget inside the scroll area, which is as high as the whole list, so this picture
        // also holds what the window cuts off. It has to be taken before the page is popped.
        shoot.save(page->listView()->widget(), prefix + QStringLiteral("_playing_whole"));
        app.navigator().pop();
        // Back to the start, so that the next system begins its countdown at the same time.
        DateTime::setClock([start] { return start; });

        // A new tournament and not t, in which a called match is still waiting with its countdown.
        Tournament finished = test::createdTournament(s.system, 9, s.newDraw);
        test::playResults(finished, 200);
        show(finished, prefix + QStringLiteral("_finished"), true);
        app.navigator().pop();
        if (s.system == TournamentSystem::singleElimination && !s.newDraw) {
            // The winner on top, and a drawing that offers no call.
            TournamentPage* done = show(finished, prefix + QStringLiteral("_finished_top"), false);
            // The finished tournament as a drawing in the page itself, switched over while the
            // page is still on the navigator.
            done->setClassicView(true);
            shoot.save(&app, prefix + QStringLiteral("_finished_classic"));
            app.navigator().pop();
        }
    }
    {
        const QSize normal = app.size();
        app.resize(1024, 600);
        Tournament t = test::createdTournament(TournamentSystem::doubleElimination, 9);
        test::playResults(t, 4);
        // Called and shown at the same fixed time, so the countdown stands at its full length
        // here.
        TournamentEngine::startArrivalCountdown(t, TournamentEngine::assignNext(t, t.stations[0]));
        show(t, QStringLiteral("30_tournament_double_1024x600"), false);
        app.navigator().pop();
        // The drawing with its calling buttons in the toolbar.
        auto* page = new TournamentPage(app.context(), t);
        app.navigator().push(page);
        page->setClassicView(true);
        shoot.save(&app, QStringLiteral("30_tournament_double_classic_1024x600"));
        app.navigator().pop();
        // The pictures after this one expect the window at its usual size.
        app.resize(normal);
    }
    // The pages are deleted while the clock still stands; the fixed clock is taken away only
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DateTime::setClock({});
}

}  // namespace

// The order of the screens is part of the script: a page relies on what was pushed, typed or
// stored before it, and a new screen must leave the navigator and the window size as it found
// them.
void test::visitScreens(AppLanguage language, const ScreenVisitor& visit) {
    // Set before any window exists, so that the texts are built in this language from the start.
    AppLocale::setLanguage(language);
    Shooter shoot(visit);
    // Declared before the databases and windows that use files in it, so it is destroyed after
    // them and removes the folder last.
    QTemporaryDir dir;
    AppDatabase db = AppDatabase::openAt(dir.filePath("fixture.db").toStdString());
    // Kept in a variable because the tournaments below refer to her id, which is new on each run;
    // the other players are only stored.
    const Player eva = fixturePlayer("Eva Králová", "Eva", "Králová", "Evička", "DC Šipkaři Brno", Gender::female);
    db.addPlayer(eva);
    db.addPlayer(fixturePlayer("Petr Novák", "Petr", "Novák", "", "SK Slavoj", Gender::male));
    db.addPlayer(fixturePlayer("Karel Dvořák", "Karel", "Dvořák", "Nováček", "", Gender::male));
    db.addPlayer(fixturePlayer("Šimon Čermák", "Šimon", "Čermák", "Šíp", "", Gender::unspecified));
    db.addPlayer(fixturePlayer("Olga", "", "", "", "", Gender::female));
    db.createTournament(fixtureTournament(eva, "Šipky", ParticipantType::individual, 3, 0, 1));
    db.createTournament(fixtureTournament(eva, "Šipky", ParticipantType::pair, 1, 1, 2));
    // No matches at all: a tournament in which she is entered but has played nothing.
    db.createTournament(fixtureTournament(eva, "Stolní tenis", ParticipantType::team, 0, 0, 0));
    {
        Tournament finished = resultFixture(firstToThree());
        finished.name = "Zimní liga 2024";
        finished.sport = "Šipky";
        finished.date = DateTime::fromParts(2024, 12, 7);
        // Older than the other tournaments, which carry the current time. The delete dialog
        // further down takes this one from the last row of the history.
        finished.updatedAt = DateTime::fromParts(2024, 12, 7, 21);
        finished.completed = true;
        db.createTournament(finished);
    }

    {
        // Uses a file of its own, because the fixture database is still held here for the main
        // window. The block ends the splash window before that one opens.
        ArveloApp splash(AppDatabase::openAt(dir.filePath("splash.db").toStdString()), ArveloApp::FirstScreen::splash);
        showAndWait(&splash);
        // Long enough for the splash screen to have run its opening before it is shot.
        QTest::qWait(2200);
        shoot.save(&splash, "01_splash");
    }

    // The window takes the database over; from here on it is reached only through app.database().
    ArveloApp app(std::move(db), ArveloApp::FirstScreen::home);
    showAndWait(&app);
    drain(app);
    auto* home = qobject_cast<HomePage*>(app.navigator().top());
    shoot.save(&app, "02_home_tour_step1");
    // Four clicks lead from the first step of the tour to the fifth. The button is looked up anew
    // for each click, as a step may replace it.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(home->tour().overlay()->findChild<QPushButton*>("guideNext"), Qt::LeftButton);
    shoot.save(&app, "03_home_tour_step5");
    // The fifth click ends the tour, so the next picture shows the home page without the overlay.
    QTest::mouseClick(home->tour().overlay()->findChild<QPushButton*>("guideNext"), Qt::LeftButton);
    drain(app);
    shoot.save(&app, "04_home");

    {
        // A guarded pointer, which turns to null by itself if the dialog is deleted when it
        // closes.
        QPointer<Dialog> about = showAboutDialog(&app);
        showAndWait(about);
        shoot.save(about, "05_about_dialog");
        about->close();
    }

    auto* players = new PlayersPage(app.context());
    app.navigator().push(players);
    drain(app);
    shoot.save(&app, "06_players");
    // The keyboard's place in the list: the second card has the focus.
    app.activateWindow();
    if (!QTest::qWaitForWindowActive(&app)) std::fprintf(stderr, "the window did not become active\n");
    // A widget shows the focus only in the active window, which is why the window is activated and
    // waited for first.
    players->view()->setFocus();
    players->view()->setCurrentIndex(players->view()->model()->index(1, 0));
    shoot.save(&app, "06_players_focus");
    // These letters occur in the name Petr Novák and in the nickname Nováček, so the search has
    // more than a name to match.
    players->findChild<QWidget*>("search")->findChild<QLineEdit*>()->setText("nov");
    shoot.save(&app, "07_players_search");
    players->findChild<QWidget*>("search")->findChild<QLineEdit*>()->setText("xyz");
    shoot.save(&app, "08_players_no_match");
    // The search is emptied first, so that the error message is shown over the full list.
    players->findChild<QWidget*>("search")->findChild<QLineEdit*>()->setText(QString());
    showError(players, "Databáze může obsahovat nejvýše 100 hráčů.");
    shoot.save(&app, "09_players_error");
    // The message would otherwise still lie over the next pictures.
    Snackbar::of(players).hide();

    {
        PlayerDialog dialog(std::nullopt, &app);
        showAndWait(&dialog);
        shoot.save(&dialog, "10_player_dialog_new");
    }
    {
        PlayerDialog dialog(eva, &app);
        showAndWait(&dialog);
        shoot.save(&dialog, "11_player_dialog_edit");
    }
    {
        PlayerDialog dialog(std::nullopt, &app);
        showAndWait(&dialog);
        // Saves without a name having been typed, so the dialog stays open and shows its
        // complaint.
        dialog.findChild<QPushButton*>("save")->click();
        shoot.save(&dialog, "11_player_dialog_blank_name");
    }
    {
        PlayerDialog dialog(eva, &app);
        showAndWait(&dialog);
        // A tab is a control character that a single-line field can receive by pasting; the
        // picture shows how the field reports it.
        dialog.findChild<Field*>("club")->setText(QStringLiteral("SK\tPraha"));
        shoot.save(&dialog, "11_player_dialog_control_character");
    }
    {
        // The small screen: the list, the dialog and the details at 1024 × 600.
        const QSize normal = app.size();
        app.resize(1024, 600);
        shoot.save(&app, "11_players_1024x600");
        // As high as a 600 pixel screen leaves for a dialog.
        PlayerDialog dialog(eva, &app);
        showAndWait(&dialog);
        // The height comes to 552 pixels, with 48 of the 600 left to the rest of the screen.
        dialog.resize(dialog.width(), 600 - 48);
        shoot.save(&dialog, "11_player_dialog_1024x600");
        dialog.close();
        app.navigator().push(new PlayerDetailsPage(app.context(), eva));
        drain(app);
        shoot.save(&app, "11_player_details_1024x600");
        app.navigator().pop();
        app.resize(normal);
    }

    app.navigator().push(new PlayerDetailsPage(app.context(), eva));
    drain(app);
    shoot.save(&app, "12_player_details");
    app.navigator().pop();
    // This player has a new id that is not in the database, although an Olga is stored there. No
    // tournament refers to it, so the details are empty.
    app.navigator().push(new PlayerDetailsPage(app.context(), fixturePlayer("Olga", "", "", "", "", Gender::female)));
    drain(app);
    shoot.save(&app, "13_player_details_empty");
    app.navigator().pop();
    // The second pop takes away the list of players, which has been below the details page all
    // along.
    app.navigator().pop();

    auto* settings = new SettingsPage(app.context());
    app.navigator().push(settings);
    drain(app);
    shoot.save(&app, "14_settings");
    app.navigator().pop();

    auto* help = new HelpPage(app.context());
    app.navigator().push(help);
    for (int tab = 0; tab < help->tabs()->count(); ++tab) {
        help->tabs()->setCurrentIndex(tab);
        // Tabs count from 0 but the pictures from 1.
        shoot.save(&app, QStringLiteral("15_help_tab%1").arg(tab + 1));
    }
    app.navigator().pop();

    auto* history = new HistoryPage(app.context());
    app.navigator().push(history);
    drain(app);
    shoot.save(&app, "17_history");
    {
        // The first row holds one of the tournaments that are not finished; the last row, used
        // below, holds the finished one.
        HistoryDeleteDialog dialog(history->model().tournament(0), &app);
        showAndWait(&dialog);
        shoot.save(&dialog, "17_history_delete_unfinished");
    }
    {
        HistoryDeleteDialog dialog(history->model().tournament(history->model().rowCount() - 1), &app);
        showAndWait(&dialog);
        shoot.save(&dialog, "17_history_delete_finished");
    }
    app.navigator().pop();

    {
        // The new-tournament wizard: its tour, the rules of three kinds of
        // tournament, the starting list with pairs, the full list, and the
        // small screen. Each step is also shot whole, beyond the window.
        auto* wizard = new NewTournamentPage(app.context());
        app.navigator().push(wizard);
        drain(app);
        // The answers to the first round may queue new jobs, which the first drain() does not
        // cover; the second waits for those.
        drain(app);
        shoot.save(&app, "21_wizard_tour_step1");
        QTest::mouseClick(wizard->tour().overlay()->findChild<QPushButton*>("guideNext"), Qt::LeftButton);
        drain(app);
        shoot.save(&app, "21_wizard_tour_step2");
        // Closes the tour in its second step instead of clicking through it, so that the wizard
        // can be used.
        QTest::mouseClick(wizard->tour().overlay()->findChild<QWidget*>("guideClose"), Qt::LeftButton);
        drain(app);
        // Picks an entry by the value stored with it and not by its text or place, so it works in
        // each language. The value is wrapped as a qlonglong, since findData() compares it with
        // the stored one.
        const auto choose = [wizard](const char* name, std::int64_t value) {
            auto* box = wizard->findChild<ChoiceBox*>(name);
            box->setCurrentIndex(box->findData(QVariant::fromValue<qlonglong>(value)));
        };
        auto* name = wizard->findChild<QWidget*>("name")->findChild<QLineEdit*>();
        name->setText(QStringLiteral("Jarní turnaj"));
        choose("sport", 0);
        drain(app);
        shoot.save(&app, "21_wizard_rules_darts");
        // The step itself is shot now and not the window, so parts outside the visible area are in
        // the picture too.
        drain(app);
        shoot.save(wizard->rulesStep(), "21_wizard_rules_darts_whole");
        auto* atBoard = wizard->findChild<QAbstractButton*>("scoredAtBoard");
        atBoard->click();
        drain(app);
        shoot.save(wizard->rulesStep(), "21_wizard_rules_darts_at_board_whole");
        // The second click switches the option off again, so that it does not carry over to the
        // rules shot next.
        atBoard->click();
        choose("sport", 3);
        choose("system", static_cast<std::int64_t>(TournamentSystem::roundRobin));
        drain(app);
        shoot.save(wizard->rulesStep(), "21_wizard_rules_tennis_round_robin_whole");
        // The block above changed both sport and system, so both are set again for the groups.
        choose("sport", 0);
        choose("system", static_cast<std::int64_t>(TournamentSystem::groupsPlayoff));
        drain(app);
        shoot.save(wizard->rulesStep(), "21_wizard_rules_groups_whole");
        // Shown by hand only for its look: the name was filled in above, so the wizard itself
        // would not complain.
        showError(wizard, "Nejprve zadejte název turnaje.");
        drain(app);
        shoot.save(&app, "21_wizard_rules_error");
        Snackbar::of(wizard).hide();

        // The type is chosen on the rules step, so it has to be set before moving on to the
        // entries.
        choose("type", static_cast<std::int64_t>(ParticipantType::pair));
        wizard->findChild<QPushButton*>("continue")->click();
        auto* registry = wizard->findChild<ActionTableView*>("registryList");
        // Presses the button of the first row four times. Four of the five stored players are
        // enough for two pairs, which are then formed at random.
        for (int i = 0; i < 4; ++i) emit registry->actionRequested(0);
        wizard->findChild<QPushButton*>("randomPairs")->click();
        drain(app);
        shoot.save(&app, "22_wizard_entry_pairs");
        drain(app);
        shoot.save(wizard->entryStep(), "22_wizard_entry_pairs_whole");
        wizard->findChild<QPushButton*>("clearAll")->click();
        drain(app);
        shoot.save(&app, "22_wizard_entry_cleared");
        // Presses the button in the message that clearing has brought up; this must happen while
        // the message is still there.
        Snackbar::of(wizard).actionButton()->click();
        drain(app);

        // The type of participant can only be changed on the rules step, so the wizard goes back
        // there first.
        wizard->findChild<QPushButton*>("back")->click();
        choose("type", static_cast<std::int64_t>(ParticipantType::individual));
        choose("system", static_cast<std::int64_t>(TournamentSystem::roundRobin));
        QTest::mouseClick(wizard->findChild<QWidget*>("entryFee"), Qt::LeftButton);
        wizard->findChild<QPushButton*>("continue")->click();
        auto* guest = wizard->findChild<QWidget*>("guestName")->findChild<QLineEdit*>();
        // The field is disabled when no more entries fit, which ends the loop; otherwise it stops
        // after 12 guests. The test comes before each entry, so nothing is typed into a disabled
        // field.
        for (int i = 1; guest->isEnabled() && i <= 12; ++i) {
            guest->setText(QStringLiteral("Host %1").arg(i));
            wizard->findChild<QPushButton*>("addGuest")->click();
        }
        drain(app);
        shoot.save(wizard->entryStep(), "22_wizard_entry_full_whole");

        const QSize normal = app.size();
        app.resize(1024, 600);
        drain(app);
        shoot.save(&app, "22_wizard_entry_1024x600");
        wizard->findChild<QPushButton*>("back")->click();
        drain(app);
        shoot.save(&app, "21_wizard_rules_1024x600");
        app.resize(normal);
        app.navigator().pop();
        drain(app);
    }
    {
        const Tournament plain = resultFixture(firstToThree());
        // The dialog is given the tournament and a match inside it, so both are declared before it
        // and outlive it.
        ResultDialog dialog(plain.matches[0], plain, &app);
        showAndWait(&dialog);
        shoot.save(&dialog, "18_result_dialog");
        // Whoever reaches three first wins, so a 4 is impossible under this rule, and the
        // confirmation shows an error.
        dialog.scoreA()->setText("4");
        dialog.scoreB()->setText("1");
        dialog.confirmButton()->click();
        shoot.save(&dialog, "18_result_dialog_error");
    }
    {
        const Tournament sets = resultFixture(setsTo21());
        ResultDialog dialog(sets.matches[0], sets, &app);
        showAndWait(&dialog);
        shoot.save(&dialog, "18_result_dialog_sets");
        dialog.setA()[0]->setText("21");
        dialog.setB()[0]->setText("15");
        // The second set gets a score for one side only. The first is complete with 21:15, so the
        // error concerns the second row.
        dialog.setA()[1]->setText("19");
        dialog.confirmButton()->click();
        shoot.save(&dialog, "18_result_dialog_sets_error");
        dialog.forfeitButton()->click();
        ChoiceDialog* who = openedDialog<ChoiceDialog>(&dialog);
        shoot.save(who, "19_choice_who_did_not_show_up");
        // The question lies over the result dialog and is closed before that one is destroyed at
        // the end of the block.
        who->reject();
    }
    {
        // Best of seven legs: more rows than a small screen holds, so the rows scroll.
        ScoringRule legs = setsTo21();
        // Four won legs decide the match, so there can be 2 × 4 − 1 = 7 of them and as many rows.
        legs.value = 4;
        legs.unitLabel = "legy";
        const Tournament many = resultFixture(legs);
        ResultDialog dialog(many.matches[0], many, &app);
        showAndWait(&dialog);
        shoot.save(&dialog, "18_result_dialog_seven_legs");
    }
    // Called directly with made-up choices and a callback that does nothing, since only the look
    // of the dialog matters.
    chooseOne(&app, "Vyberte volné stanoviště", {QStringLiteral("Kurt 1"), QStringLiteral("Kurt 3")}, [](int) {});
    ChoiceDialog* stations = openedDialog<ChoiceDialog>(&app);
    shoot.save(stations, "19_choice_station");
    stations->reject();
    // The rejected dialog stays a child of the window until it is really deleted. Without this
    // line the next openedDialog() could find it again in place of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString round = qs(tr("1. kolo")) + QStringLiteral(": ");
    chooseOne(
        &app, "Ručně zvolit zápas",
        {round + QStringLiteral("Eva Králová vs. Petr Novák"), round + QStringLiteral("Karel Dvořák vs. Šimon Čermák"),
         qs(tr("2. kolo")) + QStringLiteral(": Olga vs. Jana Svobodová-Procházková")},
        [](int) {});
    ChoiceDialog* matches = openedDialog<ChoiceDialog>(&app);
    shoot.save(matches, "19_choice_match");
    matches->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The sentence is translated with {name} still in it and the name is put in afterwards,
    // because the translation is looked up by the text with its placeholder.
    confirmAction(&app, "Potvrdit kontumaci",
                  trq("Opravdu kontumovat účastníka {name}? Soupeř postoupí nebo získá body podle pravidel turnaje.")
                      .replace(QStringLiteral("{name}"), QStringLiteral("Petr Novák")),
                  "Zrušit", "Potvrdit kontumaci", [] {});
    ConfirmDialog* forfeit = openedDialog<ConfirmDialog>(&app);
    shoot.save(forfeit, "19_confirm_forfeit");
    forfeit->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shootTournamentScreens(shoot, app);

    ArveloApp empty(AppDatabase::openAt(dir.filePath("empty.db").toStdString()), ArveloApp::FirstScreen::home);
    showAndWait(&empty);
    drain(empty);
    empty.navigator().push(new PlayersPage(empty.context()));
    drain(empty);
    shoot.save(&empty, "16_players_empty");
    // A players table that cannot be read.
    sqlite3* other = nullptr;
    // A second connection to the file that the running window has open. The table is dropped
    // behind its back, so its next reading of the players fails.
    sqlite3_open(dir.filePath("empty.db").toUtf8().constData(), &other);
    sqlite3_exec(other, "DROP TABLE players", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A new page is opened because it reads the players anew; the earlier one stays below it with
    // its empty list.
    empty.navigator().push(new PlayersPage(empty.context()));
    drain(empty);
    shoot.save(&empty, "16_players_unreadable");
    empty.navigator().pop();
    empty.navigator().push(new HistoryPage(empty.context()));
    drain(empty);
    // Shot while no tournament is stored in this file; the damaged one is added only after it.
    shoot.save(&empty, "20_history_empty");
    // A stored tournament that cannot be read.
    Tournament damaged = resultFixture(firstToThree());
    damaged.id = "c0ffee00-0000-4000-8000-000000000001";
    empty.database().run(&empty, [damaged](AppDatabase& db) { db.createTournament(damaged); });
    // The row must be in the file before the second connection changes it, so the worker is waited
    // for here.
    drain(empty);
    sqlite3* file = nullptr;
    sqlite3_open(dir.filePath("empty.db").toUtf8().constData(), &file);
    // A single brace is not complete JSON, so the stored state cannot be parsed. There is no
    // condition, as this is the only tournament in the file.
    sqlite3_exec(file, "UPDATE tournaments SET state_json = '{'", nullptr, nullptr, nullptr);
    sqlite3_close(file);
    empty.navigator().push(new HistoryPage(empty.context()));
    drain(empty);
    shoot.save(&empty, "20_history_unreadable");
    // These visitors run on the main window with the fixture database, not on the empty one. They
    // share its navigator, and each is expected to leave it as it was for the next.
    test::visitFlowScreens(app, visit);
    test::visitStandingsScreens(app, visit);
    test::visitBracketScreens(app, visit);
    test::visitStartingListScreens(app, visit);
    test::visitBoardScreens(app, visit);
    test::visitExportScreens(app, visit);
    test::visitPhoneScreens(app, visit);
}
