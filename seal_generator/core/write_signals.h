#pragma once

namespace seal {

// Makes the signals a failed write raises (a file-size limit passed, a FIFO's reader gone)
// fail the write with its error instead of killing the program midway, so that the user is told.
void IgnoreWriteSignals();

}  // namespace seal
