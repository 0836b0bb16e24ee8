#pragma once
// The players' board: a second top-level window for a TV or projector at the
// venue. It shows every station with its called or playing match and the
// arrival countdown, the matches next in line, the latest results and, at
// the end, the winner; it follows the session live (changes and undo), the
// language switch, and moves the countdowns every second. It has no controls:
// F11 switches full screen on and off, Escape leaves it; a window that is
// not full screen says so in a corner. Safe to delete at any time, also after
// the session is gone.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScreen;
class QVBoxLayout;

namespace arvelo {

class QrCodeView;
class TournamentSession;
class TrLabel;

namespace board {
class BoardList;
class FitLabel;
class StationTile;
}  // namespace board

class CallBoard : public QWidget {
    Q_OBJECT
public:
    explicit CallBoard(TournamentSession& session, QWidget* parent = nullptr);

    // Opens full screen on a screen other than the program's own when there
    // is one, else as a normal window.
    void showOnPlayersScreen(QWidget* programWindow);

    const std::vector<board::StationTile*>& stations() const { return stations_; }
    board::BoardList* nextMatches() const { return next_; }
    board::BoardList* results() const { return results_; }
    board::FitLabel* winner() const { return winnerName_; }
    bool ticking() const { return timer_.isActive(); }
    // "F11 – celá obrazovka", shown while the board is a window.
    board::FitLabel* fullScreenHint() const { return hint_; }
    // The players' phones' address as a QR code with the address under it, in
    // the corner below the lists; an empty address hides it.
    void setPhoneLink(const QString& url);
    QrCodeView* phoneCode() const { return phoneCode_; }

signals:
    // Shown or hidden, in any way (the toolbar, the window's close, the session's end).
    void shownChanged(bool shown);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void tick();
    void fitCount();
    void rebuildStations(std::size_t count);
    void applyScale();
    void updateTimer();
    void buildPhonePanel();
    void scalePhonePanel(double scale);

    QPointer<TournamentSession> session_;
    board::FitLabel* title_;
    board::FitLabel* remaining_;
    board::FitLabel* remainingCount_;
    QLabel* venue_;
    QHBoxLayout* body_;
    QVBoxLayout* right_;
    QWidget* stationPanel_;
    QGridLayout* stationGrid_;
    std::vector<board::StationTile*> stations_;
    QWidget* winnerPanel_;
    QLabel* trophy_;
    TrLabel* winnerCaption_;
    board::FitLabel* winnerName_;
    board::FitLabel* bestWoman_;
    board::BoardList* next_;
    board::BoardList* results_;
    QWidget* phonePanel_ = nullptr;
    QrCodeView* phoneCode_ = nullptr;
    board::FitLabel* phoneHost_ = nullptr;
    board::FitLabel* phonePath_ = nullptr;
    board::FitLabel* hint_;
    QTimer timer_;
    // A hidden board catches up when it is shown again.
    bool stale_ = true;
};

// The screen for the players: the first one that is not the program's own.
QScreen* playersScreen(const QScreen* programScreen);

}  // namespace arvelo
