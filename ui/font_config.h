// The font configuration read ahead of the first paint.
#pragma once

#include <future>
#include <thread>

namespace ui {

// Reading the system's font configuration (its files and font caches) is the
// largest single piece of the first paint, about 5 ms, and needs nothing of
// the toolkit. Made once QApplication is, this reads it on a thread of its own
// while the first screen is made and shown; Wait(), just before the event
// loop, returns once it has been read, and the font database that the first
// paint loads then finds it ready. Where the toolkit does not find its fonts
// through fontconfig, this does nothing.
class FontConfigReader {
 public:
  FontConfigReader();
  ~FontConfigReader();
  FontConfigReader(const FontConfigReader&) = delete;
  FontConfigReader& operator=(const FontConfigReader&) = delete;

  // Waits for the reading at most about as long as it takes on an idle
  // machine. On a busy one the toolkit then reads the configuration itself,
  // as it would without this.
  void Wait();

  // Whether the reading has ended (or never started). Until it has, the
  // program must not be torn down (the toolkit's teardown destroys the font
  // configuration the thread works in) nor wait for it (on a busy machine
  // with a cold font cache the reading takes seconds): it ends the process
  // without its teardown instead. The destructor expects it done.
  bool Done() const;

 private:
  std::thread thread_;
  std::future<void> read_;
};

}  // namespace ui
