// The side grids of the detail pane, filled after the pane by the one-shot timer Timer2: the
// on-order count Label35, the manufacturer/vendor grid Flx1 and, while the equipment panel is
// shown, the associated-equipment grid flxAE. A pass starts over when the item shown changes
// meanwhile; a tick that arrives while a run is active never starts a second run beside it.
#pragma once

#include <string>

#include "dao/dao.h"

namespace ui {
class Form;
}

namespace browser {

// Timer2's handler.
void Timer2_Timer(ui::Form& w);

// Flx1 and Label4 for the item, read through the open gTalm.mdb.
void LoadMfgVendListing(ui::Form& w, dao::Database& items, const std::string& item);
// flxAE and Label14 for the item; yields to the event loop after each row and stops early when
// the selected entry of List2 changes.
void LoadAssociatedEquipment(ui::Form& w, dao::Database& items, const std::string& item);

// Whether costs are shown to the current user: option A30 clear, an administrator or a super user.
bool costsShown();

}  // namespace browser
