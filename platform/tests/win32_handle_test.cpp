#include "win32_handle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace platform {
namespace {

bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != 0;
}

// Each kind is empty with the value its calls fail with, and only then: an owner of the other
// kind's failure value would close it, or keep a real handle open as if it were none.
TEST(Win32Handle, EachKindIsEmptyWithItsOwnFailureValue) {
    const TempFolder folder;
    EXPECT_FALSE(UniqueFile(::CreateFileW((folder.path() / "absent").c_str(), GENERIC_READ, 0,
                                          nullptr, OPEN_EXISTING, 0, nullptr)));
    EXPECT_FALSE(UniqueHandle(::OpenEventW(SYNCHRONIZE, FALSE, L"quilvane-no-such-event")));

    HANDLE raw = ::CreateFileW((folder.path() / "file").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, 0, nullptr);
    {
        const UniqueFile file(raw);
        ASSERT_TRUE(file);
        EXPECT_TRUE(IsOpen(raw));
    }
    EXPECT_FALSE(IsOpen(raw));

    raw = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    UniqueHandle event(raw);
    ASSERT_TRUE(event);
    UniqueHandle moved = std::move(event);
    EXPECT_FALSE(event);
    moved.reset();
    EXPECT_FALSE(IsOpen(raw));
}

}  // namespace
}  // namespace platform
