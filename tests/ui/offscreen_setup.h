// What CTest gives the Qt tests, set here too for a test program run by hand
// or listed at build time with no display: Qt's offscreen platform, 96 dpi
// fonts and a runtime folder of the build's own. Its program defines
// KX_TEST_RUNTIME_DIR.
#pragma once

#include <QtGlobal>

namespace kx_test {

inline void UseOffscreenSetup() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", KX_TEST_RUNTIME_DIR);
  }
}

}  // namespace kx_test
