/*
 * Lays out the main window's controls from its outer size, in twips, by a fixed series of numbered
 * steps. The steps pass data through the controls themselves: one sets a size or position, and
 * later ones read it back. The bottom bar fixes the height of the detail pane, which fixes the
 * stock buttons, which fix the listing pane and then the tree panel. Steps that read a control
 * must therefore stay behind the step that places it. The last step decides whether the equipment
 * panel fits and records the answer in the shared browser state.
 */
#include "mainwindow/arrange.h"

#include <cmath>
#include <functional>

#include "browser/browserstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace mainwindow {

namespace {

using host::ignoreErrors;

// Each step runs on its own: a step that fails is skipped and the next one runs. A size the
// toolkit refuses (a negative width or height) keeps the control's previous value.
void step(const std::function<void()>& body) {
  // An error ends the body at the statement that raised it. Setters that ran before it keep their
  // effect, so the order of statements inside a step decides how much of it survives a failure.
  ignoreErrors(body);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double rounded(double twips) {
  return vb::roundHalfEven(twips);
}

}  // namespace

// The worked numbers below use the start-up size, outer 13875 by 9360 with a client area of 13785
// by 8940. Positions that no step sets, such as the left edge of List2, come from the form's
// control table and serve as fixed anchors.
void ArrangeMainWindow(ui::Form& w) {
  // 1. Both panes hidden while they are placed.
  step([&] { w.picture("Picture11").setVisible(false); });
  step([&] { w.picture("Picture2").setVisible(false); });

  // 2. The window's measures.
  const double W = w.Width(), H = w.Height();
  // The height taken by the frame less the width taken by it, which leaves the caption and cancels
  // the borders. At the start-up size this is (9360 - 8940) - (13875 - 13785) = 420 - 90 = 330.
  const double C = rounded((H - w.ScaleHeight()) - (W - w.ScaleWidth()));

  // 3. Header.
  step([&] {
    ui::PictureBox& banner = w.picture("Picture5");
    banner.setLeft(W - 3320);
    // 12 twips to a pixel means 1440 / 12 = 120 dots per inch. At that scale the banner is
    // anchored by its real width instead of the fixed 3320, and the filter strip's picture gives
    // way to a plain grey.
    if (ui::TwipsPerPixelX() == 12) {
      banner.setTop(190);
      banner.setLeft(W - banner.Width() - 200);
      ui::PictureBox& strip = w.picture("Picture4");
      strip.setPicture(QPixmap());
      strip.setBackColor(vb::RGB(192, 192, 192));
    }
  });
  step([&] {
    ui::ComboBox& c1 = w.combo("Combo1");
    w.button("Command30").setLeft(c1.Left() + c1.Width() + 60);
    w.button("Command30").setTop(c1.Top());
    ui::ComboBox& c4 = w.combo("Combo4");
    w.button("Command32").setLeft(c4.Left() + c4.Width() + 60);
    w.button("Command32").setTop(c4.Top());
  });
  // The band starts at -240, so W + 200 puts its right end at W - 40. At the start-up size that is
  // 13835, past the client width of 13785, and no gap shows at the right.
  step([&] { w.shape("Shape1").setWidth(W + 200); });

  // 4. Bottom bar.
  step([&] {
    // H is the outer height, so the caption has to come off as well: 9360 - 645 - 330 = 8385. The
    // detail pane's height is measured from this row in step 5.
    const double top = H - 645 - C;
    const char* right[] = {"Command43", "Command7", "Command52", "Command10", "Command19", "Command15",
                           "Command26", "Command5", "Command46", "Command36", "Command35"};
    const char* left[] = {"Command2",  "Command11", "Command12", "Command13",
                          "Command14", "Command25", "Command16"};
    for (const char* b : left) w.button(b).setTop(top);
    // The array runs from the right edge inwards. Command43 lands at 13875 - 790 = 13085, Command7
    // at 12425 and the last, Command35, at 6485. A new button in the array takes the next place to
    // the left.
    double x = W - 790;
    for (const char* b : right) {
      w.button(b).setTop(top);
      w.button(b).setLeft(x);
      x -= 660;
    }
  });

  // 5. Main split.
  step([&] {
    ui::PictureBox& pane = w.picture("Picture11");
    ui::PictureBox& listing = w.picture("Picture2");
    // The pane's left edge is the split and must be set before the widths that follow. 0.36122 *
    // 13875 gives about 5012, so the pane is 13875 - 5012 - 195 = 8668 wide and the listing 5012 -
    // 120 - 105 = 4787.
    pane.setLeft(0.36122 * W);
    pane.setHeight(w.button("Command26").Top() - pane.Top() - 45);
    pane.setWidth(W - pane.Left() - 195);
    w.label("Label23").setWidth(pane.Width());
    listing.setWidth(pane.Left() - listing.Left() - 105);
    w.label("Label1").setWidth(listing.Width());
    ui::ListBox& list = w.list("List2");
    list.setWidth(listing.Width() - list.Left() - 150);
    ui::PictureBox& strip = w.picture("Picture4");
    strip.setWidth(pane.Left() + pane.Width() - strip.Left());
  });

  // 6. Stock buttons.
  step([&] {
    ui::PictureBox& pane = w.picture("Picture11");
    ui::CommandButton& in = w.button("Command17");
    ui::CommandButton& out = w.button("Command18");
    // The buttons hang from the pane's lower edge, 1650 + 6690 - 725 = 7615, and share the
    // listing's width between them. The listing pane's height is taken from this top in step 7.
    in.setTop(pane.Top() + pane.Height() - 725);
    out.setTop(in.Top());
    out.setWidth(w.picture("Picture2").Width() / 2 - 50);
    in.setWidth(out.Width());
    in.setLeft(out.Left() + out.Width() + 100);
  });

  // 7. Listing pane.
  step([&] {
    ui::PictureBox& listing = w.picture("Picture2");
    listing.setHeight(w.button("Command17").Top() - listing.Top() - 50);
    ui::Label& count = w.label("Label20");
    count.setTop(listing.Height() - 375);
    w.label("Label43").setTop(count.Top() - 50);
    w.label("Label29").setTop(w.label("Label43").Top() + 135);
    w.label("Label42").setTop(w.label("Label43").Top() + 135);
    ui::ListBox& list = w.list("List2");
    list.setHeight(count.Top() - list.Top() - 20);
  });

  // 8. Tree panel: as high as the list reports itself.
  step([&] {
    ui::PictureBox& panel = w.picture("Picture39");
    // The height is read back from List2 and not computed, because a list box may settle on
    // another height than the one asked for. A reported 5040 gives a panel of 5055.
    panel.setHeight(w.list("List2").Height() + 15);
    panel.setWidth(w.picture("Picture2").Width());
    ui::PictureBox& busy = w.picture("Picture40");
    busy.setLeft(panel.Width() / 2 - busy.Width() / 2);
    busy.setTop(panel.Height() / 2 - busy.Height() / 2);
    w.tree("TV1").setHeight(panel.Height() - 460);
    w.tree("TV1").setWidth(panel.Width() - 90);
  });

  // 9. Filter strip: four groups over quarters of the strip.
  step([&] {
    // A strip of 13560 gives Q = 3390, so the four labels start at 120, 3710, 6900 and 9770 and
    // each combo is 3390 - 1700 = 1690 wide.
    const double Q = rounded(w.picture("Picture4").Width() / 4);
    struct Group {
      const char* label;
      double left;
      const char* combo;
      const char* button;
    };
    const Group groups[] = {{"Label18", 120, "Combo2", "Command34"},
                            {"Label19", Q + 320, "Combo3", "Command33"},
                            {"Label28", 2 * Q + 120, "Combo6", "Command40"},
                            {"Label27", 3 * Q - 400, "Combo5", "Command38"}};
    for (const Group& g : groups) {
      ui::Label& label = w.label(g.label);
      ui::ComboBox& combo = w.combo(g.combo);
      label.setLeft(g.left);
      combo.setLeft(label.Left() + label.Width() + 60);
      combo.setWidth(Q - 1700);
      w.button(g.button).setLeft(combo.Left() + combo.Width() + 60);
    }
    ui::CommandButton& equipment = w.button("Command38");
    w.button("Command39").setLeft(equipment.Left() + equipment.Width() + 60);
    ui::ComboBox& c5 = w.combo("Combo5");
    // Picture9 gets exactly the rectangle of Combo5, so that it can cover the combo. It has to
    // follow the loop that places the combo.
    w.picture("Picture9").Move(c5.Left(), c5.Top(), c5.Width(), c5.Height());
  });

  // 10. Detail fields.
  step([&] {
    const double paneWidth = w.picture("Picture11").Width();
    ui::TextBox& t1 = w.text("Text1");
    ui::TextBox& t3 = w.text("Text3");
    t1.setWidth(0.417 * paneWidth);
    t3.setLeft(t1.Left() + t1.Width() + 90);
    t3.setWidth(paneWidth - t3.Left() - 135);
    w.label("Label3").setLeft(t3.Left());
    ui::Label& consigned = w.label("Label16");
    consigned.setLeft(t1.Left() + t1.Width() - consigned.Width());
    w.picture("pic_consign").setTop(consigned.Top() + 20);
    w.picture("pic_consign").setLeft(consigned.Left() + 75);
    ui::TextBox& t2 = w.text("Text2");
    t2.setWidth(t1.Width());
    ui::TextBox& t4 = w.text("Text4");
    ui::TextBox& t5 = w.text("Text5");
    t4.setLeft(t3.Left());
    t4.setWidth(t3.Width() / 2.1);
    t5.setLeft(t4.Left() + t4.Width() + 120);
    t5.setWidth(t3.Width() - (t4.Width() + 120));
    w.label("Label26").setLeft(t5.Left());
    w.label("Label8").setLeft(w.label("Label3").Left());
    w.label("Label21").setLeft(w.label("Label3").Left());
    ui::Label& whcc = w.label("Label17");
    whcc.setLeft(consigned.Left());
    w.picture("pic_uwh").setTop(whcc.Top() + 10);
    w.picture("pic_uwh").setLeft(whcc.Left() + 75);
    ui::TextBox& t13 = w.text("Text13");
    t13.setWidth(t3.Width() - 450);
    ui::TextBox& t9 = w.text("Text9");
    ui::TextBox& t12 = w.text("Text12");
    t9.setWidth(t2.Width() / 2 - 60);
    t12.setLeft(t9.Left() + t9.Width() + 80);
    w.label("Label7").setLeft(t12.Left());
    // The 120 is the left edge that Text2 and Text9 share, so Text12 ends level with Text2 above
    // it.
    t12.setWidth(t2.Width() - t12.Left() + 120);
    t13.setLeft(t3.Left());
    ui::Label& l10 = w.label("Label10");
    ui::Label& l11 = w.label("Label11");
    l10.setLeft(w.label("Label9").Left() + t2.Width() / 3 - 50);
    l11.setLeft(l10.Left() + t2.Width() / 3 - 50);
    ui::TextBox& t8 = w.text("Text8");
    ui::TextBox& t10 = w.text("Text10");
    ui::TextBox& t11 = w.text("Text11");
    t8.setLeft(l10.Left());
    t11.setLeft(l11.Left());
    t10.setWidth(t2.Width() / 3 - 150);
    t8.setWidth(t10.Width());
    t11.setWidth(t2.Width() - (t10.Width() + t8.Width()) - 200);
    w.label("Label25").setLeft(w.label("Label21").Left());
    ui::TextBox& t16 = w.text("Text16");
    t16.setLeft(w.label("Label25").Left());
    t16.setWidth(0.4 * t2.Width());
  });

  // 11. Counters: four columns at a pitch of X, the last ending 250 inside the pane.
  step([&] {
    ui::TextBox& t16 = w.text("Text16");
    // With a pane of 8668 and Text16 ending at 5286, X = (8668 - 5286 - 250) / 4 = 783. Each
    // counter is 583 wide and the gap of 200 makes up the pitch.
    const double X = (w.picture("Picture11").Width() - (t16.Left() + t16.Width()) - 250) / 4;
    ui::Label& capacity = w.label("lblCapacity");
    capacity.setWidth(X - 200);
    capacity.setLeft(t16.Left() + t16.Width() + 200);
    const char* values[] = {"lblCapacity", "Label34", "Label35", "Label36"};
    const char* headings[] = {"lblCapacityTop", "Label30", "Label32", "Label33"};
    for (int i = 1; i < 4; ++i) {
      ui::Label& before = w.label(values[i - 1]);
      ui::Label& value = w.label(values[i]);
      value.setWidth(capacity.Width());
      value.setLeft(before.Left() + before.Width() + 200);
    }
    for (int i = 0; i < 4; ++i) {
      w.label(headings[i]).setLeft(w.label(values[i]).Left());
      w.label(headings[i]).setWidth(w.label(values[i]).Width());
    }
    ui::Label& ordered = w.label("Label35");
    ui::PictureBox& noReq = w.picture("picNoReq");
    noReq.setLeft(ordered.Left() + ordered.Width() / 2 - noReq.Width() / 2);
  });

  // 12. The detail button row, right to left at a pitch of 660.
  step([&] {
    ui::PictureBox& pane = w.picture("Picture11");
    ui::CommandButton& first = w.button("Command6");
    first.setTop(pane.Height() - first.Height() - 120);
    first.setLeft(pane.Width() - first.Width() - 120);
    const char* row[] = {"Command3",  "Command4",  "Command21", "Command22", "Command23", "Command28",
                         "Command24", "Command31", "Command8",  "Command37", "Command41"};
    // The first button of the array goes one pitch to the left of Command6: from 7968 to 7308, and
    // after eleven steps Command41 stands at 708.
    double x = first.Left();
    for (const char* b : row) {
      x -= 660;
      w.button(b).setTop(first.Top());
      w.button(b).setLeft(x);
    }
  });

  // 13. The grid box and the last-save label; both panes shown again.
  step([&] { w.picture("Picture1").setHeight(w.picture("Picture11").Height() - 4850); });
  step([&] {
    ui::Label& by = w.label("Label42");
    by.setWidth(w.list("List2").Width() - by.Left() - 500);
  });
  step([&] { w.picture("Picture11").setVisible(true); });
  step([&] { w.picture("Picture2").setVisible(true); });

  // 14. The relationships button, the view toggles and the grid box's width.
  step([&] {
    ui::TextBox& t13 = w.text("Text13");
    w.button("Command29").setLeft(t13.Left() + t13.Width() + 40);
  });
  step([&] {
    const double listing = w.picture("Picture2").Height();
    ui::CommandButton& tree = w.button("Command53");
    ui::CommandButton& list = w.button("Command54");
    tree.setTop(listing - 375);
    list.setTop(tree.Top());
    list.setLeft(w.picture("Picture2").Width() - 375);
    tree.setLeft(list.Left() - 320);
  });
  step([&] { w.picture("Picture1").setWidth(w.picture("Picture11").Width() - 250); });

  // 15. The upper button row, at a pitch of 650.
  step([&] {
    ui::CommandButton& c9 = w.button("Command9");
    ui::CommandButton& c1 = w.button("Command1");
    ui::CommandButton& c20 = w.button("Command20");
    // This row hangs on the lower one, 6090 - 570 = 5520, so step 12 must have run. Steps 17 and
    // 19 in turn use the left edge of Command20.
    c20.setTop(w.button("Command4").Top() - 570);
    c9.setTop(c20.Top());
    c1.setTop(c20.Top());
    c9.setLeft(w.button("Command6").Left());
    c1.setLeft(c9.Left() - 650);
    c20.setLeft(c1.Left() - 650);
  });

  // 16. Notes and locations; the manufacturer/vendor grid.
  step([&] {
    ui::PictureBox& box = w.picture("Picture1");
    ui::TextBox& notes = w.text("Text15");
    ui::TextBox& locations = w.text("Text6");
    notes.setTop(box.Top() + box.Height() + 280);
    locations.setTop(notes.Top());
    w.label("Label5").setTop(notes.Top() - 220);
    w.label("Label38").setTop(w.label("Label5").Top());
    notes.setHeight(800);
    locations.setHeight(800);
    ui::FlexGrid& grid = w.grid("Flx1");
    grid.setWidth(box.Width() - 60);
    grid.setHeight(box.Height() - 60);
  });

  // 17. The usage-state group.
  step([&] {
    ui::Label& heading = w.label("Label6");
    heading.setTop(w.label("Label5").Top());
    heading.setLeft(w.button("Command20").Left());
    ui::PictureBox& icon = w.picture("p0");
    icon.setLeft(heading.Left() + 100);
    icon.setTop(heading.Top() + 240);
    ui::Label& badge = w.label("Label13");
    badge.setLeft(icon.Left() + 290);
    badge.setTop(heading.Top() + 240);
    ui::Shape& frame = w.shape("Shape2");
    frame.setLeft(heading.Left());
    frame.setTop(heading.Top() + 220);
    frame.setWidth(w.picture("Picture11").Width() - frame.Left() - 130);
  });

  // 18. Columns 1 to 5 of the manufacturer/vendor grid share what column 0 leaves: five shares,
  // the company's name taking one and a half of them, the model, the cost and the lead time,
  // short texts, less than one.
  step([&] {
    ui::FlexGrid& grid = w.grid("Flx1");
    // The grid has its final width since step 16. At 8358 with a column 0 of 420, a share is (8358
    // - 420 - 300) / 5 = 1527.6. The factors add up to 5, so changing one means adjusting another,
    // or the columns no longer fill the grid.
    const double share = (grid.Width() - grid.ColWidth(0) - 300) / 5;
    const double parts[] = {1.5, 1.0, 0.9, 0.8, 0.8};
    for (int c = 1; c <= 5; ++c) grid.setColWidth(c, rounded(parts[c - 1] * share));
  });

  // 19. The notes box up to the upper button row.
  step([&] {
    ui::TextBox& notes = w.text("Text15");
    notes.setWidth(w.button("Command20").Left() - notes.Left() - 105);
  });

  // 20. The equipment panel, when the pane has room for it.
  double D = 0;
  // The distance is measured while Picture1 still has the full height that step 13 gives it on
  // each run, so the halving below does not add up from one resize to the next. D stays 0 if a
  // control can't be read, and the panel is then hidden.
  step([&] { D = static_cast<float>(w.label("Label5").Top() - w.picture("Picture1").Top()); });
  browser::BrowserState& s = browser::state();
  // D is Picture1's height plus 60: 1900 at the start-up size, which hides the panel. The pane
  // grows one for one with the window, so the outer height must pass 9960 before the panel
  // appears.
  if (D > 2500) {
    s.ShowEquipPanel = true;
    step([&] {
      ui::PictureBox& box = w.picture("Picture1");
      ui::PictureBox& panel = w.picture("Picture7");
      ui::Label& heading = w.label("Label14");
      ui::FlexGrid& grid = w.grid("flxAE");
      // With D = 3000 the upper box gets 1500, the gap with the heading 250, and the equipment
      // panel 3000 - 1500 - 250 - 100 = 1150.
      box.setHeight(D / 2);
      w.grid("Flx1").setHeight(box.Height() - 60);
      panel.setLeft(box.Left());
      panel.setWidth(box.Width());
      panel.setTop(box.Top() + box.Height() + 250);
      panel.setHeight(w.label("Label5").Top() - panel.Top() - 100);
      heading.setLeft(panel.Left());
      heading.setTop(panel.Top() - 195);
      grid.setWidth(panel.Width() - 50);
      grid.setHeight(panel.Height() - 50);
      panel.setVisible(true);
      heading.setVisible(true);
      const double widths[] = {300, 2500, 3500, 1500, 1500, 1500};
      double used = 0;
      for (int c = 0; c < 6; ++c) {
        grid.setColWidth(c, widths[c]);
        used += grid.ColWidth(c);
      }
      // The fixed columns take 10800, so something is left for the last one only when the panel is
      // wider than 11150. This comes last in the step, after the panel is already visible.
      grid.setColWidth(6, rounded(panel.Width() - used - 350));
    });
    // The timer is switched on again by each arrangement that shows the panel, including one
    // caused by a resize.
    step([&] { w.timer("Timer2").setEnabled(true); });
  } else {
    s.ShowEquipPanel = false;
    step([&] { w.label("Label14").setVisible(false); });
    step([&] { w.picture("Picture7").setVisible(false); });
  }
}

// For callers that have no form at hand: it arranges the window that the browser module reports as
// its own.
void ArrangeMainWindow() {
  ArrangeMainWindow(browser::browserWindow());
}

}  // namespace mainwindow
