#include "ui/phones/local_addresses.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <algorithm>

namespace arvelo {

LocalAddresses localAddresses() {
    LocalAddresses found;
    std::vector<std::string> loopback;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            QHostAddress plain = address;
            plain.setScopeId(QString());
            found.all.push_back(plain.toString().toStdString());
            if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
            (address.isLoopback() ? loopback : found.shown).push_back(address.toString().toStdString());
        }
    }
    found.shown.insert(found.shown.end(), loopback.begin(), loopback.end());
    if (std::find(found.shown.begin(), found.shown.end(), "127.0.0.1") == found.shown.end())
        found.shown.push_back("127.0.0.1");
    return found;
}

}  // namespace arvelo
