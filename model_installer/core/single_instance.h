#pragma once

#include <string>

namespace installer {

// One running copy per login session, keyed by a name. The lock is held until the process ends
// however it ends, and the kernel frees it then, so a copy that died leaves nothing behind.
class SingleInstance {
  public:
    enum class Result {
        kAcquired,
        kHeldByAnotherCopy,
        // The lock could not be set up at all; the start goes on, as a lock that cannot be had
        // must not keep the technician from working.
        kUnavailable,
    };

    // The lock file for `name`, for this login session, in the first private folder of the user's
    // runtime folder, a folder of the user's own in the temporary folder, and one in the user's
    // cache folder.
    explicit SingleInstance(const std::string& name);
    // The lock file at `folder`/`name`-`session`.lock; `folder` must be the caller's own,
    // private folder.
    SingleInstance(const std::string& folder, const std::string& name, const std::string& session);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Tries without waiting.
    Result TryAcquire();

  private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace installer
