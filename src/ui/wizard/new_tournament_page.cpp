/*
 * Runs the setup of a new tournament around one wizard state, which the entry step reads by
 * reference and the rules step is handed on refresh. Button-like edits go through change(), which
 * applies, redraws and schedules a draft; the typed name and seeds go straight into the state and
 * only schedule one. Loading, drafts and creation run as jobs on the database worker and answer in
 * callbacks. Meanwhile loading_ and creating_ hold back edits and draft saves.
 */
#include "ui/wizard/new_tournament_page.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

#include "model/random.h"
#include "setup/tournament_builder.h"
#include "setup/wizard_draft.h"
#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/db/database_worker.h"
#include "ui/guide/guide_tour.h"
#include "ui/nav/navigator.h"
#include "ui/players/player_dialog.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/column.h"
#include "ui/widgets/error_display.h"
#include "ui/widgets/field.h"
#include "ui/widgets/title_bar.h"
#include "ui/wizard/entry_step.h"
#include "ui/wizard/rules_step.h"
#include "ui/wizard/wizard_tour.h"

namespace arvelo {

namespace {

constexpr int rulesWidth = 680;
constexpr int entryWidth = 900;

std::set<std::string> registeredIds(const std::vector<Player>& players) {
    std::set<std::string> ids;
    for (const Player& p : players) ids.insert(p.id);
    return ids;
}

// What creation hands back: the stored tournament and, when only the draft
// could not be deleted afterwards, why.
struct Created {
    Tournament tournament;
    std::optional<ErrorValue> draftNotDeleted;
};

}  // namespace

// The result of the loading job. At most one of draft and lastStartingList is set, because the
// list is read only when there is no draft; when playersFailure is set, players is empty.
struct NewTournamentPage::Loaded {
    std::vector<Player> players;
    std::optional<ErrorValue> playersFailure;
    std::optional<Json> draft;
    std::optional<Json> lastStartingList;
};

NewTournamentPage::NewTournamentPage(AppContext& context, QWidget* parent)
    : Page(context, parent), tour_(new GuideTour(this, context.database, Setting::tournamentTourSeen, [this] {
          return wizardTourSteps(state_.settings.sport);
      })) {
    // A restored draft replaces these settings once it has been read.
    state_.settings = newTournamentSettings();
    state_.settings.seed = randomDrawNumber();
    state_.settings.pairSeed = randomDrawNumber();
    setObjectName(QStringLiteral("screen"));
    QVBoxLayout* body = scaffold("Nový turnaj");
    auto* tourButton = iconButton(icons::signpost, theme::primary, "Spustit průvodce založením turnaje");
    tourButton->setObjectName(QStringLiteral("tourButton"));
    connect(tourButton, &QToolButton::clicked, this, [this] { tour_->start(); });
    titleBar()->addAction(tourButton);

    // Both steps receive this routine, so their edits meet the same guards in change().
    const ChangeRoutine routine = [this](WizardEdit edit) { change(edit); };
    rules_ = new RulesStep(routine);
    // Typing bypasses change(), so no redraw runs between keystrokes.
    connect(rules_, &RulesStep::nameEdited, this, [this](const QString& text) {
        state_.settings.name = ss(text);
        scheduleDraftSave();
    });
    connect(rules_, &RulesStep::seedEdited, this, [this](std::int64_t seed) {
        state_.settings.seed = seed;
        scheduleDraftSave();
    });
    connect(rules_, &RulesStep::continueRequested, this, &NewTournamentPage::continueToEntryList);
    // The cast is unchecked: the input of the name field has to remain a QLineEdit.
    connect(static_cast<QLineEdit*>(rules_->nameField()->input()), &QLineEdit::returnPressed, this,
            &NewTournamentPage::continueToEntryList);

    // The step keeps references to state_ and registry_. Later code therefore assigns new contents
    // to these members and then calls refresh() or reloadRegistry().
    entry_ = new EntryStep(state_, registry_, routine);
    connect(entry_, &EntryStep::backRequested, this,
            [this] { change([](WizardState& w) { w.settings.wizardStep = 0; }); });
    connect(entry_, &EntryStep::quickAddRequested, this, &NewTournamentPage::quickAdd);
    connect(entry_, &EntryStep::createRequested, this, &NewTournamentPage::create);
    connect(entry_, &EntryStep::pairSeedEdited, this, [this](std::int64_t seed) {
        state_.settings.pairSeed = seed;
        scheduleDraftSave();
    });

    steps_ = new QStackedWidget;
    // The order here fixes the stack index: rules at 0, entry list at 1. redraw() passes
    // wizardStep to the stack as that index, so the two have to agree.
    for (auto [step, width, name] : {std::tuple<QWidget*, int, const char*>{rules_, rulesWidth, "Základní údaje"},
                                     {entry_, entryWidth, "Startovní listina"}}) {
        auto* scroll = new CentredColumn(width);
        nameForReaders(scroll, name);
        scroll->column()->addWidget(step);
        scroll->column()->addStretch(1);
        steps_->addWidget(scroll);
    }
    body->addWidget(steps_, 1);

    // A named child, so that a pending save can be seen from outside.
    draftTimer_.setParent(this);
    draftTimer_.setObjectName(QStringLiteral("draftTimer"));
    draftTimer_.setSingleShot(true);
    draftTimer_.setInterval(draftDelayMs);
    connect(&draftTimer_, &QTimer::timeout, this, &NewTournamentPage::writeDraft);
    connect(&LanguageBridge::instance(), &LanguageBridge::changed, this, &NewTournamentPage::redraw);

    rules_->showTypedValues(state_);
    entry_->showTypedValues();
    redraw();
    // Typing before the draft is restored would be overwritten by it.
    steps_->setEnabled(false);
    // The answer arrives later in finishLoading(), which enables the steps again.
    load();
}

// While loading, state_ holds only defaults, which would replace the stored draft. After a
// successful creation creating_ stays true, so closing this page does not bring the deleted draft
// back; after a failed one it is false again and the draft is written.
NewTournamentPage::~NewTournamentPage() {
    draftTimer_.stop();
    if (!loading_ && !creating_) writeDraft();
}

// The registry and the draft are read in separate try blocks, so a failure of the first still lets
// the draft be restored. The job touches no member of the page; everything travels back in Loaded.
void NewTournamentPage::load() {
    database().run(
        this,
        [](AppDatabase& db) {
            Loaded loaded;
            try {
                loaded.players = db.players();
            } catch (const std::exception& e) {
                loaded.playersFailure = errorValueOf(e);
            }
            // A draft that cannot be read is started afresh rather than
            // keeping the organiser out of the wizard.
            try {
                loaded.draft = db.loadDraft(StoredObject::newTournament);
                if (!loaded.draft) loaded.lastStartingList = db.loadDraft(StoredObject::lastStartingList);
            } catch (const std::exception&) {}
            return loaded;
        },
        [this](Loaded loaded) { finishLoading(std::move(loaded)); });
}

// The registry is stored first, because the ids that the draft or the last list is matched against
// are taken from it.
void NewTournamentPage::finishLoading(Loaded loaded) {
    registry_ = std::move(loaded.players);
    const std::set<std::string> registered = registeredIds(registry_);
    if (loaded.draft)
        restoreDraft(state_, *loaded.draft, registered);
    else if (loaded.lastStartingList)
        applyLastStartingList(state_, *loaded.lastStartingList, registered);
    loading_ = false;
    steps_->setEnabled(true);
    rules_->showTypedValues(state_);
    entry_->showTypedValues();
    entry_->reloadRegistry();
    redraw();
    // This has to follow setEnabled(true), since a disabled widget does not accept the focus.
    if (state_.settings.wizardStep == 0) rules_->nameField()->input()->setFocus();
    if (loaded.playersFailure) showError(this, *loaded.playersFailure);
    tour_->startIfDue();
}

// Works by comparing the state with a copy taken before the edit, so an edit that leaves it equal
// causes neither a redraw nor a draft. The edit runs before this returns, which lets callers
// capture locals by reference. During loading or creation the edit is dropped without being run.
void NewTournamentPage::change(const WizardEdit& edit) {
    if (loading_ || creating_) return;
    const WizardState before = state_;
    edit(state_);
    if (state_ == before) return;
    redraw();
    scheduleDraftSave();
}

void NewTournamentPage::redraw() {
    rules_->refresh(state_);
    entry_->refresh();
    steps_->setCurrentIndex(static_cast<int>(state_.settings.wizardStep));
}

void NewTournamentPage::scheduleDraftSave() {
    if (loading_ || creating_) return;
    // Starting a running timer sets it back to the full delay. Changes at 0, 100 and 200 ms thus
    // give a single write at about 450 ms.
    draftTimer_.start();
}

void NewTournamentPage::writeDraft() {
    // The document is a snapshot that moves into the job, so the worker never reads state_ while
    // the page is changing it.
    Json document = draftDocument(state_);
    // The worker outlives every screen, so a draft written while leaving
    // still reaches the database; a failed write keeps the previous draft.
    DatabaseWorker& worker = database();
    worker.run(
        &worker,
        [document = std::move(document)](AppDatabase& db) { db.saveDraft(StoredObject::newTournament, document); },
        [] {}, [](const ErrorValue&) {});
}

void NewTournamentPage::continueToEntryList() {
    if (loading_ || creating_) return;
    if (const auto fault = nameFault(state_.settings)) {
        showError(this, faultMessage(*fault, tournamentNameRule));
        return;
    }
    // If the wizard is already on step 1 this changes nothing, and only the focus moves.
    change([](WizardState& w) { w.settings.wizardStep = 1; });
    entry_->focusFirstField();
}

void NewTournamentPage::quickAdd() {
    auto* dialog = new PlayerDialog(std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // A copy is taken here because the dialog deletes itself on closing, while the job runs
        // later.
        const Player player = dialog->result();
        database().run(
            this,
            [player](AppDatabase& db) {
                db.addPlayer(player);
                return db.players();
            },
            [this, id = player.id](std::vector<Player> players) {
                // Only the registry is read again: the wizard's unsaved
                // changes stay as they are.
                registry_ = std::move(players);
                // The registry is renewed before the player joins the list, so that the redraw in
                // change() can find the new id in it.
                entry_->reloadRegistry();
                Refusal refusal;
                // If the list refuses the player, the registry entry remains, since it was stored
                // by the job before.
                change([&refusal, id](WizardState& w) { refusal = w.addPlayer(id); });
                if (refusal) showError(this, *refusal);
            });
    });
    dialog->open();
}

// Checks first, then locks the wizard, builds the tournament here and stores it on the worker.
// Each failure after the lock has to release it and schedule the draft again, because the pending
// save was cancelled.
void NewTournamentPage::create() {
    if (loading_ || creating_) return;
    if (const auto refusal = creationRefusal(state_)) {
        showError(this, *refusal);
        return;
    }
    // The state holds the seed as a number and cannot show that the field contains something else,
    // so the field itself is asked.
    if (!rules_->seedField()->valid()) {
        showError(this, seedNotNumberMessage);
        return;
    }
    // From here on no draft is written: the one about to be deleted must
    // not come back after the tournament exists.
    draftTimer_.stop();
    setCreating(true);
    Tournament tournament;
    try {
        tournament = buildTournament(state_, registry_);
    } catch (const std::exception& e) {
        setCreating(false);
        showError(this, e);
        scheduleDraftSave();
        return;
    }
    Json lastList = lastStartingListDocument(state_.list);
    database().run(
        this,
        [tournament = std::move(tournament), lastList = std::move(lastList)](AppDatabase& db) {
            // The list is saved ahead of the tournament: if this throws, no tournament has been
            // created and trying again makes no duplicate.
            db.saveDraft(StoredObject::lastStartingList, lastList);
            db.createTournament(tournament);
            // The tournament is stored: a failure from here on must not
            // invite a second creation of it.
            Created created{tournament, std::nullopt};
            try {
                db.deleteDraft();
            } catch (const std::exception& e) {
                created.draftNotDeleted = errorValueOf(e);
            }
            return created;
        },
        [this](Created created) {
            if (created.draftNotDeleted) showError(this, *created.draftNotDeleted);
            // creating_ is deliberately not reset on this path, as the destructor relies on it.
            Page* screen = context().tournamentScreen(context(), std::move(created.tournament));
            navigator().replace(screen);
            // The screen hands the focus on to its own next step.
            screen->setFocus(Qt::OtherFocusReason);
        },
        [this](const ErrorValue& failure) {
            // The lock goes first, because scheduleDraftSave() does nothing while creating_ is
            // set.
            setCreating(false);
            showError(this, failure);
            scheduleDraftSave();
        });
}

// Disabling the steps stops input from the widgets; the flag also stops callbacks that arrive
// later, such as the one from quickAdd().
void NewTournamentPage::setCreating(bool creating) {
    creating_ = creating;
    steps_->setEnabled(!creating);
    entry_->setCreating(creating);
}

}  // namespace arvelo
