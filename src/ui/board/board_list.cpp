#include "ui/board/board_list.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/app/theme.h"
#include "ui/board/board_style.h"
#include "ui/widgets/tr_label.h"

namespace arvelo::board {
namespace {

constexpr double titlePixels = 34;
constexpr double matchPixels = 36;
constexpr double detailPixels = 28;
constexpr double detailWidth = 180;
constexpr double lineGap = 12;
constexpr double columnGap = 24;

}  // namespace

BoardList::BoardList(std::string czechTitle, std::string czechEmpty, std::size_t capacity, QWidget* parent)
    : QWidget(parent), capacity_(capacity) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new TrLabel(std::move(czechTitle));
    layout->addWidget(title_);
    empty_ = new TrLabel(std::move(czechEmpty));
    setColors(empty_, theme::boardDim, theme::boardBackground);
    layout->addWidget(empty_);
    lines_ = new BoardLines;
    layout->addWidget(lines_);
    setLines({});
}

void BoardList::setLines(const std::vector<ListLine>& lines) {
    empty_->setVisible(lines.empty());
    lines_->setVisible(!lines.empty());
    lines_->setLines(lines);
}

void BoardList::setScale(double scale) {
    styleHeading(title_, titlePixels, scale);
    static_cast<QVBoxLayout*>(layout())->setSpacing(px(14, scale));
    empty_->setFont(typeface(matchPixels, scale, false));
    lines_->setScale(scale);
}

QStringList BoardList::texts() const {
    QStringList texts;
    for (const ListLine& line : lines_->lines()) texts << line.match + QStringLiteral(" | ") + line.detail;
    return texts;
}

BoardLines::BoardLines(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Every pixel is painted here, the gaps included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    speaksText();
    matchLook_.ink = theme::boardText;
    detailLook_.ink = theme::boardDim;
    matchLook_.paper = detailLook_.paper = theme::boardBackground;
    setScale(1);
}

void BoardLines::setLines(const std::vector<ListLine>& lines) {
    if (lines == lines_) return;
    if (lines.size() != lines_.size()) {
        lines_ = lines;
        restyle();
        update();
    } else {
        // A list that moves down by one line repaints every line, but each
        // from a picture that is ready.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] != lines_[i]) update(row(i).whole);
        lines_ = lines;
    }
    spokenTextChanged(this);
}

void BoardLines::setScale(double scale) {
    scale_ = scale;
    matchLook_.setFont(typeface(matchPixels, scale));
    detailLook_.setFont(typeface(detailPixels, scale, false));
    restyle();
    update();
}

QString BoardLines::spokenText() const {
    QStringList spoken;
    for (const ListLine& line : lines_) spoken << line.match + QStringLiteral(", ") + line.detail;
    return spoken.join(QStringLiteral(". "));
}

void BoardLines::restyle() {
    gap_ = px(lineGap, scale_);
    detailWidth_ = px(detailWidth, scale_);
    const int height = QFontMetrics(matchLook_.font).height();
    pitch_ = height + gap_;
    matchLook_.height = detailLook_.height = height;
    matchLook_.width = std::max(0, width() - detailWidth_ - px(columnGap, scale_));
    detailLook_.width = detailWidth_;
    const int count = static_cast<int>(std::max<std::size_t>(1, lines_.size()));
    setFixedHeight(count * pitch_ - gap_);
}

BoardLines::Row BoardLines::row(std::size_t index) const {
    const int top = static_cast<int>(index) * pitch_;
    const QRect whole(0, top, width(), matchLook_.height);
    return {QRect(0, top, matchLook_.width, matchLook_.height),
            QRect(width() - detailWidth_, top, detailWidth_, matchLook_.height), whole};
}

void BoardLines::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    restyle();
}

void BoardLines::paintEvent(QPaintEvent* event) {
    const int ratio = qRound(devicePixelRatioF() * 100);
    matchLook_.ratio = detailLook_.ratio = ratio;
    QPainter painter(this);
    const QColor paper = QColor::fromRgba(matchLook_.paper);
    // What is left of the region after the lines: the gaps between them.
    QRegion gaps = event->region();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Row r = row(i);
        if (!event->region().intersects(r.whole)) continue;
        gaps -= r.whole;
        paintLine(painter, r.match, textPicture(lines_[i].match, matchLook_), Qt::AlignLeft, matchLook_.paper);
        painter.fillRect(QRect(r.match.topRight() + QPoint(1, 0), r.detail.bottomLeft() - QPoint(1, 0)), paper);
        paintLine(painter, r.detail, textPicture(lines_[i].detail, detailLook_), Qt::AlignRight, detailLook_.paper);
    }
    for (const QRect& gap : gaps) painter.fillRect(gap, paper);
}

}  // namespace arvelo::board
