// Prints where to click to open every screen of the program once, for the
// start-up script: found by running the real handlers on the in-memory
// toolkit, so the tour follows the screen tables as they are.
//
// Output, one line each, positions in desktop pixels (the centre of a
// button; a screen's inner area stands at its place, with no window manager):
//
//   title Form8 X Y               the title screen's button to the main menu
//   menu Form1                    the main menu
//   screen Form2 X Y BX BY        the menu button that opens Form2, and the
//                                 button of Form2 that goes back to the menu
//   quit Form1 X Y                the menu button that ends the program
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/composition.h"
#include "shell/program.h"
#include "support/memory_toolkit.h"
#include "ui/qt_toolkit.h"

namespace {

struct Point {
  int x;
  int y;
};

Point Centre(const shell::ScreenDesc& screen, const shell::ControlDesc& c) {
  return {ui::Px(screen.place.left) + ui::Px(c.place.left) + ui::Px(c.place.width) / 2,
          ui::Px(screen.place.top) + ui::Px(c.place.top) + ui::Px(c.place.height) / 2};
}

struct Click {
  std::string screen;
  std::string control;
  int index;
};

// A fresh program, started, with the clicks done; nullptr when a click ended it.
struct Run {
  shell::MemoryToolkit toolkit;
  shell::Program program{toolkit};
  app::Composition composition{program};

  explicit Run(const std::vector<Click>& clicks) {
    program.Start();
    for (const Click& c : clicks) {
      shell::Event e{.kind = shell::EventKind::Click, .control = c.control, .index = c.index};
      program.Dispatch(c.screen, e);
    }
  }

  std::set<std::string> Visible() const {
    const auto v = toolkit.VisibleScreens();
    return {v.begin(), v.end()};
  }
};

std::vector<const shell::ControlDesc*> Buttons(const shell::ScreenDesc& desc) {
  std::vector<const shell::ControlDesc*> buttons;
  for (const shell::ControlDesc& c : desc.controls) {
    if (c.kind == shell::ControlKind::Button && !c.hidden) buttons.push_back(&c);
  }
  return buttons;
}

}  // namespace

int main() {
  const std::string title(shell::kTitleScreen);
  const std::string menu(shell::kMainMenu);

  // The title screen's way to the main menu.
  Run probe({});
  const shell::ScreenDef title_def = probe.program.Describe(title);
  std::vector<Click> to_menu;
  for (const shell::ControlDesc* b : Buttons(title_def.desc)) {
    const std::vector<Click> clicks{{title, std::string(b->name), b->index}};
    Run run(clicks);
    if (!run.toolkit.ended && run.Visible() == std::set<std::string>{menu}) {
      const Point p = Centre(title_def.desc, *b);
      std::printf("title %s %d %d\nmenu %s\n", title.c_str(), p.x, p.y, menu.c_str());
      to_menu = clicks;
      break;
    }
  }
  if (to_menu.empty()) {
    std::fprintf(stderr, "screen_tour: no button of %s leads to %s\n", title.c_str(), menu.c_str());
    return 1;
  }

  // Every menu button that opens one screen, and that screen's way back.
  const shell::ScreenDef menu_def = probe.program.Describe(menu);
  for (const shell::ControlDesc* b : Buttons(menu_def.desc)) {
    std::vector<Click> open = to_menu;
    open.push_back({menu, std::string(b->name), b->index});
    Run opened(open);
    if (opened.toolkit.ended) {
      const Point p = Centre(menu_def.desc, *b);
      std::printf("quit %s %d %d\n", menu.c_str(), p.x, p.y);
      continue;
    }
    std::set<std::string> shown = opened.Visible();
    shown.erase(menu);
    if (shown.size() != 1) continue;
    const std::string screen = *shown.begin();
    const shell::ScreenDef def = opened.program.Describe(screen);
    for (const shell::ControlDesc* back : Buttons(def.desc)) {
      std::vector<Click> round = open;
      round.push_back({screen, std::string(back->name), back->index});
      Run run(round);
      if (run.toolkit.ended || run.Visible() != std::set<std::string>{menu}) continue;
      const Point p = Centre(menu_def.desc, *b);
      const Point q = Centre(def.desc, *back);
      std::printf("screen %s %d %d %d %d\n", screen.c_str(), p.x, p.y, q.x, q.y);
      // A category screen's first box, for the time from Enter to the last
      // box repainted.
      if (const shell::ControlDesc* box = def.desc.Find("c", 0)) {
        const Point r = Centre(def.desc, *box);
        std::printf("box %s %d %d\n", screen.c_str(), r.x, r.y);
      }
      break;
    }
  }
  return 0;
}
