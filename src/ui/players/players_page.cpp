#include "ui/players/players_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/db/database_worker.h"
#include "ui/nav/navigator.h"
#include "ui/players/player_card.h"
#include "ui/players/player_details_page.h"
#include "ui/players/player_dialog.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/column.h"
#include "ui/widgets/field.h"
#include "ui/widgets/title_bar.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 760;

bool matches(const Player& player, const QString& needle) {
    for (const std::string* text : {&player.displayName, &player.firstName, &player.lastName, &player.nickname})
        if (qs(*text).toLower().contains(needle))
            return true;
    return false;
}

}  // namespace

PlayersPage::PlayersPage(AppContext& context, QWidget* parent) : Page(context, parent) {
    QVBoxLayout* layout = scaffold("Databáze hráčů (0/100)");
    body_ = new QStackedWidget;
    auto* empty = paragraph("Zatím nejsou uloženi žádní hráči.");
    empty->setObjectName(QStringLiteral("empty"));
    empty->setAlignment(Qt::AlignCenter);
    body_->addWidget(empty);

    auto* scroll = new CentredColumn(columnWidth);
    QVBoxLayout* column = scroll->column();
    search_ = field("Hledat podle jména nebo přezdívky");
    search_->setObjectName(QStringLiteral("search"));
    connect(search_, &Field::textChanged, this, &PlayersPage::showList);
    column->addWidget(search_);
    noMatch_ = paragraph("Žádný hráč neodpovídá hledání.");
    noMatch_->setObjectName(QStringLiteral("noMatch"));
    noMatch_->setAlignment(Qt::AlignCenter);
    column->addWidget(noMatch_);
    list_ = new QVBoxLayout;
    list_->setSpacing(8);
    column->addLayout(list_);
    column->addStretch(1);
    body_->addWidget(scroll);
    layout->addWidget(body_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 8, 20, 18);
    auto* addButton = textButton("Přidat hráče", ButtonKind::filled);
    addButton->setObjectName(QStringLiteral("addPlayer"));
    addButton->setIcon(icons::icon(icons::personAdd, 0xFFFFFFFF));
    addButton->setMinimumWidth(320);
    connect(addButton, &QPushButton::clicked, this, &PlayersPage::add);
    bottom->addWidget(addButton, 0, Qt::AlignHCenter);
    layout->addLayout(bottom);

    load();
}

void PlayersPage::returned() {
    load();
}

std::vector<Player> PlayersPage::shownPlayers() const {
    const QString needle = search_->text().trimmed().toLower();
    std::vector<Player> shown;
    for (const Player& player : players_)
        if (needle.isEmpty() || matches(player, needle))
            shown.push_back(player);
    return shown;
}

void PlayersPage::load() {
    database().run(this, [](AppDatabase& db) { return db.players(); },
                   [this](std::vector<Player> players) {
                       players_ = std::move(players);
                       titleBar()->setTitle("Databáze hráčů (" + std::to_string(players_.size()) + "/100)");
                       body_->setCurrentIndex(players_.empty() ? 0 : 1);
                       showList();
                       emit reloaded();
                   });
}

void PlayersPage::showList() {
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const std::vector<Player> shown = shownPlayers();
    noMatch_->setVisible(shown.empty());
    for (const Player& player : shown) {
        auto* card = new PlayerCard(player);
        connect(card, &Card::activated, this,
                [this, player] { navigator().push(new PlayerDetailsPage(context(), player)); });
        connect(card, &PlayerCard::editRequested, this, [this, player] { edit(player); });
        connect(card, &PlayerCard::deleteRequested, this, [this, player] { remove(player); });
        list_->addWidget(card);
    }
}

void PlayersPage::add() {
    auto* dialog = new PlayerDialog(std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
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
    database().run(this, [id = player.id](AppDatabase& db) { db.deletePlayer(id); }, [this] { load(); });
}

void PlayersPage::store(void (AppDatabase::*operation)(const Player&), const Player& player) {
    database().run(this, [operation, player](AppDatabase& db) { (db.*operation)(player); }, [this] { load(); });
}

}  // namespace arvelo
