// SPDX-License-Identifier: MIT
// The routine alone between two clock readings, then the time and the
// clipboard.
#include "run/TimedRun.h"

#include "platform/FloatCheck.h"
#include "platform/Numbers.h"
#include "run/Arrangement.h"
#include "run/TextShape.h"
#include "sort/Catalogue.h"

namespace pellmore::run {

float elapsedSeconds(float t1, float t2) {
    float elapsed = platform::checkedSub(t2, t1);
    if (elapsed < 0.0f)
        elapsed = platform::checkedAdd(elapsed, kSecondsPerDay);
    return elapsed;
}

void timeSort(platform::Services& services, const TimedRunControls& controls, platform::CheckedArray& SortValues,
              const int32_t& N, int16_t SortType) {
    controls.window.repaintNow();  // the starting preview goes on screen

    const sort::CatalogueRow& row = sort::catalogueRow(SortType);
    controls.tbAfter.setText(std::string(row.statusText));
    controls.window.repaintNow();  // the status shows while the routine holds the thread
    const float t1 = services.secondsSinceMidnight();
    row.routine(SortValues, N);
    const float t2 = services.secondsSinceMidnight();

    showPreview(controls.tbAfter, SortValues, N);
    controls.tbTime.setText(platform::generalNumber(elapsedSeconds(t1, t2)));
    controls.window.repaintNow();

    // The clipboard gets exactly the text tbTime shows, through its selection.
    platform::TextBox& tbTime = controls.tbTime;
    tbTime.setSelStart(0);
    tbTime.setSelLength(characterCount(tbTime.text()));
    services.clearClipboard();
    services.setClipboardText(tbTime.selText());
}

}  // namespace pellmore::run
