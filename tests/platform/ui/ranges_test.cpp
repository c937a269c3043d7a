// Scroll bars, sliders and progress bars: their ranges, what they refuse, and their events.
#include <QImage>
#include <QSlider>

#include "support.h"
#include "ui/controls.h"

namespace {

struct frmRanges : ui::Form {
  frmRanges() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmRanges", "Ranges", 6000, 3000};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::VScrollBar, "VScroll1", "", 5700, 0, 255, 3000, "Min=0;Max=40000"},
      {ui::Kind::Slider, "Slider1", "", 120, 120, 4500, 630, "Min=0;Max=100;SelectRange=1;TickFrequency=10"},
      {ui::Kind::ProgressBar, "pb1", "", 120, 1200, 4500, 255},
  };
};

using RangeTest = ControlTest;

TEST_F(RangeTest, ScrollBarKeepsToSixteenBitsAndRaisesChange) {
  frmRanges& f = ui::form<frmRanges>();
  int changes = 0;
  f.on("VScroll1_Change", [&] { ++changes; });
  ui::ScrollBar& bar = f.scroll("VScroll1");
  EXPECT_EQ(bar.Max(), 32767);
  bar.setValue(1200);
  EXPECT_EQ(bar.Value(), 1200);
  EXPECT_EQ(changes, 1);
  bar.setValue(50000);
  EXPECT_EQ(bar.Value(), 32767);
}

// The capacity limits: a selected range from the lower limit over upper - lower, apart from the
// pointer, which the user moves.
TEST_F(RangeTest, SliderShowsASelectedRangeApartFromItsValue) {
  frmRanges& f = ui::form<frmRanges>();
  ui::Slider& s = f.slider("Slider1");
  s.setSelStart(25);
  s.setSelLength(75);
  s.setValue(60);
  EXPECT_EQ(s.SelStart(), 25);
  EXPECT_EQ(s.SelLength(), 75);
  EXPECT_EQ(s.Value(), 60);
  s.setSelLength(90);  // beyond Max: refused
  EXPECT_EQ(s.SelLength(), 75);
  s.setSelStart(101);
  EXPECT_EQ(s.SelStart(), 25);
  s.setSelStart(40);  // the range keeps within Max
  EXPECT_EQ(s.SelLength(), 60);
  // The band is drawn along the track between 40 and 100.
  f.Show();
  const QImage shot = s.widget()->grab().toImage();
  const QColor band = s.widget()->palette().color(QPalette::Highlight);
  int banded = 0;
  for (int x = 0; x < shot.width(); ++x)
    for (int y = 0; y < shot.height(); ++y) banded += shot.pixelColor(x, y) == band ? 1 : 0;
  EXPECT_GT(banded, 50);
}

TEST_F(RangeTest, ProgressBarRefusesValuesOutsideItsRange) {
  ui::ProgressBar& pb = ui::form<frmRanges>().progress("pb1");
  pb.setMax(5);
  pb.setValue(2.5);
  EXPECT_DOUBLE_EQ(pb.Value(), 2.5);
  pb.setValue(6);
  EXPECT_DOUBLE_EQ(pb.Value(), 2.5);
  pb.setMin(5);  // not below Max: refused
  EXPECT_DOUBLE_EQ(pb.Min(), 0);
}

}  // namespace
