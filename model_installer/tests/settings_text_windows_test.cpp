// One rule for the text of every settings value on Windows: a file that opens with the UTF-8 mark
// is UTF-8, any other is in the ANSI code page. A driver library named by its path in either kind
// of file, in a folder of any name, loads.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "driver_library.h"
#include "executable_path.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "wide_text.h"

namespace installer {
namespace {

// `text` as Notepad saves it without the mark: in the ANSI code page, every character kept.
std::string Ansi(const std::wstring& text) {
    BOOL lost = FALSE;
    std::string bytes(::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr,
                                            0, nullptr, &lost),
                      '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, &lost);
    bytes.pop_back();  // the terminating NUL, counted above
    EXPECT_FALSE(lost) << "the ANSI code page cannot hold the text";
    return bytes;
}

TEST(SettingsTextWindows, EveryValueReadsAsTheTextNotepadWrote) {
    const struct {
        const char* name;
        const wchar_t* folder;
        bool mark;
    } cases[] = {
        {"AsciiPathWithoutMark", L"drivers", false},
        {"AsciiPathWithMark", L"drivers", true},
        {"AccentedPathWithoutMark", L"Relógios ÁREA 2", false},
        {"AccentedPathWithMark", L"Relógios ÁREA 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder installation;
        const std::filesystem::path folder = installation.path() / c.folder;
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(
            std::filesystem::u8path(platform::ExecutableFolder()) / "dbxfb.dll",
            folder / "dbxfb.dll");
        const std::wstring library = (folder / "dbxfb.dll").wstring();
        const std::wstring text =
            L"[Interbase]\r\nLibraryName=" + library + L"\r\nVendorLib=" + library + L"\r\n";
        const std::string bytes = c.mark ? "\xEF\xBB\xBF" + platform::Utf8(text) : Ansi(text);
        WriteBytes(installation.path() / "dbxdrivers.ini", bytes);

        const SettingsFile drivers = SettingsFile::Load(installation / "dbxdrivers.ini");
        EXPECT_EQ(drivers.Value("Interbase", "LibraryName"), platform::Utf8(library));
        EXPECT_EQ(drivers.Value("Interbase", "VendorLib"), platform::Utf8(library));
        const DriverLibrary loaded(drivers.Value("Interbase", "LibraryName"),
                                   platform::ExecutableFolder());
        EXPECT_NE(loaded.EntryPoint("getSQLDriverINTERBASE"), nullptr);
    }
}

}  // namespace
}  // namespace installer
