#pragma once
// Runs every AppDatabase call on one worker thread that owns the single
// connection, first in first out. Results and failures (as error values, to
// be translated when shown) come back on the UI thread and are dropped when
// the object that asked is gone by then.

#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "model/app_error.h"
#include "storage/app_database.h"

namespace arvelo {

class DatabaseWorker : public QObject {
    Q_OBJECT
public:
    using Failure = std::function<void(const ErrorValue& failure)>;
    // Shows a failure for the object that asked (a screen, or a helper object of one).
    using FailureDisplay = std::function<void(QObject* context, const ErrorValue& failure)>;

    explicit DatabaseWorker(AppDatabase database, QObject* parent = nullptr);
    // Finishes the jobs already queued, then stops the thread.
    ~DatabaseWorker() override;

    // The database file's full path; fixed for the life of the worker.
    const std::string& path() const { return path_; }

    // Where failures go that their job has no callback for; set once by the
    // owner of the worker. Without it they are only logged.
    void setFailureDisplay(FailureDisplay display) { failureDisplay_ = std::move(display); }

    // Queues job(AppDatabase&) and, on the UI thread, calls done with its
    // result while context still exists. A failure goes to fail, or to the
    // failure display when fail is empty.
    template <class Job, class Done>
    void run(QObject* context, Job job, Done done, Failure fail = {});

    // The same without anything to do on success.
    template <class Job>
    void run(QObject* context, Job job) {
        run(context, std::move(job), [](auto&&...) {});
    }

private:
    void post(std::function<void(AppDatabase&)> task);
    void deliver(std::function<void()> onUiThread);
    void reportFailure(QObject* context, const ErrorValue& failure) const;
    void loop();

    AppDatabase database_;
    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(AppDatabase&)>> queue_;
    bool stopping_ = false;
    FailureDisplay failureDisplay_;
    std::thread thread_;
};

template <class Job, class Done>
void DatabaseWorker::run(QObject* context, Job job, Done done, Failure fail) {
    using Result = std::invoke_result_t<Job&, AppDatabase&>;
    struct Outcome {
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
        std::optional<ErrorValue> error;
    };
    QPointer<QObject> guard(context);
    post([this, guard, job = std::move(job), done = std::move(done), fail = std::move(fail)](AppDatabase& db) mutable {
        auto outcome = std::make_shared<Outcome>();
        try {
            if constexpr (std::is_void_v<Result>) {
                job(db);
                outcome->value = true;
            } else {
                outcome->value.emplace(job(db));
            }
        } catch (const std::exception& e) {
            outcome->error = errorValueOf(e);
        } catch (...) {
            outcome->error = ErrorValue{ErrorKind::unexpected, "Neznámá chyba.", {}};
        }
        deliver([this, guard, outcome, done = std::move(done), fail = std::move(fail)]() mutable {
            if (!guard) return;
            if (outcome->error) {
                if (fail)
                    fail(*outcome->error);
                else
                    reportFailure(guard, *outcome->error);
                return;
            }
            if constexpr (std::is_void_v<Result>)
                done();
            else
                done(std::move(*outcome->value));
        });
    });
}

}  // namespace arvelo
