#pragma once
// A titled list on the players' board ("Na řadě", "Poslední výsledky"): up
// to a fixed number of lines, each a match and a detail (round or score) at
// its right, or one dim line when there is nothing to list.

#include <QWidget>
#include <string>
#include <vector>

#include "ui/board/board_texts.h"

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

// The lines themselves, painted: the match on the left, the detail in a
// column of fixed width on the right. Screen readers read them as one static
// text, "match, detail. match, detail".
class BoardLines : public QWidget {
    Q_OBJECT
public:
    explicit BoardLines(QWidget* parent = nullptr);

    const std::vector<ListLine>& lines() const { return lines_; }
    void setLines(const std::vector<ListLine>& lines);
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitHeight();

    std::vector<ListLine> lines_;
    double scale_ = 1;
    QFont matchFont_;
    QFont detailFont_;
};

}  // namespace arvelo::board
