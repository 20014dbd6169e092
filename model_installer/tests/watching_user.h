#pragma once

#include <string>
#include <vector>

#include "data_module.h"

// A user who only watches: what the installer would have shown, in order.
class WatchingUser final : public installer::UserInterface {
  public:
    void Beep() override { seen.push_back("beep"); }
    void ShowMessage(const std::string& text) override { seen.push_back("message " + text); }
    void RequestEnd(int exitStatus) override {
        seen.push_back("end " + std::to_string(exitStatus));
    }
    std::vector<std::string> seen;
};

// What the user sees when the database cannot be opened, whatever the reason.
inline const std::vector<std::string> kDatabaseNotFoundSeen = {
    "beep", "message " + std::string(7, ' ') + "ERRO - Banco de Dados NÃO LOCALIZADO !   ",
    "end 2"};
