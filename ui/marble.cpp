/*
 * Computes a marble texture's grey level at a point from repeatable noise, with no stored state,
 * so equal coordinates give equal greys. Lattice hashes are blended into smooth noise, octaves of
 * it are summed, and that sum bends the sine bands that become veins.
 */
#include "ui/marble.h"

#include <cmath>
#include <cstdint>

namespace ui {

namespace {

// A repeatable hash of a lattice point to [0, 1).
double Hash(int x, int y) {
  // Unsigned arithmetic wraps, so negative coordinates and large products stay well defined.
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<double>(h & 0xFFFFFF) / 16777216.0;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
double Smooth(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y) {
  const int xi = static_cast<int>(std::floor(x));
  const int yi = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - xi);
  const double fy = Smooth(y - yi);
  const double a = Hash(xi, yi), b = Hash(xi + 1, yi);
  const double c = Hash(xi, yi + 1), d = Hash(xi + 1, yi + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double Turbulence(double x, double y) {
  double sum = 0, amplitude = 1, total = 0;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * ValueNoise(x, y);
    total += amplitude;
    x *= 2.03;
    y *= 2.03;
    amplitude *= 0.5;
  }
  // Dividing by the summed amplitudes (1.9375) keeps the result within 0 to 1.
  return sum / total;
}

}  // namespace

int MarbleGrey(double x, double y) {
  // Dark stone with pale veins: a sine band along a diagonal, bent by
  // turbulence.
  const double turb = Turbulence(x / 22.0, y / 22.0);
  const double vein = std::abs(std::sin((x * 0.045 + y * 0.03) + turb * 7.0));
  const double fine =
      std::abs(std::sin((x * 0.02 - y * 0.05) + Turbulence(x / 9.0 + 17, y / 9.0) * 5.0));
  double v = 0.10 + 0.10 * turb;           // the dark ground
  // The power keeps veins thin: full strength where the sine is 0, about 0.06 at 0.2.
  v += 0.55 * std::pow(1.0 - vein, 10.0);  // broad veins
  v += 0.25 * std::pow(1.0 - fine, 18.0);  // hairline veins
  if (v > 1) v = 1;
  return static_cast<int>(v * 255);
}

MarbleSize MarbleSizeAt(double device_pixel_ratio) {
  const double ratio = device_pixel_ratio < 1 ? 1 : device_pixel_ratio;
  // Rounding up covers a partial last pixel: at 1.25, 162.5 by 161.25 becomes 163 by 162.
  return {ratio, static_cast<int>(std::ceil(kMarbleWidth * ratio)),
          static_cast<int>(std::ceil(kMarbleHeight * ratio))};
}

}  // namespace ui
