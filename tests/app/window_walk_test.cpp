// Every window of the program, loaded and shown headless on a fresh site, must be usable as it
// opens: every visible control a user can click (a command button, or a picture box, image or
// label with a click handler) shows a picture or a caption, everything it shows fits where it is
// shown in the bundled fonts (support/fitcheck.h), no label's text is drawn over another's, no
// visible enabled control lies wholly under a sibling, and the window lies on the screen's
// available area. The offenders are printed, one a line.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "host/startup.h"
#include "support/fitcheck.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace {

// Where a label draws its text, in its parent's coordinates; empty for a label without text.
QRect drawnText(QLabel* label) {
  const QString text = QString::fromStdString(testsupport::shownText(label->text().toStdString()));
  if (text.trimmed().isEmpty()) return {};
  const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
  const QRect room = label->contentsRect();
  const QRect drawn = QFontMetrics(label->font()).boundingRect(room, flags, text) & room;
  return drawn.translated(label->pos());
}

// The sibling label stacked above `label` whose text is drawn over its text, or nullptr.
QLabel* overdrawingLabel(QLabel* label) {
  const QRect mine = drawnText(label);
  if (mine.isEmpty() || label->parentWidget() == nullptr) return nullptr;
  bool above = false;
  for (QObject* o : label->parentWidget()->children()) {  // bottom to top
    auto* other = qobject_cast<QLabel*>(o);
    if (o == label) above = true;
    if (other == nullptr || other == label || !above || !other->isVisibleTo(label->parentWidget())) continue;
    // Line boxes that touch by a pixel or two (leading, descent) leave the glyphs apart.
    const QRect common = mine & drawnText(other);
    if (common.height() > 2 && common.width() > 2) return other;
  }
  return nullptr;
}

// Pictures that show data (an item's picture, the header picture) and are empty until there is one.
const std::set<std::string> kDataPictures = {"frmPic.Image1", "frmPicSearch.Picture6", "frmPicSearch.Image1",
                                             "frmRepHdr.Image1"};

// Whether a control the user can click shows nothing that says what it does: no picture and no
// caption. A picture box or image acts as a button when its window handles a click on it and a
// tooltip names it; a label does when its tooltip asks for the click ("Click to ..."): labels that
// show a value (zoomed on a click) describe it instead.
bool faceless(ui::Form& form, ui::Control& c) {
  const std::string& name = c.Name();
  if (c.kind() == ui::Kind::CommandButton) {
    const auto& b = static_cast<ui::CommandButton&>(c);
    return b.Caption().empty() && b.Picture().isNull();
  }
  const auto handles = [&](const char* event) { return ui::FormWindow::handles(form, name, event); };
  if (!handles("Click") && !handles("DblClick") && !handles("MouseUp") && !handles("MouseDown")) return false;
  const QString tip = QString::fromStdString(c.ToolTipText()).trimmed();
  const std::string base = form.Name() + "." + name.substr(0, name.find('('));
  switch (c.kind()) {
    case ui::Kind::PictureBox:
      return !tip.isEmpty() && !kDataPictures.count(base) &&
             static_cast<ui::PictureBox&>(c).Picture().isNull();
    case ui::Kind::Image:
      return !tip.isEmpty() && !kDataPictures.count(base) && static_cast<ui::Image&>(c).Picture().isNull();
    case ui::Kind::Label:
      return tip.startsWith("Click", Qt::CaseInsensitive) &&
             QString::fromStdString(static_cast<ui::Label&>(c).Caption()).trimmed().isEmpty();
    default:
      return false;
  }
}

// A label that shows nothing: no text and no background of its own.
bool blankLabel(QWidget* w) {
  auto* label = qobject_cast<QLabel*>(w);
  return label != nullptr && label->text().trimmed().isEmpty() && label->pixmap().isNull();
}

// The sibling stacked above `w` that covers it wholly, or nullptr. An empty label is no control
// a user works with, and a transparent empty one over another label hides nothing.
QWidget* coveringSibling(QWidget* w) {
  if (blankLabel(w)) return nullptr;
  QWidget* parent = w->parentWidget();
  if (parent == nullptr) return nullptr;
  const QObjectList& siblings = parent->children();  // bottom to top
  bool above = false;
  for (QObject* o : siblings) {
    if (o == w) {
      above = true;
      continue;
    }
    auto* s = qobject_cast<QWidget*>(o);
    if (!above || s == nullptr || s->isWindow() || !s->isVisibleTo(parent) ||
        s->testAttribute(Qt::WA_TransparentForMouseEvents) ||
        (qobject_cast<QLabel*>(w) && blankLabel(s) && !s->autoFillBackground()))
      continue;
    if (s->geometry().contains(w->geometry())) return s;
  }
  return nullptr;
}

void inspect(ui::Form& form, std::vector<std::string>& offenders) {
  const std::string window = form.Name();
  QWidget* top = form.window();
  for (const std::string& name : form.controlNames()) {
    ui::Control& c = form.control(name);
    QWidget* w = c.widget();
    if (w == nullptr || w->width() <= 0 || w->height() <= 0) continue;
    const std::string where = window + "." + name + ": ";
    if (!w->isVisibleTo(top)) {
      // Panels shown later (editors, the Add form) carry their faces from the start; a label's
      // text may come only when it is shown.
      if (c.kind() != ui::Kind::Label && faceless(form, c))
        offenders.push_back(where + "clickable without picture or caption, hidden (" + c.ToolTipText() + ")");
      continue;
    }
    if (c.kind() == ui::Kind::Line) {
      const auto& l = static_cast<ui::Line&>(c);
      if (l.X1() != l.X2() && l.Y1() != l.Y2()) offenders.push_back(where + "line drawn as a diagonal");
      continue;
    }
    if (faceless(form, c))
      offenders.push_back(where + "clickable without picture or caption (" + c.ToolTipText() + ")");
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && c.kind() == ui::Kind::Label)
      if (QLabel* other = overdrawingLabel(label))
        offenders.push_back(where + "text drawn over the text of " + other->objectName().toStdString());
    if (w->isEnabled() && !w->testAttribute(Qt::WA_TransparentForMouseEvents))
      if (QWidget* s = coveringSibling(w))
        offenders.push_back(where + "covered by " + s->objectName().toStdString());
  }
  for (const std::string& fault : testsupport::fitFaults(form)) offenders.push_back(fault);
  for (const std::string& fault : testsupport::placeFaults(form)) offenders.push_back(fault);
  for (const std::string& fault : testsupport::reachFaults(form)) offenders.push_back(fault);
}

TEST(WindowWalk, EveryWindowOpensUsableAndLegible) {
  ui::setTwipsPerPixel(15, 15);
  testsupport::TempSite site;
  host::startup().Hooks.EndProgram = [] {};  // closing the main window must not end the walk
  ui::BoxScript boxes;
  ui::ModalScript modals;
  std::vector<std::string> offenders;
  for (const std::string& name : ui::registeredForms()) {
    ui::Form* form = ui::formByName(name);
    ASSERT_NE(form, nullptr) << name;
    std::fprintf(stderr, "walk: %s\n", name.c_str());
    try {
      form->Show();
      ui::DoEvents();
      if (form->isLoaded() && form->Visible()) inspect(*form, offenders);
      form->Unload();
    } catch (const std::exception& e) {
      offenders.push_back(name + ": " + e.what());
    }
    ui::DoEvents();
  }
  ui::destroyForms();
  for (const std::string& o : offenders) std::printf("%s\n", o.c_str());
  EXPECT_TRUE(offenders.empty()) << offenders.size() << " offenders (printed above)";
}

}  // namespace
