// Reads a request file and seals its last line, the way Selvor does before its dialog, and prints
// how long each step took. Run by bench/seal_request.sh; not a test.
#include <chrono>
#include <cstdio>

#include "request_file.h"
#include "seal.h"
#include "seal_error.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REQUEST_FILE\n", argv[0]);
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const seal::Request request = seal::ReadRequest(argv[1]);
    const auto read = Clock::now();
    std::string sealed;
    try {
        sealed = seal::SealedBytes(request);
    } catch (const seal::Error&) {
        // A payload too long or not hex: Selvor stops here silently.
    }
    const auto done = Clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("payload text %zu bytes kept, sealed %zu bytes; read %.1f ms, seal %.3f ms\n",
                request.texto.size(), sealed.size(), ms(read - start), ms(done - read));
}
