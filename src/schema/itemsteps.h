// What each upgrade step does to the item database gTalm.mdb (internal to the schema area): run by
// the step itself on the data folder's file, and by UpgradeItemFile on any item file (a restored
// copy), which looks at the file, not at gCtrl.mdb's markers, to tell which steps it lacks. Each
// keeps what a file already holds, as the steps do.
#pragma once

#include "dao/dao.h"

namespace schema::detail {

void itemsV20(dao::Database& items);
void itemsV25(dao::Database& items);
void itemsV26(dao::Database& items);
void itemsV27(dao::Database& items);
void itemsV35(dao::Database& items);
void itemsV40(dao::Database& items);
void itemsV42(dao::Database& items);
void itemsV50(dao::Database& items);
void itemsV60(dao::Database& items);
void itemsV66(dao::Database& items);
void itemsV70(dao::Database& items);

// What every start-up brings to the item file after the steps: the look-up indexes added to the
// layout since, the default reports' texts mended, the tables added after the last step and the
// low-items query's current text.
void itemsAfterSteps(dao::Database& items);

}  // namespace schema::detail
