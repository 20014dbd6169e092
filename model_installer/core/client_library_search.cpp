/*
 * Turns a client library's name into what the driver is given to load. A name with a folder is
 * settled at once; a bare one goes, with this platform's places, to the search, which stops at the
 * first file that fits. Files of the other width are only gathered on the way, and count once
 * every place has failed.
 */
#include "client_library_search.h"

#include "installer_error.h"
#include "run_log.h"

namespace installer {

std::string FindClientLibrary(const std::string& name, const std::string& executableFolder,
                              RunLog& log) {
    if (!IsBareLibraryName(name)) return name;
    return FindClientLibraryIn(name, ClientLibraryPlaces(name, executableFolder), log);
}

std::string FindClientLibraryIn(const std::string& name, const std::vector<ClientPlace>& places,
                                RunLog& log) {
    log.Write("Biblioteca cliente " + name + " procurada:");
    std::string otherWidth, advice;
    for (const ClientPlace& place : places) {
        const std::string where = "    " + place.where;
        // Tested before the look, so that LookAtClientLibrary is not called with an empty path
        // from here.
        if (place.file.empty()) {
            log.Write(where + ".");
            continue;
        }
        const ClientCandidate candidate = LookAtClientLibrary(place.file);
        const std::string file = where + ": " + LoggedValue(place.file) + ": ";
        switch (candidate.fit) {
            case ClientCandidate::Fit::kNone:
                log.Write(file + candidate.detail + ".");
                break;
            case ClientCandidate::Fit::kOtherWidth:
                log.Write(file + candidate.detail + "; não serve a este Dravelin.");
                otherWidth += LoggedValue(candidate.path) + " " + candidate.detail + "; ";
                // Every such file is listed but only the first one's advice is kept: two finds
                // give "A 32-bit; B 32-bit; " and then a single advice.
                if (advice.empty()) advice = candidate.advice;
                break;
            case ClientCandidate::Fit::kFits:
                log.Write(file + "achada" +
                          (candidate.path == place.file ? "" : " em " + candidate.path) +
                          (candidate.detail.empty() ? "" : "; " + candidate.detail) + ".");
                return candidate.path;
        }
    }
    // Only now is it sure that no file of the right width is anywhere: the technician took the
    // package of the other width.
    if (!otherWidth.empty()) {
        throw Error("biblioteca cliente " + name +
                    " achada só na outra arquitetura: " + otherWidth + advice);
    }
    log.Write("Biblioteca cliente " + name +
              " não achada: o driver a recebe pelo nome, como está em dbxdrivers.ini.");
    // Not a failure: the bare name goes back unchanged, with no folder added.
    return name;
}

}  // namespace installer
