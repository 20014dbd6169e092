#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include "window_layout.h"

namespace platform {

QFont FontOf(const Font& font);

// Makes `window` a program's main window as `layout` says: its caption, a fixed dialog frame whose
// title bar holds only the system menu and the close box, the client area's size, colour and font,
// centred on the screen's available area.
void ApplyWindowLayout(QWidget& window, const WindowLayout& layout);

// Gives `child` the place, font, text colour, enabled state and visibility of `layout`; its caption
// and what else its kind takes are its window's to set.
void ApplyChildLayout(QWidget& child, const ChildLayout& layout);

}  // namespace platform
