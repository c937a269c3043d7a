// frmGreet: a small window written the way every window of the system is written (see the
// comment at the top of ui/form.h). The tests drive it headless.
#pragma once

#include "ui/form.h"

class frmGreet : public ui::Form {
 public:
  frmGreet();

  // What the handlers did, for the tests to read.
  int loads = 0;
  int activations = 0;
  int resizes = 0;
  int colourClicks = 0;
  int namesClicks = 0;
  int ticks = 0;
  bool unloaded = false;

  void Command1_Click();

 private:
  void Form_Load();
  void Form_QueryUnload(ui::EventArgs& e);
  void Combo1_Click();
  void Timer1_Timer();
  void Text1_KeyPress(ui::EventArgs& e);
};
