/*
 * Checks what ReadRequest makes of Windows paths and share modes. A missing file, a folder or a
 * device must give the same request as empty text, and a real file the same as its text without
 * the line end. The tests work in temporary folders, and OpenElsewhere stands in for another
 * program by holding a second handle on the file.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "request_file.h"
#include "same_request.h"
#include "temp_folder.h"
#include "win32_handle.h"
#include "windows_paths.h"

namespace seal {
namespace {

platform::UniqueFile OpenElsewhere(const std::string& path, DWORD access, DWORD share) {
    return platform::UniqueFile(::CreateFileW(platform::Wide(path).c_str(), access, share, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST(RequestFileWindows, AnythingButAReadableFileIsTheEmptyRequest) {
    TempFolder folder;
    const Request empty = SplitRequest("");
    ExpectSameRequest(ReadRequest(folder / "missing.txt"), empty);
    ExpectSameRequest(ReadRequest(Utf8Path(folder.path())), empty);  // a folder
    ExpectSameRequest(ReadRequest("NUL"), empty);                    // a device
}

// Others may read the request meanwhile; a program writing it makes it unreadable, not torn.
TEST(RequestFileWindows, OpenedWithReadSharingOnly) {
    TempFolder folder;
    const std::string path = folder / kRequestFileName;
    WriteBytes(path, "01616263\r\n");
    {
        const platform::UniqueFile reader = OpenElsewhere(path, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(reader);
        ExpectSameRequest(ReadRequest(path), SplitRequest("01616263"));
    }
    {
        // This handle shares both reading and writing, so the refusal can only come from
        // ReadRequest's own open, which does not tolerate a writer.
        const platform::UniqueFile writer =
            OpenElsewhere(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(writer);
        ExpectSameRequest(ReadRequest(path), SplitRequest(""));
    }
    // The writer's handle closed with its block, so the same path must be readable again.
    ExpectSameRequest(ReadRequest(path), SplitRequest("01616263"));
}

TEST(RequestFileWindows, FoundInFoldersNamedInAnyScript) {
    TempFolder folder;
    for (const auto& name : kNonAsciiFolders) {
        const auto inside = folder.path() / name;
        std::filesystem::create_directory(inside);
        WriteBytes(inside / kRequestFileName, "02C0FFEE\r\n");
        ExpectSameRequest(ReadRequest(Utf8Path(inside / kRequestFileName)),
                          SplitRequest("02C0FFEE"));
    }
}

}  // namespace
}  // namespace seal
