#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "data_module.h"
#include "executable_folder.h"
#include "main_window.h"
#include "single_instance.h"
#include "text.h"
#include "win32_user_interface.h"

namespace {

int RunMessageLoop() {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    installer::SingleInstance lock("OneCopyMutex");
    if (lock.TryAcquire() == installer::SingleInstance::Result::kHeldByAnotherCopy) {
        // Only the notice: no title, no database, no window, no process ended.
        Win32UserInterface(installer::DefaultTitle(installer::ExecutableFileName()))
            .ShowMessage("   ***ATENÇÃO***   Dudev Quilvane já está em Execução !!!");
        return 0;
    }

    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);

    Win32UserInterface user("Atualiza Dudev Quilvane");
    installer::TDM DM(installer::ExecutableFolder(), user);
    TForm1 Form1(DM, user);
    Form1.Show();
    const int status = RunMessageLoop();
    // Closed by the user before the run: no model was replaced.
    return user.EndRequested() ? status : installer::kExitIncomplete;
}
