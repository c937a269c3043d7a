#include "walk.h"

#include <QRect>
#include <QWidget>
#include <algorithm>
#include <sstream>

#include "mainwindow/frmMain.h"
#include "support/fitcheck.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace walk {

namespace {

// The windows the walk must reach: the transactions' success windows and the report viewer.
const char* const kMustReach[] = {"frmOutSuccess", "frmInSuccess", "frmRepDisplay", "frmAdmin",
                                  "frmEquipListing"};

bool looksLikePrintOrExport(const std::string& tip) {
  const std::string t = vb::LCase(tip);
  if (t.find("setup") != std::string::npos || t.find("preview") != std::string::npos) return false;
  return t.find("print") != std::string::npos || t.find("excel") != std::string::npos ||
         t.find("export") != std::string::npos;
}

void chooseFirst(ui::Form& f, const char* name) {
  if (!f.hasControl(name)) return;
  ui::ComboBox& c = f.combo(name);
  for (int i = 0; i < c.ListCount(); ++i)
    if (!vb::Trim(c.List(i)).empty() && c.List(i) != "NONE") {
      c.setListIndex(i);
      f.fire(name, "Click");
      return;
    }
}

}  // namespace

Walker::Walker(ui::BoxScript& boxes, ui::ModalScript& modal) : boxes_(boxes), modal_(modal) {
  // Check-out: the first warehouse and location, one unit, a cost center, then OK.
  hooks_["frmInvOut"] = [this](ui::Form& f) {
    expectFilled(f, "Combo3", "check-out cost centers");
    expectFilled(f, "Combo4", "check-out equipment");
    chooseFirst(f, "Combo1");
    chooseFirst(f, "Combo2");
    chooseFirst(f, "Combo3");
    f.text("Text1").setText("1");
    click(f, "Command1");
  };
  // Check-in: the first warehouse and location, one unit, then OK.
  hooks_["frmInvIn"] = [this](ui::Form& f) {
    chooseFirst(f, "Combo1");
    chooseFirst(f, "Combo2");
    if (f.combo("Combo3").Enabled()) chooseFirst(f, "Combo3");
    f.text("Text1").setText("1");
    click(f, "Command1");
  };
  // The pick windows open the details window for the item the main window chose.
  hooks_["frmCheckOut"] = hooks_["frmCheckIn"] = [this](ui::Form& f) {
    if (vb::Trim(f.text("Text1").Text()).empty()) f.text("Text1").setText(item_);
    click(f, "Command1");
  };
  // Transfer: the first source lot, another location as the target, one unit, then commit.
  hooks_["frmLocXfer"] = [this](ui::Form& f) {
    chooseFirst(f, "Combo1");
    chooseFirst(f, "Combo2");
    ui::ComboBox& toWarehouse = f.combo("Combo3");
    ui::ComboBox& to = f.combo("Combo4");
    bool chosen = false;
    for (int w = 0; w < toWarehouse.ListCount() && !chosen; ++w) {
      toWarehouse.setListIndex(w);
      f.fire("Combo3", "Click");
      for (int i = 0; i < to.ListCount() && !chosen; ++i)
        if (!vb::Trim(to.List(i)).empty() &&
            (toWarehouse.Text() != f.combo("Combo1").Text() || to.List(i) != f.combo("Combo2").Text())) {
          to.setListIndex(i);
          chosen = true;
        }
    }
    f.text("Text1").setText("1");
    note("  from " + f.combo("Combo1").Text() + " " + f.combo("Combo2").Text() + " to " + toWarehouse.Text() +
         " " + to.Text());
    click(f, "Command1");
  };
  // Adjustment: the first lot edited to one unit more, then saved.
  hooks_["frmAdjust"] = [this](ui::Form& f) {
    ui::FlexGrid& lots = f.grid("Flx1");
    if (lots.Rows() > 1) lots.setRow(1);
    click(f, "Command12");
  };
  hooks_["frmADetails"] = [this](ui::Form& f) {
    f.text("Text3").setText(vb::Format(vb::Variant(vb::Val(f.text("Text3").Text()) + 1), "0.0##"));
    click(f, "Command13");
  };
  // The item editor: a new item, or the edited or copied one saved under a new number.
  hooks_["frmAdd"] = [this](ui::Form& f) {
    expectFilled(f, "Combo7", "item editor units");
    expectFilled(f, "Combo8", "item editor currencies");
    if (f.Caption().find("Edit") == std::string::npos)
      f.text("Text1").setText("WALK-" + std::to_string(++added_));
    if (vb::Trim(f.text("Text3").Text()).empty()) f.text("Text3").setText("ITEM ADDED BY THE WALK");
    if (vb::Trim(f.combo("Combo2").Text()).empty()) chooseFirst(f, "Combo2");
    if (vb::Trim(f.combo("Combo4").Text()).empty()) chooseFirst(f, "Combo4");
    click(f, "Command13");
  };
  // Reports: the catalogue's reports are listed once; then each report is chosen and run.
  hooks_["frmReports"] = [this](ui::Form& f) {
    ui::TreeView& tree = f.tree("TV1");
    if (report_.empty()) {
      for (int i = 1; i <= tree.Count(); ++i)
        if (ui::Node* n = tree.Nodes(i); n != nullptr && n->Children() == 0) reports_.push_back(n->Key());
      return;
    }
    ui::Node* node = tree.Nodes(report_);
    if (node == nullptr) return;
    note(" report " + report_ + " " + node->Text());
    node->setSelected(true);
    click(f, "Command4");
  };
  hooks_["frmEquipListing"] = [this](ui::Form& f) {
    note("  " + std::to_string(f.list("List2").ListCount()) + " equipment entries");
    if (f.list("List2").ListCount() == 0) empty_.push_back("equipment listing");
  };
  // The item e-mail to the first supplier or contact with an address.
  hooks_["frmEMail"] = [this](ui::Form& f) {
    f.option("Option3").setValue(true);
    f.fire("Option3", "Click");
    expectFilled(f, "Combo1", "e-mail suppliers and contacts");
    chooseFirst(f, "Combo1");
    boxes_.answer(ui::vbYes);  // the send's confirmation
    click(f, "cmdSend");
  };
  // Backup of the active databases (the first activity, chosen when the window opens).
  hooks_["frmBackup"] = [this](ui::Form& f) { click(f, "Command1"); };
  // The print preview prints at once. Where the desktop does not maximize it, it shows at its
  // normal place, which must lie on the screen.
  hooks_["frmPrint"] = [this](ui::Form& f) {
    const QRect place = f.window()->normalGeometry();
    if (place.top() < 0 || place.left() < 0 || place.height() < 100) {
      note("  preview off the screen");
      faults_.push_back("a print preview on the screen (" + std::to_string(place.x()) + "," +
                        std::to_string(place.y()) + " " + std::to_string(place.width()) + "x" +
                        std::to_string(place.height()) + ")");
    }
    click(f, "Picture3");
  };
  // The transaction log of one item: its chart of the on-hand quantity.
  hooks_["frmXactions"] = [this](ui::Form& f) {
    if (f.button("Command10").Enabled() && f.button("Command10").Visible()) click(f, "Command10");
  };
  // Bulk printing: every listed item's sheet, printed at once.
  hooks_["frmBulkPrint"] = [this](ui::Form& f) {
    click(f, "Command4");
    click(f, "Command10");
  };
  for (const std::string& name : ui::registeredForms()) modal_.on(name, [this](ui::Form& f) { drive(f); });
}

void Walker::expectFilled(ui::Form& f, const char* combo, const std::string& what) {
  int entries = 0;
  ui::ComboBox& c = f.combo(combo);
  for (int i = 0; i < c.ListCount(); ++i)
    if (!vb::Trim(c.List(i)).empty() && c.List(i) != "NONE") ++entries;
  note("  " + std::to_string(entries) + " " + what);
  if (entries == 0) empty_.push_back(what);
}

void Walker::note(const std::string& line) {
  lines_.push_back(line);
}

void Walker::flush() {
  const std::vector<ui::ShownBox>& shown = boxes_.transcript();
  for (; boxesSeen_ < shown.size(); ++boxesSeen_) {
    const ui::ShownBox& b = shown[boxesSeen_];
    std::string prompt = vb::Replace(b.prompt, "\r\n", " / ");
    note("  " + b.kind + " [" + b.title + "] " + prompt + (b.answer.empty() ? "" : " -> " + b.answer));
  }
}

void Walker::click(ui::Form& form, const std::string& control) {
  flush();
  note("  click " + form.Name() + "." + control);
  form.fire(control, "Click");
  flush();
}

void Walker::drive(ui::Form& form) {
  const std::string name = form.Name();
  flush();
  note(" window " + name + " (" + form.Caption() + ")");
  seen_.insert(name);
  if (open_.count(name)) {  // shown again from inside itself
    form.Unload();
    return;
  }
  open_.insert(name);
  noteCutTexts(form);
  if (const auto it = hooks_.find(name); it != hooks_.end()) it->second(form);
  if (form.isLoaded()) pressPrintsAndExports(form);
  if (form.isLoaded()) form.Unload();
  open_.erase(name);
  flush();
}

void Walker::noteCutTexts(ui::Form& form) {
  // The report output's columns take the width the user sets for them; the item list shows each
  // item's own description, of any length.
  for (const std::string& cut : testsupport::fitFaults(form, {"frmOutput.MFG1", "frmMain.List2"}))
    if (std::find(cut_.begin(), cut_.end(), cut) == cut_.end()) cut_.push_back(cut);
}

void Walker::pressPrintsAndExports(ui::Form& form) {
  for (const std::string& control : form.controlNames()) {
    if (!form.isLoaded()) return;
    ui::Control& c = form.control(control);
    if (c.kind() != ui::Kind::CommandButton || !c.Visible() || !c.Enabled()) continue;
    if (looksLikePrintOrExport(c.ToolTipText()) || looksLikePrintOrExport(form.button(control).Caption()))
      click(form, control);
  }
}

void Walker::closeOpenWindows() {
  for (ui::Form* f : ui::liveForms()) {
    if (f == nullptr || !f->isLoaded() || f->Name() == "frmMain" || !f->Visible()) continue;
    drive(*f);
  }
}

void Walker::step(const std::string& name, const std::function<void()>& action) {
  flush();
  note("== " + name);
  action();
  closeOpenWindows();
  ui::DoEvents();  // the main window's side grids fill from a timer
  noteCutTexts(ui::form<frmMain>());
  flush();
}

void Walker::selectItem(const std::string& item) {
  item_ = item;
  ui::ListBox& list = ui::form<frmMain>().list("List2");
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i).rfind(item, 0) == 0) {
      list.setListIndex(i);
      return;
    }
  note("  item not listed: " + item);
}

void Walker::run() {
  frmMain& w = ui::form<frmMain>();
  note("main window: " + w.Caption());
  const auto launch = [&](const std::string& name, const char* button,
                          const std::string& item = "BRG-6204-2RS") {
    step(name, [&] {
      selectItem(item);
      click(w, button);
    });
  };
  // Each equipment of the filter chosen in turn, the main window checked with it.
  step("equipment filter", [&] {
    ui::ComboBox& equipment = w.combo("Combo5");
    for (int i = 0; i < equipment.ListCount(); ++i) {
      equipment.setListIndex(i);
      ui::DoEvents();
      noteCutTexts(w);
    }
    equipment.setText(" ALL EQUIPMENT");
  });
  launch("check out", "Command18");
  launch("check in", "Command17");
  launch("location transfer", "Command6");
  launch("adjustment", "Command26");
  launch("item sheet print", "Command8");
  launch("item add", "Command11");
  launch("item edit", "Command12");
  launch("item copy", "Command14");
  launch("item rename", "Command25");
  boxes_.answer(ui::vbYes);  // the delete's confirmation
  launch("item delete", "Command13", "SFT-GLOVE-L");
  launch("reports", "Command10");
  for (const std::string& key : std::vector<std::string>(reports_)) {
    report_ = key;
    launch("report " + key, "Command10");
    if (!seen_.count("frmRepDisplay")) note("  no viewer for the report");
  }
  report_.clear();
  launch("warehouses", "Command15");
  launch("stock locations", "Command19");
  launch("stocking levels", "Command21");
  launch("on-hand quantities", "Command22");
  launch("item hierarchy", "Command23", "PMP-SEAL-KIT");
  launch("attachments", "Command28");
  launch("parent relations", "Command29");
  launch("hazardous material", "Command9");
  launch("transaction log", "Command3");
  launch("clipboard copy", "Command31");
  launch("equipment listing", "Command39");
  launch("substitutes", "Command4");
  launch("reorder alerts", "Command41");
  launch("help", "Command43");
  launch("links", "Command5");
  launch("bulk print", "Command52");
  launch("item sheet print after the bulk print", "Command8");
  launch("detailed search", "Command7");
  launch("e-mail the item", "Command37");
  launch("import manual transactions", "Command35");
  // The administration window: each of its launchers, from inside it.
  hooks_["frmAdmin"] = [this](ui::Form& admin) {
    for (const char* button : {"Command12", "Command10", "Command4", "Command15", "Command14", "Command17",
                               "Command18", "Command7", "Command16", "Command1", "Command19", "Command20",
                               "Command21", "Command22", "Command23", "Command5"}) {
      note(" admin launcher " + std::string(button));
      if (admin.isLoaded() && admin.hasControl(button)) click(admin, button);
    }
  };
  launch("administration", "Command16");
  flush();
}

std::string Walker::transcript() const {
  std::ostringstream out;
  for (const std::string& line : lines_) out << line << "\n";
  return out.str();
}

std::vector<std::string> Walker::missing() const {
  std::vector<std::string> out;
  for (const char* name : kMustReach)
    if (!seen_.count(name)) out.push_back(name);
  for (const std::string& what : empty_) out.push_back("entries in the " + what);
  out.insert(out.end(), faults_.begin(), faults_.end());
  return out;
}

}  // namespace walk
