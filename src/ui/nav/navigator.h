#pragma once
// The navigation stack of the main window. Screens are pushed on top,
// popped, or replaced; a screen that is removed is deleted, so results that
// arrive for it later are dropped. Escape and Alt+Left go back one screen
// where the screen has a back button.

#include <QStackedWidget>

namespace arvelo {

class Page;

class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    void push(Page* page);
    // Closes the top screen (never the last one) and tells the one below.
    void pop();
    // Puts the page in place of the top screen, which cannot be returned to.
    void replace(Page* page);

    Page* top() const;
    int depth() const { return count(); }

signals:
    void topChanged(Page* top);

private:
    void removeTop();
    void activate(Page* page);
};

}  // namespace arvelo
