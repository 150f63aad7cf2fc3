// SPDX-License-Identifier: MIT
// "Read about it": opens the information window on the chosen sort's facts.
#include "run/InfoRules.h"
#include "sort/Catalogue.h"
#include "ui/fmInfo.h"
#include "ui/fmMain.h"

namespace pellmore::ui {

void fmMain::btnRead_Click() {
    if (run::refuseReadWithoutSortType(SortType, services_, optSortControl(0)))
        return;
    const sort::CatalogueRow& row = sort::catalogueRow(SortType);

    // Loaded already, it keeps its text and place and is only brought to the
    // front (out of the task bar if it was minimised); the facts are printed
    // once it is on screen.
    fmInfo& info = fmInfo::Load(services_);
    info.setWindowState(info.windowState() & ~Qt::WindowMinimized);
    info.show();
    info.activateWindow();
    info.raise();
    info.PrintInfo(row.infoName, row.lineCount, row.variables);
}

}  // namespace pellmore::ui
