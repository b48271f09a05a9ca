#include "ui/font_config.h"

#if KX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ui {

FontConfigReader::FontConfigReader() {
#if KX_HAVE_FONTCONFIG
  // FcInit reads the default configuration once per process; the toolkit's
  // own call to it later returns at once. The library is thread-safe, and
  // two first calls at once would only both read it.
  thread_ = std::thread([] { FcInit(); });
#endif
}

FontConfigReader::~FontConfigReader() { Wait(); }

void FontConfigReader::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace ui
