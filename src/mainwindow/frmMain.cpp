/*
 * Builds the main window from a form specification, a table of controls and a table of menus, and
 * ties its events to code. The constructor registers handlers by event name, then passes the form
 * to the browser, launcher and detail-pane modules to connect theirs. Loading applies the
 * pictures, the saved font size and the column and list widths; the first activation then selects
 * the first item unless an alert item is pending. A change of font size goes through one method
 * that sets it, stores it in the registry and lays the window out again. Positions in the table
 * are only the starting point, since the arrangement code moves the controls on each resize.
 */
#include "mainwindow/frmMain.h"

#include "browser/browserevents.h"
#include "browser/treepanel.h"
#include "details/paneactions.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/startup.h"
#include "mainwindow/about.h"
#include "mainwindow/arrange.h"
#include "mainwindow/frmmain_shell.h"
#include "mainwindow/launchers.h"
#include "mainwindow/mainpictures.h"
#include "registry/registry.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace {

using ui::Kind;

// Its arrangement holds down to the start-up size's minimum (the sizing window's markers); with
// less room the window scrolls it.
const ui::FormSpec kForm{"frmMain", "KELVAST Tallimar", 13785, 8940,
                         "BorderStyle=2;KeyPreview=1;FontName=DejaVu Sans Condensed;FontSize=8;"
                         "MinWidth=13875;MinHeight=8190;SingleInstance=1"};

// Colours of the header band, the pane headings and the counters.
#define BAND "BackColor=6437407"      // RGB(31, 58, 98)
// Colours are packed as red + green * 256 + blue * 65536. Here that is 61 + 20992 + 7471104 =
// 7492157. Reading the number as red-first hexadecimal would swap red and blue.
#define HEADING "BackColor=7492157"   // RGB(61, 82, 114)
// Equal parts of red, green and blue give a grey: 224 * (1 + 256 + 65536) = 14737632.
#define COUNTER "BackColor=14737632"  // RGB(224, 224, 224)
// The zero background style makes the label transparent, so the dark band shows behind the white
// text. The label therefore depends on Shape1 lying beneath it; on a light ground the text would
// not be readable.
#define ON_BAND "BackStyle=0;ForeColor=16777215;FontBold=1"
// The settings are adjacent string literals that the compiler joins into one, so a semicolon has
// to stand between two of them. HEADING has none of its own, which is why the text before it ends
// in one. A row that adds a setting after PANE_TITLE must begin it with a semicolon.
#define PANE_TITLE "Alignment=2;ForeColor=16777215;FontBold=1;" HEADING
// The detail fields show values and are locked against typing. The macro stands last in its rows,
// after a semicolon, and like the others it brings no separator itself.
#define FIELD "Locked=1"
// Rows that continue after this macro open the next literal with a semicolon, as in SMALL
// ";ForeColor=32768". Without it the font size and the next key would run together into one
// setting.
#define SMALL "FontSize=7"

// The designed geometry, in twips, as the layout gives it at the start-up size (outer
// 13875 x 9360). Later rows lie above earlier ones.
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind                    name            caption                 left   top  width height settings
  // Header.
  {Kind::Shape,         "Shape1",       "",                     -240, -120, 14075, 1095, "BackStyle=1;BorderColor=6437407;" BAND},
  {Kind::PictureBox,    "Picture3",     "",                        0,    0,  1275,  930, "BorderStyle=0;" BAND},
  {Kind::PictureBox,    "Picture8",     "",                       50,  800,   120,   90, "Container=Picture3;BorderStyle=0;Visible=0;ToolTipText=Sending reorder requests."},
  {Kind::Image,         "Image3",       "",                     1560,   60,  1305,  825, "Stretch=1;ActsAsButton=1"},
  {Kind::Label,         "Label22",      "Warehouse:",           3050,  140,  1215,  255, ON_BAND},
  {Kind::ComboBox,      "Combo1",       "",                     4320,   80,  5560,  330, "Style=2;ToolTipText=Warehouse filter."},
  {Kind::CommandButton, "Command30",    "",                     9940,   80,   375,  330, "ToolTipText=Show all warehouses."},
  {Kind::Label,         "Label24",      "Company:",             3045,  585,  1215,  255, ON_BAND},
  {Kind::ComboBox,      "Combo4",       "",                     4320,  520,  5560,  330, "Style=2;ToolTipText=Company filter."},
  {Kind::CommandButton, "Command32",    "",                     9940,  520,   375,  330, "ToolTipText=Show all companies."},
  {Kind::PictureBox,    "Picture5",     "",                    10555,  120,  3120,  720, "BorderStyle=0;ToolTipText=About the Tallimar.;" BAND},
  // Hidden holders of pictures that other windows and the detail pane copy.
  {Kind::PictureBox,    "picFade",      "",                        0,    0,  1275,  495, "BorderStyle=0;Visible=0"},
  {Kind::Image,         "Image1",       "",                     1560,   60,  1305,  825, "Visible=0"},
  {Kind::Image,         "Image2",       "",                     1560,   60,  1305,  825, "Visible=0"},
  // Filter strip.
  {Kind::PictureBox,    "Picture4",     "",                      120, 1080, 13560,  495, "BorderStyle=1"},
  {Kind::Label,         "Label18",      "Stock Location:",        120,  120,  1260,  255, "Container=Picture4;BackStyle=0"},
  {Kind::ComboBox,      "Combo2",       "",                     1440,   50,  1690,  330, "Container=Picture4;Style=2;ToolTipText=Stock location filter."},
  {Kind::CommandButton, "Command34",    "",                     3190,   50,   375,  330, "Container=Picture4;ToolTipText=Show all locations."},
  {Kind::Label,         "Label19",      "Item Type:",            3710,  120,   870,  255, "Container=Picture4;BackStyle=0"},
  {Kind::ComboBox,      "Combo3",       "",                     4640,   50,  1690,  330, "Container=Picture4;Style=2;ToolTipText=Item type filter."},
  {Kind::CommandButton, "Command33",    "",                     6390,   50,   375,  330, "Container=Picture4;ToolTipText=Show all item types."},
  {Kind::Label,         "Label28",      "Model:",                6900,  120,   555,  255, "Container=Picture4;BackStyle=0"},
  {Kind::ComboBox,      "Combo6",       "",                     7515,   50,  1690,  330, "Container=Picture4;Style=2;ToolTipText=Model filter."},
  {Kind::CommandButton, "Command40",    "",                     9265,   50,   375,  330, "Container=Picture4;ToolTipText=Show all models."},
  {Kind::Label,         "Label27",      "Equipment:",            9770,  120,   930,  255, "Container=Picture4;BackStyle=0"},
  {Kind::ComboBox,      "Combo5",       "",                    10760,   50,  1690,  330, "Container=Picture4;Style=2;ToolTipText=Equipment filter."},
  {Kind::CommandButton, "Command38",    "",                    12510,   50,   375,  330, "Container=Picture4;ToolTipText=Show all equipment."},
  {Kind::CommandButton, "Command39",    "",                    12945,   50,   420,  330, "Container=Picture4;ToolTipText=View/Filter Equipment Listing."},
  {Kind::PictureBox,    "Picture9",     "",                    10760,   50,  1690,  330, "Container=Picture4;BorderStyle=1;Visible=0;BackColor=12648447"},
  {Kind::Label,         "Label37",      " (FILTERED)",              0,   30,  1690,  255, "Container=Picture9;BackStyle=0;FontBold=1"},
  // Item listing pane.
  {Kind::PictureBox,    "Picture2",     "",                      120, 1650,  4787, 5915, "BorderStyle=1"},
  {Kind::Label,         "Label1",       "ITEM LISTING",             0,   50,  4787,  375, "Container=Picture2;" PANE_TITLE},
  {Kind::CommandButton, "Command27",    "",                       30,   30,   250,  300, "Container=Picture2;ToolTipText=Create a reminder."},
  {Kind::ListBox,       "List2",        "",                       90,  480,  4547, 5040, "Container=Picture2;Sorted=1"},
  {Kind::Label,         "Label20",      "0",                       90, 5540,   735,  255, "Container=Picture2;FontBold=1;ActsAsButton=1"},
  {Kind::Label,         "Label43",      "LAST UPDATED ON / BY:",   870, 5490,  1605,  180, "Container=Picture2;BackStyle=0;FontSize=6"},
  {Kind::Label,         "Label29",      "",                      865, 5625,   705,  225, "Container=Picture2;BackStyle=0;" SMALL},
  {Kind::Label,         "Label42",      "",                     1600, 5625,  2447,  255, "Container=Picture2;BackStyle=0;" SMALL},
  {Kind::CommandButton, "Command53",    "",                     4092, 5540,   255,  255, "Container=Picture2;ToolTipText=Display item listing in hierarchy format."},
  {Kind::CommandButton, "Command54",    "",                     4412, 5540,   255,  255, "Container=Picture2;Enabled=0;ToolTipText=Display item listing in list format."},
  // Tree panel, lying over the list.
  {Kind::PictureBox,    "Picture39",    "",                      -30,  470,  4787, 5055, "Container=Picture2;BorderStyle=0;Visible=0;BackColor=&H8000000F&"},
  {Kind::ComboBox,      "cboSortType",  "",                       23,   23,  2280,  330, "Container=Picture39;Style=2;ToolTipText=Group type."},
  {Kind::CommandButton, "Command55",    "",                     2400,   60,   300,  280, "Container=Picture39;ToolTipText=Expand all nodes."},
  {Kind::CommandButton, "Command56",    "",                     2750,   60,   300,  280, "Container=Picture39;ToolTipText=Collapse all nodes."},
  {Kind::CommandButton, "Command57",    "",                     3100,   60,   300,  280, "Container=Picture39;ToolTipText=Print hierarchy."},
  {Kind::CommandButton, "Command58",    "",                     3450,   60,   300,  280, "Container=Picture39;ToolTipText=Copy hierarchy to clipboard."},
  {Kind::Line,          "Line1",        "",                        0,  385,  6000,  385, "Container=Picture39;BorderColor=8421504"},
  {Kind::PictureBox,    "Picture40",    "",                      564, 1965,  3660, 1125, "Container=Picture39;BorderStyle=0"},
  {Kind::ImageList,     "ImageList1",   "",                        0,    0,     0,    0},
  {Kind::TreeView,      "TV1",          "",                        0,  400,  4697, 4595, "Container=Picture39;ImageList=ImageList1"},
  // Stock buttons.
  {Kind::CommandButton, "Command18",    "",                      120, 7615,  2343,  680, "ToolTipText=Check out inventory."},
  {Kind::CommandButton, "Command17",    "",                     2563, 7615,  2343,  680, "ToolTipText=Check in inventory."},
  // Item detail pane.
  {Kind::PictureBox,    "Picture11",    "",                     5012, 1650,  8668, 6690, "BorderStyle=1"},
  {Kind::Label,         "Label23",      "ITEM DETAILS",             0,   50,  8668,  375, "Container=Picture11;" PANE_TITLE},
  {Kind::Label,         "Label2",       "Item (Part Number):",     135,  495,  1700,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text1",        "",                      135,  705,  3615,  330, "Container=Picture11;FontBold=1;" FIELD},
  {Kind::Label,         "Label16",      "CONSIGNED ITEM",         1875,  480,  1875,  195, "Container=Picture11;Alignment=1;FontBold=1;" SMALL ";ForeColor=32768;Visible=0"},
  {Kind::PictureBox,    "pic_consign",  "",                     1950,  500,   210,  165, "Container=Picture11;BorderStyle=0;Visible=0"},
  {Kind::Label,         "Label3",       "Description:",          3840,  495,  2000,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text3",        "",                     3840,  705,  4694,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label15",      "Cost Center:",           120, 1080,  1700,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text2",        "",                      120, 1290,  3615,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label17",      "WH COST CENTER",         1875, 1080,  1875,  195, "Container=Picture11;Alignment=1;FontBold=1;" SMALL ";ForeColor=8388608;Visible=0"},
  {Kind::PictureBox,    "pic_uwh",      "",                     1950, 1090,   210,  165, "Container=Picture11;BorderStyle=0;Visible=0"},
  {Kind::Label,         "Label8",       "Item Type:",            3840, 1080,  2000,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text4",        "",                     3840, 1290,  2235,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label26",      "Sub-Type:",             6195, 1080,  2000,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text5",        "",                     6195, 1290,  2339,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label12",      "Standard Cost:",         120, 1660,  1700,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text9",        "",                      120, 1870,  1747,  330, "Container=Picture11;NumberBox=1;" FIELD},
  {Kind::Label,         "Label7",       "Currency:",             1947, 1660,  1700,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text12",       "",                     1947, 1870,  1787,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label21",      "Parent Relationships:", 3840, 1660,  2600,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text13",       "",                     3840, 1870,  4244,  330, "Container=Picture11;ToolTipText=Parent relationships.;" FIELD},
  {Kind::CommandButton, "Command29",    "",                     8123, 1880,   420,  345, "Container=Picture11;Enabled=0;ToolTipText=View relationships."},
  {Kind::Label,         "Label9",       "Weight:",                135, 2245,  1100,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text10",       "",                      135, 2455,  1055,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label10",      "Volume:",               1290, 2245,  1100,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text8",        "",                     1290, 2455,  1055,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label11",      "Unit/Measure:",         2445, 2245,  1300,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text11",       "",                     2445, 2455,  1305,  330, "Container=Picture11;" FIELD},
  {Kind::Label,         "Label25",      "On-Hand Qty:",          3840, 2245,  1446,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text16",       "",                     3840, 2455,  1446,  330, "Container=Picture11;FontBold=1;NumberBox=1;" FIELD},
  // The counters.
  {Kind::Label,         "lblCapacityTop", "% Cap",              5485, 2280,   583,  210, "Container=Picture11;Alignment=2;FontBold=1;" SMALL},
  {Kind::Label,         "lblCapacity",  "",                     5485, 2520,   583,  240, "Container=Picture11;Alignment=2;BorderStyle=1;" COUNTER ";ActsAsButton=1"},
  {Kind::Label,         "Label30",      "# Exp",                6269, 2280,   583,  210, "Container=Picture11;Alignment=2;FontBold=1;" SMALL},
  {Kind::Label,         "Label34",      "",                     6269, 2520,   583,  240, "Container=Picture11;Alignment=2;BorderStyle=1;" COUNTER ";ActsAsButton=1"},
  {Kind::Label,         "Label32",      "# Ord",                7052, 2280,   583,  210, "Container=Picture11;Alignment=2;FontBold=1;" SMALL},
  {Kind::Label,         "Label35",      "",                     7052, 2520,   583,  240, "Container=Picture11;Alignment=2;BorderStyle=1;" COUNTER ";ActsAsButton=1"},
  {Kind::Label,         "Label33",      "# Rsvd",               7835, 2280,   583,  210, "Container=Picture11;Alignment=2;FontBold=1;" SMALL},
  {Kind::Label,         "Label36",      "",                     7835, 2520,   583,  240, "Container=Picture11;Alignment=2;BorderStyle=1;" COUNTER ";ActsAsButton=1"},
  {Kind::PictureBox,    "picNoReq",     "",                     7096, 2760,   495,  195, "Container=Picture11;BorderStyle=0;Visible=0;ToolTipText=Re-order requests bypassed."},
  // The side grids.
  {Kind::Label,         "Label4",       "Manufacturer / Vendor Listing:", 120, 2880, 5000, 210, "Container=Picture11;FontBold=1"},
  {Kind::PictureBox,    "Picture1",     "",                      120, 3090,  8418, 1840, "Container=Picture11;BorderStyle=0"},
  {Kind::Grid,          "Flx1",         "",                        0,    0,  8358, 1780, "Container=Picture1;Cols=6;Rows=1;FixedRows=1"},
  {Kind::PictureBox,    "picLoad1",     "",                        5,    5,   300,  225, "Container=Picture1;BorderStyle=0;Visible=0"},
  {Kind::Label,         "Label14",      "Associated Equipment:",   120, 4000,  5000,  210, "Container=Picture11;FontBold=1;Visible=0"},
  {Kind::PictureBox,    "Picture7",     "",                      120, 4200,  8418,  700, "Container=Picture11;BorderStyle=0;Visible=0"},
  {Kind::Grid,          "flxAE",        "",                        0,    0,  8368,  650, "Container=Picture7;Cols=7;Rows=1;FixedRows=1"},
  {Kind::PictureBox,    "picLoad2",     "",                        5,    5,   300,  225, "Container=Picture7;BorderStyle=0;Visible=0"},
  // Locations, notes and the usage state.
  {Kind::Label,         "Label38",      "Locations: (0)",          120, 4990,  3035,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text6",        "",                      120, 5210,  3035,  800, "Container=Picture11;MultiLine=1;" FIELD},
  {Kind::Label,         "Label5",       "Notes:",                3240, 4990,  1500,  210, "Container=Picture11"},
  {Kind::TextBox,       "Text15",       "",                     3240, 5210,  3323,  800, "Container=Picture11;MultiLine=1;" FIELD},
  {Kind::Label,         "Label6",       "Usage State:",          6668, 4990,  1500,  210, "Container=Picture11"},
  {Kind::Shape,         "Shape2",       "",                     6668, 5210,  1870,  280, "Container=Picture11;BorderColor=8421504"},
  {Kind::PictureBox,    "p0",           "",                     6768, 5230,   240,  240, "Container=Picture11;BorderStyle=0"},
  {Kind::Label,         "Label13",      "",                     7058, 5230,  1380,  210, "Container=Picture11;FontBold=1;" COUNTER},
  {Kind::PictureBox,    "p1",           "",                     6768, 5230,   240,  240, "Container=Picture11;BorderStyle=0;Visible=0"},
  {Kind::PictureBox,    "p2",           "",                     6768, 5230,   240,  240, "Container=Picture11;BorderStyle=0;Visible=0"},
  {Kind::PictureBox,    "p3",           "",                     6768, 5230,   240,  240, "Container=Picture11;BorderStyle=0;Visible=0"},
  // The upper button row of the detail pane.
  {Kind::CommandButton, "Command20",    "",                     6668, 5520,   580,  480, "Container=Picture11;ToolTipText=Consignment details."},
  {Kind::CommandButton, "Command1",     "",                     7318, 5520,   580,  480, "Container=Picture11;ToolTipText=Ordering details."},
  {Kind::CommandButton, "Command9",     "",                     7968, 5520,   580,  480, "Container=Picture11;ToolTipText=Hazardous materials details."},
  // The lower button row of the detail pane, left to right.
  {Kind::CommandButton, "Command41",    "",                      708, 6090,   580,  480, "Container=Picture11;ToolTipText=View items at/below reorder point."},
  {Kind::CommandButton, "Command37",    "",                     1368, 6090,   580,  480, "Container=Picture11;ToolTipText=E-MAIL selected item."},
  {Kind::CommandButton, "Command8",     "",                     2028, 6090,   580,  480, "Container=Picture11;ToolTipText=PRINT selected item."},
  {Kind::CommandButton, "Command31",    "",                     2688, 6090,   580,  480, "Container=Picture11;ToolTipText=Copy selected entry information to your clipboard."},
  {Kind::CommandButton, "Command24",    "",                     3348, 6090,   580,  480, "Container=Picture11;ToolTipText=Item details."},
  {Kind::CommandButton, "Command28",    "",                     4008, 6090,   580,  480, "Container=Picture11;ToolTipText=Open attachments."},
  {Kind::CommandButton, "Command23",    "",                     4668, 6090,   580,  480, "Container=Picture11;ToolTipText=Open item hierarchy menu."},
  {Kind::CommandButton, "Command22",    "",                     5328, 6090,   580,  480, "Container=Picture11;ToolTipText=On-hand quantity details."},
  {Kind::CommandButton, "Command21",    "",                     5988, 6090,   580,  480, "Container=Picture11;ToolTipText=Stocking level details."},
  {Kind::CommandButton, "Command4",     "",                     6648, 6090,   580,  480, "Container=Picture11;ToolTipText=Part substitutions."},
  {Kind::CommandButton, "Command3",     "",                     7308, 6090,   580,  480, "Container=Picture11;ToolTipText=Item's transaction log."},
  {Kind::CommandButton, "Command6",     "",                     7968, 6090,   580,  480, "Container=Picture11;ToolTipText=Perform a location transfer."},
  // The attachment button's two pictures (no attachments, some).
  {Kind::CommandButton, "Command45",    "",                     4008, 6090,   580,  480, "Container=Picture11;Visible=0"},
  {Kind::CommandButton, "Command50",    "",                     4008, 6090,   580,  480, "Container=Picture11;Visible=0"},
  // Bottom bar: the left group.
  {Kind::CommandButton, "Command2",     "",                      120, 8385,   580,  480, "ToolTipText=Exit the Tallimar."},
  {Kind::CommandButton, "Command11",    "",                      780, 8385,   580,  480, "ToolTipText=ADD a new item."},
  {Kind::CommandButton, "Command12",    "",                     1440, 8385,   580,  480, "ToolTipText=EDIT the selected item."},
  {Kind::CommandButton, "Command13",    "",                     2100, 8385,   580,  480, "ToolTipText=DELETE the selected item."},
  {Kind::CommandButton, "Command14",    "",                     2760, 8385,   580,  480, "ToolTipText=COPY the selected item."},
  {Kind::CommandButton, "Command25",    "",                     3420, 8385,   580,  480, "ToolTipText=RENAME the selected item."},
  {Kind::CommandButton, "Command16",    "",                     4080, 8385,   580,  480, "ToolTipText=Administrator's menu."},
  // Bottom bar: the right group.
  {Kind::CommandButton, "Command35",    "",                     6485, 8385,   580,  480, "ToolTipText=Import manual transaction file."},
  {Kind::CommandButton, "Command36",    "",                     7145, 8385,   580,  480, "ToolTipText=Refresh item listing."},
  {Kind::CommandButton, "Command46",    "",                     7805, 8385,   580,  480, "ToolTipText=View calendar."},
  {Kind::CommandButton, "Command5",     "",                     8465, 8385,   580,  480, "ToolTipText=View associated links."},
  {Kind::CommandButton, "Command26",    "",                     9125, 8385,   580,  480, "ToolTipText=Perform inventory adjustments."},
  {Kind::CommandButton, "Command15",    "",                     9785, 8385,   580,  480, "ToolTipText=Manage warehouses."},
  {Kind::CommandButton, "Command19",    "",                    10445, 8385,   580,  480, "ToolTipText=Manage stock locations."},
  {Kind::CommandButton, "Command10",    "",                    11105, 8385,   580,  480, "ToolTipText=Reporting menu."},
  {Kind::CommandButton, "Command52",    "",                    11765, 8385,   580,  480, "ToolTipText=Bulk print entries."},
  {Kind::CommandButton, "Command7",     "",                    12425, 8385,   580,  480, "ToolTipText=Perform a detailed SEARCH."},
  {Kind::CommandButton, "Command43",    "",                    13085, 8385,   580,  480, "ToolTipText=Click for additional help."},
  // Timers.
  {Kind::Timer,         "Timer1",       "",                        0,    0,     0,    0, "Interval=500;Enabled=0"},
  {Kind::Timer,         "Timer2",       "",                        0,    0,     0,    0, "Interval=1;Enabled=0"},
};

// Each row gives a name, a caption, the name of the parent and, for some, settings. The three rows
// with an empty parent are top-level menus with Visible=0, which keeps them off the menu bar so
// that they can serve as pop-up menus. A caption of "-" is a separator line. Parents stand before
// their children here; keep a new entry below its parent and in the place where it should appear.
const ui::MenuSpec kMenus[] = {
  {"menPopup",        "Item",                            "", "Visible=0"},
  {"vAWO",            "View Associated Work Orders",     "menPopup"},
  {"vAPO",            "View Associated Purchase Orders", "menPopup"},
  {"menDash",         "-",                               "menPopup"},
  {"menImageBrowser", "Image Browser",                   "menPopup"},
  {"menBar4",         "-",                               "menPopup"},
  {"menResetAll",     "Reset All Filters",               "menPopup"},
  {"menBar5",         "-",                               "menPopup"},
  {"menFontInc",      "Increase Font Size",              "menPopup"},
  {"menFontDec",      "Decrease Font Size",              "menPopup"},
  {"menFontReset",    "Reset Font Size",                 "menPopup"},
  {"menPopup2",       "Company",                         "", "Visible=0"},
  {"vCD",             "View Company Details",            "menPopup2"},
  {"menPopup3",       "Equipment",                       "", "Visible=0"},
  {"vED",             "View Equipment Details",          "menPopup3"},
};
// clang-format on

#undef BAND
#undef HEADING
#undef COUNTER
#undef ON_BAND
#undef PANE_TITLE
#undef FIELD
#undef SMALL

TALLIMAR_FORM(frmMain)

void setFontSize(ui::Form& f, double size) {
  // The list and the tree are two views of the same item listing, so both take the same size. The
  // font menu handlers read the current size from List2 alone; a change made to only one of the
  // two controls would let the views drift apart.
  f.control("List2").setFontSize(size);
  f.control("TV1").setFontSize(size);
}

}  // namespace

// The base class receives the tables before the body runs, so the form exists when handlers are
// attached. A handler's key is the control's name, an underscore and the event, and it must match
// the table's spelling exactly, since the compiler can't check a string. The lambdas that capture
// this belong to the form and must not outlive it.
frmMain::frmMain() : Form(kForm, kControls, kMenus) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  // The steps of the arrangement swallow their own errors, but the window's measures and the
  // choice about the equipment panel are worked out outside any step. The outer wrapper keeps an
  // error there from leaving the resize event.
  on("Form_Resize", [this] { host::ignoreErrors([this] { mainwindow::ArrangeMainWindow(*this); }); });
  // Every way out of the main window ends the process at once.
  on("Form_QueryUnload", [] { host::EndProgram(); });
  // No handler here saves anything before the process ends. A setting that has to survive must be
  // written at the moment it changes, as changeFontSize does.
  on("Form_Unload", [] { host::EndProgram(); });
  // The exit button calls EndProgram itself instead of asking the form to unload. Work that has to
  // happen on exit can't be put into the unload handlers alone.
  on("Command2_Click", [] { host::EndProgram(); });
  // The menu entries have no parameters, so each gets its own handler, and the three differ just
  // in the FontMenu value they pass on.
  on("menFontInc_Click", [this] { menFontInc_Click(); });
  on("menFontDec_Click", [this] { menFontDec_Click(); });
  on("menFontReset_Click", [this] { menFontReset_Click(); });
  on("Picture5_Click", [this] { Picture5_Click(); });
  // Timer1 is designed disabled with an interval of 500. Start-up work therefore doesn't begin
  // with the construction or loading of the window, but one interval after something enables the
  // timer.
  on("Timer1_Timer", [] { host::RunStartup(); });
  // The constructor itself covers the form's own events, the exit button, the font menu, the
  // banner and Timer1. The three calls from here on hand over the form, so that the modules can
  // attach handlers to its controls by name. Renaming a control in the table therefore means
  // searching those modules too.
  browser::connectBrowserEvents(*this);
  mainwindow::connectLaunchers(*this);
  details::connectDetailPaneActions(*this);
}

// These steps are not wrapped in ignoreErrors, unlike the font and layout work further down. An
// error in one of them leaves the handler, and the settings after it are not made.
void frmMain::Form_Load() {
  // The designed pictures first: they are the window's, not the load handler's work.
  mainwindow::applyMainWindowPictures(*this);

  // The value comes back through the shared registry state, not as a result used here. The next
  // line has to pick up RegReadValue before another registry read can replace it.
  registry::GetRegistryValue(mainwindow::FontSizeKey, mainwindow::FontSizeValue);
  // The text read from the registry goes on unchecked to fontSizeAtLoad, which turns it into a
  // size. A rule about which stored sizes to accept belongs in that function. Nothing is written
  // back here, so loading doesn't alter the stored value.
  setFontSize(*this, mainwindow::fontSizeAtLoad(registry::state().RegReadValue));

  // The local variable has the same name as the member function, and a C++ name is already in
  // scope in its own initializer. Without this-> the call would refer to the unfinished reference
  // and not compile.
  ui::FlexGrid& grid = this->grid("Flx1");
  // There is one width for each of the grid's six columns, matching Cols=6 in the control table.
  // Column 0 keeps its 420, while the arrangement code later shares out the rest: with a grid 8358
  // wide, column 1 goes from 2310 to about 2291. A lasting change to columns 1 to 5 must be made
  // there.
  const double widths[] = {420, 2310, 1455, 1455, 1020, 1020};
  // The bound, the array and the Cols setting must change together. A larger bound would read past
  // the array's end.
  for (int c = 0; c < 6; ++c) grid.setColWidth(c, widths[c]);

  // The opened lists: 450 pixels high; some wider than the box.
  const std::pair<const char*, int> lists[] = {{"Combo1", 0},     {"Combo2", 500}, {"Combo3", 200},
                                               {"Combo4", 400},   {"Combo5", 200}, {"Combo6", 250},
                                               {"cboSortType", 0}};
  // These sizes are in pixels while the control table is in twips. At 15 twips to a pixel the box
  // of Combo2, 1690 wide, is about 113 pixels, against 500 for its opened list.
  for (const auto& [name, width] : lists) {
    ui::ComboBox& combo = this->combo(name);
    combo.setDropDownHeight(450);
    // Position 0 is the front of the stacking order, so the combo lies above the controls that
    // share its container.
    combo.ZOrder(0);
    // A width of 0 is a marker, not a size: the call is skipped and the opened list keeps the
    // width it has. This applies to Combo1 and cboSortType.
    if (width) combo.setDropDownWidth(width);
  }
}

// A window is activated again each time it regains the focus, for instance after a dialog closes.
// The flag limits this work to the first time, so that the user's selection is not thrown back to
// the first row later on.
void frmMain::Form_Activate() {
  if (activated_) return;
  host::HostContext& c = host::ctx();
  // A pending alert item takes precedence over the default selection: the first row is not
  // selected, and the request is cleared as used up. A text of blanks counts as no request because
  // of the Trim. With an empty list nothing is selected, as index 0 would not exist.
  if (!vb::Trim(c.PendingAlertItem).empty())
    c.PendingAlertItem.clear();
  else if (list("List2").ListCount() > 0)
    list("List2").setListIndex(0);
  // The flag is set at the end, so if selecting the row raises an error the next activation tries
  // again. It is also set when the list was empty, and rows that arrive later are then not
  // selected from here.
  activated_ = true;
}

// The three stages are guarded one by one. If the registry can't be written, the new size still
// shows and the window is still laid out; it is just not remembered for the next start.
void frmMain::changeFontSize(int size) {
  host::ignoreErrors([&] { setFontSize(*this, size); });
  host::ignoreErrors([&] {
    // SaveRegistrySetting takes no arguments and works from this shared state. The key, the
    // value's name and the value must be filled in before the call, and a field left out would
    // keep what an earlier registry operation put there.
    registry::RegistryState& reg = registry::state();
    // The key is spelled out here, while Form_Load reads with FontSizeKey. A change to that
    // constant doesn't reach this text, so check both places when the setting moves. The value's
    // name is the same constant in both.
    reg.RegKeyName = "KelvastConsole";
    reg.RegValueName = mainwindow::FontSizeValue;
    // The size is stored as decimal text, so 9 becomes "9". As the parameter is an integer, no
    // decimal separator can appear, whatever the regional settings are.
    reg.RegValue = std::to_string(size);
    registry::SaveRegistrySetting();
  });
  // This comes after the font change because a list box can report another height once its rows
  // have grown or shrunk. The tree panel takes its height from what List2 reports, and would
  // otherwise keep the one that suited the old font.
  host::ignoreErrors([this] { mainwindow::ArrangeMainWindow(*this); });
}

void frmMain::menFontInc_Click() {
  // The starting point is the size the list shows now, not the one in the registry, so repeated
  // clicks build on each other even if saving failed. The step and any limits are decided in
  // fontSizeAfter.
  changeFontSize(mainwindow::fontSizeAfter(mainwindow::FontMenu::Increase, control("List2").FontSize()));
}
void frmMain::menFontDec_Click() {
  // Same path as the increase, with the direction given by the enum value. The result is applied
  // and saved even if it equals the current size, since changeFontSize makes no comparison.
  changeFontSize(mainwindow::fontSizeAfter(mainwindow::FontMenu::Decrease, control("List2").FontSize()));
}
void frmMain::menFontReset_Click() {
  // A reset saves the resulting size like any other and does not remove the stored value. The next
  // start therefore reads that number from the registry.
  changeFontSize(mainwindow::fontSizeAfter(mainwindow::FontMenu::Reset, control("List2").FontSize()));
}

void frmMain::Picture5_Click() {
  // The about box is modal, so this handler returns after the user has closed it. Code added
  // behind the call would run only then.
  mainwindow::ShowAboutBox();
}

void frmMain::Command15_Click() {
  // The click is raised by name and reaches whatever handler is registered for Command15_Click, so
  // code that calls this method takes the same path as the button. Do not register this method as
  // that handler: it would raise its own event again without end.
  fire("Command15", "Click");
}

void frmMain::Command55_Click() {
  // The work is done by the browser module on the form passed in, and this method keeps no state
  // of its own. Changes to how the tree's nodes are expanded belong there.
  browser::Command55_Click(*this);
}

void frmMain::TV1_NodeClick() {
  // Also a plain hand-over to the browser module. The clicked node is not passed along, just the
  // form, so the receiving function has to find it through the tree control.
  browser::TV1_NodeClick(*this);
}
