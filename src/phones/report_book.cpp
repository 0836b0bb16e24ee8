/*
 * Remembers a status per report id in a map, while a deque holds the ids in order of arrival to
 * decide which is dropped at capacity. Ids enter and leave both only in keep(), whose callers hold
 * the mutex and have found the id missing.
 */
#include "phones/report_book.h"

namespace arvelo::phones {

bool ReportBook::add(const std::string& reportId, ReportStatus status) {
    const std::lock_guard lock(mutex_);
    if (byId_.count(reportId) != 0) return false;
    keep(reportId, status);
    return true;
}

void ReportBook::set(const std::string& reportId, ReportStatus status) {
    const std::lock_guard lock(mutex_);
    // A known id keeps its place in the order, so an update does not postpone its being forgotten.
    if (const auto found = byId_.find(reportId); found != byId_.end())
        found->second = status;
    else
        keep(reportId, status);
}

std::optional<ReportStatus> ReportBook::find(const std::string& reportId) const {
    const std::lock_guard lock(mutex_);
    const auto found = byId_.find(reportId);
    if (found == byId_.end()) return std::nullopt;
    return found->second;
}

void ReportBook::keep(const std::string& reportId, ReportStatus status) {
    if (order_.size() >= capacity_) {
        byId_.erase(order_.front());
        order_.pop_front();
    }
    byId_.emplace(reportId, status);
    order_.push_back(reportId);
}

}  // namespace arvelo::phones
