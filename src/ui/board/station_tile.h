#pragma once
// One station on the players' board: its name, the state of its match
// (countdown, playing, free) and the two names of the match, large.

#include <QFrame>
#include <QRgb>

#include "ui/board/board_texts.h"

namespace arvelo::board {

class FitLabel;

class StationTile : public QFrame {
    Q_OBJECT
public:
    explicit StationTile(QWidget* parent = nullptr);

    // Station number `index` of the tournament.
    void show(const Tournament& tournament, std::size_t index);
    // Only the status, for the countdown's tick.
    void tick(const Tournament& tournament);
    // Type for a tile `designHeight` pixels high on a 1920 × 1080 screen.
    void setScale(double designHeight, double scale);

    FitLabel* station() const { return station_; }
    FitLabel* match() const { return match_; }
    FitLabel* status() const { return status_; }

private:
    void showStatus(const StationLine& line);

    std::string matchId_;
    FitLabel* station_;
    FitLabel* status_;
    FitLabel* match_;
    QRgb background_ = 0;
};

}  // namespace arvelo::board
