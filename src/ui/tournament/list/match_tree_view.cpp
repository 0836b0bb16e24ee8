/*
 * Shows a round list at its full height and keeps the open or closed state of its sections by key.
 * When the model is reset or gains sections, applyExpansion() restores that state. Whenever a
 * section opens or closes, remember() stores it, and each of these paths ends in fitHeight(). The
 * keys survive changes of the model, while its indexes do not survive a reset.
 */
#include "ui/tournament/list/match_tree_view.h"

#include <QHeaderView>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/tournament/list/match_row_delegate.h"
#include "ui/tournament/list/match_tree_model.h"

namespace arvelo {

MatchTreeView::MatchTreeView(MatchTreeModel* model, std::string czechName, QWidget* parent)
    : QTreeView(parent), model_(model) {
    setObjectName(QStringLiteral("matchList"));
    // The view owns the model from here on and deletes it with itself. The model must not be null,
    // as the constructor uses it directly.
    model_->setParent(this);
    setModel(model_);
    setItemDelegate(new MatchRowDelegate(this));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(true);
    // Each click already toggles a heading; expanding on a double click as well would toggle it
    // once more.
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    onLanguageChange(this, [this, czechName = std::move(czechName)] { setAccessibleName(trq(czechName)); });

    // A click on a section heading opens or closes it; match rows do nothing.
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (!index.parent().isValid()) setExpanded(index, !isExpanded(index));
    });
    // These signals also come when the keyboard or applyExpansion() changes a section, so the
    // stored state covers more than clicks.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) { remember(i, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) { remember(i, false); });
    // Connected after setModel(), because Qt calls slots in the order of connection: the view
    // handles the reset or insertion itself first, and the sections are opened afterwards.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyExpansion(0, model_->rowCount() - 1); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid()) applyExpansion(first, last);
        fitHeight();
    });
    // A model filled beforehand sends no signal for its present sections. An empty one gives the
    // range 0 to -1, which opens nothing but still sets the height.
    applyExpansion(0, model_->rowCount() - 1);
}

void MatchTreeView::applyExpansion(int firstSection, int lastSection) {
    for (int row = firstSection; row <= lastSection; ++row) {
        const QModelIndex section = model_->index(row, 0);
        const QString key = section.data(MatchTreeModel::keyRole).toString();
        setExpanded(section, expanded_.value(key, section.data(MatchTreeModel::expandedByDefaultRole).toBool()));
    }
    fitHeight();
}

void MatchTreeView::remember(const QModelIndex& index, bool expanded) {
    expanded_.insert(index.data(MatchTreeModel::keyRole).toString(), expanded);
    fitHeight();
}

// Two open sections with 4 and 2 matches give 2 * 46 + 6 * 66 = 488 pixels, plus the frame. Closed
// sections count only their heading.
QSize MatchTreeView::sizeHint() const {
    int height = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex section = model_->index(row, 0);
        height += MatchRowDelegate::sectionHeight;
        if (isExpanded(section)) height += model_->rowCount(section) * MatchRowDelegate::matchHeight;
    }
    return {QTreeView::sizeHint().width(), height + 2 * frameWidth()};
}

QSize MatchTreeView::minimumSizeHint() const { return {0, sizeHint().height()}; }

void MatchTreeView::fitHeight() { setFixedHeight(sizeHint().height()); }

}  // namespace arvelo
