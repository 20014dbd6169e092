/* Built for 32-bit Windows beside the 64-bit tests: a library the 64-bit program cannot load, as
 * the client library of an installation of the other width. */
int wrong_width_library(void) { return 32; }
