#include <windows.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "single_instance.h"
#include "wide_text.h"
#include "win32_handle.h"

namespace installer {
namespace {

using Result = SingleInstance::Result;

// A mutex belongs to the thread that took it, so another thread stands in for another copy: it
// takes the lock, holds it until told, and then ends with or without releasing it.
class OtherCopy {
  public:
    explicit OtherCopy(const std::string& name) {
        std::promise<Result> taken;
        acquired_ = taken.get_future();
        thread_ = std::thread([this, name, taken = std::move(taken)]() mutable {
            SingleInstance lock(name);
            taken.set_value(lock.TryAcquire());
            end_.get_future().wait();
        });
    }
    ~OtherCopy() { End(); }
    Result Acquired() { return acquired_.get(); }
    // The thread ends without releasing: the system marks the mutex abandoned.
    void End() {
        if (!thread_.joinable()) return;
        end_.set_value();
        thread_.join();
    }

  private:
    std::future<Result> acquired_;
    std::promise<void> end_;
    std::thread thread_;
};

std::string UniqueName(const char* test) {
    return std::string("OneCopyMutex-") + test + "-" + std::to_string(::GetCurrentProcessId());
}

TEST(SingleInstanceWindows, HeldByAnotherCopyUntilItEndsThenFreeThoughAbandoned) {
    const std::string name = UniqueName("held");
    OtherCopy first(name);
    ASSERT_EQ(first.Acquired(), Result::kAcquired);

    SingleInstance second(name);
    EXPECT_EQ(second.TryAcquire(), Result::kHeldByAnotherCopy);
    SingleInstance otherName(name + "-other");
    EXPECT_EQ(otherName.TryAcquire(), Result::kAcquired);

    first.End();
    EXPECT_EQ(second.TryAcquire(), Result::kAcquired) << "an abandoned mutex counts as free";
}

TEST(SingleInstanceWindows, AMutexThatCannotBeHadLetsTheStartGoOn) {
    // Another kind of object under the name, and a name in a namespace that does not exist.
    const std::string name = UniqueName("event");
    platform::UniqueHandle event(
        ::CreateEventW(nullptr, TRUE, FALSE, platform::Wide(name).c_str()));
    ASSERT_TRUE(event);
    EXPECT_EQ(SingleInstance(name).TryAcquire(), Result::kUnavailable);
    event.reset();
    EXPECT_EQ(SingleInstance("NoSuchNamespace\\OneCopyMutex").TryAcquire(), Result::kUnavailable);
}

}  // namespace
}  // namespace installer
