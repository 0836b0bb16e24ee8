#pragma once
// A visit or a match that the game does not allow. The text is the Czech
// message for the organiser, numbers already in it (the translation's pattern
// rules know them); screens translate it when they show it.

#include <string>
#include <utility>

#include "model/app_error.h"

namespace arvelo {

class ScoringError : public AppError {
public:
    explicit ScoringError(std::string czech) : AppError({ErrorKind::argument, std::move(czech), {}}) {}
};

}  // namespace arvelo
