// "Read about it": opens the information window on the chosen sort's facts.
#include "ui/fmMain.h"

namespace pellmore::ui {

void fmMain::btnRead_Click() {}

}  // namespace pellmore::ui
