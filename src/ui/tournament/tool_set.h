#pragma once
// The tournament screen's toolbar as actions. Each tool is one QAction that
// holds its shortcut, tooltip, enabled state and name (what screen readers
// say), with the button that shows it. ToolSet::update() is the one place
// that sets them all from the session (busy, running or finished, what can
// be called), the view and the language, so a key acts exactly when its
// button does.

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace arvelo {

class TournamentSession;

// One tool. Rules left unset always hold.
class Tool : public QAction {
    Q_OBJECT
public:
    // `name`: the tool's name in the current language (an icon button has no
    // text, so screen readers name it after this).
    Tool(QAbstractButton* button, std::function<QString()> name, QObject* parent);

    Tool& shownWhen(std::function<bool()> rule);
    Tool& enabledWhen(std::function<bool()> rule);
    // Acts while a change is being stored (otherwise disabled then).
    Tool& whileBusy();
    // The keys act exactly when the button can be pressed.
    Tool& keys(const QKeySequence& keys);
    // Several keys for the same tool; the first is the one the tooltip names.
    Tool& keys(const QList<QKeySequence>& keys);
    // …and also while the button is hidden: calls that work from the keyboard
    // in either view while their buttons are shown in one.
    Tool& keysWhileHidden();
    // An on/off tool: its state follows the button's however that was
    // changed (a click, the keys, a screen reader's toggle), and the button
    // follows the tool's.
    Tool& onOff();
    // The tooltip in the current language, without the keys (which are added).
    Tool& toolTipText(std::function<QString()> text);

    QAbstractButton* button() const { return button_; }
    // Sets the action from the rules, then shows it on the button.
    void update(bool busy);

private:
    QAbstractButton* button_;
    std::function<QString()> name_;
    std::function<bool()> shown_;
    std::function<bool()> enabled_;
    bool whileBusy_ = false;
    bool keysWhileHidden_ = false;
    std::function<QString()> toolTip_;
};

class ToolSet : public QObject {
    Q_OBJECT
public:
    ToolSet(QWidget* screen, const TournamentSession& session);

    // A tool shown by `button`: the button and the tool's keys trigger it,
    // and then it runs `run`.
    Tool& add(QAbstractButton* button, std::function<QString()> name, std::function<void()> run);

    // Applies every rule again. The session's changes, its busy flag and a
    // language switch call it by themselves; the screen calls it when the
    // view changes.
    void update();

private:
    QWidget* screen_;
    const TournamentSession& session_;
    std::vector<Tool*> tools_;
};

}  // namespace arvelo
