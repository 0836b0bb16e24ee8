/*
 * Turns error values into plain text and caught exceptions back into error values.
 */
#include "model/app_error.h"

#include <utility>

namespace arvelo {

std::string plainText(const ErrorValue& error) {
    if (error.detail.empty()) return error.czech;
    if (error.czech.empty()) return error.detail;
    return error.czech + ' ' + error.detail;
}

// The base is initialised before value_, so plainText reads the value before the move.
AppError::AppError(ErrorValue value) : std::runtime_error(plainText(value)), value_(std::move(value)) {}

ErrorValue errorValueOf(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const AppError*>(&failure)) return own->value();
    return {ErrorKind::unexpected, {}, failure.what()};
}

}  // namespace arvelo
