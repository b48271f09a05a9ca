// The program's pictures: the marble square, made at build time for the
// usual device pixel ratios and computed for the others, and the small
// sizes of the icon and its letters.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cmath>

#include "tests/ui/offscreen_setup.h"
#include "ui/marble.h"
#include "ui/pictures.h"

namespace {

QRgb Tinted(int grey) { return qRgb(grey * 92 / 100, grey, grey * 96 / 100); }

// A few grey levels of the square: they change only when the picture does.
TEST(Marble, GreyLevelsAtFixedPoints) {
  struct Point {
    double x, y;
    int grey;
  };
  const Point points[] = {
      {0, 0, 165}, {64, 64, 34},   {129, 128, 45},     {100, 20, 67},    {20, 100, 36},
      {77, 3, 37}, {0.5, 0.5, 50}, {129.5, 128.5, 31}, {65.5, 38.5, 38},
  };
  for (const Point& p : points) {
    EXPECT_EQ(ui::MarbleGrey(p.x, p.y), p.grey) << p.x << ", " << p.y;
  }
}

// Every pixel of the square, at the ratios made at build time and at one that
// is computed when it is drawn, is the grey level at its logical point.
TEST(Marble, ImageAtEveryRatioIsTheGreyLevelAtEachDevicePixel) {
  struct Case {
    double ratio;
    int width, height;
  };
  const Case cases[] = {
      {1.0, 130, 129}, {1.25, 163, 162}, {1.5, 195, 194}, {1.75, 228, 226},
      {2.0, 260, 258}, {1.1, 143, 142},  {0.5, 130, 129},
  };
  for (const Case& c : cases) {
    const QImage image = ui::MarbleImage(c.ratio);
    ASSERT_EQ(image.width(), c.width) << c.ratio;
    ASSERT_EQ(image.height(), c.height) << c.ratio;
    const double ratio = c.ratio < 1 ? 1 : c.ratio;
    EXPECT_EQ(image.devicePixelRatio(), ratio);
    int wrong = 0;
    for (int py = 0; py < c.height; ++py) {
      for (int px = 0; px < c.width; ++px) {
        wrong += image.pixel(px, py) != Tinted(ui::MarbleGrey(px / ratio, py / ratio));
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels wrong at ratio " << c.ratio;
  }
}

TEST(Marble, BuildTimeSquaresCoverTheUsualRatios) {
  std::vector<double> ratios;
  for (const ui::MarbleGreys& m : ui::BuiltMarbles()) ratios.push_back(m.size.ratio);
  EXPECT_EQ(ratios, (std::vector<double>{1.0, 1.25, 1.5, 1.75, 2.0}));
}

// At 16 and 24 pixels the mark is drawn in whole pixels: inside the tile's
// rounded edge every pixel is the tile's teal or the mark's white, so there
// are no blurred letters; and the mark is there.
TEST(Icon, SmallSizesAreTealAndWhiteOnly) {
  const QIcon icon = ui::ProgramIcon();
  for (const int size : {16, 24}) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.width(), size);
    int white = 0, other = 0;
    for (int y = 2; y < size - 2; ++y) {
      for (int x = 2; x < size - 2; ++x) {
        const QRgb p = image.pixel(x, y);
        if (p == qRgb(255, 255, 255)) {
          ++white;
        } else if (p != qRgb(0, 128, 128)) {
          ++other;
        }
      }
    }
    EXPECT_EQ(other, 0) << size << " px: pixels neither teal nor white";
    EXPECT_GT(white, size * 2) << size << " px: no mark";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0)
        << size << " px: the corner outside the tile is not clear";
  }
}

// From 32 pixels on the letters KX are drawn as the packaged icon draws
// them (its polygons, in its frame of 256 pixels), with no font: inside their
// strokes white, in the open side of the K and above the crossing of the X
// the tile's teal.
TEST(Icon, LettersStandWhereThePackagedIconHasThem) {
  struct Spot {
    double x, y;  // in the packaged icon's frame
    QRgb colour;
  };
  const Spot spots[] = {
      {59, 93, qRgb(255, 255, 255)},   // the K's stem
      {170, 93, qRgb(255, 255, 255)},  // the X's crossing
      {115, 80, qRgb(0, 128, 128)},    // the K's open side
      {170, 48, qRgb(0, 128, 128)},    // above the X
  };
  const QIcon icon = ui::ProgramIcon();
  for (const int size : {32, 48, 64}) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.width(), size);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0)
        << size << " px: the corner outside the tile is not clear";
    for (const Spot& spot : spots) {
      const int x = static_cast<int>(spot.x * size / 256);
      const int y = static_cast<int>(spot.y * size / 256);
      EXPECT_EQ(image.pixel(x, y), spot.colour) << size << " px at " << spot.x << ", " << spot.y;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  kx_test::UseOffscreenSetup();
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
