#pragma once

#include <string>
#include <vector>

#include "data_module.h"

// A user who only watches: what the installer would have shown, in order.
class WatchingUser final : public installer::UserInterface {
public:
    void Beep() override { seen.push_back("beep"); }
    void ShowMessage(const std::string& text) override { seen.push_back("message " + text); }
    void RequestEnd() override { seen.push_back("end"); }
    std::vector<std::string> seen;
};
