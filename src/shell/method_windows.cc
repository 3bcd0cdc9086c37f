// The windows of the four method tables.
#include "shell/method_windows.h"

#include "methods/branch_method.h"
#include "methods/double_hours.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/stem_method.h"
#include "platform/window_text.h"

namespace horalux {

void ShowMethodTable(ScreenKit& kit, const MethodDescriptor& method, CalendarDate date,
                     WindowHandle& window) {
  kit.OpenWindow(window, *method.window, kWhiteOnBlue);
  WriteLines(kit, method.lines(date), method.endLastLine);
  kit.WaitUntilKeyWaiting();
}

void ShowBranchMethod(ScreenKit& kit, CalendarDate date, WindowHandle& window) {
  ShowMethodTable(kit, kBranchesMethod, date, window);
}

void ShowFeiTengBaFa(ScreenKit& kit, CalendarDate date, WindowHandle& window) {
  ShowMethodTable(kit, kFeiTengMethod, date, window);
}

void ShowLingGuiBaFa(ScreenKit& kit, CalendarDate date, WindowHandle& window) {
  ShowMethodTable(kit, kLingGuiMethod, date, window);
}

void ShowStemMethod(ScreenKit& kit, CalendarDate date, WindowHandle& window) {
  ShowMethodTable(kit, kStemsMethod, date, window);
}

}  // namespace horalux
