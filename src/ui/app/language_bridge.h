#pragma once
// Bridges AppLocale's listener to one Qt signal so that widgets can follow a
// language switch with ordinary connections.

#include <QObject>
#include <functional>

#include "i18n/localization.h"

namespace arvelo {

class LanguageBridge : public QObject {
    Q_OBJECT
public:
    static LanguageBridge& instance();
    ~LanguageBridge() override;

signals:
    void changed();

private:
    LanguageBridge();
    AppLocale::ListenerId listener_ = 0;
};

// Runs apply now and again after every language switch, for as long as
// context lives.
void onLanguageChange(QObject* context, std::function<void()> apply);

}  // namespace arvelo
