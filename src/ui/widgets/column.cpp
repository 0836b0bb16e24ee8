#include "ui/widgets/column.h"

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
}

QWidget* separator() {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("separator"));
    line->setAttribute(Qt::WA_StyledBackground);
    return line;
}

}  // namespace arvelo
