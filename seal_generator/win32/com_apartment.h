#pragma once

#include <objbase.h>

// The main thread's single-threaded COM apartment, which the system's item dialogs need, for as
// long as the object lives. When it cannot be entered the dialogs that need it cannot be made,
// and the save dialog falls back on the one that needs none.
class ComApartment final {
  public:
    ComApartment()
        : entered_(SUCCEEDED(
              ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (entered_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool entered_;
};
