/*
 * Gives Qt widgets the names, roles and actions that screen readers ask for. The public functions
 * leave a mark on the widget, either a dynamic property or a PressHandler child, and install one
 * accessibility factory; when Qt first asks for the widget's interface, the factory reads those
 * marks and picks the matching class. Names and descriptions are ordinary widget properties, set
 * from callbacks registered with onLanguageChange. Marks are read when an interface is made, so
 * they have to be in place before that.
 */
#include "ui/widgets/accessible.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include "ui/app/language_bridge.h"
#include "ui/app/text.h"
#include "ui/widgets/tr_label.h"

namespace arvelo {

namespace {

constexpr char decorativeProperty[] = "arveloDecorative";
constexpr char roleProperty[] = "arveloAccessibleRole";
constexpr char pressName[] = "arveloPress";

// Holds what a press does, as a child of the widget it belongs to.
class PressHandler final : public QObject {
public:
    // The widget owns the handler as its QObject parent. The class has no Q_OBJECT, so findChild
    // cannot tell it from other QObjects by type; the object name is what picks it out and must
    // stay unique among the widget's children.
    PressHandler(QWidget* widget, std::function<void()> press) : QObject(widget), press_(std::move(press)) {
        setObjectName(QString::fromLatin1(pressName));
    }
    // press_ must hold a callable, since calling an empty std::function throws
    // std::bad_function_call.
    void press() const { press_(); }

private:
    std::function<void()> press_;
};

// A decorative picture: an image without a name that says it is not shown,
// so screen readers pass over it.
class DecorativeInterface final : public QAccessibleWidget {
public:
    explicit DecorativeInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    // Empty for every kind of text, even if the widget has an accessible name set.
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {}; }
};

// A widget that works as a button; its labels make up its name and description.
class ButtonInterface final : public QAccessibleWidget {
public:
    // The handler is borrowed, not owned: it is a child of the same widget.
    ButtonInterface(QWidget* widget, const PressHandler* handler)
        : QAccessibleWidget(widget, QAccessible::Button), handler_(handler) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name && kind != QAccessible::Description) return QAccessibleWidget::text(kind);
        // A text set on the widget itself wins over anything gathered from its labels.
        const QString own = kind == QAccessible::Name ? widget()->accessibleName() : widget()->accessibleDescription();
        if (!own.isEmpty()) return own;
        QStringList texts;
        // Searches at every depth. isVisibleTo() asks whether a label would show once the widget
        // does, so a card not yet on screen still gets its texts, while labels hidden on purpose
        // are left out.
        for (const QLabel* label : widget()->findChildren<QLabel*>())
            if (label->isVisibleTo(widget()) && !label->text().trimmed().isEmpty()) texts << label->text().trimmed();
        if (kind == QAccessible::Name)
            return widget()->accessibleName().isEmpty() && !texts.isEmpty() ? texts.takeFirst() : QString();
        // The first label is dropped here only when it already serves as the name. Labels "A", "B"
        // and "C" give the name "A" and the description "B. C"; with an accessible name set, the
        // description is "A. B. C".
        if (widget()->accessibleName().isEmpty() && !texts.isEmpty()) texts.removeFirst();
        return texts.join(QStringLiteral(". "));
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override {
        if (!widget()->isEnabled()) return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Enabled is checked again because the widget may have been disabled after the action
        // names were read.
        if (action == pressAction() && widget()->isEnabled())
            handler_->press();
        else
            QAccessibleWidget::doAction(action);
    }
    // Only reports the keys; reacting to them is left to the widget's own key handling.
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    const PressHandler* handler_;
};

// A drop-down list read as a screen reader user expects: its name says what
// is chosen (its label), its value what has been chosen. Qt's own reads the
// value as the name on Linux and leaves the label to a relation.
class DropDownInterface final : public QAccessibleWidget {
public:
    explicit DropDownInterface(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        // Without an accessible name the current choice doubles as the name, so the box is not
        // silent before it is given one.
        if (kind == QAccessible::Value || (kind == QAccessible::Name && box()->accessibleName().isEmpty()))
            return box()->currentText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    // The list of choices, as Qt's own drop-down shows it.
    int childCount() const override { return 1; }
    // The popup's view is the single child, at index 0; indexOfChild() must give the same answer
    // in reverse.
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        if (!widget()->isEnabled()) return {};
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Both action names do the same and work as a switch: a closed list opens, an open one
        // closes.
        if ((action == showMenuAction() || action == pressAction()) && widget()->isEnabled()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction()) return {QStringLiteral("Alt+Down")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// The order decides when a widget carries several marks: a non-editable drop-down comes first,
// then decorative, then button, then a plain role. Returning nullptr leaves the widget to other
// factories and to Qt's own interface.
QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* box = qobject_cast<QComboBox*>(widget); box && !box->isEditable()) return new DropDownInterface(box);
    if (widget->property(decorativeProperty).toBool()) return new DecorativeInterface(widget);
    if (const auto* handler =
            widget->findChild<const PressHandler*>(QString::fromLatin1(pressName), Qt::FindDirectChildrenOnly))
        return new ButtonInterface(widget, handler);
    // A property that was never set comes back as an invalid QVariant, so isValid() tells "no role
    // given" from a stored value of 0.
    if (const QVariant role = widget->property(roleProperty); role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    return nullptr;
}

// Our interfaces must be set before the widget is first asked for one.
void installFactory() {
    // The static is initialised once, so the factory is installed a single time however many
    // controls call this.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

// A drop-down list may have been given Qt's own interface while it was being
// filled (with a screen reader running); the next question gets ours.
void readByName(QWidget* control) {
    // Has to come before the query below, which makes an interface if there is none yet and would
    // otherwise make Qt's own.
    installFactory();
    auto* box = qobject_cast<QComboBox*>(control);
    if (!box || box->isEditable()) return;
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box);
        !dynamic_cast<DropDownInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void accessibleName(QWidget* control, std::string czech) {
    readByName(control);
    onLanguageChange(control, [control, czech = std::move(czech)] { control->setAccessibleName(trq(czech)); });
}

void accessibleDescription(QWidget* control, std::string czech) {
    onLanguageChange(control, [control, czech = std::move(czech)] { control->setAccessibleDescription(trq(czech)); });
}

void labelFor(TrLabel* label, QWidget* control) {
    readByName(control);
    label->setBuddy(control);
    // The label may be deleted before the control; the QPointer is then null and the control keeps
    // the last name it was given.
    onLanguageChange(control, [control, label = QPointer<TrLabel>(label)] {
        if (label) control->setAccessibleName(trq(label->czech()));
    });
}

QWidget* decorative(QWidget* widget) {
    // Unlike readByName(), this does not replace an interface that already exists, so call it
    // before anything asks the widget for one.
    installFactory();
    widget->setProperty(decorativeProperty, true);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

void actsAsButton(QWidget* widget, std::function<void()> press) {
    installFactory();
    // The widget takes ownership. A second call on the same widget changes nothing for screen
    // readers, as findChild returns the first handler.
    new PressHandler(widget, std::move(press));
}

void nameDropDown(QComboBox* box, std::function<QString()> name) {
    readByName(box);
    onLanguageChange(box, [box, name = std::move(name)] { box->setAccessibleName(name()); });
}

void accessibleRole(QWidget* widget, QAccessible::Role role) {
    installFactory();
    // Stored as an int, which factory() reads back with toInt() and casts to a role.
    widget->setProperty(roleProperty, static_cast<int>(role));
}

void scrollStop(QAbstractScrollArea* area, std::string czechName) {
    accessibleRole(area, QAccessible::Pane);
    accessibleName(area, std::move(czechName));
    // Where controls inside take the focus, Tab already scrolls to each of them.
    const auto follow = [area] {
        // A scroll bar's maximum is 0 while the content fits the view.
        const bool scrolls = area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0;
        bool controls = false;
        // Only a QScrollArea has a content widget to search; for other scrolling areas, such as a
        // text view, the scroll bars alone decide.
        if (QWidget* content = qobject_cast<QScrollArea*>(area) ? static_cast<QScrollArea*>(area)->widget() : nullptr)
            for (const QWidget* child : content->findChildren<QWidget*>())
                if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(content)) {
                    controls = true;
                    break;
                }
        area->setFocusPolicy(scrolls && !controls ? Qt::StrongFocus : Qt::NoFocus);
    };
    // The area is the context object, so the link ends with it and follow never runs on a deleted
    // area.
    QObject::connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, area, follow);
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::rangeChanged, area, follow);
    // The signals report later changes only, so the starting state is worked out here.
    follow();
}

void tabStopsAt(QWidget* part, const QList<QWidget*>& stops) {
    // The part itself sits where it was made; its new children were appended
    // at the end of the window's chain.
    QWidget* before = part->previousInFocusChain();
    // Walks back to the nearest widget that can take the focus and lies outside the part. The
    // focus chain is a ring, so coming round to the part again means there is no such widget and
    // the order stays as it is.
    while (before != part && (before->focusPolicy() == Qt::NoFocus || part->isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before == part) return;
    for (QWidget* stop : stops) {
        // Each stop goes right after the one before it: stops A, B, C after P give P, A, B, C.
        // Without moving `before` along, they would end up as P, C, B, A.
        QWidget::setTabOrder(before, stop);
        before = stop;
    }
}

}  // namespace arvelo
