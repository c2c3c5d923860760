#pragma once
// GTil's download of the remote ad settings (remote_settings.h), installed into GTil::initHook:
// each call (the persistent UI camera makes one after every scene load) starts one download on
// the calling component, which ends with it if that component goes first. Successive downloads
// are independent; each writes what it finds.
#include <string>

#include "engine/core/routine.h"

namespace GTilFetch {

void Install();
eng::Routine PushInfo(std::string url);

} // namespace GTilFetch
