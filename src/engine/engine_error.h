#pragma once
// Failures of engine operations. The text is the Czech message meant for the
// organiser, numbers and match ids already in it (the translation's pattern
// rules know them); screens translate it when they show it.

#include <string>
#include <utility>

#include "model/app_error.h"

namespace arvelo {

class EngineError : public AppError {
protected:
    EngineError(ErrorKind kind, std::string czech) : AppError({kind, std::move(czech), {}}) {}
};

// The given values are not acceptable.
class ArgumentError : public EngineError {
public:
    explicit ArgumentError(std::string czech) : EngineError(ErrorKind::argument, std::move(czech)) {}
};

// The tournament does not allow the operation now.
class StateError : public EngineError {
public:
    explicit StateError(std::string czech) : EngineError(ErrorKind::state, std::move(czech)) {}
};

}  // namespace arvelo
