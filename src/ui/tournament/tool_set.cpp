#include "ui/tournament/tool_set.h"

#include <QAbstractButton>
#include <QWidget>

#include "ui/app/language_bridge.h"
#include "ui/session/tournament_session.h"
#include "ui/widgets/buttons.h"

namespace arvelo {

Tool::Tool(QAbstractButton* button, std::function<QString()> name, QObject* parent)
    : QAction(parent), button_(button), name_(std::move(name)) {
    setObjectName(button->objectName());
    connect(button, &QAbstractButton::clicked, this, &QAction::trigger);
}

Tool& Tool::onOff() {
    setCheckable(true);
    button_->setCheckable(true);
    // A click toggles the button, which sets the tool: triggering it as well would toggle it back.
    disconnect(button_, &QAbstractButton::clicked, this, &QAction::trigger);
    connect(button_, &QAbstractButton::toggled, this, &QAction::setChecked);
    connect(this, &QAction::toggled, button_, &QAbstractButton::setChecked);
    return *this;
}

Tool& Tool::shownWhen(std::function<bool()> rule) {
    shown_ = std::move(rule);
    return *this;
}

Tool& Tool::enabledWhen(std::function<bool()> rule) {
    enabled_ = std::move(rule);
    return *this;
}

Tool& Tool::whileBusy() {
    whileBusy_ = true;
    return *this;
}

Tool& Tool::keys(const QKeySequence& keys) {
    setShortcut(keys);
    return *this;
}

Tool& Tool::keys(const QList<QKeySequence>& keys) {
    setShortcuts(keys);
    return *this;
}

Tool& Tool::keysWhileHidden() {
    keysWhileHidden_ = true;
    return *this;
}

Tool& Tool::toolTipText(std::function<QString()> text) {
    toolTip_ = std::move(text);
    return *this;
}

void Tool::update(bool busy) {
    const bool shown = !shown_ || shown_();
    // A hidden action is also a disabled one: its keys do nothing.
    setVisible(shown || keysWhileHidden_);
    setEnabled((whileBusy_ || !busy) && (!enabled_ || enabled_()));
    setText(name_());
    if (toolTip_) {
        const QString tip = toolTip_();
        setToolTip(shortcut().isEmpty() ? tip : withShortcut(tip, shortcut()));
    }

    button_->setVisible(shown);
    button_->setEnabled(isEnabled());
    if (toolTip_) button_->setToolTip(toolTip());
    if (button_->text().isEmpty()) button_->setAccessibleName(text());
}

ToolSet::ToolSet(QWidget* screen, const TournamentSession& session)
    : QObject(screen), screen_(screen), session_(session) {
    connect(&session, &TournamentSession::changed, this, &ToolSet::update);
    connect(&session, &TournamentSession::busyChanged, this, &ToolSet::update);
    // Queued: the buttons' own language handlers, connected later, would
    // otherwise overwrite the tooltips set here.
    connect(&LanguageBridge::instance(), &LanguageBridge::changed, this, &ToolSet::update, Qt::QueuedConnection);
}

Tool& ToolSet::add(QAbstractButton* button, std::function<QString()> name, std::function<void()> run) {
    auto* tool = new Tool(button, std::move(name), this);
    connect(tool, &QAction::triggered, this, std::move(run));
    // The screen holds the actions, so their keys act wherever its focus is.
    screen_->addAction(tool);
    tools_.push_back(tool);
    return *tool;
}

void ToolSet::update() {
    for (Tool* tool : tools_) tool->update(session_.busy());
}

}  // namespace arvelo
