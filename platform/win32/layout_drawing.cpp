#include "layout_drawing.h"

#include "dpi.h"
#include "wide_text.h"

namespace platform {
namespace {

// The system colour `colour` names, or -1 for a fixed one.
int SystemColourIndex(const Colour& colour) {
    switch (colour.source) {
        case Colour::Source::kWindowText:
            return COLOR_WINDOWTEXT;
        case Colour::Source::kButtonFace:
            return COLOR_BTNFACE;
        case Colour::Source::kFixed:
            break;
    }
    return -1;
}

}  // namespace

HFONT CreateLayoutFont(const Font& font, UINT dpi) {
    // A negative height asks for the character height, without the line's leading.
    return ::CreateFontW(-Scaled(font.pixelHeight, dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                         FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                         Wide(font.family).c_str());
}

COLORREF ColourRef(const Colour& colour) {
    const int index = SystemColourIndex(colour);
    return index >= 0 ? ::GetSysColor(index) : RGB(colour.red, colour.green, colour.blue);
}

HBRUSH BackgroundBrush(const Colour& colour) {
    const int index = SystemColourIndex(colour);
    // The system colour's index plus one stands for its brush, which follows the theme.
    return index >= 0 ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1))
                      : ::CreateSolidBrush(ColourRef(colour));
}

HBRUSH BrushOn(HDC dc, const Colour& colour) {
    ::SetDCBrushColor(dc, ColourRef(colour));
    return static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
}

void PlaceChild(HWND child, const Bounds& bounds, UINT dpi, HFONT font) {
    ::MoveWindow(child, Scaled(bounds.left, dpi), Scaled(bounds.top, dpi),
                 Scaled(bounds.width, dpi), Scaled(bounds.height, dpi), TRUE);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace platform
