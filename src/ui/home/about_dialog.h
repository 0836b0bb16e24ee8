#pragma once

class QWidget;

namespace arvelo {

// The toolkit's standard about dialog with the name, version and legal
// notice of the build; shown as they are, without translation.
void showAboutDialog(QWidget* parent);

}  // namespace arvelo
