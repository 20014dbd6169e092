#pragma once

#include <windows.h>

#include <utility>

namespace seal {

// Owns one Win32 handle and closes it with `Close` when it goes. The API's functions report
// failure with a null handle or with INVALID_HANDLE_VALUE, so both mean "none" here.
template <typename Handle, auto Close>
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return IsValid(handle_); }
    Handle release() { return std::exchange(handle_, Handle{}); }
    void reset(Handle handle = Handle{}) {
        if (IsValid(handle_)) Close(handle_);
        handle_ = handle;
    }

  private:
    static bool IsValid(Handle handle) {
        return handle != Handle{} && handle != reinterpret_cast<Handle>(INVALID_HANDLE_VALUE);
    }

    Handle handle_{};
};

using UniqueFile = UniqueHandle<HANDLE, &::CloseHandle>;
using UniqueFind = UniqueHandle<HANDLE, &::FindClose>;
using UniqueLocalMemory = UniqueHandle<HLOCAL, &::LocalFree>;
using UniqueModule = UniqueHandle<HMODULE, &::FreeLibrary>;

}  // namespace seal
