#include "UPrincipal.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "frm_principal_layout.h"
#include "layout_widgets.h"
#include "seal_run.h"

namespace {

void ShowErrorBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(seal::ErrorBoxCaption()),
                    QString::fromLocal8Bit(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

TFrmPrincipal::TFrmPrincipal() {
    platform::ApplyWindowLayout(*this, seal::kFrmPrincipalLayout);
    FormCreate();
}

void TFrmPrincipal::FormCreate() {
    seal::SystemClock clock;
    if (seal::RunAsTheWindowIsMade(SaveDialog, clock, ShowErrorBox)) Terminate();
}

void TFrmPrincipal::Terminate() {
    endRequested_ = true;
    // Queued: the end takes effect when the event loop next looks, not inside the run.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
