#include "ui/phones/local_addresses.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <algorithm>

namespace arvelo {
namespace {

// Where phones are most likely to be: the Wi-Fi, then a cable, then anything
// else (virtual machines' and containers' bridges, tunnels), loopback last.
int rank(const QNetworkInterface& interface, const QHostAddress& address) {
    if (address.isLoopback()) return 3;
    switch (interface.type()) {
        case QNetworkInterface::Wifi:
            return 0;
        case QNetworkInterface::Ethernet:
            return 1;
        default:
            return 2;
    }
}

}  // namespace

LocalAddresses localAddresses() {
    LocalAddresses found;
    std::vector<std::pair<int, std::string>> ipv4;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            QHostAddress address = entry.ip();
            address.setScopeId(QString());
            found.all.push_back(address.toString().toStdString());
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                ipv4.emplace_back(rank(interface, address), address.toString().toStdString());
        }
    }
    std::stable_sort(ipv4.begin(), ipv4.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, address] : ipv4) found.shown.push_back(std::move(address));
    if (std::find(found.shown.begin(), found.shown.end(), "127.0.0.1") == found.shown.end())
        found.shown.push_back("127.0.0.1");
    return found;
}

}  // namespace arvelo
