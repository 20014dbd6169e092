#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "data_module.h"
#include "executable_folder.h"
#include "failure_report.h"
#include "main_window.h"
#include "single_instance.h"
#include "text.h"
#include "win32_user_interface.h"

namespace {

int RunMessageLoop(TForm1& form) {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) form.Dispatch(message);
    return static_cast<int>(message.wParam);
}

int Run(Win32UserInterface& user) {
    user.SetTitle(installer::DefaultTitle(installer::ExecutableFileName()));
    installer::SingleInstance lock("OneCopyMutex");
    if (lock.TryAcquire() == installer::SingleInstance::Result::kHeldByAnotherCopy) {
        // Only the notice: no title, no database, no window, no process ended.
        user.ShowMessage("   ***ATENÇÃO***   Dudev Quilvane já está em Execução !!!");
        return 0;
    }

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);

    user.SetTitle("Atualiza Dudev Quilvane");
    installer::TDM DM(installer::ExecutableFolder(), user);
    TForm1 Form1(DM, user);
    Form1.Show();
    const int status = RunMessageLoop(Form1);
    // Closed by the user before the run: no model was replaced.
    return user.EndRequested() ? status : installer::kExitIncomplete;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Win32UserInterface user;
    return installer::RunReportingFailures([&] { return Run(user); },
                                           [&](const std::string& text) { user.ShowError(text); });
}
