/*
 * Paints the badge of a player's card and sets which icons and keys stand for which action. Sizes,
 * icon buttons and the action of the card itself are handed to CardDelegate. Actions travel as
 * ints cast from PlayerAction in both the delegate and the key map, so a click and a key give the
 * same number for the same action.
 */
#include "ui/players/player_card_delegate.h"

#include <QPainter>

#include "ui/app/theme.h"
#include "ui/players/players_model.h"
#include "ui/widgets/icons.h"

namespace arvelo {

namespace {

constexpr CardShape shape{
    .height = 64, .padding = 14, .signSize = 42, .buttonSize = 36, .buttonInset = 8, .textInset = 10, .lineGap = 2};

}  // namespace

PlayerCardDelegate::PlayerCardDelegate(QObject* parent)
    : CardDelegate(
          shape,
          {{icons::icon(icons::edit, theme::primary), "Náhled a úprava", static_cast<int>(PlayerAction::edit)},
           {icons::icon(icons::deleteOutline, theme::errorRed), "Odstranit", static_cast<int>(PlayerAction::remove)}},
          static_cast<int>(PlayerAction::open), parent) {}

// The pen is off while the disc is filled, so it gets no outline, and is set again because
// drawText() draws with the pen.
void PlayerCardDelegate::paintSign(QPainter* painter, const QStyleOptionViewItem& option, const QRect& sign,
                                   const QModelIndex& index) const {
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme::color(theme::highlightedCard));
    painter->drawEllipse(sign);
    painter->setPen(theme::color(theme::primary));
    QFont font = option.font;
    font.setPixelSize(17);
    font.setBold(true);
    painter->setFont(font);
    painter->drawText(sign, Qt::AlignCenter, index.data(PlayersModel::badgeRole).toString());
}

CardListView* newPlayersView(QWidget* parent) {
    const int open = static_cast<int>(PlayerAction::open);
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are listed.
    auto* view = new CardListView(new PlayerCardDelegate,
                                  {{Qt::Key_Return, open},
                                   {Qt::Key_Enter, open},
                                   {Qt::Key_Space, open},
                                   {Qt::Key_F2, static_cast<int>(PlayerAction::edit)},
                                   {Qt::Key_Delete, static_cast<int>(PlayerAction::remove)}},
                                  parent);
    view->setObjectName(QStringLiteral("players"));
    return view;
}

}  // namespace arvelo
