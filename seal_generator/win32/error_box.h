#pragma once

#include <string>

// The error box with `text`, as seal::ErrorBoxText gives it.
void ShowErrorBox(const std::string& text);
