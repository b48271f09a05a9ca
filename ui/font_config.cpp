#include "ui/font_config.h"

#include <QFontDatabase>
#include <QStringList>

#if KX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ui {

FontConfigLoad::FontConfigLoad() {
#if KX_HAVE_FONTCONFIG
  // At the usual priority: the main thread waits for it, and on a busy
  // machine a thread at a lower one would get no time while it waits. Its
  // allocations come from a heap of its own (about 0.1 MiB more resident
  // memory than the main thread's): sharing that one, it held up
  // QApplication's own by about 1 ms. The toolkit's first use of its font
  // database loads the configuration the same way (FcInit) and then finds it
  // loaded.
  thread_ = std::thread([] { FcInit(); });
#endif
}

FontConfigLoad::~FontConfigLoad() { Wait(); }

void FontConfigLoad::Wait() {
  if (thread_.joinable()) thread_.join();
}

FontConfigReader::FontConfigReader(FontConfigLoad& loaded) {
#if KX_HAVE_FONTCONFIG
  // Until the configuration is loaded, a use of the database on the main
  // thread would load it a second time.
  loaded.Wait();
#ifdef __GLIBC__
  // What the reading allocates stays for the program's life (the font list):
  // from the main thread's heap, not from an arena of the thread's own that
  // keeps its freed space to itself (about 0.1 MiB more resident memory).
  mallopt(M_ARENA_MAX, 1);
#endif
  std::promise<void> done;
  read_ = done.get_future();
  thread_ = std::thread([done = std::move(done)]() mutable {
    // The first use of the database lists the installed fonts, holding the
    // database's lock throughout.
    QFontDatabase::families();
    done.set_value();
  });
#else
  (void)loaded;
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
