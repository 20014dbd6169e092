/*
 * Runs the seal without a real window: a dialog with a ready answer, a fixed clock and a callback
 * that collects box texts take the platform's parts. Each case of the run writes its request into
 * a temporary current folder, then compares the returned flag and the collected texts.
 */
#include "seal_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "seal.h"
#include "seal_error.h"
#include "temp_folder.h"

namespace seal {
namespace {

TEST(SealRun, ErrorBoxAddsAFullStopAfterLettersOnly) {
    // A closing digit gets the full stop too, as in "I/O error 21"; text ending in "." or "!" and
    // empty text come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"File access denied", "File access denied."},
        {"I/O error 21", "I/O error 21."},
        {"Disk full.", "Disk full."},
        {"Pronto!", "Pronto!"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

// Makes the same write fail outside the run, so the expected wording is the platform's own; an
// empty result means nothing was thrown.
std::string ErrorOfSealFile(const std::string& path) {
    try {
        WriteSealFile(path, "abc");
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

class AnsweringDialog final : public SaveDialog {
  public:
    explicit AnsweringDialog(std::optional<std::string> answer) : answer_(std::move(answer)) {}
    std::optional<std::string> Execute(const std::string&) override {
        ++shown;
        return answer_;
    }
    int shown = 0;

  private:
    std::optional<std::string> answer_;
};

class FixedClock final : public Clock {
  public:
    LocalDateTime Now() override { return {2025, 3, 5, 14, 7}; }
};

// The window's part in the run: what ends the program, what leaves the window waiting, and the
// error box's text for a failure, whichever platform draws them.
TEST(SealRun, TheWindowEndsShowsTheErrorOrWaits) {
    TempFolder folder;
    const auto previous = std::filesystem::current_path();
    // Must come before the table: building its last row already calls ErrorOfSealFile with a
    // relative path.
    std::filesystem::current_path(folder.path());
    const struct {
        const char* name;
        std::string request;
        std::optional<std::string> answer;
        bool ends;
        std::vector<std::string> boxes;
    } cases[] = {
        {"Answered", "01616263", "seal.bin", true, {}},
        {"Cancelled", "01616263", std::nullopt, true, {}},
        {"BadPayload", "01AB CD", "seal.bin", false, {}},
        {"SealFileFails",
         "01616263",
         "no-such-folder/seal.bin",
         false,
         {ErrorBoxText(ErrorOfSealFile("no-such-folder/seal.bin"))}},
    };
    for (const auto& c : cases) {
        WriteBytes(kRequestFileName, c.request);
        AnsweringDialog dialog(c.answer);
        FixedClock clock;
        std::vector<std::string> boxes;
        EXPECT_EQ(RunAsTheWindowIsMade(dialog, clock,
                                       [&](const std::string& text) { boxes.push_back(text); }),
                  c.ends)
            << c.name;
        EXPECT_EQ(boxes, c.boxes) << c.name;
    }
    // Leaves the folder before its TempFolder goes out of scope, so later tests do not start
    // there.
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace seal
