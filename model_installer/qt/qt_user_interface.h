#pragma once

#include "data_module.h"

// The installer's messages, beeps and end requests, on the Qt application.
class QtUserInterface final : public installer::UserInterface {
  public:
    void Beep() override;
    // A plain box: the text, one OK button, no icon, captioned with the application title.
    void ShowMessage(const std::string& text) override;
    // The same with the error icon, for a failure of the program itself.
    void ShowError(const std::string& text);
    void RequestEnd(int exitStatus) override;

    bool EndRequested() const { return endRequested_; }

  private:
    bool endRequested_ = false;
};
