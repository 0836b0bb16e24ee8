/*
 * Widgets are made once in the constructor and kept as pointers for the slots that update them.
 * Guides and phones load separately, each with its own flag.
 */
#pragma once
// Language, guided tours and the location of the database file.

#include "ui/nav/page.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace arvelo {

class ToggleSwitch;

class SettingsPage : public Page {
    Q_OBJECT
public:
    explicit SettingsPage(AppContext& context, QWidget* parent = nullptr);

    bool guidesEnabled() const { return guidesEnabled_; }
    bool loading() const { return loading_; }

private:
    void chooseLanguage(int index);
    void setGuidesEnabled(bool enabled);
    void offerGuidesAgain();
    void showGuides();
    // The players' phones: port and automatic acceptance (settings_page_phones.cpp).
    void addPhoneSettings(QVBoxLayout* column);
    void storePhoneSettings();

    // Holds the default until the stored value arrives; `loading()` tells the two apart.
    bool guidesEnabled_ = true;
    bool loading_ = true;
    QComboBox* language_;
    QProgressBar* progress_;
    QWidget* guideSwitchRow_;
    ToggleSwitch* guideSwitch_;
    // Null until `addPhoneSettings` runs inside the constructor.
    QSpinBox* phonePort_ = nullptr;
    QLabel* phonePortError_ = nullptr;
    ToggleSwitch* phoneAutoAccept_ = nullptr;
    // While false, `storePhoneSettings` writes nothing.
    bool phonesLoaded_ = false;
};

}  // namespace arvelo
