/*
 * Describes a browser window as three constant tables, one for the form, one for its controls and
 * one for its pop-up menu, and hands them to the ui::Form constructor. The handlers in
 * browserevents.cpp and the routines in detailpane.cpp find these controls by their name strings,
 * so a renamed row goes unnoticed by the compiler and fails at run time. A row with a Container
 * entry is nested in the picture box it names, and that box is listed above its children. List2
 * and the hidden Picture39 share one rectangle, because the tree panel takes the list's place
 * while it is shown.
 */
#include "browser/browsercontrols.h"

namespace browser {

namespace {

using ui::Kind;

// The two numbers are the form's size, and the rows of kControls stay inside it: the rightmost
// edge is that of Command13 at 13300 + 300 = 13600, the lowest that of Picture7 at 5800 + 1800 =
// 7600. KeyPreview=1 lets the form see a key before the focused control does. Form_KeyDown depends
// on that, so that F12 and Ctrl+F work whichever control has the focus.
const ui::FormSpec kForm{"frmBrowserControls", "Browser", 13755, 8955, "KeyPreview=1"};

// clang-format off
const ui::ControlSpec kControls[] = {
  // The filters and their reset buttons.
  {Kind::ComboBox,      "Combo1",      "",  120,  120, 2000, 315, "Style=2"},
  {Kind::ComboBox,      "Combo2",      "", 2200,  120, 2000, 315, "Style=2"},
  {Kind::ComboBox,      "Combo3",      "", 4300,  120, 2000, 315, "Style=2"},
  {Kind::ComboBox,      "Combo4",      "", 6400,  120, 2000, 315, "Style=2"},
  {Kind::ComboBox,      "Combo5",      "", 8500,  120, 2000, 315, "Style=2"},
  {Kind::ComboBox,      "Combo6",      "",10600,  120, 2000, 315, "Style=2"},
  {Kind::CommandButton, "Command30",   "",  120,  480,  300, 300},
  {Kind::CommandButton, "Command34",   "",  480,  480,  300, 300},
  {Kind::CommandButton, "Command33",   "",  840,  480,  300, 300},
  {Kind::CommandButton, "Command32",   "", 1200,  480,  300, 300},
  {Kind::CommandButton, "Command38",   "", 1560,  480,  300, 300},
  {Kind::CommandButton, "Command40",   "", 1920,  480,  300, 300},
  {Kind::CommandButton, "Command36",   "", 2280,  480,  300, 300},
  {Kind::PictureBox,    "Picture9",    "", 8500,  480, 2000, 315, "Visible=0"},
  {Kind::Label,         "Label37",     "",    0,    0, 2000, 315, "Container=Picture9"},
  // The list, the tree panel and the view buttons.
  {Kind::ListBox,       "List2",       "",  120,  900, 4800, 6000, "Sorted=1"},
  {Kind::Label,         "Label20",     "",  120, 7000, 1000, 255},
  {Kind::CommandButton, "Command53",   "", 1200, 7000,  300, 300},
  {Kind::CommandButton, "Command54",   "", 1560, 7000,  300, 300, "Enabled=0"},
  {Kind::PictureBox,    "Picture39",   "",  120,  900, 4800, 6000, "Visible=0"},
  {Kind::ComboBox,      "cboSortType", "",    0,    0, 3000, 315, "Style=2;Container=Picture39"},
  {Kind::CommandButton, "Command55",   "", 3100,    0,  300, 300, "Container=Picture39"},
  {Kind::CommandButton, "Command56",   "", 3400,    0,  300, 300, "Container=Picture39"},
  {Kind::CommandButton, "Command57",   "", 3700,    0,  300, 300, "Container=Picture39"},
  {Kind::CommandButton, "Command58",   "", 4000,    0,  300, 300, "Container=Picture39"},
  {Kind::ImageList,     "ImageList1",  "",    0,    0,    0,   0},
  {Kind::TreeView,      "TV1",         "",    0,  400, 4800, 5600, "Container=Picture39;ImageList=ImageList1"},
  // The detail pane.
  {Kind::TextBox,       "Text1",       "", 5040,  900, 2000, 315},
  {Kind::TextBox,       "Text2",       "", 5040, 1250, 2000, 315},
  {Kind::TextBox,       "Text3",       "", 5040, 1600, 2000, 315},
  {Kind::TextBox,       "Text4",       "", 5040, 1950, 2000, 315},
  {Kind::TextBox,       "Text5",       "", 5040, 2300, 2000, 315},
  {Kind::TextBox,       "Text6",       "", 5040, 2650, 2000, 315},
  {Kind::TextBox,       "Text8",       "", 7100,  900, 2000, 315},
  {Kind::TextBox,       "Text9",       "", 7100, 1250, 2000, 315},
  {Kind::TextBox,       "Text10",      "", 7100, 1600, 2000, 315},
  {Kind::TextBox,       "Text11",      "", 7100, 1950, 2000, 315},
  {Kind::TextBox,       "Text12",      "", 7100, 2300, 2000, 315},
  {Kind::TextBox,       "Text13",      "", 7100, 2650, 2000, 315},
  {Kind::TextBox,       "Text15",      "", 9200,  900, 2000, 315},
  {Kind::TextBox,       "Text16",      "", 9200, 1250, 2000, 315},
  {Kind::Label,         "Label13",     "", 9200, 1600, 1000, 255},
  {Kind::Label,         "Label29",     "", 9200, 1900, 1000, 255},
  {Kind::Label,         "Label42",     "", 9200, 2200, 1000, 255},
  {Kind::Label,         "lblCapacity", "",10300, 1600, 1000, 255},
  {Kind::Label,         "Label34",     "",10300, 1900, 1000, 255},
  {Kind::Label,         "Label35",     "",10300, 2200, 1000, 255},
  {Kind::Label,         "Label36",     "",10300, 2500, 1000, 255},
  {Kind::Label,         "Label38",     "",10300, 2800, 1000, 255},
  {Kind::Label,         "Label16",     "",11400, 1600, 1000, 255},
  {Kind::PictureBox,    "pic_consign", "",11400, 1900,  300, 255},
  {Kind::Label,         "Label17",     "",11400, 2200, 1000, 255},
  {Kind::PictureBox,    "pic_uwh",     "",11400, 2500,  300, 255},
  {Kind::PictureBox,    "picNoReq",    "",11400, 2800,  300, 255},
  {Kind::Image,         "Image3",      "",12500,  900,  900, 900},
  {Kind::Image,         "Image1",      "",12500, 1900,  900, 900, "Visible=0"},
  {Kind::CommandButton, "Command27",   "",12500, 2900,  300, 300},
  {Kind::CommandButton, "Command12",   "",12900, 2900,  300, 300},
  {Kind::CommandButton, "Command13",   "",13300, 2900,  300, 300},
  // The side grids.
  {Kind::Label,         "Label4",      "", 5040, 3300, 4000, 255},
  {Kind::PictureBox,    "Picture1",    "", 5040, 3600, 8400, 1800},
  {Kind::Grid,          "Flx1",        "",    0,    0, 8400, 1800, "Container=Picture1;Cols=6;Rows=1;FixedRows=1"},
  {Kind::PictureBox,    "picLoad1",    "",    5,    5,  300,  225, "Container=Picture1;Visible=0"},
  {Kind::Label,         "Label14",     "", 5040, 5500, 4000, 255},
  {Kind::PictureBox,    "Picture7",    "", 5040, 5800, 8400, 1800},
  {Kind::Grid,          "flxAE",       "",    0,    0, 8400, 1800, "Container=Picture7;Cols=7;Rows=1;FixedRows=1"},
  {Kind::PictureBox,    "picLoad2",    "",    5,    5,  300,  225, "Container=Picture7;Visible=0"},
  {Kind::Timer,         "Timer2",      "",    0,    0,    0,    0, "Interval=1;Enabled=0"},
};

// The first row is the hidden parent, and the other rows name it as theirs. Visible=0 keeps it out
// of a menu bar, while popupMenu in browserevents.cpp can still open it by name on a right click
// in the list or the tree. That routine also enables vAWO and vAPO just before opening, so both
// names must stay in step with it. A caption of "-" draws a separator line. Of these entries,
// connectBrowserEvents gives a handler to menResetAll only.
const ui::MenuSpec kMenus[] = {
  {"menPopup", "Item", "", "Visible=0"},
  {"vAWO", "View Associated Work Orders", "menPopup"},
  {"vAPO", "View Associated Purchase Orders", "menPopup"},
  {"menDash", "-", "menPopup"},
  {"menImageBrowser", "Image Browser", "menPopup"},
  {"menBar4", "-", "menPopup"},
  {"menResetAll", "Reset All Filters", "menPopup"},
  {"menBar5", "-", "menPopup"},
  {"menFontInc", "Increase Font Size", "menPopup"},
  {"menFontDec", "Decrease Font Size", "menPopup"},
  {"menFontReset", "Reset Font Size", "menPopup"},
};
// clang-format on

}  // namespace

// Builds the controls but connects no events, so a caller that wants a live window passes it to
// connectBrowserEvents afterwards. Routines that take no window argument reach this one only when
// state().Window points to it; otherwise browserWindow() looks for frmMain and throws if that is
// not registered. The grids start with one header row without texts, which ResetItemGrids writes.
// Timer2 starts disabled, so nothing runs from it until some routine enables it.
frmBrowserControls::frmBrowserControls() : Form(kForm, kControls, kMenus) {}

}  // namespace browser
