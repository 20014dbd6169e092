#pragma once

#include <string>

#include "data_module.h"

// The installer's messages, beeps and end requests, on the Win32 API.
class Win32UserInterface final : public installer::UserInterface {
  public:
    // The application's title, the caption of its boxes.
    void SetTitle(std::string title) { title_ = std::move(title); }

    void Beep() override;
    // A plain box: the text, one OK button, no icon, captioned with the application title and
    // centred on the screen.
    void ShowMessage(const std::string& text) override;
    // The same with the error icon, for a failure of the program itself.
    void ShowError(const std::string& text);
    void RequestEnd(int exitStatus) override;

    bool EndRequested() const { return endRequested_; }

  private:
    std::string title_;
    bool endRequested_ = false;
};
