// The parent picker of the item editor: every other item with a tick box, the item's pending
// parents ticked (filled by LoadRelationCandidates). Save rewrites the editor's parent list and
// its relation count text; nothing is written to the database here.
#pragma once

#include "ui/form.h"

namespace relations {

class frmRelations : public ui::Form {
 public:
  frmRelations();
  void Form_Load();
  void Command13_Click();  // save into the item editor
  void Command4_Click();   // tick all
  void Command3_Click();   // untick all
  void Command24_Click();  // details of the focused item
  void Command2_Click();   // close
};

}  // namespace relations
