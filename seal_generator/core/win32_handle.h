#pragma once

#include <windows.h>

#include <utility>

namespace seal {

template <typename T>
constexpr T NullHandle() {
    return T{};
}

// Owns one Win32 handle and closes it with `Close` however the scope ends. `Invalid` gives the
// value that stands for no handle: null for most kinds, INVALID_HANDLE_VALUE for files.
template <typename T, auto Close, T (*Invalid)() = &NullHandle<T>>
class UniqueAny {
  public:
    UniqueAny() = default;
    explicit UniqueAny(T value) : value_(value) {}
    ~UniqueAny() { reset(); }
    UniqueAny(UniqueAny&& other) noexcept : value_(other.release()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;

    T get() const { return value_; }
    explicit operator bool() const { return value_ != Invalid(); }

    T release() { return std::exchange(value_, Invalid()); }
    void reset(T value = Invalid()) {
        if (*this) Close(value_);
        value_ = value;
    }

  private:
    T value_ = Invalid();
};

inline HANDLE InvalidFileHandle() { return INVALID_HANDLE_VALUE; }

using UniqueFile = UniqueAny<HANDLE, &::CloseHandle, &InvalidFileHandle>;
using UniqueFind = UniqueAny<HANDLE, &::FindClose, &InvalidFileHandle>;
using UniqueLocalMemory = UniqueAny<HLOCAL, &::LocalFree>;

}  // namespace seal
