#pragma once
// The reports the server has taken, by the phone's report id: a resend of
// the same id gets the same answer and is never handed on twice. Bounded:
// the oldest ids are forgotten first. Thread-safe.

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "phones/result_report.h"

namespace arvelo::phones {

class ReportBook {
public:
    explicit ReportBook(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    // True when the id was new and is now kept with `status`.
    bool add(const std::string& reportId, ReportStatus status);
    // Keeps the status, adding the id when it was forgotten.
    void set(const std::string& reportId, ReportStatus status);
    std::optional<ReportStatus> find(const std::string& reportId) const;

private:
    void keep(const std::string& reportId, ReportStatus status);

    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::map<std::string, ReportStatus> byId_;
    std::deque<std::string> order_;
};

}  // namespace arvelo::phones
