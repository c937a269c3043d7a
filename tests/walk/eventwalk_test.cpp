// The walk over a fresh demo site with real events, as a user's keys, pastes and close requests
// reach the windows from the window system. In each window the walk opens: every printable
// character, the editing keys and each paste road in each text box and editable combo box, those
// that take no input included; Return in each text box and list; Tab in each multi-line box that
// takes input; the hook's entries; "-5", "abc", "1e3", a 300-character text and a text with an
// apostrophe pasted into each text box, each followed by the window's save; Escape in each text
// box and list; a close request. A second round gives each window its entries and a close request
// before anything else, and the host's consumption and receipt requests open the allocation
// dialogs in both rounds. A sanitizer's report or a crash ends the run; an exception that escapes
// into Qt, an error that left a handler (the window layer's box), a lot whose quantity or cost went below zero, a host request whose answer does not
// match the stock it moved, a box that takes no input (Locked or disabled) whose text changed, a
// number box that does not read ".5" once ".5" is typed over its selected text or does not take
// the user's decimal mark (NumberBox), a window with a
// box to type into that opens with the focus in a box that takes no input, and a multi-line box
// in which Tab types or keeps the focus fail it. The transcript is written into the build folder.
#include <gtest/gtest.h>

#include <QDir>
#include <fstream>
#include <string>

#include "events.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "walk.h"
#include "walksession.h"

namespace {

TEST(EventWalk, RealKeysPastesAndCloseRequestsReachEveryWindowSafely) {
  walk::DemoSession session;
  ASSERT_TRUE(session.ready()) << "the stand-in siblings did not start";
  // Files a pasted name puts beside the process land in the temporary folder.
  const QString folder = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(session.site().parent_path().string()));

  ui::BoxScript boxes;
  boxes.onUnexpected([](const ui::ShownBox&) {});  // every box is answered by its default button
  boxes.setPrintFolder(session.prints());
  ui::ModalScript modal;
  walk::EventProbe events;
  walk::Walker walker(boxes, modal, &events);
  walker.writeAsYouGo(TALLIMAR_EVENT_WALK_TRANSCRIPT);
  EXPECT_EQ(session.play([&] { walker.runEvents((session.site() / "data").string()); }), 0);
  QDir::setCurrent(folder);

  const std::string transcriptFile = TALLIMAR_EVENT_WALK_TRANSCRIPT;
  for (const std::string& fault : events.faults())
    ADD_FAILURE() << fault << " (see " << transcriptFile << ")";
  for (const std::string& place : walker.misplaced()) ADD_FAILURE() << "window misplaced: " << place;
}

}  // namespace
