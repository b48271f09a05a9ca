// The font configuration read ahead of the first paint.
#pragma once

#include <future>
#include <thread>

namespace ui {

// Reading the system's font configuration (its files and font caches) and the
// list of installed fonts is the largest single piece of the first paint, and
// with a cold font cache it scans every font file. Made once QApplication is,
// this has the toolkit's font database read them on a thread of its own while
// the first screen is made: once, under the database's own lock, so that the
// main thread, should it need the database meanwhile, waits for that reading
// instead of doing its own. Where the toolkit does not find its fonts through
// fontconfig, this does nothing.
class FontConfigReader {
 public:
  FontConfigReader();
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
