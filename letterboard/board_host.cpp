#include "letterboard/board_host.h"

#include "engine/core/node.h"

namespace {

LetterBoardHost* current = nullptr;

// A host left installed by an earlier engine must not answer for the next one.
const bool kResetRegistered = [] {
    eng::onReset([] { current = nullptr; });
    return true;
}();

} // namespace

LetterBoardHost::~LetterBoardHost() { Uninstall(this); }

LetterBoardHost* LetterBoardHost::Current() { return current; }

void LetterBoardHost::Install(LetterBoardHost* host) { current = host; }

void LetterBoardHost::Uninstall(LetterBoardHost* host) {
    if (current == host) current = nullptr;
}
