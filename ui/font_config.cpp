#include "ui/font_config.h"

#include <chrono>

#if KX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace ui {

namespace {

// About as long as the reading takes on its own: where it is not done by
// then, the machine is busy, and the toolkit reading the configuration itself
// costs no more than waiting on.
constexpr std::chrono::milliseconds kPatience{6};

}  // namespace

FontConfigReader::FontConfigReader() {
#if KX_HAVE_FONTCONFIG
  std::promise<void> done;
  read_ = done.get_future();
  thread_ = std::thread([done = std::move(done)]() mutable {
#ifdef __linux__
    // At the lowest priority, so that it takes only the time the making of
    // the first screen leaves: at the usual one it held up the title
    // screen's map by 2 to 3 ms, at this one by about 0.6 ms.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
    // FcInit reads the default configuration once per process; the toolkit's
    // own call to it later returns at once. The library is thread-safe, and
    // two first calls at once would each read it, the one finishing second
    // then dropping its own.
    FcInit();
    done.set_value();
  });
#endif
}

FontConfigReader::~FontConfigReader() {
  // Reached with the reading done (see Done()): the thread is returning.
  if (thread_.joinable()) thread_.join();
}

void FontConfigReader::Wait() {
  if (read_.valid()) read_.wait_for(kPatience);
}

bool FontConfigReader::Done() const {
  return !read_.valid() || read_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace ui
