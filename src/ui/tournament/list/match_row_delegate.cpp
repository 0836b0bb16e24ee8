/*
 * Draws and measures the two kinds of row in a round list, section headings and match cards.
 * paint() asks the model for the row's kind and hands over to the painting method for it, which
 * takes its texts, status and badge number through the model's roles. The arrow depends on state
 * that the tree view holds, not the model. The two row heights are constants that MatchTreeView
 * also adds up to find its own height, so painting has to fit inside them.
 */
#include "ui/tournament/list/match_row_delegate.h"

#include <QPainter>
#include <QPainterPath>
#include <QTreeView>

#include "ui/app/theme.h"
#include "ui/tournament/list/match_tree_model.h"
#include "ui/widgets/icons.h"

namespace arvelo {
namespace {

// The status arrives as an int cast back to the enum, so the grey after the switch serves a value
// that matches no case.
QRgb badgeColour(MatchStatus status) {
    switch (status) {
        case MatchStatus::waiting:
            return theme::matchWaiting;
        case MatchStatus::ready:
            return theme::matchReady;
        case MatchStatus::playing:
            return theme::accent;
        case MatchStatus::completed:
            return theme::matchCompleted;
    }
    return theme::grey;
}

// Takes the font by value, so the option's font stays as it was for the next use.
QFont sized(QFont font, int pixels, bool bold) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

// MatchTreeView::sizeHint() counts with the same two constants. A height that varied by row here
// would leave the list too tall or cut off its last rows.
QSize MatchRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto kind = static_cast<MatchTreeModel::Kind>(index.data(MatchTreeModel::kindRole).toInt());
    return {option.rect.width(), kind == MatchTreeModel::Kind::section ? sectionHeight : matchHeight};
}

void MatchRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The painting methods change pen, brush and font and do not put them back; this pair keeps
    // those changes from reaching the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (static_cast<MatchTreeModel::Kind>(index.data(MatchTreeModel::kindRole).toInt()) ==
        MatchTreeModel::Kind::section)
        paintSection(painter, option, index);
    else
        paintMatch(painter, option, index);
    painter->restore();
}

void MatchRowDelegate::paintSection(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QRect r = option.rect.adjusted(4, 0, -4, 0);
    // The model does not know which sections are open, so the view is asked. Without a tree view
    // as the widget the heading is drawn as closed.
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    const bool expanded = view && view->isExpanded(index);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(theme::color(theme::focusTint));
        painter->drawRoundedRect(r.adjusted(0, 3, 0, -3), 8, 8);
    }
    // The arrow is a character of the icon font, so the painter switches to that font and then
    // back to the text font.
    QFont glyphs(icons::family());
    glyphs.setPixelSize(24);
    painter->setFont(glyphs);
    painter->setPen(theme::color(theme::primary));
    const QRect arrow(r.left() + 4, r.top(), 28, r.height());
    painter->drawText(arrow, Qt::AlignCenter, QString(QChar(expanded ? icons::expandMore : icons::chevronRight)));
    painter->setFont(sized(option.font, 16, true));
    painter->setPen(theme::color(theme::text));
    // The arrow's box ends 32 pixels from the left edge of r, so the heading starts 6 pixels after
    // it. The bold font must already be set, since fontMetrics() measures with the painter's
    // current font.
    const QRect text = r.adjusted(38, 0, -8, 0);
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
}

void MatchRowDelegate::paintMatch(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // A row of 66 pixels leaves a card of 60, with 6 pixels between neighbouring cards.
    const QRect card = option.rect.adjusted(4, 3, -4, -3);
    painter->setPen(QPen(theme::color(option.state & QStyle::State_HasFocus ? theme::accent : theme::cardBorder),
                         option.state & QStyle::State_HasFocus ? 2 : 1));
    painter->setBrush(theme::color(theme::card));
    // The half pixel puts the centre of a one-pixel border on pixel centres, so that antialiasing
    // does not smear it over two rows.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const auto status = static_cast<MatchStatus>(index.data(MatchTreeModel::statusRole).toInt());
    const QRect badge(card.left() + 12, card.center().y() - 16, 32, 32);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme::color(badgeColour(status)));
    painter->drawEllipse(badge);
    painter->setPen(theme::color(theme::onColour));
    painter->setFont(sized(option.font, 13, true));
    painter->drawText(badge, Qt::AlignCenter, QString::number(index.data(MatchTreeModel::badgeRole).toLongLong()));

    const QString score = index.data(MatchTreeModel::scoreRole).toString();
    const QFont scoreFont = sized(option.font, 20, true);
    // Measured with the font that draws the score later, plus 16 pixels of room. Without a score
    // the width is 0 and the title and subtitle get the space.
    const int scoreWidth = score.isEmpty() ? 0 : QFontMetrics(scoreFont).horizontalAdvance(score) + 16;
    // The 24 is 12 pixels on each side of the text. In a row 400 wide starting at 0, the card's
    // right is 395 and the badge's right 47; a score width of 60 leaves 395 - 47 - 24 - 60 = 264
    // for text starting at 59, and the score's box starts at 327, clear of it.
    const QRect text(badge.right() + 12, card.top() + 8, card.right() - badge.right() - 24 - scoreWidth,
                     card.height() - 16);
    const QFont titleFont = sized(option.font, 14, true);
    const QFont subtitleFont = sized(option.font, 12, false);
    painter->setPen(theme::color(theme::text));
    painter->setFont(titleFont);
    painter->drawText(QRect(text.left(), text.top(), text.width(), text.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    painter->setPen(theme::color(theme::grey));
    painter->setFont(subtitleFont);
    painter->drawText(
        QRect(text.left(), text.center().y(), text.width(), text.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(subtitleFont)
            .elidedText(index.data(MatchTreeModel::subtitleRole).toString(), Qt::ElideRight, text.width()));
    if (!score.isEmpty()) {
        painter->setPen(theme::color(theme::text));
        painter->setFont(scoreFont);
        painter->drawText(QRect(card.right() - scoreWidth - 8, card.top(), scoreWidth, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, score);
    }
}

}  // namespace arvelo
