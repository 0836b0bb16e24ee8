#pragma once
// The players' phones' link of one tournament, kept while the tournament is:
// phones and QR codes already handed out keep working when the organiser
// switches the phones off and on, leaves the screen or restarts the program.

#include <string>

namespace arvelo {

struct PhoneLink {
    // The secret part of the address; never logged and never shown beyond the link.
    std::string token;
    // The port the server last listened on; 0 when none is known.
    int port = 0;
    friend bool operator==(const PhoneLink&, const PhoneLink&) = default;
};

}  // namespace arvelo
