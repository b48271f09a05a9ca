// The font configuration read ahead of the first paint.
#pragma once

#include <thread>

namespace ui {

// Reading the system's font configuration (its files and font caches) is the
// largest single piece of the first paint, about 5 ms, and needs nothing of
// the toolkit. Made once QApplication is, this reads it on a thread of its own
// while the first screen is built and shown; Wait(), just before the event
// loop, returns once it has been read, and the font database that the first
// paint loads then finds it ready. (Made before QApplication, the thread slows
// the connection to the display as much as it gains.) Where the toolkit does
// not find its fonts through fontconfig, this does nothing.
class FontConfigReader {
 public:
  FontConfigReader();
  ~FontConfigReader();
  FontConfigReader(const FontConfigReader&) = delete;
  FontConfigReader& operator=(const FontConfigReader&) = delete;

  void Wait();

 private:
  std::thread thread_;
};

}  // namespace ui
