// An item's attachments: the rows of Attach (a title and the path of a file that stays where it
// is) shown as a flat tree in the attachments window, one node "TITLE · · PATH" per file with an
// icon for its kind.
#pragma once

#include <string>
#include <vector>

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
// (loading the window first). VM179 after the last failed attempt; the tree keeps what it holds.
void LoadAttachmentTree();

struct Attachment {
  std::string title, path;
  int icon = 0;
};
// Replaces every Attach row of the item by the attachments with a title (one attempt: all or
// nothing). False after the VM178 report.
bool SaveAttachments(const std::string& item, const std::vector<Attachment>& list);

}  // namespace details
