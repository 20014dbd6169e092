#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

namespace platform {

// Owns one Win32 handle and closes it with `Close` when it goes. Each kind of handle has one empty
// value, the one the calls that make it return on failure: null for most, INVALID_HANDLE_VALUE
// (kEmpty -1) for files and the like. The kind is part of the type, as in WIL's unique_hfile and
// unique_handle, so that no owner ever checks against the other kind's failure value.
template <typename Handle, auto Close, std::intptr_t kEmpty = 0>
class UniqueAny {
  public:
    UniqueAny() = default;
    explicit UniqueAny(Handle handle) : handle_(handle) {}
    ~UniqueAny() { reset(); }
    UniqueAny(UniqueAny&& other) noexcept : handle_(other.release()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty(); }
    Handle release() { return std::exchange(handle_, Empty()); }
    void reset(Handle handle = Empty()) {
        if (handle_ != Empty()) Close(handle_);
        handle_ = handle;
    }

  private:
    static Handle Empty() {
        if constexpr (kEmpty == 0) {
            return Handle{};
        } else {
            return reinterpret_cast<Handle>(kEmpty);
        }
    }

    Handle handle_ = Empty();
};

// Kernel objects whose calls fail with null: mutexes, events, processes, threads, tokens.
using UniqueHandle = UniqueAny<HANDLE, &::CloseHandle>;
// Kernel objects whose calls fail with INVALID_HANDLE_VALUE: files (CreateFileW) and snapshots
// (CreateToolhelp32Snapshot).
using UniqueFile = UniqueAny<HANDLE, &::CloseHandle, -1>;
using UniqueSnapshot = UniqueFile;
// A search FindFirstFileExW began; it fails with INVALID_HANDLE_VALUE.
using UniqueFind = UniqueAny<HANDLE, &::FindClose, -1>;
using UniqueLocalMemory = UniqueAny<HLOCAL, &::LocalFree>;
// An open registry key (RegOpenKeyExW, RegCreateKeyExW), which those calls leave null on failure.
using UniqueRegistryKey = UniqueAny<HKEY, &::RegCloseKey>;
using UniqueModule = UniqueAny<HMODULE, &::FreeLibrary>;
using UniqueWindow = UniqueAny<HWND, &::DestroyWindow>;
using UniqueFont = UniqueAny<HFONT, &::DeleteObject>;

}  // namespace platform
