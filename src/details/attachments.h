// An item's attachments: the rows of Attach (a title and the path of a file that stays where it
// is) shown as a flat tree in the attachments window, one node "TITLE · · PATH" per file with an
// icon for its kind.
#pragma once

#include <string>
#include <vector>

#include "dao/dao.h"
#include "shared/loadedrows.h"

namespace ui {
class TreeView;
}

namespace details {

// The separator between the title and the path in a node's text (blank, middle dot, blank,
// middle dot, blank).
inline constexpr const char* AttachSeparator = " \u00B7 \u00B7 ";

// The icon index (1 to 8) of a file by the end of its upper-cased path: 1 programs, 2 pictures,
// 3 databases, 4 texts, 6 PDF, 7 workbooks, 8 documents, 5 anything else.
int attachIconIndex(const std::string& path);
// The image-list key of an icon index ("" outside 1 to 8) and back (0 for an unknown key).
std::string attachIconKey(int index);
int attachIconIndexOfKey(const std::string& key);

// The title part of a node text (in front of the first middle dot) and the path part (behind the
// separator, trimmed).
std::string attachTitleOf(const std::string& nodeText);
std::string attachPathOf(const std::string& nodeText);

// Fills the attachments window's tree with the Attach rows of the item in the main window's Text1
// (loading the window first); the window keeps those rows for its save. VM179 after the last
// failed attempt; the tree keeps what it holds.
void LoadAttachmentTree();

struct Attachment {
  std::string title, path;
  int icon = 0;
};
// The attachments a tree holds, in its node order: title, path and icon index of each node.
std::vector<Attachment> attachmentsOf(const ui::TreeView& tree);

// The Attach rows of an item as a window loaded them.
shared::LoadedRows readAttachRows(dao::Database& db, const std::string& item);

// Replaces every Attach row of the item by the attachments with a title (one attempt: all or
// nothing), unless the item is no longer stored under its number or the rows stored are no longer
// those `loaded` holds: then nothing is written and `changedMeanwhile` is set. A list that would write back
// the rows loaded writes nothing. False after the VM178 report or when changed meanwhile.
bool SaveAttachments(const std::string& item, const std::vector<Attachment>& list,
                     const shared::LoadedRows& loaded, bool& changedMeanwhile);

}  // namespace details
