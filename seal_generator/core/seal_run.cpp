/*
 * Carries one seal from the request file to the saved file and tells the window whether the
 * program should end. RunSeal does the work in order, and RunAsTheWindowIsMade turns its result or
 * its exception into a bool.
 */
#include "seal_run.h"

#include <exception>

#include "default_title.h"
#include "request_file.h"
#include "seal.h"
#include "seal_error.h"

namespace seal {

SealRunResult RunSeal(SaveDialog& dialog, Clock& clock) {
    const Request request = ReadRequest(kRequestFileName);
    std::string sealed;
    try {
        sealed = SealedBytes(request);
    } catch (const Error&) {
        // A request that cannot be sealed is the technician's to fix; nothing is written.
        return SealRunResult::kStoppedSilently;
    }
    // Outside the try, so a failed write reaches the caller instead of stopping silently. It
    // precedes the dialog, so the scratch file stays even when the user cancels.
    WriteScratchFile(kScratchFileName, sealed);
    const std::string name = ProposedName(request.identArq, clock);
    if (const auto path = dialog.Execute(name)) WriteSealFile(*path, sealed);
    return SealRunResult::kEnded;
}

bool RunAsTheWindowIsMade(SaveDialog& dialog, Clock& clock,
                          const std::function<void(const std::string& boxText)>& showError) {
    try {
        return RunSeal(dialog, clock) == SealRunResult::kEnded;
    } catch (const std::exception& e) {
        showError(ErrorBoxText(e.what()));
        return false;
    }
}

std::string ErrorBoxCaption() { return platform::DefaultTitle(); }

std::string NoWindowText(const std::string& reason) {
    return ErrorBoxCaption() + ": cannot show its window: " + reason;
}

std::string ErrorBoxText(const std::string& message) {
    // The unsigned cast makes UTF-8 bytes from 0x80 up sort after ".": "Disk full" gains a stop, a
    // text ending in ")" does not.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace seal
