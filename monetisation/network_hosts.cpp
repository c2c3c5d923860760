/*
 * Hands out the NetworkHosts that gHosts holds for the caller.
 */
#include "monetisation/network_hosts.h"

#include "framework/per_engine.h"

namespace {
PerEngine<NetworkHosts> gHosts;
}

NetworkHosts& NetworkHosts::Current() { return gHosts.get(); }
