/*
 * Paints list rows as cards and turns clicks and keys on them into action numbers.
 * CardDelegate::geometry() computes where the parts of a card lie, and paint(), actionAt() and
 * helpEvent() each call it afresh, so what is drawn and what reacts cannot drift apart.
 * CardListView passes the row's rectangle and the mouse position to the delegate and emits
 * actionRequested() with the answer; its keys skip the geometry and act on the current row. The
 * only state kept between paints is a glyph pixmap for each button.
 */
#include "ui/widgets/card_list.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ui/app/text.h"
#include "ui/app/theme.h"

namespace arvelo {

namespace {

constexpr int gap = 8;  // between two cards
constexpr int buttonSpacing = 6;

QFont withPixelSize(QFont font, int pixelSize, bool bold) {
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The mouse position over the view's rows, when the mouse is over this row.
std::optional<QPoint> mouseOver(const QStyleOptionViewItem& option) {
    // Gives nothing when the delegate paints for something other than an item view. The point is
    // in viewport coordinates, like option.rect, so it can be tested against the rectangles from
    // geometry().
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || !(option.state & QStyle::State_MouseOver)) return std::nullopt;
    return view->viewport()->mapFromGlobal(QCursor::pos());
}

}  // namespace

void setUpCardList(QListView& view) {
    view.setFrameShape(QFrame::NoFrame);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view may measure one row and use its size for all, so a delegate's sizeHint() must not
    // depend on the index.
    view.setUniformItemSizes(true);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent() could
    // not light up the round buttons.
    view.setMouseTracking(true);
    view.setAutoFillBackground(false);
    view.viewport()->setAutoFillBackground(false);
    view.viewport()->setAttribute(Qt::WA_Hover);
    view.viewport()->setCursor(Qt::PointingHandCursor);
}

CardDelegate::CardDelegate(CardShape shape, std::vector<CardButton> buttons, int openAction, QObject* parent)
    : QStyledItemDelegate(parent), shape_(shape), openAction_(openAction) {
    for (CardButton& button : buttons) buttons_.push_back({std::move(button), {}});
}

const QPixmap& CardDelegate::Button::at(qreal pixelRatio) const {
    // Filled on first use and again when the pixel ratio changes, as on a move to another screen.
    // Only one ratio is kept, and the next call may replace the pixmap behind the returned
    // reference.
    if (pixmap.isNull() || pixmap.devicePixelRatio() != pixelRatio)
        pixmap = button.icon.pixmap(QSize(iconSize, iconSize), pixelRatio);
    return pixmap;
}

CardGeometry CardDelegate::geometry(const QRect& row) const {
    const CardShape& s = shape_;
    CardGeometry g;
    g.card = QRect(row.left(), row.top(), row.width(), s.height);
    const int middle = g.card.center().y();
    g.sign = QRect(g.card.left() + s.padding, middle - s.signSize / 2, s.signSize, s.signSize);
    // QRect::right() is the last pixel inside, hence the + 1. With a card 400 wide from 0, an
    // inset of 8 and a size of 40, the button starts at 399 - 8 - 40 + 1 = 352 and ends at 391,
    // which leaves 8 pixels free.
    QRect button(g.card.right() - s.buttonInset - s.buttonSize + 1, middle - s.buttonSize / 2, s.buttonSize,
                 s.buttonSize);
    g.buttons.resize(buttons_.size());
    // Filled from the last button to the first, stepping left by a button and its spacing (352,
    // then 306 for size 40), so the vector still reads from left to right and its indexes match
    // buttons_.
    for (auto slot = g.buttons.rbegin(); slot != g.buttons.rend(); ++slot) {
        *slot = button;
        button.translate(-(s.buttonSize + buttonSpacing), 0);
    }
    const int textLeft = g.sign.right() + 1 + s.padding;
    const int textRight = g.buttons.empty() ? g.card.right() + 1 : g.buttons.front().left();
    // A narrow row can leave no room between the sign and the buttons; the width then stops at 0
    // and does not go negative.
    const int textWidth = std::max(0, textRight - s.padding - textLeft);
    g.name = QRect(textLeft, g.card.top() + s.textInset, textWidth, middle - g.card.top() - s.textInset);
    g.line = QRect(textLeft, middle + s.lineGap, textWidth, g.card.bottom() - s.textInset - middle - s.lineGap);
    return g;
}

std::optional<int> CardDelegate::actionAt(const QRect& row, const QPoint& point) const {
    const CardGeometry g = geometry(row);
    // The buttons lie inside the card, so they must be tested before it, or every click would open
    // the row.
    for (std::size_t i = 0; i < g.buttons.size(); ++i)
        if (g.buttons[i].contains(point)) return buttons_[i].button.action;
    if (g.card.contains(point)) return openAction_;
    return std::nullopt;
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const CardGeometry g = geometry(option.rect);
    const bool focused = option.state & QStyle::State_HasFocus;
    const std::optional<QPoint> mouse = mouseOver(option);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    paintFrame(painter, g.card, focused);
    paintSign(painter, option, g.sign, index);

    const QFont nameFont = withPixelSize(option.font, 15, true);
    painter->setFont(nameFont);
    // paintFrame() leaves the painter without a pen, so the text colour has to be set after it.
    painter->setPen(theme::color(theme::text));
    // Measured in the bold name font, not option.fontMetrics, or the text would be cut at the
    // wrong place.
    const QString name = QFontMetrics(nameFont).elidedText(index.data().toString(), Qt::ElideRight, g.name.width());
    painter->drawText(g.name, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, name);
    painter->setFont(option.font);
    painter->setPen(theme::color(theme::darkGrey));
    const QString line =
        option.fontMetrics.elidedText(index.data(cardLineRole).toString(), Qt::ElideRight, g.line.width());
    painter->drawText(g.line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const QRect& button = g.buttons[i];
        // The shade goes down before the glyph, which would otherwise be covered by it.
        if (mouse && button.contains(*mouse)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme::color(theme::hoverShade));
            painter->drawEllipse(button);
        }
        paintGlyph(painter, i, button);
    }
    painter->restore();
}

void CardDelegate::paintFrame(QPainter* painter, const QRect& card, bool focused) const {
    // The border is the card's outline filled below the card itself: two
    // fills cost far less than one stroke of a rounded outline.
    const qreal border = focused ? 2 : 1;
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme::color(focused ? theme::accent : theme::cardBorder));
    painter->drawRoundedRect(QRectF(card), radius, radius);
    painter->setBrush(theme::color(theme::card));
    // The inner radius shrinks with the border (14 to 12 when focused), so the ring keeps its
    // width round the corners.
    painter->drawRoundedRect(QRectF(card).adjusted(border, border, -border, -border), radius - border, radius - border);
}

void CardDelegate::paintGlyph(QPainter* painter, std::size_t button, const QRect& area) const {
    // The centre of an even-sized rectangle is rounded down, hence the - 1: in a button of 40 from
    // 0 it is 19, and 19 - 11 = 8 leaves 8 pixels on both sides of the 24 pixel glyph.
    painter->drawPixmap(area.center() - QPoint(iconSize / 2 - 1, iconSize / 2 - 1),
                        buttons_[button].at(painter->device()->devicePixelRatio()));
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The gap belongs to the row but not to the card: with a height of 72 each row takes 80, and a
    // click on the last 8 finds no action.
    return QSize(option.rect.width(), shape_.height + gap);
}

bool CardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const CardGeometry g = geometry(option.rect);
    for (std::size_t i = 0; i < g.buttons.size(); ++i) {
        if (!g.buttons[i].contains(event->pos())) continue;
        // The rectangle makes the tooltip go away as soon as the mouse leaves this button.
        QToolTip::showText(event->globalPos(), trq(buttons_[i].button.toolTip), view->viewport(), g.buttons[i]);
        return true;
    }
    QToolTip::hideText();
    // Reported as handled, so a tooltip event off the buttons does not go on to the base class.
    return true;
}

CardListView::CardListView(CardDelegate* delegate, std::vector<Key> keys, QWidget* parent)
    : QListView(parent), delegate_(delegate), keys_(std::move(keys)) {
    // setItemDelegate() does not take ownership; as a child, the delegate is deleted with the
    // view. It must not be null.
    delegate->setParent(this);
    setItemDelegate(delegate);
    setUpCardList(*this);
}

void CardListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        for (const Key& key : keys_) {
            // The first entry with this key wins, and a matched key does not reach QListView's own
            // handling.
            if (key.key != event->key()) continue;
            emit actionRequested(key.action, current, true);
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void CardListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QPoint point = event->position().toPoint();
    // Looked up after the base class has run, since slots of its clicked() signal may have changed
    // the model.
    const QModelIndex index = indexAt(point);
    if (event->button() != Qt::LeftButton || !index.isValid()) return;
    if (const std::optional<int> action = delegate_->actionAt(visualRect(index), point))
        emit actionRequested(*action, index, false);
}

void CardListView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    // The round buttons light up under the mouse, which moves within one row.
    const QModelIndex index = indexAt(event->position().toPoint());
    // Repaints the row, and paint() then reads the cursor position again.
    if (index.isValid()) update(index);
}

}  // namespace arvelo
