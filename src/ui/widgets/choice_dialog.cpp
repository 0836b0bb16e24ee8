#include "ui/widgets/choice_dialog.h"

#include <QFontMetrics>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"

namespace arvelo {

namespace {

constexpr int narrowest = 360;
constexpr int widestList = 560;
constexpr int rowPadding = 14;  // the row's own padding in the style sheet, and some air

}  // namespace

ChoiceDialog::ChoiceDialog(QWidget* parent, std::string czechTitle, QStringList lines)
    : Dialog(parent, czechTitle), model_(new QStringListModel(std::move(lines), this)), list_(new QListView) {
    setObjectName(QStringLiteral("choiceDialog"));
    list_->setObjectName(QStringLiteral("choices"));
    // Screen readers name the list by the question it answers.
    onLanguageChange(list_, [this, czechTitle] { list_->setAccessibleName(trq(czechTitle)); });
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setWordWrap(false);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setSpacing(0);
    list_->setProperty("choices", true);
    // The whole list shows without its own scroll bar; the dialog's body
    // scrolls instead when the screen is too small.
    list_->ensurePolished();
    const QFontMetrics metrics(list_->font());
    const int rowHeight = model_->rowCount() > 0 ? list_->sizeHintForRow(0) : 0;
    int widest = 0;
    for (const QString& line : model_->stringList()) widest = qMax(widest, metrics.horizontalAdvance(line));
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFixedHeight(rowHeight * static_cast<int>(model_->rowCount()) + 2 * list_->frameWidth());
    list_->setMinimumWidth(qBound(narrowest, widest + 4 * rowPadding, widestList));
    if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0));
    body()->addWidget(list_);

    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(addAction("Zrušit"), &QPushButton::clicked, this, &QDialog::reject);
}

void ChoiceDialog::choose(int row) {
    // A double click reports the line twice; only the first choice counts.
    if (!isVisible() || row < 0) return;
    chosen_ = row;
    accept();
    emit chosen(row);
}

void chooseOne(QWidget* parent, std::string czechTitle, QStringList lines, std::function<void(int)> chosen) {
    auto* dialog = new ChoiceDialog(parent, std::move(czechTitle), std::move(lines));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &ChoiceDialog::chosen, dialog, std::move(chosen));
    dialog->open();
}

}  // namespace arvelo
