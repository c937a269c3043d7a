// The item e-mail: sends the item selected in the main window to one recipient through the
// e-mail add-in, chosen among the suppliers and contacts of the contact add-in, the host's
// accounts, or typed by hand; as an HTML e-mail of the item sheet or as the sheet attached to a
// comment, with the item's own attachments when asked. The send is in itemmail.cpp.
#pragma once

#include <string>

#include "ui/form.h"

namespace alerts {

class frmEMail : public ui::Form {
 public:
  frmEMail();
  // Refill Combo2 with the host accounts that have an address, Combo1 with the companies and
  // contact persons of the contact add-in that have one; errors leave a list as far as it got.
  void LoadKelvastAccounts();
  void LoadContactAccounts();
  // Selects the company entry of `company` in Combo1 when the list holds it.
  void SetDefault(const std::string& company);

  void cmdSend_Click();
  void cmdClose_Click();
  void Option1_Click();  // HTML e-mail
  void Option2_Click();  // attachment
  void Option3_Click();  // supplier/contact
  void Option4_Click();  // host account
  void Option5_Click();  // typed address

 private:
  void Form_Load();
};

// The list entries: a host account (name, 183 blanks, "·", address), a company (name, " · ",
// address, " (*)") and a contact person (company, " · ", address, " (", name, " - ", title, ")").
std::string accountEntry(const std::string& name, const std::string& email);
std::string companyEntry(const std::string& company, const std::string& email);
std::string contactEntry(const std::string& company, const std::string& email, const std::string& name,
                         const std::string& title);

}  // namespace alerts
