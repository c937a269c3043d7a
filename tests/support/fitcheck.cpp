/*
 * Measures what a form's controls show against the room they have, and returns each misfit as a
 * line of text. fitFaults walks the controls by name, asks textFault about the widget's own text,
 * and hands grids, lists and combo boxes to helpers that append to the same vector. reachFaults
 * and placeFaults judge the window against its screen and the controls against the client area;
 * both also return an empty vector for a form that is not loaded or not visible. shownMaximized
 * and placeFaults run the event loop while they wait, so the form may be unloaded meanwhile, and
 * they judge the outcome only if it is still loaded.
 */
#include "support/fitcheck.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/lists.h"

namespace testsupport {
namespace {

// Lists and grids are checked as far as this many rows.
constexpr int kRowsChecked = 500;
// How long the checks wait for the window manager to frame, place or maximize a window: it answers
// at once, but on a busy machine it may be seconds late.
constexpr int kWindowManagerWaitMs = 30000;

// "&&" is parked as \x01 while the single marks are removed, then comes back as one "&": "A && &B"
// becomes "A \x01 &B", "A \x01 B" and at last "A & B". Removing the single marks first would lose
// the doubled ones too.
QString shown(QString text) {
  text.replace("&&", "\x01");
  text.remove('&');
  text.replace("\x01", "&");
  return text;
}

// Measured line by line, as horizontalAdvance takes its text for a single line; an empty text
// gives 0.
int widest(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

std::string px(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h) + " px";
}

// The width a cell or list line needs: its widest line in its own font, with the item's margins.
int neededWidth(const QModelIndex& index, const QFont& viewFont) {
  // A model may give an entry a font of its own, bold for instance, which needs more room than the
  // view's font.
  const QVariant font = index.data(Qt::FontRole);
  const QFontMetrics fm(font.isValid() ? font.value<QFont>() : viewFont);
  const int w = widest(fm, index.data(Qt::DisplayRole).toString());
  // An empty text needs 0, not 6, so a blank cell is no fault even in a column 3 px wide; a text
  // of 40 px needs 46.
  return w == 0 ? 0 : w + 6;
}

std::string entryCut(const QModelIndex& index, int need, int room) {
  return "\"" + index.data(Qt::DisplayRole).toString().toStdString() + "\" needs " + std::to_string(need) +
         " px, has " + std::to_string(room);
}

// The first cell of each column that is wider than its column.
void gridFaults(QTableView& view, const std::string& where, std::vector<std::string>& out) {
  const QAbstractItemModel& m = *view.model();
  const int rows = std::min(m.rowCount(), kRowsChecked);
  for (int col = 0; col < m.columnCount(); ++col) {
    const int room = view.columnWidth(col);
    // A column the user does not see, hidden or of no width, cuts nothing that counts.
    if (view.isColumnHidden(col) || room <= 0) continue;
    for (int row = 0; row < rows; ++row) {
      if (view.isRowHidden(row) || view.rowHeight(row) <= 0) continue;
      const QModelIndex index = m.index(row, col);
      if (const int need = neededWidth(index, view.font()); need > room) {
        out.push_back(where + "column " + std::to_string(col) + ": " + entryCut(index, need, room));
        // One line for each column is enough; without this a narrow column would add up to 500.
        break;
      }
    }
  }
}

// The first entry of a list that is wider than the room the list gives it.
void listFaults(const QAbstractItemModel& m, const QFont& font, int room, const std::string& where,
                std::vector<std::string>& out) {
  for (int row = 0; row < std::min(m.rowCount(), kRowsChecked); ++row) {
    const QModelIndex index = m.index(row, 0);
    // A valid check state, unchecked included, means that a box is drawn before the text: an entry
    // of 80 px then needs 80 + 6 + 20 = 106.
    const int mark = index.data(Qt::CheckStateRole).isValid() ? 20 : 0;
    if (const int need = neededWidth(index, font) + mark; need > room) {
      out.push_back(where + entryCut(index, need, room));
      return;
    }
  }
}

// A combo box: its entries in the opened list, and the chosen entry as the closed box shows it.
void comboFaults(ui::ComboBox& c, QComboBox& box, const std::string& where, std::vector<std::string>& out) {
  if (box.count() > 0) {
    // The list gets its real width only when it is opened, so the room is read between showPopup
    // and hidePopup.
    box.showPopup();
    const int room = box.view()->viewport()->width();
    box.hidePopup();
    listFaults(*box.model(), box.view()->font(), room, where + "opened list: ", out);
  }
  // The text of an editable box stands in a line edit, which scrolls, so the check of the closed
  // box is only for the others.
  if (box.isEditable()) return;
  QStyleOptionComboBox option;
  // The style works out the text field from the option's rectangle, which initFrom takes from the
  // box; the field leaves out the arrow and the frame.
  option.initFrom(&box);
  option.editable = false;
  const int room =
      box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
  const QString text = QString::fromStdString(c.ShownText());
  // The 4 px are the margin around the text: one of 60 px needs 64. A box with nothing chosen has
  // nothing to cut.
  if (const int need = box.fontMetrics().horizontalAdvance(text) + 4; !text.isEmpty() && need > room)
    out.push_back(where + "shows \"" + text.toStdString() + "\", needs " + std::to_string(need) +
                  " px, has " + std::to_string(room));
}

// A control that its container shows only in part (not one placed mostly outside on purpose).
bool cutByContainer(QWidget* w) {
  QWidget* parent = w->parentWidget();
  if (parent == nullptr) return false;
  // Both rectangles are in the parent's coordinates, so they compare without mapping.
  const QRect mine = w->geometry(), room = parent->rect();
  if (room.contains(mine)) return false;
  const QRect seen = mine & room;
  // At least half of the area must be seen for this to be a cut: a 100x20 button with 60 px of its
  // width inside gives 2 * 1200 >= 2000 and counts, with 40 px inside 2 * 800 does not. One wholly
  // outside has an empty intersection and does not count either.
  return 2 * seen.width() * seen.height() >= mine.width() * mine.height();
}

}  // namespace

std::string shownText(const std::string& caption) {
  return shown(QString::fromStdString(caption)).toStdString();
}

// The kinds are tried one after another and the first that matches decides; a widget of none of
// them gives "". Only the first fault found is told, so a button whose caption is too wide says
// nothing of its picture.
std::string textFault(QWidget* w) {
  const QFontMetrics fm(w->font());
  // One pixel too many is let pass: a text of 101 px fits a room of 100.
  const int slack = 1;
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QString text = shown(label->text());
    if (text.trimmed().isEmpty()) return {};
    const QRect room = label->contentsRect();
    if (label->wordWrap() && widest(fm, text) > room.width()) {  // broken into lines: they must all show
      // The width is the label's own, the height practically endless, so the result's height is
      // what the wrapped text needs: three lines of 15 px need 45 and do not fit a label 30 high.
      // The width is compared as well, because a single word wider than the label cannot be broken
      // and sticks out.
      const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
      if (need.height() > room.height() + slack || need.width() > room.width() + slack)
        return "text needs " + px(need.width(), need.height()) + ", has " + std::to_string(room.width()) +
               "x" + std::to_string(room.height());
      return {};
    }
    if (widest(fm, text) > room.width() + slack)
      return "text needs " + std::to_string(widest(fm, text)) + " px, has " + std::to_string(room.width());
    return {};
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    const QString text = shown(group->title());
    // 8 px are added for the margins beside the title: one of 92 px needs 100 and, with the slack,
    // still passes in a frame 99 px wide.
    const int need = fm.horizontalAdvance(text) + 8;
    if (!text.trimmed().isEmpty() && need > w->width() + slack)
      return "caption needs " + std::to_string(need) + " px, has " + std::to_string(w->width());
    return {};
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    const QString text = shown(b->text());
    if (text.trimmed().isEmpty()) return {};
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    // The mark's size and its gap to the text come from the style, so the sum follows the style in
    // use: a mark of 13, a gap of 6 and a text of 80 need 99 px.
    const int mark =
        w->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                nullptr, w) +
        w->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                nullptr, w);
    const int need = mark + widest(fm, text);
    if (need > w->width() + slack)
      return "text needs " + std::to_string(need) + " px, has " + std::to_string(w->width());
    return {};
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    const QString text = shown(b->text());
    const bool picture = !b->icon().isNull();
    const QSize icon = picture ? b->iconSize() : QSize();
    // The caption has 4 px to spare, the picture 4 more: a caption of 50 px beside an icon of 16
    // needs 50 + 4 + 16 + 4 = 74.
    const int need = widest(fm, text) + 4 + (picture ? icon.width() + 4 : 0);
    if (!text.trimmed().isEmpty() && need > w->width() + slack)
      return "caption needs " + std::to_string(need) + " px, has " + std::to_string(w->width());
    // A button without a caption is never reported above, but its picture still has to fit the
    // face, here without slack.
    if (picture && (icon.width() > w->width() || icon.height() > w->height()))
      return "picture " + px(icon.width(), icon.height()) + ", face " + px(w->width(), w->height());
  }
  return {};
}

std::vector<std::string> fitFaults(ui::Form& form, const std::set<std::string>& anyLength) {
  std::vector<std::string> out;
  QWidget* top = form.window();
  for (const std::string& name : form.controlNames()) {
    ui::Control& c = form.control(name);
    QWidget* w = c.widget();
    // isVisibleTo asks whether the control would show if the window did, so a form can be checked
    // before it is shown; controls within a hidden container are passed over.
    if (w == nullptr || w->width() <= 0 || w->height() <= 0 || !w->isVisibleTo(top)) continue;
    const std::string where = form.Name() + "." + name + ": ";
    if (const std::string fault = textFault(w); !fault.empty()) out.push_back(where + fault);
    // Independent of the text check, so one button can give two lines.
    if (qobject_cast<QAbstractButton*>(w) && cutByContainer(w))
      out.push_back(where + "cut by its container (" + px(w->width(), w->height()) + " at " +
                    std::to_string(w->x()) + "," + std::to_string(w->y()) + " in " +
                    px(w->parentWidget()->width(), w->parentWidget()->height()) + ")");
    if (c.kind() == ui::Kind::PictureBox) {
      // Bands (a fade, a strip wider than twice its height) are backgrounds, shown as far as
      // their box goes.
      const QPixmap& picture = static_cast<ui::PictureBox&>(c).Picture();
      // The casts rest on the kind: a PictureBox control's widget has to be a QFrame.
      const QRect room = static_cast<QFrame*>(w)->contentsRect();
      const bool band = picture.width() >= 2 * picture.height();
      if (!picture.isNull() && !band &&
          (picture.width() > room.width() + 1 || picture.height() > room.height() + 1))
        out.push_back(where + "picture " + px(picture.width(), picture.height()) + ", box " +
                      px(room.width(), room.height()));
    }
    // Placed after the checks of text, container and picture, which thus still apply to the
    // controls named here; only their entries are skipped.
    if (anyLength.count(form.Name() + "." + name)) continue;
    if (auto* view = qobject_cast<QTableView*>(w); view != nullptr && view->model() != nullptr) {
      gridFaults(*view, where, out);
    } else if (auto* list = qobject_cast<QListView*>(w); list != nullptr && list->model() != nullptr) {
      // A list box with a horizontal extent scrolls that far, so with an extent of 300 and a
      // viewport of 180 an entry may take 300 px.
      const int extent = c.kind() == ui::Kind::ListBox ? static_cast<ui::ListBox&>(c).HorizontalExtent() : 0;
      // The kind is asked beside the widget's class because comboFaults gets the control cast to
      // ui::ComboBox.
      listFaults(*list->model(), list->font(), std::max(extent, list->viewport()->width()), where, out);
    } else if (auto* box = qobject_cast<QComboBox*>(w); box != nullptr && c.kind() == ui::Kind::ComboBox) {
      comboFaults(static_cast<ui::ComboBox&>(c), *box, where, out);
    }
  }
  return out;
}

namespace {

std::string rectText(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// Where the control shows what a user reads or works with, in its widget's coordinates: a label
// its text as drawn, drawing nothing (lines, shapes, pictures that are no buttons) an empty rect.
QRect usedRect(ui::Form& form, ui::Control& c, QWidget* w) {
  switch (c.kind()) {
    case ui::Kind::Label: {
      auto* label = qobject_cast<QLabel*>(w);
      if (label == nullptr) return {};
      const QString text = shown(label->text());
      if (text.trimmed().isEmpty()) return {};
      // Alignment and wrapping decide where in the label the text is drawn: a short right-aligned
      // text lies at the right end, so the label's empty left part may be cut without a fault.
      const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
      const QRect room = label->contentsRect();
      // What runs past the label's contents is not drawn, so it cannot be cut by the window's
      // edge.
      return label->fontMetrics().boundingRect(room, flags, text) & room;
    }
    case ui::Kind::PictureBox:
    case ui::Kind::Image:
      return form.actsAsButton(c) ? w->rect() : QRect();
    case ui::Kind::Line:
    case ui::Kind::Shape:
    case ui::Kind::Timer:
    case ui::Kind::ImageList:
    case ui::Kind::Data:
    case ui::Kind::CommonDialog:
      return {};
    default:
      return w->rect();
  }
}

}  // namespace

std::vector<std::string> reachFaults(ui::Form& form) {
  std::vector<std::string> out;
  if (!form.isLoaded() || !form.Visible()) return out;
  QWidget* top = form.window();
  const std::string where = form.Name() + ": ";
  if (const QScreen* screen = top->screen()) {
    const QRect area = screen->availableGeometry(), frame = top->frameGeometry();
    if (!area.contains(frame))
      out.push_back(where + "window " + rectText(frame) + " past the screen's available area " +
                    rectText(area));
  }
  if (auto* fw = dynamic_cast<ui::FormWindow*>(top); fw != nullptr && !fw->clientReachable())
    out.push_back(where + "client area " + px(form.client()->width(), form.client()->height()) +
                  " larger than the window " + px(top->width(), top->height()) +
                  ", without scroll bars that reach it");
  QWidget* client = form.client();
  const QRect room = client->rect();
  for (const std::string& name : form.controlNames()) {
    ui::Control& c = form.control(name);
    QWidget* w = c.widget();
    if (w == nullptr || w->width() <= 0 || w->height() <= 0 || !w->isVisibleTo(top)) continue;
    const QRect used = usedRect(form, c, w);
    if (used.isEmpty()) continue;
    // The used part is in the widget's coordinates, however deeply it is nested; mapTo needs the
    // client to be among the widget's ancestors.
    const QRect inClient(w->mapTo(client, used.topLeft()), used.size());
    if (room.contains(inClient)) continue;
    // One placed mostly outside is put away on purpose; one mostly inside is cut.
    const QRect seen = inClient & room;
    // The measure of cutByContainer, here for the used part alone; exactly half inside still
    // counts as cut.
    if (2 * seen.width() * seen.height() < inClient.width() * inClient.height()) continue;
    out.push_back(where + name + ": cut by the window's edge (" + rectText(inClient) +
                  " in a client area of " + px(room.width(), room.height()) + ")");
  }
  return out;
}

bool shownMaximized(ui::Form& form) {
  if (!form.isLoaded() || !form.Visible()) return false;
  QWidget* top = form.window();
  const QScreen* screen = top->screen();
  // The state can say maximized before the window has its new size, so the state is tested at once
  // and the size waited for.
  if (!top->isMaximized() || screen == nullptr) return false;
  const auto filled = [&] { return top->frameGeometry() == screen->availableGeometry(); };
  for (const QDeadlineTimer deadline(kWindowManagerWaitMs);
       !filled() && !deadline.hasExpired() && form.isLoaded();) {
    // The window manager's answer arrives as events, so they must be processed here; a bare sleep
    // would never see the frame change.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return form.isLoaded() && top->isMaximized() && filled();
}

std::vector<std::string> placeFaults(ui::Form& form) {
  std::vector<std::string> out;
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || !form.isLoaded() || !form.Visible())
    return out;
  QWidget* top = form.window();
  const QScreen* screen = top->screen();
  if (screen == nullptr) return out;
  const QRect area = screen->availableGeometry();
  const bool framed = !top->windowFlags().testFlag(Qt::FramelessWindowHint);
  // The bottom edge is left out, since only the title bar matters here. A frameless window has no
  // title bar and so is never off.
  const auto titleOff = [&] {
    const QRect frame = top->frameGeometry();
    return framed && (frame.top() < area.top() || frame.left() < area.left() || frame.right() > area.right());
  };
  // The window manager tells the frame's size before it has placed the frame: until its move
  // arrives, the frame stands around the window's requested place. So a frame off the screen is
  // waited on too, and is a fault only if the window manager leaves it there.
  const auto settled = [&] {
    if (framed && top->frameGeometry() == top->geometry()) return false;  // no frame yet
    if (titleOff()) return false;
    // A maximized window is settled only at its full size; its controls would otherwise be
    // measured in the layout of the smaller window.
    return !top->isMaximized() || top->frameGeometry().size() == area.size();
  };
  // A window that is not exposed in time yields no fault, as there is nothing on the screen to
  // judge.
  if (!QTest::qWaitForWindowExposed(top, kWindowManagerWaitMs)) return out;
  for (const QDeadlineTimer deadline(kWindowManagerWaitMs);
       !settled() && !deadline.hasExpired() && form.isLoaded();) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  if (!form.isLoaded() || !form.Visible()) return out;
  const std::string where = form.Name() + ": ";
  const QRect frame = top->frameGeometry();
  // Asked again after the wait, which also ends at the deadline: a title bar still off the screen
  // by then is the fault.
  if (titleOff())
    out.push_back(where + "title bar off the screen (window " + rectText(frame) + ", screen " +
                  rectText(area) + ")");
  if (top->isMaximized()) {
    // The controls' extent within the client area; a maximized window's layout reaches its edges.
    QWidget* client = form.client();
    QRect used;
    // Each child is clipped to the client area before it is joined, so one that runs past the edge
    // counts only up to it.
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isVisibleTo(top)) used |= child->geometry() & client->rect();
    // In a client area of 1000x700 the controls must reach x 900 and y 630. With no visible child
    // the rectangle is empty, its right edge -1, and the window is reported.
    if (used.right() < client->width() * 9 / 10 || used.bottom() < client->height() * 9 / 10)
      out.push_back(where + "maximized to " + rectText(frame) + ", its controls cover " + rectText(used) +
                    " of its " + px(client->width(), client->height()) + " client area");
  }
  return out;
}

}  // namespace testsupport
