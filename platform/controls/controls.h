// The predefined control classes ("LISTBOX", "BUTTON", "STATIC").
#pragma once

namespace plat::controls {

// Registers the system classes; called by the runtime after every USER reset.
void RegisterSystemClasses();

}  // namespace plat::controls
