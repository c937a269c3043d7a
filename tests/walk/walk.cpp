#include "walk.h"

#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "events.h"
#include "mainwindow/frmMain.h"
#include "support/fitcheck.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/handlererrors.h"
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

Walker::Walker(ui::BoxScript& boxes, ui::ModalScript& modal, EventProbe* events)
    : boxes_(boxes), modal_(modal), events_(events) {
  if (events_ != nullptr)
    events_->setNote([this](const std::string& line) {
      flush();
      note(line);
    });
  // Check-out: the first warehouse and location, one unit, a cost center, then OK.
  hooks_["frmInvOut"] = {[this](ui::Form& f) {
                           expectFilled(f, "Combo3", "check-out cost centers");
                           expectFilled(f, "Combo4", "check-out equipment");
                           chooseFirst(f, "Combo1");
                           chooseFirst(f, "Combo2");
                           chooseFirst(f, "Combo3");
                           f.text("Text1").setText("1");
                         },
                         "Command1"};
  // Check-in: the first warehouse and location, one unit, then OK.
  hooks_["frmInvIn"] = {[](ui::Form& f) {
                          chooseFirst(f, "Combo1");
                          chooseFirst(f, "Combo2");
                          if (f.combo("Combo3").Enabled()) chooseFirst(f, "Combo3");
                          f.text("Text1").setText("1");
                        },
                        "Command1"};
  // The pick windows open the details window for the item the main window chose.
  hooks_["frmCheckOut"] = hooks_["frmCheckIn"] = {[this](ui::Form& f) {
                                                    if (vb::Trim(f.text("Text1").Text()).empty())
                                                      f.text("Text1").setText(item_);
                                                  },
                                                  "Command1"};
  // Transfer: the first source lot, another location as the target, one unit, then commit.
  hooks_["frmLocXfer"] = {
      [this](ui::Form& f) {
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
        note("  from " + f.combo("Combo1").Text() + " " + f.combo("Combo2").Text() + " to " +
             toWarehouse.Text() + " " + to.Text());
      },
      "Command1"};
  // Adjustment: the first lot edited to one unit more, then saved.
  hooks_["frmAdjust"] = {[](ui::Form& f) {
                           ui::FlexGrid& lots = f.grid("Flx1");
                           if (lots.Rows() > 1) lots.setRow(1);
                         },
                         "Command12"};
  hooks_["frmADetails"] = {
      [](ui::Form& f) {
        f.text("Text3").setText(vb::Format(vb::Variant(vb::Val(f.text("Text3").Text()) + 1), "0.0##"));
      },
      "Command13"};
  // The item editor: a new item, or the edited or copied one saved under a new number. With
  // events, its stock levels are set first.
  hooks_["frmAdd"] = {[this](ui::Form& f) {
                        expectFilled(f, "Combo7", "item editor units");
                        expectFilled(f, "Combo8", "item editor currencies");
                        if (f.Caption().find("Edit") == std::string::npos)
                          f.text("Text1").setText("WALK-" + std::to_string(++added_));
                        if (vb::Trim(f.text("Text3").Text()).empty())
                          f.text("Text3").setText("ITEM ADDED BY THE WALK");
                        if (vb::Trim(f.combo("Combo2").Text()).empty()) chooseFirst(f, "Combo2");
                        if (vb::Trim(f.combo("Combo4").Text()).empty()) chooseFirst(f, "Combo4");
                        if (events_ != nullptr) click(f, "Command21");
                      },
                      "Command13"};
  // The stock levels of the item editor's item: a row for the first warehouse and location, added
  // and kept.
  hooks_["frmPoints"] = {[](ui::Form& f) {
                           chooseFirst(f, "Combo1");
                           chooseFirst(f, "Combo2");
                           const char* levels[] = {"1", "1", "1", "10"};
                           for (int i = 0; i < 4; ++i)
                             if (!f.text("Text" + std::to_string(i + 1)).Locked())
                               f.text("Text" + std::to_string(i + 1)).setText(levels[i]);
                         },
                         "Command11", [this](ui::Form& f) { press(f, "Command3"); }};
  // Reports: the catalogue's reports are listed once; then each report is chosen and run.
  // Without events, "Maximize output screen." is ticked for the reports of odd numbers (the viewer
  // and the grid reports' output must then open maximized) and cleared for the others.
  hooks_["frmReports"] = {[this](ui::Form& f) {
    ui::TreeView& tree = f.tree("TV1");
    if (events_ == nullptr) {
      const auto number = vb::parseNumber(vb::Replace(report_, "_", ""));
      maximizeReport_ = number && static_cast<long long>(*number) % 2 == 1;
      tick(f, "Check1", maximizeReport_);
    }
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
  }};
  // The equipment listing; with events, its search too.
  hooks_["frmEquipListing"] = {[this](ui::Form& f) {
    note("  " + std::to_string(f.list("List2").ListCount()) + " equipment entries");
    if (f.list("List2").ListCount() == 0) empty_.push_back("equipment listing");
    if (events_ != nullptr) click(f, "Command7");
  }};
  // The item e-mail to the first supplier or contact with an address.
  hooks_["frmEMail"] = {[this](ui::Form& f) {
                          f.option("Option3").setValue(true);
                          f.fire("Option3", "Click");
                          expectFilled(f, "Combo1", "e-mail suppliers and contacts");
                          chooseFirst(f, "Combo1");
                          if (events_ == nullptr) boxes_.answer(ui::vbYes);  // the send's confirmation
                        },
                        "cmdSend"};
  // With events, the warehouses window's editor of the first warehouse, whose name is locked.
  hooks_["frmWH"] = {[this](ui::Form& f) {
    if (events_ == nullptr || f.list("List1").ListCount() == 0) return;
    f.list("List1").setListIndex(0);
    press(f, "Command12");
  }};
  // Backup of the active databases (the first activity, chosen when the window opens).
  hooks_["frmBackup"] = {nullptr, "Command1"};
  // The print preview prints at once. Where the desktop does not maximize it, it shows at its
  // normal place, which must lie on the screen.
  hooks_["frmPrint"] = {[this](ui::Form& f) {
                          const QRect place = f.window()->normalGeometry();
                          if (place.top() < 0 || place.left() < 0 || place.height() < 100) {
                            note("  preview off the screen");
                            faults_.push_back("a print preview on the screen (" + std::to_string(place.x()) +
                                              "," + std::to_string(place.y()) + " " +
                                              std::to_string(place.width()) + "x" +
                                              std::to_string(place.height()) + ")");
                          }
                        },
                        "Picture3"};
  // The transaction log of one item: its chart of the on-hand quantity.
  // Without events, its "Maximize on startup." is ticked at the first opening; the next opening
  // must be maximized, and clears it.
  hooks_["frmXactions"] = {[this](ui::Form& f) {
    if (events_ == nullptr && ++logOpenings_ <= 2) {
      if (logOpenings_ == 2) expectMaximized(f, true, "with \"Maximize on startup.\" ticked");
      tick(f, "Check1", logOpenings_ == 1);
    }
    if (f.button("Command10").Enabled() && f.button("Command10").Visible()) click(f, "Command10");
  }};
  // Bulk printing: every listed item's sheet, printed at once.
  hooks_["frmBulkPrint"] = {[this](ui::Form& f) { click(f, "Command4"); }, "Command10"};
  // The allocation dialogs: the first usable row's quantity entered in the editing panel; then the panel
  // left and the other rows filled from their "All" cells, from the last up, until the quantity is
  // allocated, and OK.
  hooks_["frmMultiConsume"] = hooks_["frmMultiAdd"] = {
      [](ui::Form& f) {
        ui::FlexGrid& grid = f.grid("Flx1");
        for (int row = 1; row < grid.Rows() && !f.picture("Picture2").Visible(); ++row) {
          grid.setRow(row);
          grid.setCol(0);
          f.fire("Flx1", "DblClick");
        }
      },
      "Command1",
      [this](ui::Form& f) {
        if (f.picture("Picture2").Visible()) press(f, "Command2");
        ui::FlexGrid& grid = f.grid("Flx1");
        for (int row = grid.Rows() - 1;
             row >= 1 && f.label("lblAllocate").Caption() != f.label("lblQty").Caption(); --row) {
          grid.setRow(row);
          grid.setCol(grid.Cols() - 1);
          f.fire("Flx1", "DblClick");
        }
        if (f.isLoaded()) press(f, "cmdOK");
      }};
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
  if (transcript_.is_open()) transcript_ << line << std::endl;
}

void Walker::writeAsYouGo(const std::string& file) {
  transcript_.open(file, std::ios::trunc);
}

void Walker::flush() {
  const std::vector<ui::ShownBox>& shown = boxes_.transcript();
  for (; boxesSeen_ < shown.size(); ++boxesSeen_) {
    const ui::ShownBox& b = shown[boxesSeen_];
    std::string prompt = vb::Replace(b.prompt, "\r\n", " / ");
    note("  " + b.kind + " [" + b.title + "] " + prompt + (b.answer.empty() ? "" : " -> " + b.answer));
    // An error that left a handler: the window layer kept it out of the toolkit and showed it.
    if (events_ != nullptr && b.title == ui::kHandlerFailedTitle)
      events_->fault("an error left a handler and the window layer showed it: " + prompt);
  }
}

void Walker::press(ui::Form& form, const std::string& control) {
  if (events_ == nullptr || !events_->click(form, control)) click(form, control);
}

void Walker::saveAndFinish(ui::Form& form, const Hook* hook) {
  if (hook == nullptr) return;
  if (!hook->save.empty() && form.isLoaded()) press(form, hook->save);
  if (hook->finish && form.isLoaded()) hook->finish(form);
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
  if (events_ == nullptr && !report_.empty() && (name == "frmRepDisplay" || name == "frmOutput"))
    expectMaximized(form, maximizeReport_, "for report " + report_);
  noteCutTexts(form);
  if (events_ != nullptr) events_->checkFocus(form);
  driving_.push_back(name);
  const auto it = hooks_.find(name);
  const Hook* hook = it == hooks_.end() ? nullptr : &it->second;
  if (events_ != nullptr) {
    ++depth_;
    driveWithEvents(form, hook);
    --depth_;
  } else {
    if (hook != nullptr && hook->fill) hook->fill(form);
    saveAndFinish(form, hook);
    if (form.isLoaded()) pressPrintsAndExports(form);
  }
  if (form.isLoaded()) form.Unload();
  driving_.pop_back();
  open_.erase(name);
  flush();
}

void Walker::noteCutTexts(ui::Form& form) {
  const auto add = [](std::vector<std::string>& to, const std::string& fault) {
    if (std::find(to.begin(), to.end(), fault) == to.end()) to.push_back(fault);
  };
  // Its place once for each window that shows it (the check waits for the window manager).
  if (form.isLoaded() && form.Visible() &&
      placed_.insert((driving_.empty() ? "" : driving_.back()) + ">" + form.Name()).second)
    for (const std::string& fault : testsupport::placeFaults(form)) {
      note("  " + fault);
      add(misplaced_, fault);
    }
  // The report output's columns take the width the user sets for them; the item list shows each
  // item's own description, of any length.
  for (const std::string& cut : testsupport::fitFaults(form, {"frmOutput.MFG1", "frmMain.List2"}))
    add(cut_, cut);
}

void Walker::tick(ui::Form& form, const char* box, bool ticked) {
  ui::CheckBox& c = form.check(box);
  if ((c.Value() == 1) == ticked) return;
  note("  click " + form.Name() + "." + box + (ticked ? " (tick)" : " (clear)"));
  QTest::mouseClick(c.widget(), Qt::LeftButton);
  if ((c.Value() == 1) != ticked)
    faults_.push_back(form.Name() + "." + box + " not " + (ticked ? "ticked" : "cleared"));
}

void Walker::expectMaximized(ui::Form& form, bool expected, const std::string& when) {
  const bool maximized = testsupport::shownMaximized(form);
  note("  " + form.Name() + (maximized ? " maximized" : " at its normal size"));
  if (maximized != expected)
    faults_.push_back(form.Name() + (expected ? " not maximized " : " maximized ") + when);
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
  if (events_ != nullptr) events_->checkStock(dataFolder_, "step " + name);
}

bool Walker::selectItem(const std::string& item) {
  item_ = item;
  ui::ListBox& list = ui::form<frmMain>().list("List2");
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i).rfind(item, 0) == 0) {
      list.setListIndex(i);
      return true;
    }
  note("  item not listed: " + item);
  return false;
}

void Walker::run() {
  note("main window: " + ui::form<frmMain>().Caption());
  launchAll();
  flush();
}

void Walker::launchAll() {
  frmMain& w = ui::form<frmMain>();
  const auto launch = [&](const std::string& name, const char* button,
                          const std::string& item = "BRG-6204-2RS") {
    step(name, [&] {
      if (selectItem(item)) click(w, button);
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
  // With events a rename takes place: not of the item the other steps use.
  launch("item rename", "Command25", events_ == nullptr ? "BRG-6204-2RS" : "BLT-B55");
  if (events_ == nullptr) boxes_.answer(ui::vbYes);  // the delete's confirmation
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
  hooks_["frmAdmin"] = {[this](ui::Form& admin) {
    for (const char* button : {"Command12", "Command10", "Command4", "Command15", "Command14", "Command17",
                               "Command18", "Command7", "Command16", "Command1", "Command19", "Command20",
                               "Command21", "Command22", "Command23", "Command5"}) {
      note(" admin launcher " + std::string(button));
      if (admin.isLoaded() && admin.hasControl(button)) click(admin, button);
    }
  }};
  launch("administration", "Command16");
  hooks_.erase("frmAdmin");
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
