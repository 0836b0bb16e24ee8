#include "ui/shell/program_channel.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace arvelo {

namespace {

// One name per database file; a hash, as a path may be longer than a socket
// name may be and may hold any character.
QString channelName(const std::string& databasePath) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(databasePath), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("arvelo-turnaje-") + QString::fromLatin1(hash.left(32));
}

void bringToFront(QWidget* window) {
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void answerSecondStarts(const std::string& databasePath, QWidget* window) {
    auto* server = new QLocalServer(window);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = channelName(databasePath);
    QLocalServer::removeServer(name);
    // Without the channel the second start still ends; it only cannot show this window.
    if (!server->listen(name)) return;
    QObject::connect(server, &QLocalServer::newConnection, window, [server, window] {
        while (QLocalSocket* call = server->nextPendingConnection()) {
            QObject::connect(call, &QLocalSocket::disconnected, call, &QObject::deleteLater);
            call->disconnectFromServer();
        }
        bringToFront(window);
    });
}

void askRunningProgramToShow(const std::string& databasePath, QObject* owner) {
    auto* call = new QLocalSocket(owner);
    QObject::connect(call, &QLocalSocket::connected, call, &QLocalSocket::disconnectFromServer);
    QObject::connect(call, &QLocalSocket::disconnected, call, &QObject::deleteLater);
    QObject::connect(call, &QLocalSocket::errorOccurred, call, &QObject::deleteLater);
    call->connectToServer(channelName(databasePath));
}

}  // namespace arvelo
