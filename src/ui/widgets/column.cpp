#include "ui/widgets/column.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/widgets/accessible.h"

namespace arvelo {

CentredColumn::CentredColumn(int maximumWidth, QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Tab stops here too while it holds a text longer than the view, so that
    // the keys scroll it; the style marks it.
    setProperty("column", true);
    auto* viewport = new QWidget;
    viewport->setObjectName(QStringLiteral("column"));
    auto* centring = new QHBoxLayout(viewport);
    centring->setContentsMargins(20, 24, 20, 24);
    auto* content = new QWidget;
    content->setMaximumWidth(maximumWidth);
    centring->addWidget(content);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(10);
    setWidget(viewport);
    scrollStop(this, "Obsah obrazovky");
    followFocus(this);
}

void followFocus(QScrollArea* area) {
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        // What was clicked is in view already; scrolling under the pointer would move it away.
        if (!now || QGuiApplication::mouseButtons() != Qt::NoButton || !area->widget() ||
            !area->widget()->isAncestorOf(now))
            return;
        // A control taller than the view that is partly in it is as much in
        // view as it can be: scrolling to its top would only move the screen.
        const QRect shown(now->mapTo(area->viewport(), QPoint(0, 0)), now->size());
        if (shown.height() > area->viewport()->height() && shown.intersects(area->viewport()->rect())) return;
        area->ensureWidgetVisible(now, 16, 16);
    });
}

QWidget* separator() {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("separator"));
    line->setAttribute(Qt::WA_StyledBackground);
    return line;
}

}  // namespace arvelo
