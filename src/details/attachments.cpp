/*
 * Moves attachments between the Attach table and the window's tree, where each node's text and
 * image key hold one attachment. Loading joins title and path with AttachSeparator and turns the
 * stored icon number into an image key; attachmentsOf takes the node apart again for saving. The
 * rows read at loading stay with the window and come back to SaveAttachments, which compares them
 * with the table before it replaces anything. A load must therefore come before a save.
 */
#include "details/attachments.h"

#include <array>

#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "details/frmAttach.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace details {

namespace {

// Position plus one is the icon number stored in AttachPic, so a new order would give stored rows
// other icons. frmAttach::loadIcons lists its marks in this same order.
const std::array<const char*, 8> kIconKeys = {"Executables", "Pictures", "Databases", "Document",
                                              "Others",      "PDF",      "Excel",     "Word"};

}  // namespace

int attachIconIndex(const std::string& path) {
  const std::string upper = vb::UCase(path);
  // Four letters are needed for the longer endings: "manual.docx" gives "OCX" and "DOCX", and only
  // the second leads to 8.
  const std::string three = vb::Right(upper, 3), four = vb::Right(upper, 4);
  const auto among = [&](std::initializer_list<const char*> ends) {
    for (const char* e : ends)
      if (three == e) return true;
    return false;
  };
  if (among({"EXE", "COM"})) return 1;
  if (among({"BMP", "PCX", "JPG", "TIF", "PSD", "TGA", "GIF"})) return 2;
  if (among({"MDB", "DBF"})) return 3;
  if (among({"TXT", "ASC"})) return 4;
  if (three == "PDF") return 6;
  if (three == "XLS" || four == "XLSX") return 7;
  if (three == "DOC" || four == "DOCX") return 8;
  return 5;
}

std::string attachIconKey(int index) {
  // Index 6 reads element 5, "PDF"; 0 or 9 gives an empty key, which attachIconIndexOfKey turns
  // into 0.
  return index >= 1 && index <= 8 ? kIconKeys[index - 1] : "";
}

int attachIconIndexOfKey(const std::string& key) {
  for (std::size_t i = 0; i < kIconKeys.size(); ++i)
    if (key == kIconKeys[i]) return static_cast<int>(i) + 1;
  return 0;
}

std::string attachTitleOf(const std::string& nodeText) {
  const std::size_t dot = nodeText.find("\u00B7");
  return dot == std::string::npos ? nodeText : nodeText.substr(0, dot);
}

std::string attachPathOf(const std::string& nodeText) {
  // The search starts at the first dot, not at the blank before it: "MANUAL · · C:\A.PDF" yields
  // "C:\A.PDF". A text without the separator has no path.
  const std::size_t at = nodeText.find("\u00B7 \u00B7 ");
  if (at == std::string::npos) return "";
  return vb::Trim(nodeText.substr(at + std::string("\u00B7 \u00B7 ").size()));
}

std::vector<Attachment> attachmentsOf(const ui::TreeView& tree) {
  std::vector<Attachment> list;
  for (int i = 1; i <= tree.Count(); ++i) {
    const ui::Node* n = tree.Nodes(i);
    // The title goes in trimmed: with the blank in front of the separator a title of the
    // column's full width would not fit.
    list.push_back(
        {vb::Trim(attachTitleOf(n->Text())), attachPathOf(n->Text()), attachIconIndexOfKey(n->Image())});
  }
  return list;
}

shared::LoadedRows readAttachRows(dao::Database& db, const std::string& item) {
  return shared::LoadedRows::read(
      db, "Select PartNumber, AttachTitle, AttachPath, AttachPic from Attach where PartNumber = ?", {item});
}

void LoadAttachmentTree() {
  frmAttach& w = ui::form<frmAttach>();
  ui::TreeView& tree = w.tree("TV1");
  const std::string item = catalog::mainWindow().text("Text1").Text();
  // Emptied before the read, so that a failed load leaves no rows of an earlier item for the save
  // to compare with.
  w.setLoaded("", {});
  host::runDataRoutine({"VM179", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    // Cleared inside the routine, so a repeated attempt does not add its nodes to those of a
    // failed one.
    tree.Clear();
    dao::Database db = shared::openItemDatabase();
    // What the save replaces: the rows of the item as the save names it.
    w.setLoaded(vb::Trim(item), readAttachRows(db, vb::Trim(item)));
    dao::Recordset rs = db.OpenRecordset("Select * from Attach where PartNumber = ?", {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string title = vb::Trim(shared::textOf(rs["AttachTitle"].Value()));
      const std::string path = vb::Trim(shared::textOf(rs["AttachPath"].Value()));
      const int icon = static_cast<int>(vb::Val(vb::Trim(shared::textOf(rs["AttachPic"].Value()))));
      tree.Add("", ui::tvwLast, "", title + AttachSeparator + path, attachIconKey(icon));
    }
  });
}

bool SaveAttachments(const std::string& item, const std::vector<Attachment>& list,
                     const shared::LoadedRows& loaded, bool& changedMeanwhile) {
  std::vector<std::vector<vb::Variant>> rows;
  // Values stand in the column order of readAttachRows, because sameAs compares them with the rows
  // loaded.
  for (const Attachment& a : list)
    if (!vb::Trim(a.title).empty()) rows.push_back({item, a.title, a.path, vb::Variant(a.icon)});
  changedMeanwhile = false;
  const bool saved =
      host::runDataRoutine({"VM178", "Update Failed", "Could not not update from database."}, [&] {
        dao::Database db = shared::openItemDatabase();
        // The rows belong to the item: none are written for an item renamed or deleted meanwhile.
        changedMeanwhile = !catalog::itemStored(db, item) || !loaded.stillStored(db);
        // Leaving here without a change still counts as saved, so an unedited list reports success
        // without touching the table.
        if (changedMeanwhile || loaded.sameAs(rows)) return;
        db.Execute("Delete * from Attach where PartNumber = ?", {item});
        for (const std::vector<vb::Variant>& r : rows)
          db.Execute(
              "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values (?, ?, ?, ?)", r);
      });
  return saved && !changedMeanwhile;
}

}  // namespace details
