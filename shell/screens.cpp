/*
 * Describes five windows as plain data and ties their buttons to actions. Each builder function
 * returns a ScreenDef with two halves: `desc` lists the window and its controls, and `bindings`
 * pairs a control's name with what a click does. The halves meet only through the button
 * constants, so a button and its binding must use the same one. RegisterShellScreens hands the
 * builders to a Program; from then on handlers reach windows through that Program alone. Control
 * passes from the title screen to the main menu, and from there to every other screen. The only
 * thing carried in from outside is the `after_title` handler.
 */
#include "shell/screens.h"

#include <utility>

namespace shell {

namespace {

// The buttons, by what they do; the names are the screens' own.
constexpr std::string_view kTitleOkButton = "Command1";
// The main menu's fifteen buttons, from here to kQuitButton, use Command1 to Command15 once each.
// The numbers do not follow the layout: Length, Mass and Time share the top row as 1, 5 and 9.
constexpr std::string_view kLengthButton = "Command1";
constexpr std::string_view kMassButton = "Command5";
constexpr std::string_view kTimeButton = "Command9";
constexpr std::string_view kVolumeButton = "Command4";
constexpr std::string_view kAreaButton = "Command6";
constexpr std::string_view kTemperatureButton = "Command10";
constexpr std::string_view kVelocityButton = "Command8";
constexpr std::string_view kEnergyPowerButton = "Command13";
constexpr std::string_view kPressureButton = "Command14";
constexpr std::string_view kHelpButton = "Command15";
constexpr std::string_view kCalculatorButton = "Command11";
constexpr std::string_view kPrefixButton = "Command12";
constexpr std::string_view kInfoButton = "Command2";
constexpr std::string_view kSettingsButton = "Command7";
constexpr std::string_view kQuitButton = "Command3";
// Control names are unique only within a screen: "Command1" is also the title screen's OK and the
// menu's Length button. A constant used on the wrong screen still compiles and may name a
// different button there.
constexpr std::string_view kInfoOkButton = "Command1";
constexpr std::string_view kPrefixOkButton = "Command1";
constexpr std::string_view kHelpOkButton = "Command2";

// The logo is two labels side by side because its parts differ in colour: "KX" is white, the rest
// keeps the default. On the title screen "KX" ends at 120 + 1212 = 1332 and the second label
// starts at 1644.
constexpr Font kLogoFont{.family = "Arial Rounded MT Bold", .points = 48, .bold = true};
constexpr Font kVersionFont{.family = "Times New Roman", .points = 12};
// The version the title and information screens show: the project's own
// (KX_VERSION, from the top CMakeLists.txt).
constexpr std::string_view kVersionCaption = "Version " KX_VERSION;

// `after_title` may be empty. The returned description outlives this call, so the click handler
// keeps its own copy rather than the reference.
ScreenDef TitleScreen(const Handler& after_title) {
  ScreenDef def;
  // Places are left, top, width, height in twips, a control's being relative to its window. OK is
  // centred to within 6 twips: its middle is 2916 + 546 = 3462, the window's is 6912 / 2 = 3456.
  def.desc = {.name = kTitleScreen,
              .caption = "",
              .place = {1428, 1572, 6912, 4956},
              .back = kWhite,
              .picture = Picture::Marble,
              .controls = {
                  Label("Label4", "KX", {120, 120, 1212, 1212}, kLogoFont, kWhite),
                  Label("Label1", "Zuzizuv 95", {1644, 120, 5172, 1212}, kLogoFont),
                  Label("Label2", kVersionCaption, {2796, 1248, 1332, 372}, kVersionFont),
                  Button(kTitleOkButton, "OK", {2916, 4332, 1092, 492}),
              }};
  // Written out instead of using Navigate because a further step follows the change of screen.
  // `targets` repeats the screens the lambda hides and shows; nothing derives it from the lambda,
  // so change both together.
  def.bindings = {
      {.control = kTitleOkButton,
       .kind = EventKind::Click,
       .handler =
           [after_title](Program& p, Event& e) {
             p.HideScreen(kTitleScreen);
             p.ShowScreen(kMainMenu);
             // Runs last, so whatever the handler opens or reports comes when the menu is already
             // up. The test lets callers pass no handler at all.
             if (after_title) after_title(p, e);
           },
       .targets = {kTitleScreen, kMainMenu}},
  };
  return def;
}

ScreenDef MainMenu() {
  ScreenDef def;
  // Shape1 comes first so that it is drawn beneath the nine category buttons. It spans 852 to 3072
  // from top to bottom, and the last of their rows ends at 2424 + 492 = 2916. The Energy & Power
  // caption holds padding blanks and a doubled ampersand, which displays as one, so a plain
  // accessibleName stands in for it.
  def.desc = {.name = kMainMenu,
              .caption = kProgramCaption,
              .place = {2928, 480, 4440, 4848},
              .back = kTeal,
              .icon = true,
              .closeControl = kQuitButton,
              .controls = {
                  {.kind = ControlKind::Shape,
                   .name = "Shape1",
                   .place = {240, 852, 3996, 2220},
                   .fore = kWhite},
                  Label("Label13", "Main Menu", {876, 120, 3288, 612},
                        {.family = "Copperplate Gothic Bold", .points = 22.8, .bold = true}),
                  // Tab order: row by row.
                  Button(kLengthButton, "Length", {384, 984, 1080, 492}),
                  Button(kMassButton, "Mass", {1692, 984, 1092, 492}),
                  Button(kTimeButton, "Time", {3000, 960, 1092, 492}),
                  Button(kVolumeButton, "Volume", {372, 1704, 1092, 492}),
                  Button(kAreaButton, "Area", {1692, 1704, 1092, 492}),
                  Button(kTemperatureButton, "Temperature", {3012, 1704, 1092, 492}),
                  Button(kVelocityButton, "Velocity", {372, 2424, 1092, 492}),
                  {.kind = ControlKind::Button,
                   .name = kEnergyPowerButton,
                   .caption = "      Energy            &&  Power",
                   .place = {1692, 2424, 1092, 492},
                   .wrap = true,
                   .accessibleName = "Energy & Power"},
                  Button(kPressureButton, "Pressure", {3012, 2424, 1092, 492}),
                  Button(kHelpButton, "Help", {240, 3468, 1092, 492}),
                  Button(kCalculatorButton, "Calculator", {1680, 3468, 1092, 492}),
                  Button(kPrefixButton, "SI Prefixes", {3120, 3468, 1092, 492}),
                  Button(kInfoButton, "Info", {240, 4188, 1092, 492}),
                  Button(kSettingsButton, "Settings", {1680, 4188, 1092, 492}),
                  Button(kQuitButton, "Quit", {3120, 4188, 1092, 492}),
              }};
  // A screen that takes the menu's place, and one that opens beside it.
  auto open = [](std::string_view control, std::string_view screen) {
    // Navigate takes the button, the screen to hide and the screen to show. As the menu is hidden
    // here, each screen opened this way has to bring it back itself, as the calculator's OK does.
    return Navigate(control, kMainMenu, screen);
  };
  // With no screen to hide, the menu stays visible and usable, so several of these windows can be
  // open at once.
  auto beside = [](std::string_view control, std::string_view screen) {
    return Navigate(control, {}, screen);
  };
  // Every button in the list above has exactly one entry here. Whether it uses `open` or `beside`
  // must match how the target screen closes: a screen that only hides itself, like the information
  // screen, would leave no menu behind if it were opened with `open`.
  def.bindings = {
      open(kLengthButton, kLengthScreen),
      open(kMassButton, kMassScreen),
      open(kTimeButton, kTimeScreen),
      open(kVolumeButton, kVolumeScreen),
      open(kAreaButton, kAreaScreen),
      open(kTemperatureButton, kTemperatureScreen),
      open(kVelocityButton, kVelocityScreen),
      open(kEnergyPowerButton, kEnergyPowerScreen),
      open(kPressureButton, kPressureScreen),
      beside(kHelpButton, kHelpScreen),
      open(kCalculatorButton, kCalculatorScreen),
      beside(kPrefixButton, kPrefixScreen),
      beside(kInfoButton, kInfoScreen),
      open(kSettingsButton, kSettingsScreen),
      {kQuitButton, EventKind::Click, [](Program& p, Event&) { p.EndProgram(); }},
  };
  return def;
}

ScreenDef InfoScreen() {
  ScreenDef def;
  def.desc = {.name = kInfoScreen,
              .caption = "",
              .place = {492, 1464, 7164, 3864},
              .back = kWhite,
              .picture = Picture::Marble,
              .closeControl = kInfoOkButton,
              .controls = {
                  Label("Label4", "KX", {144, 168, 1212, 1212}, kLogoFont, kWhite),
                  Label("Label1", "Zuzizuv 95", {1632, 168, 5772, 1212}, kLogoFont),
                  Label("Label2", kVersionCaption, {3204, 1764, 1332, 372}, kVersionFont),
                  Button(kInfoOkButton, "OK", {3240, 3204, 1092, 492}, true),
              }};
  // Hides this screen and shows none: the menu was never hidden when this one opened.
  def.bindings = {Navigate(kInfoOkButton, kInfoScreen, {})};
  return def;
}

ScreenDef PrefixScreen() {
  ScreenDef def;
  // The chart is a picture, so its rows are not among the controls, and the accessible name is
  // what gives it a title in words. The conversion is spelled out because a std::string is not
  // made implicitly from a string_view.
  def.desc = {.name = kPrefixScreen,
              .caption = kProgramCaption,
              .place = {3504, 612, 4116, 4704},
              .back = kWhite,
              .closeControl = kPrefixOkButton,
              .controls = {
                  {.kind = ControlKind::PictureBox,
                   .name = "Picture1",
                   .place = {240, 120, 3600, 3792},
                   .picture = Picture::PrefixChart,
                   .accessibleName = std::string(kPrefixChartTitle)},
                  Button(kPrefixOkButton, "OK", {1752, 4176, 852, 396}, true),
              }};
  def.bindings = {Navigate(kPrefixOkButton, kPrefixScreen, {})};
  return def;
}

// Only CR LF ends a displayed line; the breaks between the literals mean nothing. The bullets and
// exponents are separate boxes placed by line number, so adding, removing or rewrapping a line
// shifts the text away from them. The extra blanks after "2 x 10" leave room for the exponents.
constexpr std::string_view kHelpText =
    "To convert units, \r\n"
    "\tChoose the appropriate category from the main menu\r\n"
    "\tType in the box of the unit you want to convert from\r\n"
    "\tPress the Enter key after inputting a number\r\n"
    "\r\n"
    "The computer will fill in the remaining boxes with the equivalent of the value you "
    "entered. \r\n"
    "Pressing the Clear button will clear all text boxes. You may also clear a box manually, "
    "of course.\r\n"
    "\r\n"
    "To select how many decimal places you want in your answers, choose the Settings option "
    "from \r\n"
    "the main menu. This option will also allow you to decide whether or not you want trailing "
    "zeroes \r\n"
    "or scientific notation. \r\n"
    "\r\n"
    "A calculator is included in the KX Zuzizuv 95 program. The results obtained using the "
    "calculator \r\n"
    "can be easily transferred to unit conversion by cutting and pasting. Simply press the copy "
    "button \r\n"
    "in the lower right-hand corner of the calculator and then paste this value by typing "
    "Ctrl-V in a text \r\n"
    "box. \r\n"
    "\r\n"
    "If entering a value requiring the use of scientific notation, e.g. 2 x 10  , use the "
    "\"E\" notation. For \r\n"
    "example, 2 x 10    would be entered as 2E12.\r\n";

// The bullets beside lines 2 to 4 of the help text.
constexpr std::string_view kBullets = "\u2022\r\n\u2022 \r\n\u2022";

// Composes one page from four text boxes: the text, a column of bullets and two small exponents
// laid over it. The overlays follow the text in the control list so that they are drawn on top of
// it.
ScreenDef HelpScreen() {
  // The bullets and the raised exponents stand beside given lines of the
  // help text: both boxes keep the dialog font's 13 pixels from line to line.
  constexpr int kHelpLineSpacing = 195;
  // The text after a tab starts right of the bullets (which end at 864).
  constexpr int kHelpTabStops = 810;
  constexpr Font kExponentFont{.family = "Times New Roman", .points = 6};
  ScreenDef def;
  def.desc = {.name = kHelpScreen,
              .caption = kProgramCaption,
              .place = {480, 396, 6936, 5016},
              .border = Border::FixedDialog,
              .closeControl = kHelpOkButton,
              .controls = {
                  Label("Label1", "Help", {96, 84, 1224, 480},
                        {.family = "Copperplate Gothic Bold", .points = 19.8, .bold = true}),
                  {.kind = ControlKind::TextBox,
                   .name = "Text1",
                   .caption = kHelpText,
                   .place = {108, 540, 6804, 3768},
                   .multiLine = true,
                   .lineSpacing = kHelpLineSpacing,
                   .tabStops = kHelpTabStops,
                   .accessibleName = "Help"},
                  {.kind = ControlKind::TextBox,
                   .name = "Text4",
                   .caption = kBullets,
                   .place = {720, 732, 144, 648},
                   .font = {.family = "Symbol", .points = 7.8},
                   .multiLine = true,
                   .lineSpacing = kHelpLineSpacing,
                   .accessibleName = "Bullets"},
                  {.kind = ControlKind::TextBox,
                   .name = "Text3",
                   .caption = "12",
                   .place = {4752, 3780, 156, 192},
                   .font = kExponentFont,
                   .accessibleName = "Exponent"},
                  {.kind = ControlKind::TextBox,
                   .name = "Text2",
                   .caption = "12",
                   .place = {1188, 3972, 156, 204},
                   .font = kExponentFont,
                   .accessibleName = "Exponent"},
                  Button(kHelpOkButton, "OK", {2964, 4428, 1092, 492}, true),
              }};
  // Unlike the other two screens opened beside the menu, this one also shows the menu, which
  // brings it to the front even if it was still visible.
  def.bindings = {Navigate(kHelpOkButton, kHelpScreen, kMainMenu)};
  return def;
}

// Ordered from the largest power to the smallest, in steps of three except between 3 and -3, where
// 2, 1, -1 and -2 stand; there is no row for 0. Symbols are strings because "da" has two letters,
// and their case matters: "M" is mega, "m" is milli.
constexpr Prefix kPrefixes[] = {
    {12, "tera", "T"},   {9, "giga", "G"},        {6, "mega", "M"},  {3, "kilo", "k"},
    {2, "hecto", "h"},   {1, "deka", "da"},       {-1, "deci", "d"}, {-2, "centi", "c"},
    {-3, "milli", "m"},  {-6, "micro", "\u00B5"}, {-9, "nano", "n"}, {-12, "pico", "p"},
    {-15, "femto", "f"}, {-18, "atto", "a"},
};

}  // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it
// and own nothing.
std::span<const Prefix> PrefixChart() { return kPrefixes; }

// The same constant fills the help screen's text box, so the two cannot differ.
std::string_view HelpText() { return kHelpText; }

// Register receives functions that build a description, not finished descriptions. The menu also
// leads to screens not registered here, such as the calculator; their own modules must register
// them on the same Program.
void RegisterShellScreens(Program& program, Handler after_title) {
  // The handler is moved into the builder, which then owns it. TitleScreen copies it on each call
  // instead of moving it out, so the builder can run again and give the same result.
  program.Register(kTitleScreen,
                   [after_title = std::move(after_title)] { return TitleScreen(after_title); });
  program.Register(kMainMenu, MainMenu);
  program.Register(kInfoScreen, InfoScreen);
  program.Register(kPrefixScreen, PrefixScreen);
  program.Register(kHelpScreen, HelpScreen);
}

}  // namespace shell
