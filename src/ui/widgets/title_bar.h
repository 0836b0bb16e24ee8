#pragma once
// The bar at the top of a screen: back button (on pushed screens), the
// translated title and the screen's action buttons at the right.

#include <QFrame>
#include <string>

class QHBoxLayout;
class QToolButton;

namespace arvelo {

class TrLabel;

class TitleBar : public QFrame {
    Q_OBJECT
public:
    // plain: a pushed screen with a back button; accent: the orange bar of
    // the home screen, without a back button.
    enum class Style { plain, accent };

    TitleBar(std::string czechTitle, Style style, QWidget* parent = nullptr);

    TrLabel* title() const { return title_; }
    void setTitle(std::string czech);
    void addAction(QWidget* action);
    void setLeading(QWidget* widget);

signals:
    void backRequested();

private:
    QHBoxLayout* layout_;
    TrLabel* title_;
    // The bar's last Tab stop so far: the next action follows it.
    QWidget* lastStop_ = nullptr;
};

}  // namespace arvelo
