// The dark marble square of the title and information screens, without Qt:
// its grey level at any point, and the squares drawn once when the program
// is built for the usual device pixel ratios, so that the first paint of
// those screens only copies them.
#pragma once

#include <span>

namespace ui {

// The square's size in logical pixels.
inline constexpr int kMarbleWidth = 130;
inline constexpr int kMarbleHeight = 129;

// The grey level (0 to 255) of the square at a point in logical pixels.
int MarbleGrey(double x, double y);

// The square's size in device pixels at a device pixel ratio (below 1 counts
// as 1).
struct MarbleSize {
  double ratio;
  int width;
  int height;
};
MarbleSize MarbleSizeAt(double device_pixel_ratio);

// One square's grey levels, row by row, for the device pixel ratio of `size`:
// MarbleGrey at (px / ratio, py / ratio) of every device pixel.
struct MarbleGreys {
  MarbleSize size;
  const unsigned char* grey;
};

// The squares made at build time (1, 1.25, 1.5, 1.75 and 2).
std::span<const MarbleGreys> BuiltMarbles();

}  // namespace ui
