// Times a program on an X display without polling, so that the watch takes no processor time
// from what it watches:
//   stopwatch window TITLE COMMAND...   milliseconds from the start of COMMAND until a top-level
//                                       window named TITLE (or any of "TITLE|TITLE...") is
//                                       mapped; the window is then asked to close, as a window
//                                       manager would, and COMMAND waited for
//   stopwatch exit COMMAND...           milliseconds from the start of COMMAND until it ends
// Prints the milliseconds on standard output; exits with COMMAND's status, 125 when the watch
// itself failed. Run by the benchmarks in bench/; not a test.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

// Xlib's macros (Status, Bool) break C++ headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWatchFailed = 125;

pid_t Start(char** command, Display* display = nullptr) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (display) ::close(ConnectionNumber(display));  // the watch's, not the program's
        ::execvp(command[0], command);
        std::perror(command[0]);
        ::_exit(127);
    }
    return child;
}

int EndOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void Print(Clock::time_point start, Clock::time_point end) {
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(end - start).count());
    std::fflush(stdout);
}

// The window's title as Qt and the window managers write it: _NET_WM_NAME in UTF-8, else WM_NAME.
std::string Title(Display* display, Window window) {
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const auto& [property, type] : {std::pair{utf8Name, utf8}, {XA_WM_NAME, XA_STRING}}) {
        Atom actualType = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                               &format, &items, &after, &value) == Success &&
            value) {
            std::string title(reinterpret_cast<const char*>(value), items);
            XFree(value);
            if (actualType == type) return title;
        }
    }
    return {};
}

bool TitleMatches(std::string_view titles, const std::string& title) {
    for (;;) {
        const std::size_t bar = titles.find('|');
        if (titles.substr(0, bar) == title) return true;
        if (bar == std::string_view::npos) return false;
        titles.remove_prefix(bar + 1);
    }
}

void AskToClose(Display* display, Window window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XFlush(display);
}

int TimeToWindow(const char* titles, char** command) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("stopwatch: no X display\n", stderr);
        return kWatchFailed;
    }
    // Told of every window mapped on the root from now on, before the program can map one.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const Clock::time_point start = Clock::now();
    const pid_t child = Start(command, display);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        const Clock::time_point mapped = Clock::now();
        if (!TitleMatches(titles, Title(display, event.xmap.window))) continue;
        Print(start, mapped);
        AskToClose(display, event.xmap.window);
        break;
    }
    XCloseDisplay(display);
    return EndOf(child);
}

int TimeToExit(char** command) {
    const Clock::time_point start = Clock::now();
    const int status = EndOf(Start(command));
    Print(start, Clock::now());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "window") == 0) return TimeToWindow(argv[2], argv + 3);
    if (argc >= 3 && std::strcmp(argv[1], "exit") == 0) return TimeToExit(argv + 2);
    std::fputs("usage: stopwatch window TITLE COMMAND... | stopwatch exit COMMAND...\n", stderr);
    return kWatchFailed;
}
