#pragma once
// The short message at the bottom of the window, above any action button
// there. One per window; a new message replaces the one shown.

#include <QFrame>
#include <QTimer>
#include <string>

namespace arvelo {

class TrLabel;

class Snackbar : public QFrame {
    Q_OBJECT
public:
    enum class Kind { error, success };

    // The snackbar of the window that holds the widget, created on first use.
    static Snackbar& of(QWidget* widget);

    // Shows the Czech message, translated, for four seconds.
    void showMessage(std::string czech, Kind kind);
    QString text() const;
    Kind kind() const { return kind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Snackbar(QWidget* window);
    void place();

    TrLabel* label_;
    QTimer timer_;
    Kind kind_ = Kind::success;
};

}  // namespace arvelo
