// Reads a request file and seals its last line, the way Selvor does before its dialog, and prints
// how long each step took. Run by bench/seal_request.sh; not a test.
#include <chrono>
#include <cstdio>

#include "request_file.h"
#include "seal.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REQUEST_FILE\n", argv[0]);
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::string line = seal::ReadRequestLine(argv[1]);
    const auto read = Clock::now();
    const std::string sealed = seal::SealedBytes(seal::SplitRequest(line));
    const auto done = Clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("line %zu bytes, sealed %zu bytes; read %.1f ms, seal %.3f ms\n", line.size(),
                sealed.size(), ms(read - start), ms(done - read));
}
