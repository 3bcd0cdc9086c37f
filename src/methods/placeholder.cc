// Placeholder until the method tables land.
#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/intergeneration.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/stem_method.h"

namespace horalux {
void ShowBranchMethod(ScreenKit&, CalendarDate, WindowHandle&) {}
void ShowStemMethod(ScreenKit&, CalendarDate, WindowHandle&) {}
void ShowFeiTengBaFa(ScreenKit&, CalendarDate, WindowHandle&) {}
void ShowLingGuiBaFa(ScreenKit&, CalendarDate, WindowHandle&) {}
void AskIntergeneration(ScreenKit&, CalendarDate, double) {}
}  // namespace horalux
