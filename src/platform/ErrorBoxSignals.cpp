#include "platform/ErrorBoxSignals.h"

#include <mutex>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

namespace shoals {
namespace {

// The box's process writes its number here; a shared page, so that the write reaches the game's process.
struct SharedPage {
    volatile pid_t BoxProcess;
};
SharedPage* Shared = nullptr;

volatile sig_atomic_t BoxOpen = 0;
volatile sig_atomic_t EndAsked = 0; // the signal that asked, 0 for none

// Runs in every child forked while the box is being opened (only async-signal-safe calls here). The box's process
// is ended by the signals as any program is.
void InForkedChild() {
    if (BoxOpen == 0 || Shared == nullptr) return;
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(SIGTERM, &plain, nullptr);
    sigaction(SIGINT, &plain, nullptr);
    Shared->BoxProcess = getpid();
}

// A request that comes before the box's process has told its number waits for the box to be closed, and is
// handed on then.
void CloseTheBox(int signal) {
    EndAsked = signal;
    const pid_t box = Shared->BoxProcess;
    if (box > 0) kill(box, SIGTERM);
}

void PrepareOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        void* page = mmap(nullptr, sizeof(SharedPage), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) return; // then a request waits for the box to be closed, as it did before
        Shared = static_cast<SharedPage*>(page);
        pthread_atfork(nullptr, nullptr, InForkedChild);
    });
}

} // namespace

ErrorBoxSignals::ErrorBoxSignals() {
    PrepareOnce();
    if (Shared == nullptr) return;
    Shared->BoxProcess = 0;
    EndAsked = 0;
    BoxOpen = 1;
    struct sigaction closing {};
    closing.sa_handler = CloseTheBox;
    sigemptyset(&closing.sa_mask);
    closing.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &closing, &SavedTerm);
    sigaction(SIGINT, &closing, &SavedInt);
}

ErrorBoxSignals::~ErrorBoxSignals() {
    if (Shared == nullptr) return;
    sigaction(SIGTERM, &SavedTerm, nullptr);
    sigaction(SIGINT, &SavedInt, nullptr);
    BoxOpen = 0;
    Shared->BoxProcess = 0;
    // The request goes to the handlers that were there before: SDL's turn it into the quit event.
    if (EndAsked != 0) raise(EndAsked);
}

} // namespace shoals
