// The font configuration read ahead of the first paint.
#pragma once

#include <future>
#include <thread>

namespace ui {

// Loading the system's font configuration (its files and the font caches,
// about 3 ms warm, every font file scanned with a cold cache) is the largest
// single piece of the first paint. Made on main's first line, this loads it
// on a thread of its own while the toolkit starts (its plugins, the display,
// the session bus), which takes longer. It uses nothing of the toolkit, so it
// may be made before QApplication and outlive it. Where the toolkit does not
// find its fonts through fontconfig, this does nothing.
class FontConfigLoad {
 public:
  FontConfigLoad();
  ~FontConfigLoad();
  FontConfigLoad(const FontConfigLoad&) = delete;
  FontConfigLoad& operator=(const FontConfigLoad&) = delete;

  // Returns once the configuration is loaded.
  void Wait();

 private:
  std::thread thread_;
};

// The toolkit's font database, made from the loaded configuration and the
// list of installed fonts, on a thread of its own while the first screen is
// made: once, under the database's own lock, so that the main thread, should
// it need the database meanwhile, waits for that reading instead of doing its
// own. Made once QApplication is; it first waits for `loaded`, so that the
// configuration is never loaded twice.
class FontConfigReader {
 public:
  explicit FontConfigReader(FontConfigLoad& loaded);
  ~FontConfigReader();
  FontConfigReader(const FontConfigReader&) = delete;
  FontConfigReader& operator=(const FontConfigReader&) = delete;

  // Returns once the reading has ended. Called before the first window is
  // shown: no window can ask to be closed meanwhile, and the first paint
  // then finds everything read.
  void Wait();

 private:
  std::thread thread_;
  std::future<void> read_;
};

}  // namespace ui
