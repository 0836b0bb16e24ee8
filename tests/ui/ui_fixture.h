#pragma once
// A fresh database in a temporary folder and the real main window on it.

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "storage/app_database.h"
#include "ui/db/database_worker.h"
#include "ui/nav/navigator.h"
#include "ui/nav/page.h"
#include "ui/shell/arvelo_app.h"

// Readable test failures for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class QAbstractItemModel;

namespace arvelo::test {

// Qt's model tester watches the model for as long as it lives: a wrong
// signal or an inconsistent answer, at once or after any later change, fails
// the running test.
void checkModel(QAbstractItemModel* model);
// The same for every model under the widget: its own, and those its item
// views show, with the models behind proxies.
void checkModels(QWidget* root);

class UiTest : public ::testing::Test {
public:
    // Closes screens that were popped and delivers pending results.
    static void settle();

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes to the database before the window opens.
    AppDatabase& seed() { return *seed_; }
    // Opens the main window on the database, on the given first screen.
    void start(ArveloApp::FirstScreen first = ArveloApp::FirstScreen::home);

    // Runs a job on the worker after everything queued so far and returns
    // its result; the results queued before it have been delivered. A job
    // that fails, or whose result does not come within 5 s, ends this test as
    // failed by an exception, and the next test runs.
    template <class Job>
    auto sync(Job job) {
        using Result = std::invoke_result_t<Job&, AppDatabase&>;
        struct Reply {
            std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> value;
            std::optional<ErrorValue> failure;
        };
        // Shared with the reply, which may still arrive after the wait gave up.
        auto reply = std::make_shared<Reply>();
        app_->database().run(
            app_.get(), std::move(job),
            [reply](auto&&... value) {
                if constexpr (sizeof...(value) == 0)
                    reply->value = true;
                else
                    reply->value.emplace(std::move(value)...);
            },
            [reply](const ErrorValue& failure) { reply->failure = failure; });
        if (!QTest::qWaitFor([&reply] { return reply->value || reply->failure; }, 5000)) {
            throw std::runtime_error("the database worker gave no result within 5 s");
        }
        if (reply->failure) throw std::runtime_error("the database job failed: " + plainText(*reply->failure));
        QCoreApplication::processEvents();
        if constexpr (!std::is_void_v<Result>) return std::move(*reply->value);
    }

    template <class T>
    T* top() {
        return qobject_cast<T*>(app_->navigator().top());
    }

    template <class T>
    T* find(QWidget* parent, const char* name) {
        T* found = parent->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    Player player(const std::string& displayName, const std::string& lastName = {}, const std::string& nickname = {});

    QTemporaryDir folder_;
    std::unique_ptr<AppDatabase> seed_;
    std::unique_ptr<ArveloApp> app_;
};

}  // namespace arvelo::test
