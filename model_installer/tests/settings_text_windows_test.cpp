// One rule for the text of every settings value on Windows, whichever way Notepad saved the file:
// UTF-8 with or without its mark, UTF-16 of either byte order, or the ANSI code page. A driver
// library named by its path in any of them, in a folder of any name, loads.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "driver_library.h"
#include "executable_path.h"
#include "saved_settings.h"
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
    using enum SettingsEncoding;
    const struct {
        const wchar_t* folder;
        SettingsEncoding encoding;
    } cases[] = {
        {L"drivers", kAnsi},
        {L"drivers", kUtf8Marked},
        {L"Relógios ÁREA 2", kAnsi},
        {L"Relógios ÁREA 2", kUtf8},
        {L"Relógios ÁREA 2", kUtf8Marked},
        {L"Relógios ÁREA 2", kUtf16LittleEndian},
        {L"Relógios ÁREA 2", kUtf16BigEndian},
        {L"\u6642\u8A08", kUtf16LittleEndian},  // beyond any single-byte code page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::Utf8(c.folder) + ", " + EncodingName(c.encoding));
        TempFolder installation;
        const std::filesystem::path folder = installation.path() / c.folder;
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(
            std::filesystem::u8path(platform::ExecutableFolder()) / "dbxfb.dll",
            folder / "dbxfb.dll");
        const std::wstring library = (folder / "dbxfb.dll").wstring();
        const std::wstring text =
            L"[Interbase]\r\nLibraryName=" + library + L"\r\nVendorLib=" + library + L"\r\n";
        const std::string bytes =
            c.encoding == kAnsi ? Ansi(text) : SavedAs(platform::Utf8(text), c.encoding);
        WriteBytes(installation.path() / "dbxdrivers.ini", bytes);

        const SettingsFile drivers = SettingsFile::Load(installation / "dbxdrivers.ini");
        EXPECT_EQ(drivers.Encoding(), c.encoding);
        EXPECT_EQ(drivers.Value("Interbase", "LibraryName"), platform::Utf8(library));
        EXPECT_EQ(drivers.Value("Interbase", "VendorLib"), platform::Utf8(library));
        const DriverLibrary loaded(drivers.Value("Interbase", "LibraryName"),
                                   platform::ExecutableFolder());
        EXPECT_NE(loaded.EntryPoint("getSQLDriverINTERBASE"), nullptr);
    }
}

// What the core takes for UTF-8 is what Windows takes for it when asked to refuse anything else,
// so that a file read as UTF-8 converts at every system call without a character lost.
TEST(SettingsTextWindows, Utf8IsWhatWindowsTakesForIt) {
    for (const std::string bytes :
         {"Rel\xC3\xB3gios", "\xF0\x9D\x84\x9E", "\xF4\x8F\xBF\xBF", "Rel\xF3gios", "Rel\xC3",
          "\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
          "\x93texto\x94"}) {
        const bool windows = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                   static_cast<int>(bytes.size()), nullptr, 0) != 0;
        EXPECT_EQ(IsUtf8(bytes), windows) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace installer
