/*
 * Fills the shared confirmation dialog with the question about one tournament. A large sign stands
 * at the left, and beside it a column gives the tournament's name, what will be lost and what is
 * kept. The dialog deletes nothing itself: the caller acts on its yes signal. The texts carry
 * object names, by which they can be found from outside.
 */
#include "ui/history/history_delete_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/app/text.h"
#include "ui/app/theme.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr int bodyWidth = 480;
constexpr int textWidth = 380;  // lines wrap at a readable width, not at the shortest one
constexpr int iconSize = 40;

}  // namespace

HistoryDeleteDialog::HistoryDeleteDialog(const TournamentSummary& tournament, QWidget* parent)
    : ConfirmDialog(parent, "Odstranit turnaj z historie?", "Ponechat turnaj", "Trvale odstranit") {
    setObjectName(QStringLiteral("historyDeleteDialog"));
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* icon = icons::label(icons::deleteForever, theme::errorRed, iconSize);
    icon->setObjectName(QStringLiteral("deleteIcon"));
    row->addWidget(icon, 0, Qt::AlignTop);

    // The texts share a column no wider than the body, so that they wrap alike.
    auto* column = new QWidget;
    // The column may grow from 380 up to 480 - 40 - 16 = 424 pixels, which is the body less the
    // icon and the gap. The gap is read back from the row, so its spacing has to be set before
    // this.
    column->setMinimumWidth(textWidth);
    column->setMaximumWidth(bodyWidth - iconSize - row->spacing());
    auto* texts = new QVBoxLayout(column);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(10);
    QLabel* name = confirmationText(qs(tournament.name));
    name->setObjectName(QStringLiteral("name"));
    // The label's font is copied, changed and set again, which keeps its family and size and
    // alters the weight alone.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    texts->addWidget(name);
    // An unfinished tournament gets the longer text, which opens with a warning that it is still
    // being played.
    auto* loss = paragraph(tournament.completed
                               ? "Turnaj a všechny jeho uložené výsledky budou trvale odstraněny."
                               : "Pozor: tento turnaj ještě není dokončený. Turnaj a všechny jeho dosavadní výsledky "
                                 "budou trvale odstraněny.");
    loss->setObjectName(QStringLiteral("loss"));
    texts->addWidget(loss);
    auto* kept = paragraph("Databáze hráčů ani jiné turnaje se nesmažou.");
    kept->setObjectName(QStringLiteral("kept"));
    QFont semiBold = kept->font();
    semiBold.setWeight(QFont::DemiBold);
    kept->setFont(semiBold);
    texts->addWidget(kept);
    row->addWidget(column, 1);
    body()->addLayout(row);

    // The base class has already made the button, so here it just gets its sign and the property
    // that marks it as dangerous.
    yesButton()->setIcon(icons::icon(icons::deleteForever, theme::card));
    yesButton()->setProperty("danger", true);
}

}  // namespace arvelo
