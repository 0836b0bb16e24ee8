#pragma once

class QWidget;

namespace arvelo {

class Dialog;

// The about dialog: the program's name, version and the legal notice of the
// build, shown as they are; only the words "test version" follow the
// language. Opens without blocking and deletes itself when closed.
Dialog* showAboutDialog(QWidget* parent);

}  // namespace arvelo
