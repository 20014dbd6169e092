// What the end-to-end tests need of X that no packaged tool offers when no window manager runs:
//   x11_helper close WINDOW_ID               sends the close request a window manager would send
//   x11_helper box ICON CAPTION TEXT PNG     draws the message box a program should show, so that
//                                            a test can compare it with the one shown, pixel for
//                                            pixel (no X tool reads a box's text); ICON is
//                                            critical, information or none
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>

// Xlib's macros (Status, Bool) break Qt's headers: it comes last.
#include <X11/Xlib.h>

namespace {

int SendClose(const char* windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = std::strtoul(windowId, nullptr, 0);
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(display);
    return 0;
}

QMessageBox::Icon IconNamed(const char* name) {
    if (std::strcmp(name, "critical") == 0) return QMessageBox::Critical;
    if (std::strcmp(name, "information") == 0) return QMessageBox::Information;
    return QMessageBox::NoIcon;
}

int DrawBox(int argc, char** argv) {
    QApplication app(argc, argv);
    QMessageBox box(IconNamed(argv[2]), QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]),
                    QMessageBox::Ok);
    box.show();
    QElapsedTimer shown;
    shown.start();
    while (!box.isActiveWindow() && shown.elapsed() < 5000) QApplication::processEvents();
    return box.grab().save(argv[5]) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) return SendClose(argv[2]);
    if (argc == 6 && std::strcmp(argv[1], "box") == 0) return DrawBox(argc, argv);
    return 2;
}
