#include "ui/home/about_dialog.h"

#include <QMessageBox>

#include "i18n/build_settings.h"
#include "ui/app/text.h"

namespace arvelo {

void showAboutDialog(QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("aboutDialog"));
    box.setWindowTitle(QStringLiteral("ARVELO Turnaje"));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<h3>ARVELO Turnaje</h3><p>%1 – testovací verze</p><p>%2</p>")
                    .arg(qs(BuildSettings::versionText).toHtmlEscaped(), qs(BuildSettings::legalNotice).toHtmlEscaped()));
    box.setStandardButtons(QMessageBox::Close);
    box.exec();
}

}  // namespace arvelo
