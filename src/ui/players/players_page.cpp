/*
 * Shows the registry players in a searchable list and carries out what is asked of a card. Data
 * goes one way: load fetches the players into model_, filter_ narrows them for view_, and body_
 * shows the list, the empty message or a failure. Adding, editing and undoing a deletion go
 * through store, deleting goes through remove, and both call load after the database operation
 * instead of patching the model. Rows that view_ reports belong to filter_ and must be mapped to
 * model_ before a player is read.
 */
#include "ui/players/players_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/db/database_worker.h"
#include "ui/nav/navigator.h"
#include "ui/players/player_card_delegate.h"
#include "ui/players/player_details_page.h"
#include "ui/players/player_dialog.h"
#include "ui/players/player_filter.h"
#include "ui/players/players_model.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/field.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/title_bar.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 760;
const char* const title = "Databáze hráčů";

// A centred column of limited width for the search field and the list, which
// scrolls by itself.
QWidget* centredColumn(QVBoxLayout*& column) {
    // The widgets start without a parent and get one when they are added to a layout or to body_;
    // `column` is handed back for the caller to fill.
    auto* area = new QWidget;
    auto* centring = new QHBoxLayout(area);
    centring->setContentsMargins(20, 24, 20, 0);
    auto* content = new QWidget;
    content->setMaximumWidth(columnWidth);
    centring->addWidget(content);
    column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    return area;
}

TrLabel* centredText(std::string czech, const char* name) {
    TrLabel* label = paragraph(std::move(czech));
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Built only when the list cannot be read, with the failure's message.
QWidget* failurePage(const std::string& message) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("loadFailed"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(40, 40, 40, 40);
    column->addStretch(1);
    column->addWidget(icons::label(icons::warning, theme::errorRed, 40), 0, Qt::AlignHCenter);
    auto* title = heading("Seznam hráčů nelze načíst.", 18);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(centredText(message, "loadFailure"));
    column->addStretch(2);
    return page;
}

}  // namespace

PlayersPage::PlayersPage(AppContext& context, QWidget* parent)
    : Page(context, parent), model_(new PlayersModel(this)), filter_(new PlayerFilter(model_, this)) {
    QVBoxLayout* layout = scaffold(title);
    // Until the players are loaded the list stands empty, without a count
    // or a message that would pretend to know.
    body_ = new QStackedWidget;
    QVBoxLayout* column = nullptr;
    list_ = centredColumn(column);
    body_->addWidget(list_);
    empty_ = centredText("Zatím nejsou uloženi žádní hráči.", "empty");
    body_->addWidget(empty_);
    search_ = field("Hledat podle jména nebo přezdívky");
    search_->setObjectName(QStringLiteral("search"));
    // noMatch_ is created further down, so the search text must not be set in between: this
    // handler would use the pointer before it has a value.
    connect(search_, &Field::textChanged, this, [this](const QString& text) {
        filter_->setSearchText(text);
        updateNoMatch();
    });
    column->addWidget(search_);
    noMatch_ = centredText("Žádný hráč neodpovídá hledání.", "noMatch");
    noMatch_->hide();
    column->addWidget(noMatch_);
    view_ = newPlayersView();
    view_->setModel(filter_);
    onLanguageChange(view_, [this] { view_->setAccessibleName(trq(title)); });
    connect(view_, &CardListView::actionRequested, this, [this](int action, const QModelIndex& index, bool byKey) {
        // A search can leave only source rows 2 and 5; the second card then has filter row 1 but
        // is the player in row 5. The player is copied because a reload replaces the vector that
        // player() refers into.
        const Player player = model_->player(filter_->mapToSource(index).row());
        switch (static_cast<PlayerAction>(action)) {
            case PlayerAction::open:
                open(player);
                break;
            case PlayerAction::edit:
                edit(player);
                break;
            case PlayerAction::remove:
                byKey ? askToRemove(player) : remove(player);
                break;
        }
    });
    column->addWidget(view_, 1);

    layout->addWidget(body_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 8, 20, 18);
    auto* addButton = textButton("Přidat hráče", ButtonKind::filled);
    addButton->setObjectName(QStringLiteral("addPlayer"));
    addButton->setIcon(icons::icon(icons::personAdd, theme::card));
    addButton->setMinimumWidth(320);
    connect(addButton, &QPushButton::clicked, this, &PlayersPage::add);
    bottom->addWidget(addButton, 0, Qt::AlignHCenter);
    layout->addLayout(bottom);

    // Comes last, because the callbacks of load use body_, view_ and noMatch_.
    load();
}

void PlayersPage::returned() { load(); }

void PlayersPage::load() {
    database().run(
        this, [](AppDatabase& db) { return db.players(); },
        [this](std::vector<Player> players) {
            // Keyboard users stay where they were, for instance after deleting a row.
            const int row = view_->currentIndex().row();
            // The row has to be read before this reset, which clears the view's current index.
            // With no current row it is -1 and nothing is restored below.
            model_->setPlayers(std::move(players));
            // The row counts filtered cards. Deleting the last of five leaves row 4 against four
            // rows, and the smaller of 4 and 3 selects the new last card.
            if (row >= 0 && filter_->rowCount() > 0)
                view_->setCurrentIndex(filter_->index(std::min(row, filter_->rowCount() - 1), 0));
            titleBar()->setTitle(std::string(title) + " (" + std::to_string(model_->rowCount()) + "/100)");
            // Decided by the unfiltered count, so a search without a hit keeps the search field on
            // screen and only noMatch_ appears.
            body_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : list_);
            updateNoMatch();
            emit reloaded();
        },
        [this](const ErrorValue& failure) {
            showFailure(errorText(failure));
            emit reloaded();
        });
}

void PlayersPage::showFailure(const std::string& message) {
    model_->setPlayers({});
    titleBar()->setTitle(title);
    // Deleting a widget takes it out of body_ as well, so repeated failures do not pile up pages.
    // The first time the pointer is null and delete does nothing.
    delete failure_;
    failure_ = failurePage(message);
    body_->addWidget(failure_);
    body_->setCurrentWidget(failure_);
}

void PlayersPage::updateNoMatch() { noMatch_->setVisible(filter_->rowCount() == 0); }

void PlayersPage::open(const Player& player) { navigator().push(new PlayerDetailsPage(context(), player)); }

void PlayersPage::add() {
    auto* dialog = new PlayerDialog(std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() below returns at once, so the entry is read here, when the dialog is accepted and
    // before it deletes itself on closing.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { store(&AppDatabase::addPlayer, dialog->result()); });
    dialog->open();
}

void PlayersPage::edit(const Player& player) {
    auto* dialog = new PlayerDialog(player, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { store(&AppDatabase::updatePlayer, dialog->result()); });
    dialog->open();
}

void PlayersPage::remove(const Player& player) {
    // The statistics rows of a player stay when the player is deleted, so
    // adding the same record again (its id, fields and creation time) brings
    // back everything that was there.
    database().run(
        this, [id = player.id](AppDatabase& db) { db.deletePlayer(id); },
        [this, player] {
            load();
            Snackbar::of(this).showMessage(
                "Odstraněno z databáze hráčů.", Snackbar::Kind::success, "Vrátit",
                [this, player] { store(&AppDatabase::restorePlayer, player); }, this);
        });
}

void PlayersPage::askToRemove(const Player& player) {
    confirmAction(
        this, "Odstranit hráče?",
        qs(player.displayName) + QStringLiteral("\n\n") + trq("Turnaje, ve kterých hráč hraje, zůstanou beze změny."),
        "Zrušit", "Odstranit", [this, player] { remove(player); });
}

// Takes the operation as a member pointer, so adding, updating and restoring share one path that
// ends in a reload.
void PlayersPage::store(void (AppDatabase::*operation)(const Player&), const Player& player) {
    database().run(
        this, [operation, player](AppDatabase& db) { (db.*operation)(player); }, [this] { load(); });
}

}  // namespace arvelo
