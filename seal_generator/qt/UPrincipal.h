#pragma once

#include <QWidget>

#include "qt_save_dialog.h"

// Selvor's only window. The whole seal run happens while it is created, before it is shown;
// it is shown only when the run stopped early, and then waits for the user to close it.
class TFrmPrincipal final : public QWidget {
  public:
    TFrmPrincipal();

    // Whether the run asked the application to end (the dialog was answered).
    bool EndRequested() const { return endRequested_; }

  private:
    void FormCreate();
    void Terminate();

    QtSaveDialog SaveDialog{this};
    bool endRequested_ = false;
};
