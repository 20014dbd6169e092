#pragma once

#include "window_layout.h"

namespace seal {

// Selvor's only window, as every window layer draws it, in 96-DPI pixels. It holds no controls:
// the window shows nothing but its caption and an empty client area.
inline constexpr platform::WindowLayout kFrmPrincipalLayout{
    .caption = "Selvor",
    .clientWidth = 469,
    .clientHeight = 86,
    .colour = platform::kButtonFace,
    .font = {"Segoe UI", 12},
};

}  // namespace seal
