// Transaction archives: files XACT_ARCHIVE_<cut-off>_<MMDDYY_HHMMSS>.MDB in the data folder, each
// gXact.mdb as it was at the run (password, tables, counter) holding in Trans only the rows moved
// out of the live log because they were dated before the cut-off date. Archives are only read
// after the run that made them.
#pragma once

#include <string>

#include "vb/dates.h"

namespace history {

constexpr long ArchiveRowLimit = 32767;

// The archive's file name: the cut-off date as the window shows it without "/" and "-", and the
// time of the run.
std::string archiveFileName(const std::string& shownCutOff, vb::DateTime now);

// The live transactions dated before `cutOff` ("MM/DD/YYYY"). One attempt; a failure is reported
// (VM279) and gives false.
bool countArchivable(const std::string& cutOff, long& count);

// Makes `fileName` beside gXact.mdb of the data folder, a copy of it without the log's rows (a
// new file, 0666 less the umask), and moves every transaction dated before `cutOff` into it, in
// the live log's order and in one step: on a failure the live log keeps every row, the new file
// is removed and the failure is reported (VM279). The file is written under a temporary name and
// takes its own only once complete, so a run stopped midway leaves nothing that the viewer offers.
bool moveToArchive(const std::string& cutOff, const std::string& fileName);

// The site's claim of an archive run (host::BatchClaim::ofSite): one run at a time.
inline constexpr const char* ArchiveJob = "ARCHIVE";

// Archives that a run stopped before its end left under their temporary names in the data
// folder: one that holds the moved rows gets its own name, one that holds none is removed. A run
// fills the file and deletes the rows from the live log in one commit over both files, so the
// file holds rows exactly when they have left the live log (opening it first finishes or rolls
// back that commit, as SQLite does with a journal a stopped process left). Runs at start-up and
// at the start of every archive run, which holds the claim (settleArchives). At start-up it takes
// the claim, and does nothing while another program holds it: the file under way is that run's.
void finishArchives();
void settleArchives();

// True when the file opens with the database password and its Trans table reads.
bool IsValidArchive(const std::string& path);

}  // namespace history
