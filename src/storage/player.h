/*
 * Carries one registry entry as a plain value between storage and its callers; equality covers
 * every field, the identifier and creation time included.
 */
#pragma once

#include <string>

#include "model/date_time.h"
#include "model/enums.h"

namespace arvelo {

// One registered player of the registry.
struct Player {
    std::string id;
    std::string displayName;
    std::string firstName;
    std::string lastName;
    std::string nickname;
    std::string club;
    std::string note;
    Gender gender = Gender::unspecified;
    DateTime createdAt;

    friend bool operator==(const Player&, const Player&) = default;
};

}  // namespace arvelo
