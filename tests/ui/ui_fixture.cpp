#include "ui_fixture.h"

#include "i18n/localization.h"
#include "model/random.h"

namespace arvelo::test {

void UiTest::SetUp() {
    AppLocale::setLanguage(AppLanguage::czech);
    ASSERT_TRUE(folder_.isValid());
    seed_ = std::make_unique<AppDatabase>(AppDatabase::openAt(folder_.filePath("test.db").toStdString()));
}

void UiTest::TearDown() {
    app_.reset();
    settle();
    AppLocale::setLanguage(AppLanguage::czech);
}

void UiTest::start(ArveloApp::FirstScreen first) {
    app_ = std::make_unique<ArveloApp>(std::move(*seed_), first);
    seed_.reset();
    app_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app_.get()));
}

void UiTest::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

Player UiTest::player(const std::string& displayName, const std::string& lastName, const std::string& nickname) {
    Player p;
    p.id = uuidV4();
    p.displayName = displayName;
    p.lastName = lastName;
    p.nickname = nickname;
    p.createdAt = DateTime::now();
    return p;
}

}  // namespace arvelo::test
