#include <windows.h>

#include "single_instance.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {

// The mutex is held, and the handle kept, until the process ends; the system then releases both,
// and a copy that died without releasing leaves the mutex abandoned, which counts as free.
struct SingleInstance::Lock {
    std::wstring name;
    platform::UniqueHandle mutex;
};

// A name without a namespace prefix lives in the namespace of the login session.
SingleInstance::SingleInstance(const std::string& name)
    : lock_(new Lock{platform::Wide(name), {}}) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::TryAcquire() {
    if (!lock_->mutex) lock_->mutex.reset(::CreateMutexW(nullptr, FALSE, lock_->name.c_str()));
    if (!lock_->mutex) return Result::kUnavailable;
    switch (::WaitForSingleObject(lock_->mutex.get(), 0)) {
        case WAIT_TIMEOUT:
            return Result::kHeldByAnotherCopy;
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:
            return Result::kAcquired;
        default:
            return Result::kUnavailable;
    }
}

}  // namespace installer
