/*
 * Turns layout records into Qt widget settings: a window gets its frame, fixed size, background
 * and font, a child its place, font, text colour and state. Both take their fonts from FontOf. A
 * fixed colour is set by its value, while a system one goes through RoleOf to a palette role.
 */
#include "layout_widgets.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace platform {
namespace {

// Where the system's colours stand in a widget's palette.
QPalette::ColorRole RoleOf(Colour::Source source) {
    return source == Colour::Source::kButtonFace ? QPalette::Button : QPalette::WindowText;
}

}  // namespace

QFont FontOf(const Font& font) {
    QFont made(font.family);
    // In pixels, not points, so the height does not depend on the screen's DPI.
    made.setPixelSize(font.pixelHeight);
    made.setBold(font.bold);
    return made;
}

void ApplyWindowLayout(QWidget& window, const WindowLayout& layout) {
    window.setWindowTitle(layout.caption);
    window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(layout.clientWidth, layout.clientHeight);
    if (layout.colour.source == Colour::Source::kFixed) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window,
                         QColor(layout.colour.red, layout.colour.green, layout.colour.blue));
        window.setPalette(palette);
    } else {
        window.setBackgroundRole(RoleOf(layout.colour.source));
    }
    window.setAutoFillBackground(true);
    window.setFont(FontOf(layout.font));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The window's own rect starts at 0,0: on an area centred at (960, 520), a 400 x 300
        // window has its centre at (199, 149) and moves to (761, 371).
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
}

void ApplyChildLayout(QWidget& child, const ChildLayout& layout) {
    const Bounds& bounds = layout.bounds;
    child.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    child.setFont(FontOf(layout.font));
    if (layout.colour.source == Colour::Source::kFixed) {
        const QColor colour(layout.colour.red, layout.colour.green, layout.colour.blue);
        child.setStyleSheet("color: " + colour.name());
    } else if (layout.colour.source != Colour::Source::kWindowText) {
        child.setForegroundRole(RoleOf(layout.colour.source));
    }
    child.setEnabled(layout.enabled);
    // An explicit hide keeps the child hidden when its window is shown.
    if (!layout.visible) child.hide();
}

}  // namespace platform
