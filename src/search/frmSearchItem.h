// The item-number prompt: one line whose trimmed text it hands back in SearchItemText on Enter
// ("" on Escape). Its openers may change its caption and Label5 first.
#pragma once

#include "ui/form.h"

namespace search {

class frmSearchItem : public ui::Form {
 public:
  frmSearchItem();
  void Command2_Click();  // Escape

 private:
  void Text1_KeyDown(ui::EventArgs& e);
};

// Shows the prompt modally (with the caption and label given, when not empty) and answers
// SearchItemText as the prompt left it.
std::string PromptForItem(const std::string& caption = "", const std::string& label = "");

}  // namespace search
