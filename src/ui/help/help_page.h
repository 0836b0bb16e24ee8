#pragma once
// The fixed help text in five tabs.

#include "ui/nav/page.h"

class QTabWidget;

namespace arvelo {

class HelpPage : public Page {
    Q_OBJECT
public:
    explicit HelpPage(AppContext& context, QWidget* parent = nullptr);
    QTabWidget* tabs() const { return tabs_; }

private:
    QTabWidget* tabs_;
};

}  // namespace arvelo
