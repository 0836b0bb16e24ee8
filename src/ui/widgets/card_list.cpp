#include "ui/widgets/card_list.h"

#include <QListView>

namespace arvelo {

void setUpCardList(QListView& view) {
    view.setFrameShape(QFrame::NoFrame);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setUniformItemSizes(true);
    view.setMouseTracking(true);
    view.setAutoFillBackground(false);
    view.viewport()->setAutoFillBackground(false);
    view.viewport()->setAttribute(Qt::WA_Hover);
    view.viewport()->setCursor(Qt::PointingHandCursor);
}

}  // namespace arvelo
