#pragma once
// This machine's addresses, as the players' phones reach it on the venue's network.

#include <string>
#include <vector>

namespace arvelo {

struct LocalAddresses {
    // The IPv4 addresses of the interfaces that are up, Wi-Fi first, then
    // cable, other networks, loopback: the first one is the address to show.
    // Never empty (127.0.0.1 last).
    std::vector<std::string> shown;
    // Every address of this machine, IPv6 too: the Host names the server answers.
    std::vector<std::string> all;
};

LocalAddresses localAddresses();

}  // namespace arvelo
