#pragma once

#include "window_layout.h"

namespace installer {

// Dravelin's window and its children as every window layer draws them, in 96-DPI pixels.
struct Form1Layout {
    platform::WindowLayout Form1;
    platform::ChildLayout SpeedButton1;
    platform::ChildLayout ProgressBar1;
    platform::ChildLayout Label1;
    platform::ChildLayout Memo1;
};

inline constexpr Form1Layout kForm1Layout{
    .Form1 = {.caption = "Dudev Quilvane - Pacote RW",
              .clientWidth = 382,
              .clientHeight = 79,
              .colour = platform::kButtonFace,
              .font = {"MS Sans Serif", 11}},
    // Grayed: all the window says while the run goes on. The run starts it through its click
    // action, which a disabled button still has.
    .SpeedButton1 = {.kind = platform::ChildKind::kFlatButton,
                     .bounds = {14, 8, 355, 40},
                     .font = {"Arial", 15, true},
                     .colour = platform::kGray,
                     .caption = "Instalando Pacote RW, aguarde...",
                     .enabled = false},
    // Shown by the run.
    .ProgressBar1 = {.kind = platform::ChildKind::kProgressBar,
                     .bounds = {14, 48, 355, 17},
                     .font = {"MS Sans Serif", 11},
                     .visible = false},
    // Below the client area: the run writes its status here, where no one sees it. Its caption
    // is emptied as the window is made.
    .Label1 = {.kind = platform::ChildKind::kLabel,
               .bounds = {14, 239, 355, 16},
               .font = {"Tahoma", 11, true},
               .colour = platform::kTeal,
               .caption = "."},
    .Memo1 = {.kind = platform::ChildKind::kMemo,
              .bounds = {13, 96, 359, 140},
              .font = {"MS Sans Serif", 11},
              .colour = platform::kGray,
              .visible = false,
              .readOnly = true,
              .verticalScrollBar = true},
};

}  // namespace installer
