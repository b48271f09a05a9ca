#include "ui/font_config.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ui {

FontConfigReader::FontConfigReader() {
#if KX_HAVE_FONTCONFIG
#ifdef __GLIBC__
  // What the reading allocates stays for the program's life (the font
  // configuration and list): from the main thread's heap, not from an arena
  // of the thread's own that keeps its freed space to itself (about 0.1 MiB
  // more resident memory).
  mallopt(M_ARENA_MAX, 1);
#endif
  std::promise<void> done;
  read_ = done.get_future();
  // At the usual priority: the main thread waits for it before the first
  // window is shown, and on a busy machine a thread at a lower one would get
  // no time while the main thread waits.
  thread_ = std::thread([done = std::move(done)]() mutable {
    // The first use of the database reads the configuration (FcInit) and the
    // installed fonts, holding the database's lock throughout.
    QFontDatabase::families();
    done.set_value();
  });
#endif
}

FontConfigReader::~FontConfigReader() {
  Wait();
  if (thread_.joinable()) thread_.join();
}

void FontConfigReader::Wait() {
  if (read_.valid()) read_.wait();
}

}  // namespace ui
