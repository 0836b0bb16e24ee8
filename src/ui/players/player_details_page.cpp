/*
 * Shows one registry player: the stored fields first, then a table of results per sport read from
 * the database. The page starts on a progress bar. When the answer arrives, showStatistics() fills
 * the area kept for it, the stack switches to the content, and statisticsLoaded is emitted last,
 * so a listener finds the page complete. Captions are translated and set again on a language
 * change, while the name, nickname and club are shown as typed.
 */
#include "ui/players/player_details_page.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/db/database_worker.h"
#include "ui/widgets/column.h"
#include "ui/widgets/title_bar.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int columnWidth = 900;
// The order matches the cells built in showStatistics(). The count of 8 is repeated there in the
// table's size and the loops, so a new column has to be added in all these places.
const char* const columnTitles[] = {"Sport", "Typ", "Turnaje", "Z", "V", "R", "P", "Úspěšnost"};

// These are source texts for translation. The return after the switch covers a value that is none
// of the enumerators.
const char* participantTypeText(ParticipantType type) {
    switch (type) {
        case ParticipantType::individual:
            return "Jednotlivci";
        case ParticipantType::pair:
            return "Dvojice";
        case ParticipantType::team:
            return "Týmy";
    }
    return "";
}

const char* genderWord(Gender gender) {
    switch (gender) {
        case Gender::female:
            return "žena";
        case Gender::male:
            return "muž";
        case Gender::unspecified:
            return "neuvedeno";
    }
    return "";
}

}  // namespace

// Three wins in four matches give 3 * 100.0 / 4, shown as "75.0 %". A draw counts as a match but
// not as a win, so one win and one draw give "50.0 %". The early return keeps the division away
// from zero, and the doubled percent sign prints as one.
std::string successRate(const PlayerSportStats& statistics) {
    if (statistics.matchCount == 0) return "–";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%",
                  static_cast<double>(statistics.wins) * 100.0 / static_cast<double>(statistics.matchCount));
    return text;
}

PlayerDetailsPage::PlayerDetailsPage(AppContext& context, Player player, QWidget* parent)
    : Page(context, parent), player_(std::move(player)) {
    QVBoxLayout* layout = scaffold({});
    // The name is data and must not pass through the translation that the
    // title bar's own label applies: it is shown by a plain label in its place.
    auto* title = new QLabel(qs(player_.displayName));
    title->setObjectName(QStringLiteral("dataTitle"));
    // Otherwise QLabel guesses the format, and a name that looks like markup would be rendered
    // instead of shown as typed.
    title->setTextFormat(Qt::PlainText);
    // The font comes from the title bar's own label, so the label that takes its place looks the
    // same.
    title->setFont(titleBar()->title()->font());
    titleBar()->title()->hide();
    titleBar()->setLeading(title);
    body_ = new QStackedWidget;
    auto* progress = new QProgressBar;
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(320);
    auto* waiting = new QWidget;
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(progress, 0, Qt::AlignCenter);
    // This becomes page 0 of the stack and is visible until the statistics arrive. The scrolled
    // column is added second and becomes page 1, which the callback selects by number, so the
    // order of the two must stay.
    body_->addWidget(waiting);

    auto* scroll = new CentredColumn(columnWidth);
    QVBoxLayout* column = scroll->column();
    auto* name = new QLabel(qs(player_.displayName));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    QFont large = name->font();
    large.setPixelSize(26);
    large.setBold(true);
    name->setFont(large);
    name->setObjectName(QStringLiteral("displayName"));
    column->addWidget(name);
    // The table has no rows for these composed lines; their captions are the
    // field names, which it translates.
    for (const auto& [caption, value] :
         {std::pair{"Přezdívka", &player_.nickname}, std::pair{"Klub / tým", &player_.club}}) {
        if (value->empty()) continue;
        auto* line = new QLabel;
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        // The line gets its text only in this callback, which can run again long after the loop.
        // It therefore holds its own copy of the value; the caption is a literal and outlives it.
        onLanguageChange(
            line, [line, caption, text = *value] { line->setText(trq(caption) + QStringLiteral(": ") + qs(text)); });
        column->addWidget(line);
    }
    auto* gender = paragraph(std::string("Pohlaví: ") + genderWord(player_.gender));
    gender->setObjectName(QStringLiteral("gender"));
    column->addWidget(gender);
    column->addSpacing(18);
    column->addWidget(heading("Statistiky podle sportu", 18));
    statisticsArea_ = new QVBoxLayout;
    column->addLayout(statisticsArea_);
    column->addStretch(1);
    body_->addWidget(scroll);
    layout->addWidget(body_, 1);

    // The query captures just a copy of the id and touches no member of the page. The members are
    // written in the second function, which receives the result.
    database().run(
        this, [id = player_.id](AppDatabase& db) { return db.playerStats(id); },
        [this](std::vector<PlayerSportStats> statistics) {
            // Must be set before showStatistics(), which dereferences the optional without a
            // check.
            statistics_ = std::move(statistics);
            showStatistics();
            body_->setCurrentIndex(1);
            emit statisticsLoaded();
        });
}

// Adds to the statistics area without clearing it, so a second call would show everything twice.
// With no statistics it leaves one sentence there, and table() goes on returning null.
void PlayerDetailsPage::showStatistics() {
    if (statistics_->empty()) {
        auto* none = paragraph("Hráč zatím nemá odehraný evidovaný zápas.");
        none->setObjectName(QStringLiteral("noStatistics"));
        statisticsArea_->addWidget(none);
        return;
    }
    table_ = new QTableWidget(static_cast<int>(statistics_->size()), 8);
    table_->setObjectName(QStringLiteral("statistics"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->verticalHeader()->hide();
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No vertical bar is needed, because the height set below makes room for all rows.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    int row = 0;
    for (const PlayerSportStats& s : *statistics_) {
        const std::string cells[] = {s.sport,
                                     participantTypeText(s.participantType),
                                     std::to_string(s.tournamentCount),
                                     std::to_string(s.matchCount),
                                     std::to_string(s.wins),
                                     std::to_string(s.draws),
                                     std::to_string(s.losses),
                                     successRate(s)};
        for (int c = 0; c < 8; ++c) {
            auto* label = new TrLabel(cells[c]);
            label->setContentsMargins(8, 4, 8, 4);
            // The columns from index 2 on hold figures, which line up at the right; sport and type
            // stay at the left.
            if (c >= 2) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setCellWidget(row, c, label);
        }
        ++row;
    }
    // Registered after the cells are filled, since it reads the text of their labels. Each run
    // makes new items, and the table deletes the ones they replace.
    onLanguageChange(table_, [this] {
        for (int c = 0; c < 8; ++c) table_->setHorizontalHeaderItem(c, new QTableWidgetItem(trq(columnTitles[c])));
        // Screen readers read a cell's item, not the label shown in it.
        for (int r = 0; r < table_->rowCount(); ++r)
            for (int c = 0; c < 8; ++c) {
                auto* item = new QTableWidgetItem;
                // The cast relies on every cell holding the label placed in the loop above;
                // another kind of widget there would break it.
                item->setData(Qt::AccessibleTextRole, static_cast<QLabel*>(table_->cellWidget(r, c))->text());
                table_->setItem(r, c, item);
            }
        table_->resizeColumnsToContents();
    });
    table_->resizeRowsToContents();
    // Adds the header, the frame at top and bottom, two spare pixels and every row. A 25 px
    // header, a 1 px frame and three rows of 30 px give 25 + 2 + 2 + 90 = 119. The rows must be
    // resized before this, or the sum would use their earlier heights.
    int height = table_->horizontalHeader()->height() + 2 * table_->frameWidth() + 2;
    for (int r = 0; r < table_->rowCount(); ++r) height += table_->rowHeight(r);
    table_->setFixedHeight(height);
    statisticsArea_->addWidget(table_);
}

}  // namespace arvelo
