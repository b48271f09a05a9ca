// The reliability tests need a QApplication for the Qt toolkit's files and
// settings screen; they run on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/ui/offscreen_setup.h"

int main(int argc, char** argv) {
  kx_test::UseOffscreenSetup();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
