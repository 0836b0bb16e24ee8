#pragma once
// Failures of engine operations. what() is the Czech message meant for the
// organiser; screens translate it when they show it.

#include <stdexcept>
#include <string>

namespace arvelo {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The given values are not acceptable.
class ArgumentError : public EngineError {
public:
    using EngineError::EngineError;
};

// The tournament does not allow the operation now.
class StateError : public EngineError {
public:
    using EngineError::EngineError;
};

}  // namespace arvelo
