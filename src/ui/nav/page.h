#pragma once
// The base of every screen on the navigation stack.

#include <QWidget>
#include <string>

#include "ui/nav/app_context.h"

class QVBoxLayout;

namespace arvelo {

class DatabaseWorker;
class Navigator;
class TitleBar;

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(AppContext& context, QWidget* parent = nullptr);

    AppContext& context() const { return context_; }
    DatabaseWorker& database() const { return context_.database; }
    Navigator& navigator() const { return context_.navigator; }

    // Called when the screen that this one opened has closed.
    virtual void returned() {}

    // Does what the back button of the title bar does (Escape and Alt+Left
    // come here); false when the screen has no back button.
    bool goBack();

protected:
    // The back button's action: closes the screen. A screen that must ask
    // first overrides it.
    virtual void leave();

    // Lays out the standard screen: a title bar with a back button and the
    // translated title, and returns the layout of the body below it.
    QVBoxLayout* scaffold(std::string czechTitle);
    TitleBar* titleBar() const { return titleBar_; }

private:
    AppContext& context_;
    TitleBar* titleBar_ = nullptr;
};

}  // namespace arvelo
