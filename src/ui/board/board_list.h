#pragma once
// A titled list on the players' board ("Na řadě", "Poslední výsledky"): up
// to a fixed number of lines, each a match and a detail (round or score) at
// its right, or one dim line when there is nothing to list. The lines are
// painted by one widget from shared text pictures, and only the lines that
// changed are painted again.

#include <QWidget>
#include <string>
#include <vector>

#include "ui/board/board_texts.h"
#include "ui/board/spoken_text.h"
#include "ui/board/text_picture.h"

namespace arvelo {
class TrLabel;
}

namespace arvelo::board {

class BoardLines;

class BoardList : public QWidget {
    Q_OBJECT
public:
    BoardList(std::string czechTitle, std::string czechEmpty, std::size_t capacity, QWidget* parent = nullptr);

    std::size_t capacity() const { return capacity_; }
    void setLines(const std::vector<ListLine>& lines);
    void setScale(double scale);
    // The lines shown, "match | detail", for tests.
    QStringList texts() const;

private:
    std::size_t capacity_;
    TrLabel* title_;
    TrLabel* empty_;
    BoardLines* lines_;
};

// The lines themselves: the match on the left, the detail in a column of
// fixed width on the right.
class BoardLines : public QWidget, public SpokenText {
    Q_OBJECT
public:
    explicit BoardLines(QWidget* parent = nullptr);

    const std::vector<ListLine>& lines() const { return lines_; }
    void setLines(const std::vector<ListLine>& lines);
    void setScale(double scale);
    QString spokenText() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QRect match;
        QRect detail;
        QRect whole;
    };
    Row row(std::size_t index) const;
    void restyle();

    std::vector<ListLine> lines_;
    double scale_ = 1;
    int pitch_ = 0;
    int gap_ = 0;
    int detailWidth_ = 0;
    TextLook matchLook_;
    TextLook detailLook_;
};

}  // namespace arvelo::board
