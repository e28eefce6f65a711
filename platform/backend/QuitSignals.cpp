/*
 * Notes the first SIGINT or SIGTERM in a flag that the loops poll, so the handler itself does no
 * quitting work.
 */
#include "platform/backend/QuitSignals.h"

#include <csignal>
#include <initializer_list>
#include <cstring>

namespace engine {

namespace {

// The type a signal handler may write without being caught halfway; volatile makes each poll read
// it afresh.
volatile std::sig_atomic_t received = 0;

void Note(int signal) {
    // The first signal stays: SIGTERM after SIGINT changes nothing here.
    if (received == 0) received = signal;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Once noted, the next signal has the default effect: the process ends.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int QuitSignals::Received() { return received; }

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace engine
