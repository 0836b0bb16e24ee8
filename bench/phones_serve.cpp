// The phones' server with the 64-participant double elimination halfway
// through published, for measuring it from outside with load and abuse
// tools (scripts/phones-load). Prints "<port> <token>" and serves until its
// standard input closes.
//   phones_serve [port] [worker threads] [connections per address]

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "big_tournament.h"
#include "phones/phone_server.h"
#include "phones/phone_token.h"

int main(int argc, char** argv) {
    using namespace arvelo;
    phones::ServerOptions options;
    options.loopbackOnly = true;
    if (argc > 1) options.port = std::atoi(argv[1]);
    if (argc > 2) options.workerThreads = static_cast<std::size_t>(std::atoi(argv[2]));
    if (argc > 3) options.perAddressConnections = static_cast<std::size_t>(std::atoi(argv[3]));
    const Tournament t = bench::halfwayWithEveryBoardPlaying();
    phones::PhoneServer server{[](phones::ResultReport) {},
                               [](ErrorValue why) { std::fprintf(stderr, "stopped: %s\n", why.detail.c_str()); }};
    const std::string token = phones::newToken();
    ErrorValue error;
    if (!server.start(options, token, &error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.detail.c_str());
        return 1;
    }
    server.publish(phones::buildSnapshot(t, 1));
    std::printf("%d %s\n", server.port(), token.c_str());
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {}
    return 0;
}
