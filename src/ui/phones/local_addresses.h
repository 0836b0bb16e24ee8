#pragma once
// This machine's addresses, as the players' phones reach it on the venue's network.

#include <QHostAddress>
#include <QNetworkInterface>
#include <string>
#include <vector>

namespace arvelo {

struct LocalAddresses {
    // The addresses of the interfaces that are up, to offer to phones: IPv4
    // first (Wi-Fi, then cable, other networks), then IPv6 in the same order,
    // 127.0.0.1 last. The first one is the address to show. Never empty.
    // IPv6 link-local addresses are left out: a phone would need the zone.
    std::vector<std::string> shown;
    // Every address of this machine, IPv6 too: the Host names the server answers.
    std::vector<std::string> all;
    friend bool operator==(const LocalAddresses&, const LocalAddresses&) = default;
};

// One address of one interface that is up.
struct InterfaceAddress {
    QHostAddress address;
    QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
};

LocalAddresses addressesOf(const std::vector<InterfaceAddress>& found);
// The machine's addresses now.
LocalAddresses localAddresses();

}  // namespace arvelo
