// A new installation: the database files in the layout the upgrade steps start from, with their
// first rows. Start-up then finds every version marker missing and brings them to the current
// layout (UpgradeDatabases).
#pragma once

#include <string>

namespace schema {

// Creates gTalm.mdb, gCtrl.mdb and gXact.mdb in the data folder: the tables and saved queries of a
// new installation, eKeys with Tlog "730", rptHeader "0" and rptFile " ", one Controls row with
// every option off, no super user, an empty log. Fails (dao::Error 3204) when a file exists.
void createDataFiles(const std::string& dataPath);

// Creates vMain.mdb in the program folder with its one eConfig row (the data and backup folders;
// "$APP" stands for the program folder).
void createFolderPointer(const std::string& programPath, const std::string& activeDB,
                         const std::string& backupDB);

// Both of the above, then every upgrade step applied (with its marker): a site in the current
// layout. DataPath of the host context is set to dataPath.
void installCurrentLayout(const std::string& programPath, const std::string& dataPath);


}  // namespace schema
