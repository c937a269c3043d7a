/*
 * Turns a meaning into a pixmap, and a button's tooltip into a meaning, both driven by static
 * tables. A picture request looks in a shared cache first, then searches the icon theme for an SVG
 * file and renders it, and falls back to DrawnPicture when there is no file or it gives no
 * picture. The result is kept by meaning and size for the rest of the run, guarded by a mutex. A
 * button's face takes a square picture from that same path and pastes it on a transparent pixmap.
 * Tooltip matching uses none of that state and only yields the word to ask with.
 */
#include "ui/picturecatalog.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

#include "ui/stockpictures.h"

namespace ui {
namespace {

// Meanings and the theme's names for them, the first found being taken.
const std::map<std::string, std::vector<const char*>>& themeNames() {
  // The keys are the words callers ask with and the tip rules yield, so a renamed key must be
  // renamed there too. Two meanings may share a theme name, as freeze and lock do.
  static const std::map<std::string, std::vector<const char*>> table{
      {"ok", {"dialog-ok-apply", "dialog-ok"}},
      {"cancel", {"dialog-cancel"}},
      {"close", {"window-close"}},
      {"exit", {"application-exit"}},
      {"print", {"document-print"}},
      {"printdialog", {"document-print-preview", "printer"}},
      {"delete", {"edit-delete"}},
      {"save", {"document-save"}},
      {"add", {"list-add"}},
      {"remove", {"list-remove"}},
      {"calculate", {"gnumeric-autosum", "black_sum"}},
      {"lookup", {"view-list-details"}},
      {"edit", {"document-edit"}},
      {"rename", {"text-field", "edit-rename"}},
      {"find", {"edit-find"}},
      {"help", {"help-contents"}},
      {"info", {"dialog-information", "help-about"}},
      {"details", {"document-properties"}},
      {"refresh", {"view-refresh"}},
      {"reset", {"edit-undo", "edit-reset"}},
      {"export", {"document-export"}},
      {"import", {"document-import"}},
      {"email", {"mail-send"}},
      {"freeze", {"object-locked"}},
      {"thaw", {"object-unlocked"}},
      {"lock", {"object-locked"}},
      {"unlock", {"object-unlocked"}},
      {"calendar", {"view-calendar"}},
      {"copy", {"edit-copy"}},
      {"clear", {"edit-clear"}},
      {"browse", {"document-open-folder", "folder-open"}},
      {"run", {"media-playback-start"}},
      {"chart", {"office-chart-line"}},
      {"filter", {"view-filter"}},
      {"showall", {"kt-remove-filters"}},
      {"transfer", {"transform-move"}},
      {"up", {"go-up"}},
      {"down", {"go-down"}},
      {"left", {"go-previous"}},
      {"right", {"go-next"}},
      {"expand", {"expand-all"}},
      {"collapse", {"collapse-all"}},
      {"selectall", {"edit-select-all"}},
      {"selectnone", {"edit-select-none"}},
      {"onhand", {"package", "package-x-generic"}},
      {"levels", {"office-chart-bar"}},
      {"history", {"view-history"}},
      {"reserved", {"view-calendar-tasks"}},
      {"hierarchy", {"view-list-tree"}},
      {"list", {"view-list-text"}},
      {"attachment", {"mail-attachment"}},
      {"link", {"insert-link"}},
      {"relations", {"distribute-graph-directed", "distribute-graph"}},
      {"reminder", {"appointment-new"}},
      {"warehouse", {"view-bank"}},
      {"location", {"find-location"}},
      {"report", {"office-report"}},
      {"settings", {"configure"}},
      {"admin", {"system-users"}},
      {"substitute", {"document-swap"}},
      {"hazard", {"dialog-warning"}},
      {"consignment", {"view-financial-list"}},
      {"order", {"view-pim-journal"}},
      {"reorder", {"view-pim-journal"}},
      {"barcode", {"view-barcode"}},
      {"checkout", {"archive-extract"}},
      {"checkin", {"archive-insert"}},
      {"adjust", {"adjustlevels"}},
      {"goto", {"go-jump"}},
      {"detach", {"window-new"}},
      {"variable", {"code-variable"}},
      {"folder", {"folder"}},
  };
  return table;
}

// Tooltip rules in order: the first whose words all begin words of the lower-cased tooltip gives
// the meaning. Actions come before the things they act on ("Click to close the OHQ window.").
struct Rule {
  // All entries must match, in any order and place; an entry with a blank in it must occur as one
  // phrase. An empty list would match any tooltip that has text.
  std::vector<const char*> words;
  const char* meaning;
};
const std::vector<Rule>& tipRules() {
  // A narrower rule has to stand above a wider one it overlaps: "Remove filter" gives showall only
  // because that rule is tried before "remove". Entries may be stems, so "recalculat" covers both
  // recalculate and recalculation.
  static const std::vector<Rule> rules{
      {{"cancel"}, "cancel"},
      {{"close"}, "close"},
      {{"exit the tallimar"}, "exit"},
      {{"exit"}, "close"},
      {{"printer dialog"}, "printdialog"},
      {{"print"}, "print"},
      {{"delete"}, "delete"},
      {{"remove filter"}, "showall"},
      {{"show all"}, "showall"},
      {{"remove"}, "remove"},
      {{"recalculat"}, "calculate"},
      {{"complete hierarchy"}, "showall"},
      {{"deselect all"}, "selectnone"},
      {{"select all"}, "selectall"},
      {{"expand"}, "expand"},
      {{"collapse"}, "collapse"},
      {{"thaw"}, "thaw"},
      {{"freeze"}, "freeze"},
      {{"export"}, "export"},
      {{"excel"}, "export"},
      {{"import"}, "import"},
      {{"clipboard"}, "copy"},
      {{"copy"}, "copy"},
      {{"parameters"}, "settings"},
      {{"configure"}, "settings"},
      {{"e-mail"}, "email"},
      {{"email"}, "email"},
      {{"save"}, "save"},
      {{"keep"}, "save"},
      {{"calendar"}, "calendar"},
      {{"date"}, "calendar"},
      {{"reminder"}, "reminder"},
      {{"path"}, "browse"},
      {{"browse"}, "browse"},
      {{"help"}, "help"},
      {{"resynchron"}, "refresh"},
      {{"refresh"}, "refresh"},
      {{"reset"}, "reset"},
      {{"run"}, "run"},
      {{"clear"}, "clear"},
      {{"accept"}, "ok"},
      {{"bar-code"}, "barcode"},
      {{"check-out"}, "checkout"},
      {{"check out"}, "checkout"},
      {{"check-in"}, "checkin"},
      {{"check in"}, "checkin"},
      {{"transfer"}, "transfer"},
      {{"adjust"}, "adjust"},
      {{"change quantity"}, "adjust"},
      {{"filter"}, "filter"},
      {{"detach"}, "detach"},
      {{"search"}, "find"},
      {{"find"}, "find"},
      {{"add"}, "add"},
      {{"create"}, "add"},
      {{"new"}, "add"},
      {{"capacity"}, "settings"},
      {{"settings"}, "settings"},
      {{"rename"}, "rename"},
      {{"edit"}, "edit"},
      {{"update"}, "edit"},
      {{"change"}, "edit"},
      {{"go to"}, "goto"},
      {{"ohq"}, "onhand"},
      {{"on-hand"}, "onhand"},
      {{"stocking level"}, "levels"},
      {{"transaction log"}, "history"},
      {{"reserved"}, "reserved"},
      {{"hierarchy"}, "hierarchy"},
      {{"heirarchy"}, "hierarchy"},
      {{"list format"}, "list"},
      {{"attachment"}, "attachment"},
      {{"links"}, "link"},
      {{"relationship"}, "relations"},
      {{"modify"}, "edit"},
      {{"lookup"}, "lookup"},
      {{"location"}, "location"},
      {{"warehouse"}, "warehouse"},
      {{"administrat"}, "admin"},
      {{"report"}, "report"},
      {{"substitut"}, "substitute"},
      {{"hazard"}, "hazard"},
      {{"consignment"}, "consignment"},
      {{"ordering"}, "order"},
      {{"reorder"}, "reorder"},
      {{"variable"}, "variable"},
      {{"mapping"}, "details"},
      {{"chart"}, "chart"},
      {{"details"}, "details"},
      {{"information"}, "details"},
      {{"equipment"}, "details"},
      {{"continue"}, "ok"},
      {{"apply"}, "ok"},
      {{"ok"}, "ok"},
      {{"perform"}, "run"},
      {{"start"}, "run"},
      {{"view"}, "details"},
  };
  return rules;
}

// Lists the theme's possible folders in the order of XDG_DATA_DIRS, which becomes the search
// order, so an earlier folder wins. Empty parts are dropped because they would name a folder at
// the root of the file system.
QStringList themeFolders() {
  QStringList roots;
  const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
  for (const QString& d :
       QString::fromLocal8Bit(dirs.isEmpty() ? "/usr/local/share:/usr/share" : dirs).split(':'))
    if (!d.isEmpty()) roots << d + "/icons/breeze";
  return roots;
}

// The theme's file for a meaning, the largest drawn size first; "" when the theme lacks it.
QString themeFile(const std::string& meaning) {
  const auto it = themeNames().find(meaning);
  if (it == themeNames().end()) return {};
  // Built on the first search only; a later change of XDG_DATA_DIRS has no effect in this process.
  static const QStringList roots = themeFolders();
  // The name is the outermost loop, so a second name is tried only after the first is missing in
  // every folder, context and size: for ok, dialog-ok-apply at 16 is taken before dialog-ok at 32.
  for (const char* name : it->second)
    for (const QString& root : roots)
      for (const char* context : {"actions", "status", "places", "mimetypes", "devices"})
        for (const char* size : {"32", "22", "16"}) {
          const QString file = QString("%1/%2/%3/%4.svg").arg(root, context, size, name);
          if (QFile::exists(file)) return file;
        }
  return {};
}

// The theme's picture at `size`: square, centred on it.
QPixmap render(const QString& file, QSize size) {
  QSvgRenderer svg(file);
  // The null picture makes CatalogPicture fall back to the program's own drawing.
  if (!svg.isValid()) return {};
  // The shorter side keeps the icon undistorted: at 40 by 24 the side is 24, drawn from x 8 and y
  // 0.
  const int side = std::min(size.width(), size.height());
  QPixmap picture(size);
  // A new pixmap's contents are undefined until filled, and the icon does not cover all of it.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  svg.render(&p, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
  return picture;
}

// Whether `word` begins a word of `text` ("date" does not begin one in "update").
bool beginsWord(const std::string& text, const std::string& word) {
  // The search goes on after a hit inside a word: in "update date" the hit at 2 follows a letter
  // and fails, the one at 7 follows a blank and counts. Digits and hyphens also end a word. The
  // cast is needed because isalpha is undefined for negative values.
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if (at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) return true;
  return false;
}

}  // namespace

QPixmap CatalogPicture(const std::string& meaning, int size) {
  return CatalogPicture(meaning, QSize(size, size));
}

QPixmap CatalogPicture(const std::string& meaning, QSize size) {
  if (size.isEmpty()) return {};
  static std::mutex lock;
  static std::map<std::tuple<std::string, int, int>, QPixmap> cache;
  // Held through the file search and the drawing as well, so nothing called below may call
  // CatalogPicture again: the mutex is not recursive and the thread would block on itself.
  std::lock_guard guard(lock);
  // Width and height are both in the key, so each size is rendered afresh and not scaled from
  // another.
  const auto key = std::make_tuple(meaning, size.width(), size.height());
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  QPixmap picture;
  if (const QString file = themeFile(meaning); !file.isEmpty()) picture = render(file, size);
  if (picture.isNull()) picture = DrawnPicture(meaning, size);
  // A null picture is stored too, so an unknown meaning is searched for once per size. Theme files
  // added later are not noticed for a stored key.
  cache[key] = picture;
  return picture;
}

QPixmap CatalogFace(const std::string& meaning, QSize face) {
  if (face.isEmpty()) return {};
  // Only the square picture is cached; the face around it is built anew on each call.
  const QPixmap picture = CatalogPicture(meaning, pictureSideFor(face.width(), face.height()));
  if (picture.isNull()) return picture;
  QPixmap centred(face);
  centred.fill(Qt::transparent);
  // A face of 100 by 30 gets a side of 22, placed at 39, 4. On a face under 12 pixels the offset
  // is zero or negative and the picture's edges may be cut off.
  QPainter(&centred).drawPixmap((face.width() - picture.width()) / 2, (face.height() - picture.height()) / 2,
                                picture);
  return centred;
}

std::vector<std::string> catalogMeanings() {
  std::vector<std::string> names;
  for (const auto& [meaning, files] : themeNames()) names.push_back(meaning);
  // A meaning with both theme names and a drawing is listed once, from the theme table.
  for (const std::string& n : drawnMeanings())
    if (!themeNames().count(n)) names.push_back(n);
  // The map's keys come sorted, but the drawn names were appended after them.
  std::sort(names.begin(), names.end());
  return names;
}

std::string meaningOfTip(const std::string& tip) {
  // The rules are written in lower case and compared byte by byte, so the tooltip is lowered
  // first, through QString because that also handles letters outside ASCII.
  const std::string lower = QString::fromStdString(tip).toLower().toStdString();
  if (lower.empty()) return {};
  // Rules are tried from the top and the first match ends the search: "Update the date" gives
  // calendar, since "date" stands above "update".
  for (const Rule& r : tipRules())
    if (std::all_of(r.words.begin(), r.words.end(), [&](const char* w) { return beginsWord(lower, w); }))
      return r.meaning;
  return {};
}

int pictureSideFor(int width, int height) {
  // Leaves 4 pixels free on each side, within 12 to 24: a button of 60 by 28 gives 20, one 16 high
  // gives 12 instead of 8, one of 50 by 50 gives 24 instead of 42.
  return std::clamp(std::min(width, height) - 8, 12, 24);
}

}  // namespace ui
