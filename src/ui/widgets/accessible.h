#pragma once
// What screen readers and UI automation see of a control: its name, its
// description, its role and the label that names it, all in the current
// language and following every language switch. One line per control:
//
//     accessibleName(button, "Spustit průvodce");
//     labelFor(genderLabel, genderBox);
//     decorative(icons::label(...));
//
// Controls built by textButton(), iconButton(), field(), Dialog::addAction()
// and chooseOne() are named already, clickable cards are buttons, icon
// glyphs from icons::label() are decorative and scrolling columns are Tab
// stops only while they scroll.

#include <QAccessible>
#include <QList>
#include <functional>
#include <string>

class QAbstractScrollArea;
class QComboBox;
class QWidget;

namespace arvelo {

class TrLabel;

// Names the control with the Czech text, shown translated.
void accessibleName(QWidget* control, std::string czech);

// Says what the control does beyond its name (keys that act on it, say).
void accessibleDescription(QWidget* control, std::string czech);

// The label names the control: a screen reader announces the label's text
// with it, and the two are linked (the label is the control's buddy).
void labelFor(TrLabel* label, QWidget* control);

// Names a drop-down list by a text made in the current language (a label's,
// or one composed of numbers): screen readers read the name first and the
// choice as its value. accessibleName() and labelFor() do the same for a
// drop-down with a fixed Czech name or a label of its own.
void nameDropDown(QComboBox* box, std::function<QString()> name);

// A picture that only repeats what the text beside it says (an icon glyph):
// screen readers skip it.
QWidget* decorative(QWidget* widget);

// A widget that reacts to a click and to keys by itself (a clickable card) is
// a button for screen readers: named after the first label inside it unless
// it has a name, described by the other labels, and pressed through `press`.
// The labels are read as part of it, not as children of their own.
void actsAsButton(QWidget* widget, std::function<void()> press);

// Gives the widget the role, where its class alone says too little (the main
// window is a plain widget).
void accessibleRole(QWidget* widget, QAccessible::Role role);

// A scrolling area is a Tab stop, for its keys to scroll a long text, only
// while its content is larger than its view and holds no control of its own
// (Tab scrolls to each control); screen readers see a pane called by the
// Czech name.
void scrollStop(QAbstractScrollArea* area, std::string czechName);

// Tab stops made after the widgets around them (a part of a screen rebuilt
// while it is shown) would come last on Tab: puts them, in the given order,
// where `part` stands among the screen's Tab stops.
void tabStopsAt(QWidget* part, const QList<QWidget*>& stops);

}  // namespace arvelo
