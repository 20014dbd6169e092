/*
 * Ignores SIGXFSZ and SIGPIPE process-wide, so write reports EFBIG or EPIPE.
 */
#include <csignal>

#include "write_signals.h"

namespace seal {

void IgnoreWriteSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace seal
