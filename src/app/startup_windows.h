// The small windows of the start-up: the wait window, the processing banner and the banner of
// the schema upgrades.
#pragma once

#include "ui/form.h"

class frmWait : public ui::Form {
 public:
  frmWait();
};

class frmProcessing : public ui::Form {
 public:
  frmProcessing();
};

class frmVersionUpdate : public ui::Form {
 public:
  frmVersionUpdate();
};
