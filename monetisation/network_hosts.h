#pragma once
// The hosts the ad layer talks to: the IP echo and geolocation services of the country lookup
// and the server of the remote ad settings. Configuration, empty by default: with an empty host
// no request is made and the feature behaves as it does when the network fails (first ad
// network, no settings written). Per engine, so each test starts from the defaults.
#include <string>

struct NetworkHosts {
    std::string ipEcho;
    std::string geolocation;
    std::string remoteSettings;

    static NetworkHosts& Current();
};
