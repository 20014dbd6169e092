#pragma once

namespace platform {

// A colour as a window's table names it: one of the system's, which follow the user's theme, or a
// fixed one.
struct Colour {
    enum class Source { kWindowText, kButtonFace, kFixed };
    Source source = Source::kWindowText;
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};
inline constexpr Colour kWindowText{Colour::Source::kWindowText};
inline constexpr Colour kButtonFace{Colour::Source::kButtonFace};
inline constexpr Colour kGray{Colour::Source::kFixed, 128, 128, 128};
inline constexpr Colour kTeal{Colour::Source::kFixed, 0, 128, 128};

// A font by family and character height in 96-DPI pixels.
struct Font {
    const char* family;
    int pixelHeight;
    bool bold = false;
};

// A child's place in its window's client area and its size, in 96-DPI pixels.
struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

enum class ChildKind { kFlatButton, kProgressBar, kLabel, kMemo };

// One child of a window, as it stands when the window is made. Each window layer draws the kind
// its own way, from these settings.
struct ChildLayout {
    ChildKind kind;
    Bounds bounds;
    Font font;
    Colour colour = kWindowText;  // of its text
    const char* caption = "";
    bool visible = true;
    bool enabled = true;
    bool readOnly = false;
    bool verticalScrollBar = false;
};

// A program's window: its caption and, in 96-DPI pixels, the fixed size of its client area, which
// shows `colour`; `font` is the one its children start from. A program's own table gives the
// window and its children (ChildLayout) together.
struct WindowLayout {
    const char* caption;
    int clientWidth;
    int clientHeight;
    Colour colour;
    Font font;
};

}  // namespace platform
