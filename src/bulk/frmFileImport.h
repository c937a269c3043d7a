// The external inventory file import window: the administrator picks a comma-separated file of
// stock records, runs it, and reads a colour-coded process log of what each line did, with the
// counts of successes and failures; the log can be copied to the clipboard.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bulk/importrecord.h"
#include "ui/form.h"

namespace host {
class BatchClaim;
}

namespace bulk {

// The site's claim of an inventory file import (host::BatchClaim::ofSite): one run at a time.
inline constexpr const char* FileImportJob = "FILEIMPORT";

class frmFileImport : public ui::Form, public ImportLog {
 public:
  frmFileImport();
  void Form_Load();
  void Command1_Click();   // choose the file
  void Command13_Click();  // run the import
  void Command31_Click();  // copy the log
  void Command2_Click();   // close
  void Command3_Click();   // the palette, entry by entry

  // The process log: error entries always; OK and info entries only while "Only show errors."
  // is clear. An error entry ends with the current line number and item.
  void error(const std::string& message) override;
  void ok(const std::string& message) override;
  void info(const std::string& message) override;

 private:
  void heading(const std::string& text, int colour = 15);
  void append(const std::string& text, int paletteIndex);
  bool onlyErrors();
  // The run, under the site's claim: it stops before the next batch of lines once the claim is
  // gone (its lock file removed: another import may start meanwhile).
  void runImport(const host::BatchClaim& claim);
  // Whether the run goes on to record `n` (from 0) under its claim; the log says why not.
  bool goesOn(const host::BatchClaim& claim, std::size_t n);
  void count(const char* label, long& counter);
  // One line of the file: checked, imported, counted and logged.
  void importLine(const std::vector<std::string>& records, std::size_t n, long& good, long& bad);
  // Lines from `n` on, each a savepoint of one transaction, until the batch is full or a record
  // fails with an error; the entries wait in held_ for the commit. Where the batch ended, or
  // nullopt when it could not be committed (nothing of it is kept).
  std::optional<std::size_t> importBatch(const std::vector<std::string>& records, std::size_t n, long& good,
                                         long& bad);

  std::string currentLine_, currentItem_;
  bool running_ = false;
  std::optional<std::vector<std::pair<std::string, int>>> held_;  // entries of the open batch
  KnownLookupValues known_;                                       // of the open batch
};

// How many records one transaction of an import run holds at most, and for how long it takes
// them on: each record is a savepoint of it, one durable commit serves the batch. One record per
// batch runs each record in its own transaction.
struct ImportBatchLimit {
  std::size_t records = 2000;
  std::chrono::milliseconds time{1000};
};
ImportBatchLimit& importBatchLimit();

// The administration window's file import button: shows the window modally.
void OpenFileImport();

}  // namespace bulk
