// The drawing that follows a screen's showing, which the program's own
// "create" and "show" times do not include: the marble square (drawn on
// every paint of the title and information screens), the program's icon
// (drawn at every size when the main menu is created), and whole paints of
// the title screen and the main menu beside a bare window of about the same
// size with a few labels, line edits and buttons.
//
// Runs on Qt's offscreen platform; no display is needed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <memory>

#include "app/composition.h"
#include "bare_window_layout.h"
#include "shell/program.h"
#include "ui/pictures.h"
#include "ui/qt_toolkit.h"

namespace {

void MarbleImage(benchmark::State& state) {
  const auto dpr = static_cast<qreal>(state.range(0));
  for (auto _ : state) {
    QImage image = ui::MarbleImage(dpr);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(MarbleImage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void ProgramIcon(benchmark::State& state) {
  for (auto _ : state) {
    QIcon icon = ui::ProgramIcon();
    benchmark::DoNotOptimize(&icon);
  }
}
BENCHMARK(ProgramIcon)->Unit(benchmark::kMillisecond);

// The program's screens, created and shown once on the offscreen platform.
struct Screens {
  ui::QtToolkit toolkit;
  shell::Program program{toolkit};
  app::Composition composition{program};
  Screens() {
    program.Start();
    program.ShowScreen(shell::kMainMenu);
  }
};

// Made by main after the application object and destroyed before it.
Screens* the_screens = nullptr;

Screens& TheScreens() { return *the_screens; }

void Paint(benchmark::State& state, QWidget* window) {
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  window->render(&image);  // fonts loaded before timing
  for (auto _ : state) {
    window->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void PaintTitleScreen(benchmark::State& state) {
  Paint(state, TheScreens().toolkit.Window(shell::kTitleScreen));
}
BENCHMARK(PaintTitleScreen)->Unit(benchmark::kMillisecond);

void PaintMainMenu(benchmark::State& state) {
  Paint(state, TheScreens().toolkit.Window(shell::kMainMenu));
}
BENCHMARK(PaintMainMenu)->Unit(benchmark::kMillisecond);

// As bench/startup/bare_window.cpp builds it.
void PaintBareWindow(benchmark::State& state) {
  QWidget window;
  LayOutBareWindow(window);
  window.show();
  Paint(state, &window);
}
BENCHMARK(PaintBareWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  ui::InstallFontSubstitutions();
  ui::InstallDefaultFont();
  auto screens = std::make_unique<Screens>();
  the_screens = screens.get();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  the_screens = nullptr;
  screens.reset();
  return 0;
}
