// Starts a program and says how long it took for a window of a given title to be mapped on the X
// server, then waits for the program to end. The same clock for every program timed: the X
// server's own map event, read as it comes, with no polling between the start and the window.
// Usage: dialog_start_timer TITLE[|TITLE...] PROGRAM [ARGUMENT...]
// Prints "MILLISECONDS WINDOW" once the window is mapped; ends with the program's exit status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Qt and Wine both name their windows in UTF-8 under _NET_WM_NAME as well as in WM_NAME.
std::string WindowTitle(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
        if (type == utf8) return {reinterpret_cast<char*>(data), count};
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const std::unique_ptr<char, int (*)(void*)> owned(name, XFree);
        return name;
    }
    return {};
}

bool TitleMatches(std::string_view titles, const std::string& title) {
    while (true) {
        const std::size_t bar = titles.find('|');
        if (titles.substr(0, bar) == title) return true;
        if (bar == std::string_view::npos) return false;
        titles.remove_prefix(bar + 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: dialog_start_timer TITLE[|TITLE...] PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("dialog_start_timer: no X display\n", stderr);
        return 2;
    }
    // Without a window manager every top-level window is the root's child, so the root hears
    // every map; the subscription is in place before the program starts.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }
    if (child < 0) return 2;
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        const Window window = event.xmap.window;
        if (!TitleMatches(argv[1], WindowTitle(display, window))) continue;
        const auto shown = std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration<double, std::milli>(shown - start).count();
        std::printf("%.1f %lu\n", ms, window);
        std::fflush(stdout);
        break;
    }
    XCloseDisplay(display);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
