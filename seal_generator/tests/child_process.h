#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "seal_error.h"

inline constexpr uid_t kNobody = 65534;

// Runs `work` in a child process after `prepare`, and returns the message of the seal::Error it
// threw ("" when it threw none). Limits and identities set in the child leave the tests alone.
inline std::string ErrorInChild(const std::function<void()>& prepare,
                                const std::function<void()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::string message;
        try {
            if (prepare) prepare();
            work();
        } catch (const seal::Error& e) {
            message = e.what();
        } catch (...) {
            ::_exit(4);  // never back into the test runner from the child
        }
        if (::write(channel[1], message.data(), message.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return message;
}

// Drops root for an ordinary user, whom file permissions do refuse.
inline void BecomeUnprivileged() {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(3);
    }
}

// Two users who are both members of one group, neither by their primary group.
struct SharedGroup {
    bool found = false;
    uid_t first = 0, second = 0;
    gid_t firstsOwnGroup = 0, secondsOwnGroup = 0;
    gid_t group = 0;
};

// The system's own users daemon and bin and its group users: present on every Debian system,
// so no account needs making for the test.
inline SharedGroup FindSharedGroup() {
    SharedGroup team;
    const passwd* first = ::getpwnam("daemon");
    if (!first) return team;
    team.first = first->pw_uid;
    team.firstsOwnGroup = first->pw_gid;
    const passwd* second = ::getpwnam("bin");
    if (!second) return team;
    team.second = second->pw_uid;
    team.secondsOwnGroup = second->pw_gid;
    const group* users = ::getgrnam("users");
    if (!users) return team;
    team.group = users->gr_gid;
    team.found = true;
    return team;
}

// A symbolic link made by an ordinary user, as one planted in a folder that user may write.
inline void PlantLink(const std::string& to, const std::string& at) {
    ErrorInChild(BecomeUnprivileged, [&] {
        if (::symlink(to.c_str(), at.c_str()) != 0) throw seal::Error("symlink failed");
    });
}
