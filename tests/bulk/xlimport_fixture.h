// A site for the workbook check-out import: warehouses, items and lots the rows check out, the
// maintenance add-in and the host's employee table, the import window, workbooks built row by row
// and changed as a spreadsheet program changes them, and a run killed between a booking and its
// mark.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bulk/frmXLImport.h"
#include "bulk/xlsheet.h"
#include "bulk_fixture.h"
#include "host/context.h"
#include "support/hostfolder.h"
#include "support/maintenance.h"
#include "support/sitefiles.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/colour.h"
#include "workbook/workbook.h"

namespace bulktest {

using Cells = std::vector<std::string>;  // columns A to G of one row

inline const std::string kSeparator = [] {
  std::string line;
  for (int i = 0; i < 58; ++i) line += "\xC2\xB7 ";
  return line;
}();
inline const std::string kOpening = "Opening import spreadsheet...",
                         kValidating = "Validating spreadsheet...";
inline const std::vector<std::string> kAborted = {
    kOpening, kValidating, "ERROR: Invalid import spreadsheet format.", "Import ABORTED."};

inline std::string ok(int row) {
  return "Line item " + std::to_string(row) + " : OK - successful imported.";
}
inline std::string ng(int row) {
  return "Line item " + std::to_string(row) + " : NG - import failed.";
}
// The line of a row that a run which stopped before marking it had booked.
inline std::string earlier(int row) {
  return "Line item " + std::to_string(row) +
         " : OK - imported by an earlier run that stopped before marking it; marked now, not imported again.";
}
// The line of a row whose mark went in after a spreadsheet program opened the workbook, and which
// that program's copy, saved over the workbook, lacks.
inline std::string lostToProgram(int row) {
  return "Line item " + std::to_string(row) +
         " : OK - imported by an earlier run, whose mark was lost to a spreadsheet program that had the "
         "spreadsheet open; marked now, not imported again.";
}
// The line of a row the user answered was imported by the run that booked it on `on`.
inline std::string markedOnly(int row, const std::string& on) {
  return "Line item " + std::to_string(row) + " : OK - marked only, as answered: imported on " + on +
         " by TESTER; not imported again.";
}
inline std::string putBack(int row) {
  return "Line item " + std::to_string(row) +
         " : OK - mark put back (another program wrote the spreadsheet over it); not imported again.";
}

// Answers every box shown while it stands with a click on its button `button` ("Yes", "No"), as a
// user answers; keeps each box's title and text.
class ClickInBoxes {
 public:
  explicit ClickInBoxes(const std::string& button)
      : driver_([this, button](QDialog& box) {
          std::string text;
          for (const QLabel* label : box.findChildren<QLabel*>())
            if (!label->text().isEmpty()) text += label->text().toStdString();
          shown.push_back({box.windowTitle().toStdString(), text});
          for (QAbstractButton* b : box.findChildren<QAbstractButton*>())
            if (b->text().remove('&').toStdString() == button) return QTest::mouseClick(b, Qt::LeftButton);
          ADD_FAILURE() << "no button " << button;
        }) {}
  std::vector<std::pair<std::string, std::string>> shown;  // title, text

 private:
  ui::BoxDriver driver_;
};

class XLImport : public BulkTest {
 protected:
  XLImport() {
    bulk::markInterval() = std::chrono::milliseconds(0);  // each booking marked at once, unless a test waits
    host::ctx().DravlinDataPath = "";  // the check-out window then reads no equipment lists
    testsupport::createMaintenanceAddIn(site.root() + "/sorbeck");
    testsupport::createHostFolder(site.root() + "/host");
    dao::OpenDatabase(site.root() + "/host/g_udat.mdb", false, false, dao::connectString())
        .Execute("Insert into EMPS (EmpNo, EmpName) values (1, 'Ann Lee')");
    dao::Database db = items();
    for (const char* wh : {"'MAIN', '0'", "'EAST', '0'", "'COLD', '1'"})
      db.Execute(std::string("Insert into gWH (Warehouse, Locked, State, CostCenter) values (") + wh +
                 ", '0', 'CC')");
    for (const char* item :
         {"'P1', 'YES'", "'P2', 'YES'", "'P3', 'CON'", "'P4', 'NO'", "'P5', 'YES'", "'P6', 'YES'"})
      db.Execute(
          std::string(
              "Insert into gItems (Item, Active, [Desc], StockMeth, Expires, DAR, Cost, UseWHCC, CostCenter) "
              "values (") +
          item + ", 'Part', 'FIFO', 'NO', 0, '1.50', 'YES', 'CC')");
    for (const char* lot :
         {"'P1', 'MAIN', 'A1', '10.0'", "'P2', 'MAIN', 'A1', '5.0'", "'P2', 'EAST', 'B2', '3.0'",
          "'P3', 'MAIN', 'A1', '4.0'", "'P4', 'MAIN', 'A1', '4.0'", "'P6', 'COLD', 'C1', '2.0'"})
      db.Execute(
          std::string("Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, "
                      "MaxQty, DateReceived, UserReceived, Cost) values (") +
          lot + ", '1.0', '5.0', '100.0', '01/15/2024 10:00:00 AM', 'KEEPER', '2.00')");
  }
  ~XLImport() override { bulk::markInterval() = intervalBefore; }
  bulk::frmXLImport& window() { return ui::form<bulk::frmXLImport>(); }
  // The site's files as `start` saved them, and a new window: a case of a table begins.
  void afresh(const testsupport::SavedFiles& start) {
    ui::destroyForms();
    start.restore();
    window().Show();
  }

  // A workbook with the header at (headerRow, headerCol) and the rows from row 5; values as
  // typed into the sheet (a number text becomes a number).
  std::string workbookOf(const std::vector<Cells>& rows, const std::string& header = "Item (Part Number)",
                         int headerRow = 4, int headerCol = 1) {
    workbook::Workbook book;
    book.setText(headerRow, headerCol, header);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        if (!rows[r][c].empty()) book.setValue(static_cast<int>(r) + 5, static_cast<int>(c) + 1, rows[r][c]);
    book.save(path);
    return path;
  }
  // The rows of the workbook from row 5 on, columns A to G as the sheet shows them, G with "+"
  // for the green fill of an issued row.
  static std::vector<Cells> rowsOf(const std::string& file) {
    const workbook::Workbook book = workbook::read(file);
    std::vector<Cells> rows;
    for (int r = 5; r <= book.lastRow(); ++r) {
      Cells row;
      for (int c = 1; c <= 7; ++c) row.push_back(book.displayText(r, c));
      const workbook::Cell* g = book.cell(r, 7);
      if (g && g->style.fill == 0x00FF00u) row.back() += "+";
      rows.push_back(row);
    }
    return rows;
  }
  // Saves the rows as a spreadsheet program saves the workbook after the user changed them.
  static void saveRows(const std::string& file, const std::vector<Cells>& rows) {
    workbook::Workbook book;
    book.setText(4, 1, "Item (Part Number)");
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        std::string value = rows[r][c];
        const bool green = c == 6 && !value.empty() && value.back() == '+';
        if (green) value.pop_back();
        const int row = static_cast<int>(r) + 5, col = static_cast<int>(c) + 1;
        if (!value.empty()) book.setValue(row, col, value);
        if (green) book.setFill(row, col, row, col, 0x00FF00);
      }
    book.save(file);
  }
  // The workbook's rows changed by `change` and saved in its place.
  void editRows(const std::function<void(std::vector<Cells>&)>& change) {
    std::vector<Cells> rows = rowsOf(path);
    change(rows);
    saveRows(path, rows);
  }

  void run(const std::string& file) {
    window().text("Text1").setText(file);
    window().fire("Command13", "Click");
  }
  // Runs the import of `file` while another program acts at the steps of the run's writings of
  // marks (`edit` counts them from 1, from the first step of each).
  void runWith(const std::string& file, const std::function<void(workbook::EditStep, int edit)>& other) {
    int edit = 0;
    workbook::setEditStepHook([&](workbook::EditStep s) {
      if (s == workbook::EditStep::PackageWriting) ++edit;
      other(s, edit);
    });
    run(file);
    workbook::setEditStepHook({});
  }
  std::vector<std::string> lines() { return window().list("List1").items(); }
  // The lines between the two separators.
  std::vector<std::string> body() {
    const std::vector<std::string> all = lines();
    const auto first = std::find(all.begin(), all.end(), kSeparator);
    if (first == all.end()) return {};
    return {first + 1, std::find(first + 1, all.end(), kSeparator)};
  }
  std::string counts() {
    return window().label("Label4").Caption() + "/" + window().label("Label5").Caption();
  }
  bool red() { return window().list("List1").BackColor() == vb::RGB(184, 0, 0); }
  std::vector<std::string> onHand() {
    return column(
        items(),
        "Select Item & ' ' & Warehouse & '/' & StockLoc & ' ' & Quantity from Inventory order by InvID");
  }
  // Column G of rows 5 on, as the workbook holds it now: text, and "+" for the green fill.
  std::vector<std::string> marks(int rows, const std::string& file = "") {
    const workbook::Workbook book = workbook::read(file.empty() ? path : file);
    std::vector<std::string> out;
    for (int r = 5; r < 5 + rows; ++r) {
      const workbook::Cell* g = book.cell(r, 7);
      out.push_back(book.displayText(r, 7) + (g && g->style.fill == 0x00FF00u ? "+" : ""));
    }
    return out;
  }
  std::vector<std::string> logRows() {
    return column(log(),
                  "Select xItem & ' ' & xQty & ' ' & xUser & ' ' & Notes from Trans where xDate is not null "
                  "order by txID");
  }
  // The items and quantities booked, in order: "P1 2.0".
  std::vector<std::string> booked() {
    return column(log(), "Select xItem & ' ' & xQty from Trans where xDate is not null order by txID");
  }

  // The records of rows booked and not yet marked: "row cells".
  std::vector<std::string> bookedRecords() {
    return column(items(), "Select RowNum & ' ' & RowCells from XLBooked order by RowNum, RowCells");
  }
  // The files that edits of the workbook left beside it (its claim apart).
  std::vector<std::string> leftovers() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(site.root()))
      if (e.path().filename().string().rfind(".Checkouts.xlsx.", 0) == 0 && e.path() != claimFile())
        out.push_back(e.path().filename());
    return out;
  }
  // The lock file of a run's claim on the workbook, beside it.
  std::string claimFile() const { return site.root() + "/.Checkouts.xlsx.ldb"; }
  // Runs the import of `file` in a child process that is killed at the nth time an edit of the
  // workbook reaches `step`.
  void runKilledAt(workbook::EditStep step, int nth, const std::string& file = "") {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child works on this test's site
    EXPECT_EXIT(
        {
          int edit = 0;  // each edit writes its copy once, its first step
          workbook::setEditStepHook([&](workbook::EditStep s) {
            if (s == workbook::EditStep::PackageWriting) ++edit;
            if (s == step && edit == nth) ::raise(SIGKILL);
          });
          run(file.empty() ? path : file);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
  }

  std::string path = site.root() + "/Checkouts.xlsx";
  const std::chrono::milliseconds intervalBefore = bulk::markInterval();
};

}  // namespace bulktest
