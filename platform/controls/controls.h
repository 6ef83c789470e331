// The controls' interface for the rest of the platform: the predefined control classes
// ("LISTBOX", "BUTTON", "STATIC") and the dialog class ("#32770") with the dialog manager.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace plat::controls {

// Registers the system classes; called by the runtime after every USER reset. Any state kept
// for controls of an earlier session is dropped.
void RegisterSystemClasses();

// Adds texts to a list box in one step, as LB_DIR does with a listing: in a sorted list box the
// batch is sorted once and merged with the entries in one pass. Returns the index of
// the last text of the batch, or LB_ERR for an empty batch or a window that is not a list box.
LRESULT ListBoxAddMany(HWND listBox, const std::vector<std::string>& texts);

}  // namespace plat::controls
