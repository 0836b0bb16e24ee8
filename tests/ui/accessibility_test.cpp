// What a screen reader finds on every screen and dialog of the screen list
// (screenshots.cpp), in Czech and in English, walking the accessibility tree
// from the shown window down: every control that takes the focus or can be
// pressed has a name, no name or text holds icon-font glyphs (private-use
// characters, read out as noise), whatever can be pressed offers a press or
// toggle action, and text fields and drop-down lists are named by their label.

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>

#include "screenshots.h"
#include "ui/app/theme.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/card.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tr_label.h"
#include "ui_fixture.h"

namespace arvelo::test {
namespace {

bool hasPrivateUse(const QString& text) {
    for (const char32_t c : text.toUcs4())
        if (QChar::category(c) == QChar::Other_PrivateUse) return true;
    return false;
}

// Roles a user presses (or ticks) rather than types into or moves through.
bool isPressRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::Link:
        case QAccessible::MenuItem:
        case QAccessible::PageTab:
        case QAccessible::ListItem:
        case QAccessible::TreeItem:
            return true;
        default:
            return false;
    }
}

// Roles whose focus has a purpose of its own: typing, choosing, moving
// through rows or tabs, scrolling a pane, selecting a text to copy or
// following its link.
bool isInputRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::StaticText:
        case QAccessible::Pane:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::ScrollBar:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::PageTabList:
            return true;
        default:
            return false;
    }
}

QString describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    QString where = object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item");
    if (object && !object->objectName().isEmpty()) where += QLatin1Char('#') + object->objectName();
    return where +
           QStringLiteral(" (role 0x%1, \"%2\")").arg(int(node->role()), 0, 16).arg(node->text(QAccessible::Name));
}

// Walks the tree and collects what a screen reader user would stumble over.
class TreeCheck {
public:
    QStringList problems;

    void walk(QAccessibleInterface* node, int depth = 0) {
        if (!node || !node->isValid() || node->state().invisible || depth > 60) return;
        check(node);
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
    }

private:
    void check(QAccessibleInterface* node) {
        const QString name = node->text(QAccessible::Name).trimmed();
        for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
            if (hasPrivateUse(node->text(kind))) fail(node, "holds an icon-font glyph in its name or text");

        const QAccessible::Role role = node->role();
        const QStringList actions = node->actionInterface() ? node->actionInterface()->actionNames() : QStringList();
        const bool pressable = actions.contains(QAccessibleActionInterface::pressAction()) ||
                               actions.contains(QAccessibleActionInterface::toggleAction());
        // A widget that hands its focus to another (a tab widget to its tabs) is not a Tab stop itself.
        const auto* widget = qobject_cast<const QWidget*>(node->object());
        const bool focusable = node->state().focusable && !(widget && widget->focusProxy());
        if ((focusable || pressable || isPressRole(role)) && name.isEmpty())
            fail(node, "takes the focus or can be pressed, but has no name");
        // A disabled control offers no action until it is enabled.
        const bool enabled = !node->state().disabled;
        if (enabled && isPressRole(role) && !pressable)
            fail(node, "can be pressed by mouse, but offers no press or toggle action");
        if (enabled && focusable && !pressable && !isInputRole(role))
            fail(node, "takes the focus without being a control");
        // A row of a list that selects nothing is opened by its keys only, and says which.
        if (role == QAccessible::ListItem && node->parent()) {
            const auto* list = qobject_cast<const QAbstractItemView*>(node->parent()->object());
            if (list && list->selectionMode() == QAbstractItemView::NoSelection &&
                node->text(QAccessible::Description).trimmed().isEmpty())
                fail(node, "is a row of a list without selection that does not say which keys act on it");
        }
        // A drop-down list is read by its label too, its choice being its value.
        if (role == QAccessible::EditableText || role == QAccessible::ComboBox) checkLabel(node, name);
    }

    void checkLabel(QAccessibleInterface* node, const QString& name) {
        if (name.isEmpty()) {
            fail(node, "has no name of its own");
            return;
        }
        const auto labels = node->relations(QAccessible::Label);
        if (labels.isEmpty()) {
            // A field without a visible label (a search box) still says what it is for.
            const QString value = node->text(QAccessible::Value).trimmed();
            if (name == value) fail(node, "is named by its value instead of what it is for");
            return;
        }
        const QString label = labels.first().first->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed();
        if (name != label) fail(node, "is not named by its label \"" + label.toStdString() + '"');
    }

    void fail(QAccessibleInterface* node, const std::string& problem) {
        problems << describe(node) + QLatin1Char(' ') + QString::fromStdString(problem);
    }
};

// The part of the common ancestor's area that holds the widget: where the
// two sit in relation to each other, whatever is scrolled inside either part.
QRect branchOf(QWidget* widget, const QWidget* ancestor) {
    while (widget->parentWidget() != ancestor) widget = widget->parentWidget();
    return widget->geometry();
}

QString nameOf(const QWidget* widget) {
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') + widget->objectName();
}

// Tab moves on in reading order: never back up to a control wholly above the
// one before it, unless it moves on to the next column at the right.
QStringList tabOrderProblems(QWidget* window) {
    QStringList problems;
    QWidget* previous = nullptr;
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled() ||
            widget->window() != window || widget->focusProxy())
            continue;
        if (previous) {
            QWidget* common = previous->parentWidget();
            while (!common->isAncestorOf(widget)) common = common->parentWidget();
            const QRect before = branchOf(previous, common);
            const QRect next = branchOf(widget, common);
            if (next.bottom() < before.top() && next.left() < before.right())
                problems << QStringLiteral("Tab goes up from %1 to %2").arg(nameOf(previous), nameOf(widget));
        }
        previous = widget;
    }
    return problems;
}

QStringList problemsOf(QWidget* shown) {
    TreeCheck check;
    check.walk(QAccessible::queryAccessibleInterface(shown));
    return check.problems;
}

void checkEveryScreen(AppLanguage language, const char* suffix) {
    int screens = 0;
    visitScreens(language, [&](QWidget* shown, const QString& name) {
        ++screens;
        for (const QString& problem : problemsOf(shown))
            ADD_FAILURE() << name.toStdString() << suffix << ": " << problem.toStdString();
        if (shown->isWindow())
            for (const QString& problem : tabOrderProblems(shown))
                ADD_FAILURE() << name.toStdString() << suffix << ": " << problem.toStdString();
    });
    EXPECT_GT(screens, 10);
}

// The walk finds each kind of fault on a window built to have them.
TEST(AccessibilityTest, TheWalkFindsUnnamedControlsGlyphsAndUnlabelledFields) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    auto* frame = new QFrame;
    frame->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(frame);
    layout->addWidget(new QPushButton(QString(QChar(0xe88e)) + QStringLiteral(" Info")));
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Čeština"), QStringLiteral("English")});
    layout->addWidget(combo);
    auto* label = new QLabel(QStringLiteral("Klub"));
    auto* club = new QLineEdit;
    label->setBuddy(club);
    club->setAccessibleName(QStringLiteral("Jiný název"));
    layout->addWidget(label);
    layout->addWidget(club);
    auto* rows = new QListView;
    rows->setSelectionMode(QAbstractItemView::NoSelection);
    rows->setModel(new QStringListModel({QStringLiteral("Eva Králová")}, rows));
    rows->setAccessibleName(QStringLiteral("Hráči"));
    layout->addWidget(rows);
    window.show();

    const QString found = problemsOf(&window).join(QLatin1Char('\n'));
    EXPECT_TRUE(found.contains(
        QStringLiteral("QLineEdit (role 0x2a, \"\") takes the focus or can be pressed, but has no name")))
        << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("QFrame (role 0x13, \"\") takes the focus without being a control")));
    EXPECT_TRUE(found.contains(QStringLiteral("holds an icon-font glyph")));
    EXPECT_TRUE(found.contains(
        QStringLiteral("QComboBox (role 0x2e, \"Čeština\") is named by its value instead of what it is for")));
    EXPECT_TRUE(found.contains(QStringLiteral("is not named by its label \"Klub\"")));
    EXPECT_TRUE(found.contains(QStringLiteral("\"Eva Králová\") is a row of a list without selection")));
}

// The shared helpers give a screen what the walk asks for, without more.
TEST(AccessibilityTest, SharedControlsAreNamedLabelledAndPressable) {
    AppLocale::setLanguage(AppLanguage::czech);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(iconButton(icons::info, theme::text, "Nápověda"));
    Field* name = field("Zobrazované jméno");
    layout->addWidget(name);
    auto* genderLabel = new TrLabel("Pohlaví");
    auto* gender = new QComboBox;
    gender->addItems({QStringLiteral("Neuvedeno"), QStringLiteral("Žena")});
    labelFor(genderLabel, gender);
    layout->addWidget(genderLabel);
    layout->addWidget(gender);
    auto* card = new Card(true);
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->addWidget(icons::label(icons::group, theme::accent, 34));
    cardLayout->addWidget(new TrLabel("Databáze hráčů"));
    cardLayout->addWidget(new TrLabel("Uloženo lokálně, maximálně 100 hráčů"));
    layout->addWidget(card);
    window.show();

    EXPECT_EQ(problemsOf(&window), QStringList());
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(card);
    EXPECT_EQ(entry->role(), QAccessible::Button);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Databáze hráčů"));
    EXPECT_EQ(entry->text(QAccessible::Description), QStringLiteral("Uloženo lokálně, maximálně 100 hráčů"));
    EXPECT_EQ(entry->childCount(), 0);
    QSignalSpy pressed(card, &Card::activated);
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed.count(), 1);

    // The names follow the language switch.
    AppLocale::setLanguage(AppLanguage::english);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(name->input())->text(QAccessible::Name),
              QStringLiteral("Display name"));
    // A drop-down list is read by its label, its choice as its value.
    QAccessibleInterface* genderNode = QAccessible::queryAccessibleInterface(gender);
    EXPECT_EQ(genderNode->text(QAccessible::Name), QStringLiteral("Gender"));
    EXPECT_EQ(genderNode->text(QAccessible::Value), QStringLiteral("Neuvedeno"));
    EXPECT_TRUE(genderNode->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Player database"));
    AppLocale::setLanguage(AppLanguage::czech);
}

TEST(AccessibilityTest, EveryScreenIsNamedAndOperableForScreenReadersInCzech) {
    checkEveryScreen(AppLanguage::czech, "_cs");
}

TEST(AccessibilityTest, EveryScreenIsNamedAndOperableForScreenReadersInEnglish) {
    checkEveryScreen(AppLanguage::english, "_en");
}

}  // namespace
}  // namespace arvelo::test
