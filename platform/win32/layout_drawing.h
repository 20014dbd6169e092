#pragma once

#include <windows.h>

#include "window_layout.h"

namespace platform {

// `font` at `dpi`; the caller owns it (UniqueFont).
HFONT CreateLayoutFont(const Font& font, UINT dpi);

// `colour` as GDI draws it now: the system's colours as the user's theme has them.
COLORREF ColourRef(const Colour& colour);

// A brush of `colour` for a window class's background, which the system deletes with the class.
HBRUSH BackgroundBrush(const Colour& colour);

// A brush of `colour` for painting on `dc`: the DC's own brush, set to the colour, which nobody
// deletes.
HBRUSH BrushOn(HDC dc, const Colour& colour);

// Puts `child` at `bounds` at `dpi` and gives it `font`.
void PlaceChild(HWND child, const Bounds& bounds, UINT dpi, HFONT font);

}  // namespace platform
