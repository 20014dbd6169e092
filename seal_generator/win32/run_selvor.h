#pragma once

// Selvor's whole life on Windows: the libraries it may load, its window and the run made with it,
// then the window's messages until it closes. A failure to make the window the run left waiting
// for the user ends in the error box and seal::kExitNoWindow. Returns the exit status.
int RunSelvor();
