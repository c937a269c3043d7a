/*
 * Sets up the window that e-mails an item: it fills the lists of suppliers and accounts,
 * preselects a supplier, and applies the mail defaults and the disabled address sources from the
 * settings. The order in Form_Load matters, because the preselection needs a filled list and the
 * disabling has to override the defaults. List entries are plain texts that carry the address
 * after a middle dot, all put together by the three entry functions. After that the option buttons
 * decide which address field and whether the comments box can be used.
 */
#include "alerts/frmEMail.h"

#include "alerts/hostaccounts.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using K = ui::Kind;
using shared::textOf;

// String literals joined to the settings text before them, which therefore has to end with a
// semicolon.
#define NAVY_BOLD "ForeColor=&H00800000&;FontBold=1;FontName=Arial;FontSize=8.25"
#define ARIAL "FontName=Arial;FontSize=8.25"

const ui::FormSpec kForm{"frmEMail", "E-Mail", 8130, 6960,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name         caption                                                  left   top  width height settings
  {K::Shape,         "Shape1",    "",                                                     -1080, -120, 12495, 1095, "BackStyle=1;BackColor=&H00800000&;BorderColor=&H00800000&"},
  {K::PictureBox,    "Picture4",  "",                                                         0,    0,  1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",                                                      6360,  360,  1650,  285, "BorderStyle=0"},
  {K::PictureBox,    "Picture11", "",                                                         0,  960, 10000,  135, "BorderStyle=0"},
  {K::PictureBox,    "Picture3",  "",                                                       120, 1150,  1050,  540, "BorderStyle=0"},
  {K::Label,         "Label1",    "You have selected to e-mail the following item:",       1320, 1150,  6735,  255, "BackStyle=0;FontName=Arial;FontSize=9;FontBold=1"},
  {K::Label,         "lblMsg",    "",                                                      1320, 1380,  6735,  255, "BackStyle=0;FontName=Arial;FontSize=11.25;FontBold=1;FontItalic=1;ForeColor=&H00000080&"},
  {K::PictureBox,    "Picture5",  "",                                                      -240, 1750,  8415,  135, "BorderStyle=0"},
  {K::OptionButton,  "Option3",   "Send to supplier/contact:",                              120, 1920,  4000,  255, "Value=1;" NAVY_BOLD},
  {K::ComboBox,      "Combo1",    "",                                                       120, 2160,  7815,  330, "Style=2;Sorted=1;" ARIAL},
  {K::OptionButton,  "Option4",   "Send to Account:",                                       120, 2640,  4000,  255, NAVY_BOLD},
  {K::ComboBox,      "Combo2",    "",                                                       120, 2880,  7815,  330, "Style=2;Sorted=1;Enabled=0;" ARIAL},
  {K::OptionButton,  "Option5",   "Send to someone else: (Enter a valid e-mail address):",  120, 3360,  6000,  255, NAVY_BOLD},
  {K::TextBox,       "Text1",     "",                                                       120, 3600,  7815,  375, "Enabled=0;" ARIAL},
  {K::PictureBox,    "Picture1",  "",                                                       120, 4080,  2295,  495, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::OptionButton,  "Option1",   "Send as an HTML e-mail.",                                  0,    0,  2295,  240, "Container=Picture1;Value=1;" ARIAL},
  {K::OptionButton,  "Option2",   "Send as an attachment.",                                   0,  240,  2295,  240, "Container=Picture1;" ARIAL},
  {K::Label,         "Label3",    "Comments:",                                              120, 4560,  2000,  255, "BackStyle=0;" NAVY_BOLD},
  {K::TextBox,       "txtNotes",  "",                                                       120, 4800,  7815, 1095, "MultiLine=1;ScrollBars=2;Enabled=0;BackColor=&H00E0E0E0&;" ARIAL},
  {K::CheckBox,      "chkAttach", "Include attachments.",                                   120, 6000,  3000,  255, ARIAL},
  {K::CommandButton, "cmdSend",   "",                                                       120, 6360,   600,  485, "ToolTipText=Click to send e-mail."},
  {K::CommandButton, "cmdClose",  "",                                                      7440, 6360,   580,  480, "Cancel=1;ToolTipText=Click to close e-mail menu."},
};
// clang-format on
TALLIMAR_FORM(frmEMail)

constexpr std::int32_t LightGrey = 0xE0E0E0;
constexpr std::int32_t White = 0xFFFFFF;

dao::Database openContacts() {
  return dao::OpenDatabase(host::ctx().PelloryDataPath + "\\gTessary.mdb", false, false,
                           dao::connectString());
}

std::string field(const dao::Recordset& rs, const char* column) {
  return vb::Trim(textOf(rs[column].Value()));
}

}  // namespace

// The wide gap sets the address far to the right of the name: for a three-letter name the middle
// dot follows after 186 characters, 3 of the name and 183 spaces.
std::string accountEntry(const std::string& name, const std::string& email) {
  return vb::Trim(name) + vb::Space(183) + "\u00B7" + vb::Trim(email);
}
// SetDefault finds a supplier in the list by this exact text, so list and lookup both have to
// build it here. The "(*)" stands where contactEntry puts a person and title, which tells a
// company's own address from that of a contact.
std::string companyEntry(const std::string& company, const std::string& email) {
  return vb::Trim(company) + " \u00B7 " + vb::Trim(email) + " (*)";
}
// A person's entry: company, middle dot, address, then the name and title in brackets, each part
// trimmed by itself.
std::string contactEntry(const std::string& company, const std::string& email, const std::string& name,
                         const std::string& title) {
  return vb::Trim(company) + " \u00B7 " + vb::Trim(email) + " (" + vb::Trim(name) + " - " + vb::Trim(title) +
         ")";
}

frmEMail::frmEMail() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdSend_Click", [this] { cmdSend_Click(); });
  on("cmdClose_Click", [this] { cmdClose_Click(); });
  on("Option1_Click", [this] { Option1_Click(); });
  on("Option2_Click", [this] { Option2_Click(); });
  on("Option3_Click", [this] { Option3_Click(); });
  on("Option4_Click", [this] { Option4_Click(); });
  on("Option5_Click", [this] { Option5_Click(); });
}

void frmEMail::Form_Load() {
  host::ignoreErrors([&] {
    // An inch has 1440 twips, so 12 twips per pixel means 120 dpi; at other resolutions the logo
    // stays where the control table puts it.
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& logo = picture("Picture2");
    // Keeps the logo 190 twips from the right edge: with a width of 8130 for the window and 1650
    // for the logo, its left side comes to 6290.
    logo.Move(Width() - logo.Width() - 190, 360, logo.Width(), logo.Height());
  });
  LoadKelvastAccounts();
  LoadContactAccounts();
  host::ignoreErrors([&] {
    // The supplier comes from the main window's grid. Without that window, or without a second row
    // and column in the grid, nothing is preselected.
    ui::Form* main = catalog::lookupWindow("frmMain");
    if (main == nullptr) return;
    ui::FlexGrid& suppliers = main->grid("Flx1");
    if (suppliers.Rows() > 1 && suppliers.Cols() > 1) SetDefault(suppliers.TextMatrix(1, 1));
  });

  // The defaults are set in separate guarded steps, so one that fails does not hold up the others.
  const host::SettingsState& s = host::settings();
  host::ignoreErrors([&] { option(s.MailDefHTML ? "Option1" : "Option2").setValue(true); });
  host::ignoreErrors([&] { check("chkAttach").setValue(s.MailDefAttach ? 1 : 0); });
  host::ignoreErrors([&] {
    // The account default wins over the free address, and with neither set the supplier is chosen:
    // both flags on still gives Option4.
    option(s.MailDefAccount ? "Option4" : s.MailDefFree ? "Option5" : "Option3").setValue(true);
  });
  // Ties each disabling setting to its option button and to the address field that belongs to it.
  const struct {
    bool disabled;
    const char* option;
    const char* field;
  } sources[] = {{s.DisableMailSupp, "Option3", "Combo1"},
                 {s.DisableMailAcct, "Option4", "Combo2"},
                 {s.DisableMailFree, "Option5", "Text1"}};
  // Runs after the defaults on purpose: a source that is both default and disabled loses its mark
  // again here. No other source is chosen in its place.
  for (const auto& source : sources) {
    if (!source.disabled) continue;
    host::ignoreErrors([&] {
      option(source.option).setEnabled(false);
      control(source.field).setEnabled(false);
      option(source.option).setValue(false);
    });
  }
}

void frmEMail::LoadKelvastAccounts() {
  host::ignoreErrors([&] {
    ui::ComboBox& accounts = combo("Combo2");
    accounts.Clear();
    for (const HostAccount& a : hostAccounts(true)) accounts.AddItem(accountEntry(a.name, a.email));
  });
}

// The list is made of two queries: first the companies' own addresses, then those of their contact
// persons. Errors are swallowed, so whatever was added before one stays in the list.
void frmEMail::LoadContactAccounts() {
  host::ignoreErrors([&] {
    ui::ComboBox& contacts = combo("Combo1");
    contacts.Clear();
    // Comes after Clear, so when the other program's data folder is not there the list is empty
    // and the database is not opened.
    if (!shared::siblingPresent(host::ctx().PelloryDataPath)) return;
    dao::Database db = openContacts();
    {
      // The condition drops empty addresses and Null ones too, since in SQL a comparison with Null
      // is not true. The inner block ends this recordset before the second query opens.
      dao::Recordset rs = db.OpenRecordset("Select * from Listing where EMail <> ''");
      for (; !rs.EOF_(); rs.MoveNext())
        contacts.AddItem(companyEntry(field(rs, "Company_Name"), field(rs, "EMail")));
    }
    // The join takes the company name from the listing whose vendor_number equals the person's
    // vnum. A company with three such persons gives three entries, and a person without a matching
    // company gives none. The brackets around e-mail are needed, as the hyphen would otherwise
    // read as a minus.
    dao::Recordset rs = db.OpenRecordset(
        "select v.company_name, m.* from listing v inner join tessary_g m on  m.vnum = v.vendor_number where "
        "m.[e-mail] <> ''");
    for (; !rs.EOF_(); rs.MoveNext())
      contacts.AddItem(contactEntry(field(rs, "company_name"), field(rs, "E-Mail"), field(rs, "Name"),
                                    field(rs, "Title")));
    rs.Close();
    db.Close();
  });
}

// Looks the company up again to learn its address, because the entry to select contains it. Only
// the first row found counts; an unknown or blank company leaves the selection alone.
void frmEMail::SetDefault(const std::string& company) {
  if (vb::Trim(company).empty()) return;
  std::string entry;
  host::ignoreErrors([&] {
    dao::Database db = openContacts();
    dao::Recordset rs = db.OpenRecordset("Select * from Listing where Company_Name = ?", {company});
    // For a company without an address this gives a text that LoadContactAccounts did not list, as
    // its query leaves such companies out.
    if (!rs.EOF_()) entry = companyEntry(field(rs, "Company_Name"), field(rs, "EMail"));
    rs.Close();
    db.Close();
  });
  // Done after the database is closed and under a guard of its own, so an entry that cannot be
  // selected does no more than leave the list as it was.
  if (!entry.empty()) host::ignoreErrors([&] { combo("Combo1").setText(entry); });
}

// An HTML e-mail takes no comments: the box is locked and turns grey, but a text already typed
// stays in it.
void frmEMail::Option1_Click() {
  host::ignoreErrors([&] {
    text("txtNotes").setEnabled(false);
    text("txtNotes").setBackColor(LightGrey);
  });
}
// Sending as an attachment opens the comments box; white shows that it takes text.
void frmEMail::Option2_Click() {
  host::ignoreErrors([&] {
    text("txtNotes").setEnabled(true);
    text("txtNotes").setBackColor(White);
  });
}

// The address sources: choosing one enables its own field and disables the two others.
void frmEMail::Option3_Click() {
  // Only the enabling changes here. What was chosen or typed in the other two fields stays and is
  // there again when the user switches back.
  host::ignoreErrors([&] {
    combo("Combo1").setEnabled(true);
    combo("Combo2").setEnabled(false);
    text("Text1").setEnabled(false);
  });
}
void frmEMail::Option4_Click() {
  host::ignoreErrors([&] {
    combo("Combo1").setEnabled(false);
    combo("Combo2").setEnabled(true);
    text("Text1").setEnabled(false);
  });
}
void frmEMail::Option5_Click() {
  host::ignoreErrors([&] {
    combo("Combo1").setEnabled(false);
    combo("Combo2").setEnabled(false);
    text("Text1").setEnabled(true);
  });
}

void frmEMail::cmdClose_Click() {
  Unload();
}

}  // namespace alerts
