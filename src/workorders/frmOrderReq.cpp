/*
 * Sends queued reorder lines to the purchasing add-in from a timer, so the code that queues them
 * need not wait for the sending. QueueReorderRequests fills the list and starts the timer; the
 * timer's handler works from the top of the list and then unloads the window. The visibility of
 * the main window's busy picture doubles as the sign that a queue is sending, so a second queue
 * postpones its run while the picture shows.
 */
#include "workorders/frmOrderReq.h"

#include <optional>
#include <vector>

#include "alerts/lowquantity.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/requestcontext.h"
#include "host/retry.h"
#include "host/siblingsdetect.h"
#include "platform/platform.h"
#include "siblings/sibling.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace workorders {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmOrderReq", "", 4800, 3600, "BorderStyle=0;ShowInTaskbar=0"};
const ui::ControlSpec kControls[] = {
    {K::ListBox, "List1", "", 120, 120, 4500, 3300, "FontName=Courier New;FontSize=8.25"},
    {K::Timer, "Timer1", "", 0, 0, 0, 0, "Interval=200;Enabled=0"},
};
TALLIMAR_FORM(frmOrderReq)

// The main window's busy picture, shown while a run is sending.
ui::PictureBox* busyPicture() {
  ui::Form* main = catalog::lookupWindow("frmMain");
  if (main == nullptr || !main->hasControl("Picture8")) return nullptr;
  return &main->picture("Picture8");
}

constexpr int PauseBetweenRequestsMs = 30;

}  // namespace

frmOrderReq::frmOrderReq() : Form(kForm, kControls) {
  on("Timer1_Timer", [this] { Timer1_Timer(); });
}

void frmOrderReq::Timer1_Timer() {
  // The timer is stopped first because the DoEvents calls below let events in, and another tick
  // would start a second run over the same list.
  host::ignoreErrors([&] { timer("Timer1").setEnabled(false); });
  ui::PictureBox* busy = busyPicture();
  if (busy == nullptr) return;
  // Another queue (the desk's, or a host request's on its site) is sending: this one sends once
  // that run is over.
  if (busy->Visible()) {
    // The next try comes after the timer's interval of 200 ms, with the list untouched.
    host::ignoreErrors([&] { timer("Timer1").setEnabled(true); });
    return;
  }
  host::ignoreErrors([&] {
    busy->setVisible(true);
    busy->form().Refresh();
  });

  // No host request comes in while the requests go out under the site told the add-in.
  const host::RequestsWait hold;
  std::optional<host::SiteSibling> purchasing;
  host::ignoreErrors([&] { purchasing = host::SiteSibling::create("ombrane.clsMain"); });

  // The count is taken once, so lines added during the run do not lengthen it. A line is removed
  // after its attempt, which is why index 0 is read each time.
  int passes = 0;
  host::ignoreErrors([&] { passes = list("List1").ListCount(); });
  for (int pass = 0; pass < passes; ++pass) {
    ui::DoEvents();
    std::string line;
    host::ignoreErrors([&] { line = list("List1").List(0); });
    if (vb::Trim(line).empty()) continue;
    std::vector<std::string> parts = vb::Split(line, "\u00B7");
    // Padding to four fields keeps the indexing below within bounds: a line with two fields is
    // sent with two empty ones after them.
    parts.resize(std::max<std::size_t>(parts.size(), 4));
    host::ignoreErrors([&] {
      if (!purchasing) throw siblings::Error(siblings::CannotCreate, "ActiveX component can't create object");
      purchasing->call("invOrder", {parts[0], parts[1], parts[2], parts[3]});
      // Reached only when the call raised no error, so an item whose request failed is not marked
      // as waiting. Its line is removed all the same and not tried again.
      alerts::requestsWaiting().insert(vb::UCase(vb::Trim(parts[0])));
    });
    host::ignoreErrors([&] { list("List1").RemoveItem(0); });
    ui::DoEvents();
    platform::Sleep(PauseBetweenRequestsMs);
  }

  // The add-in is released before the picture is hidden, since hiding it lets another queue begin.
  purchasing.reset();
  host::ignoreErrors([&] { busy->setVisible(false); });
  Unload();
}

void QueueReorderRequests(const std::vector<std::string>& lines) {
  // The timer is started last, after the list has been cleared and refilled, so a tick finds the
  // new lines.
  frmOrderReq& queue = ui::form<frmOrderReq>();
  host::ignoreErrors([&] { queue.list("List1").Clear(); });
  for (const std::string& line : lines) host::ignoreErrors([&] { queue.list("List1").AddItem(line); });
  host::ignoreErrors([&] { queue.timer("Timer1").setEnabled(true); });
}

}  // namespace workorders
