#include "ui/wizard/two_line_delegate.h"

#include <QApplication>
#include <QPainter>

#include "ui/app/theme.h"
#include "ui/wizard/registry_model.h"

namespace arvelo {

namespace {
constexpr int padding = 8;
}

void TwoLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The row's background and focus as the style draws them, without its text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    painter->save();
    const QRect area = option.rect.adjusted(padding, padding / 2, -padding, -padding / 2);
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    painter->setFont(bold);
    painter->setPen(theme::color(theme::text));
    const QRect first(area.left(), area.top(), area.width(), boldMetrics.height());
    painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                      boldMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width()));
    QFont small = option.font;
    small.setPixelSize(12);
    painter->setFont(small);
    painter->setPen(theme::color(theme::grey));
    const QRect second(area.left(), first.bottom() + 2, area.width(), QFontMetrics(small).height());
    painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter, index.data(secondLineRole).toString());
    painter->restore();
}

QSize TwoLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    QFont bold = option.font;
    bold.setBold(true);
    QFont small = option.font;
    small.setPixelSize(12);
    return {160, QFontMetrics(bold).height() + QFontMetrics(small).height() + 2 + padding};
}

}  // namespace arvelo
