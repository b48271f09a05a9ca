// The display settings: the format pattern, the settings file and the
// settings screen.
//
// The settings file holds one line: "pattern",places,scientific,trailing
// followed by CR LF. Reading it is lenient about form and strict about
// values:
// - a field ends at a comma or a line end (CR LF, LF or CR), so the four
//   fields may also stand on lines of their own; blanks around a field are
//   not part of it; a leading UTF-8 byte order mark is skipped;
// - the pattern is the text between double quotes (commas included), or,
//   without quotes, the text up to the comma; it is taken as it stands;
// - whatever follows the fourth field is not read.
// The file gives the defaults, every field, when its pattern has no
// closing quote on its line, has text after the closing quote, is longer
// than kMaxPatternLength or holds control characters (a binary file); when a
// number is not a plain unsigned decimal integer, DecimalPlaces lies outside
// 0 to 10, or a flag is neither 0 nor 1; and when a field is missing.
#include "settings/settings.h"

#include <charconv>
#include <iterator>
#include <string>
#include <system_error>

#include "numtext/numtext.h"
#include "shell/program.h"

namespace settings {

namespace {

// Controls of the settings screen.
constexpr std::string_view kTitle = "Label15";
constexpr std::string_view kScrollBar = "HScroll1";
constexpr std::string_view kPlacesLabel = "Label1";
constexpr std::string_view kPlacesBox = "decimal";
constexpr std::string_view kScientificBox = "Check1";
constexpr std::string_view kTrailingBox = "Check2";
constexpr std::string_view kOkButton = "OK";
constexpr std::string_view kSaveButton = "Command1";

// Why a save or a read of the settings file failed, in the user's words, by
// cause; `read` only where a read says it otherwise.
struct FileReason {
  files::Failure failure;
  std::string_view save;
  std::string_view read = {};
};
constexpr FileReason kFileReasons[] = {
    {files::Failure::kMissing, "the file could not be found"},
    {files::Failure::kReadOnlyFileSystem, "the file system is read-only"},
    {files::Failure::kNoSpace, "there is no space left on the disk"},
    {files::Failure::kNoPermission, "you do not have permission to write there",
     "you do not have permission to read it"},
    {files::Failure::kNotYours, "the file belongs to another user"},
    {files::Failure::kWriteProtected, "the file is write-protected"},
    {files::Failure::kForeignLink, "it leads through a link that belongs to another user"},
    {files::Failure::kNotRegularFile, "it is not a regular file"},
    {files::Failure::kFolderGone, "its folder no longer exists"},
    {files::Failure::kImmutable, "the file or its folder is locked against all changes"},
    {files::Failure::kAttributesNotKept,
     "the file's group, permissions or attributes could not be kept"},
    {files::Failure::kTooManyLinks, "it leads through too many links"},
    // Any other error, and the row for a cause not listed.
    {files::Failure::kInputOutput, "writing to the disk failed", "reading from the disk failed"},
};

const FileReason& ReasonFor(files::Failure failure) {
  for (const FileReason& r : kFileReasons) {
    if (r.failure == failure) return r;
  }
  return kFileReasons[std::size(kFileReasons) - 1];
}

// A UTF-8 byte order mark, as a text editor may put before the line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The blanks that may stand around a field: spaces and tabs, never a line end.
constexpr bool IsFieldBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
constexpr bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

// Reads the comma-separated fields of the settings line one after another.
// A field ends at a comma or at a line end (CR LF, CR or LF); blanks around a
// field are not part of it.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The first field: a text in double quotes, which may hold commas, or an
  // unquoted text up to the comma or the line end. nullopt when the quote is
  // not closed on its line, or something other than blanks stands between
  // the closing quote and the end of the field.
  std::optional<std::string_view> Text() {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '"') {
      const std::size_t begin = pos_ + 1;
      std::size_t end = begin;
      while (end < text_.size() && text_[end] != '"' && !IsLineEnd(text_[end])) ++end;
      if (end == text_.size() || text_[end] != '"') return std::nullopt;
      pos_ = end + 1;
      SkipBlanks();
      if (!AtFieldEnd()) return std::nullopt;
      SkipSeparator();
      return text_.substr(begin, end - begin);
    }
    return Raw();
  }

  // A field holding an unsigned decimal integer; nullopt for anything else
  // (empty, a sign, a fraction, letters, a number beyond int).
  std::optional<int> Integer() {
    const std::string_view field = Raw();
    if (field.empty()) return std::nullopt;
    for (char c : field) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return value;
  }

  // Whether the text is used up: no further field follows.
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsFieldBlank(text_[pos_])) ++pos_;
  }
  bool AtFieldEnd() const {
    return pos_ == text_.size() || text_[pos_] == ',' || IsLineEnd(text_[pos_]);
  }
  void SkipSeparator() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
      pos_ += 2;
    } else {
      ++pos_;  // a comma, a lone CR or a LF
    }
  }
  // The text up to the end of the field, without surrounding blanks.
  std::string_view Raw() {
    SkipBlanks();
    const std::size_t begin = pos_;
    while (!AtFieldEnd()) ++pos_;
    std::size_t end = pos_;
    while (end > begin && IsFieldBlank(text_[end - 1])) --end;
    SkipSeparator();
    return text_.substr(begin, end - begin);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool IsFlag(int v) { return v == 0 || v == 1; }

void ShowPlaces(shell::Program& program, int places) {
  program.SetText(kSettingsScreen, kPlacesBox, numtext::NumberToText(places));
}

shell::ScreenDef BuildSettingsScreen(const std::shared_ptr<DisplaySettings>& s) {
  using shell::ControlKind;
  using shell::EventKind;

  shell::ScreenDef def;
  shell::ScreenDesc& d = def.desc;
  d.name = kSettingsScreen;
  d.caption = shell::kProgramCaption;
  d.place = {1812, 1224, 5796, 4092};
  d.border = shell::Border::Sizeable;
  d.back = shell::kTeal;
  d.closeControl = kOkButton;

  // In tab order.
  d.controls = {
      shell::Label(kTitle, "Settings", {240, 120, 5652, 612},
                   {.family = "Copperplate Gothic Bold", .points = 24, .bold = true}),
      {.kind = ControlKind::HScrollBar,
       .name = kScrollBar,
       .place = {1440, 1080, 3252, 252},
       .min = kMinDecimalPlaces,
       .max = kMaxDecimalPlaces,
       .value = 0,
       .accessibleName = "Decimal places scroll bar"},
      shell::Label(kPlacesLabel, "Decimal places:", {1800, 1560, 1812, 372},
                   {.family = "Arial", .points = 12}),
      // Shows the places; only the scroll bar changes them.
      {.kind = ControlKind::TextBox,
       .name = kPlacesBox,
       .place = {3540, 1584, 372, 384},
       .font = {.family = "Times New Roman", .points = 12},
       .back = shell::kTeal,
       .border = false,
       .readOnly = true,
       .accessibleName = "Decimal places"},
      {.kind = ControlKind::CheckBox,
       .name = kScientificBox,
       .caption = " Use Scientific Notation",
       .place = {1920, 2160, 2292, 492},
       .back = shell::kTeal},
      {.kind = ControlKind::CheckBox,
       .name = kTrailingBox,
       .caption = " Display Trailing Zeroes",
       .place = {1920, 2640, 2412, 372},
       .back = shell::kTeal},
      shell::Button(kOkButton, "OK", {1800, 3240, 1092, 492}),
      shell::Button(kSaveButton, "  Save Settings", {3120, 3240, 1092, 492}, true),
  };

  // First creation: the controls show the record.
  def.bindings.push_back({"", EventKind::Load, [s](shell::Program& p, shell::Event&) {
                            // Raises Change, and so writes the box, only when
                            // the value differs from the scroll bar's design value.
                            p.SetValue(kSettingsScreen, kScrollBar, s->DecimalPlaces);
                            p.SetValue(kSettingsScreen, kScientificBox, s->ScientificNotation);
                            p.SetValue(kSettingsScreen, kTrailingBox, s->TrailingZeroes);
                            ShowPlaces(p, s->DecimalPlaces);
                          }});
  // The places follow the scroll bar at once; the pattern waits for OK or Save.
  def.bindings.push_back({kScrollBar, EventKind::Change, [s](shell::Program& p, shell::Event& e) {
                            s->DecimalPlaces = e.value;
                            ShowPlaces(p, e.value);
                          }});
  def.bindings.push_back({.control = kOkButton,
                          .kind = EventKind::Click,
                          .handler =
                              [s](shell::Program& p, shell::Event&) {
                                BuildFormatPattern(*s, p.Value(kSettingsScreen, kTrailingBox),
                                                   p.Value(kSettingsScreen, kScientificBox));
                                p.HideScreen(kSettingsScreen);
                                p.ShowScreen(shell::kMainMenu);
                              },
                          .targets = {kSettingsScreen, shell::kMainMenu}});
  def.bindings.push_back({kSaveButton, EventKind::Click,
                          [s](shell::Program& p, shell::Event&) { SaveSettings(p, *s); }});
  return def;
}

}  // namespace

std::string BuildFormatPattern(int decimal_places, bool trailing_zeroes, bool scientific) {
  std::string pattern = "0.0";
  // The digit placeholder is a working value of the pattern's making only; it
  // is kept in no record and stored in no file.
  const char DigitPlaceholder = trailing_zeroes ? '0' : '#';
  if (decimal_places > 1) {
    pattern.append(static_cast<std::size_t>(decimal_places - 1), DigitPlaceholder);
  } else if (decimal_places == 0) {
    pattern = "0";
  }
  if (scientific) pattern += "E-";
  return pattern;
}

void BuildFormatPattern(DisplaySettings& s, int trailing_zeroes, int scientific) {
  s.FormatPattern = BuildFormatPattern(s.DecimalPlaces, trailing_zeroes == 1, scientific == 1);
}

std::optional<DisplaySettings> ReadSettingsFields(std::string_view contents) {
  if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
  FieldReader reader(contents);

  const std::optional<std::string_view> pattern = reader.Text();
  if (!pattern || reader.AtEnd()) return std::nullopt;
  if (pattern->size() > kMaxPatternLength) return std::nullopt;
  for (char c : *pattern) {
    if (IsControl(c)) return std::nullopt;
  }
  const std::optional<int> places = reader.Integer();
  if (!places || reader.AtEnd()) return std::nullopt;
  const std::optional<int> scientific = reader.Integer();
  if (!scientific || reader.AtEnd()) return std::nullopt;
  const std::optional<int> trailing = reader.Integer();
  if (!trailing) return std::nullopt;
  // Whatever follows the fourth field is not read.

  if (*places < kMinDecimalPlaces || *places > kMaxDecimalPlaces) return std::nullopt;
  if (!IsFlag(*scientific) || !IsFlag(*trailing)) return std::nullopt;

  DisplaySettings s;
  s.FormatPattern = std::string(*pattern);
  s.DecimalPlaces = *places;
  s.ScientificNotation = *scientific;
  s.TrailingZeroes = *trailing;
  return s;
}

std::string SettingsLine(const DisplaySettings& s) {
  std::string line;
  line += '"';
  line += s.FormatPattern;
  line += "\",";
  line += std::to_string(s.DecimalPlaces);
  line += ',';
  line += std::to_string(s.ScientificNotation);
  line += ',';
  line += std::to_string(s.TrailingZeroes);
  line += "\r\n";
  return line;
}

std::string SaveFailedText(files::Failure failure) {
  std::string text = "The settings could not be saved to settings.kx: ";
  text += ReasonFor(failure).save;
  text += '.';
  return text;
}

std::string ReadFailedText(files::Failure failure) {
  const FileReason& reason = ReasonFor(failure);
  std::string text = "The settings could not be read from settings.kx: ";
  text += reason.read.empty() ? reason.save : reason.read;
  text += ". The default settings are used.";
  return text;
}

void LoadSettings(shell::Program& program, DisplaySettings& s) {
  const files::ReadResult contents =
      program.toolkit().ReadFile(kSettingsFile, kMaxSettingsFileBytes);
  // A first start has no settings file; one that is there but cannot be read
  // is said.
  if (contents.failure != files::Failure::kNone && contents.failure != files::Failure::kMissing) {
    program.MessageBox(ReadFailedText(contents.failure), kReadFailedCaption,
                       shell::MessageStyle::Exclamation);
  }
  const std::optional<DisplaySettings> read =
      contents.failure == files::Failure::kNone ? ReadSettingsFields(contents.bytes) : std::nullopt;
  if (!read) {
    s = DisplaySettings{};
    return;
  }
  // The pattern is taken as the file gives it, not rebuilt from the numbers.
  s.FormatPattern = read->FormatPattern;
  s.DecimalPlaces = read->DecimalPlaces;
  s.ScientificNotation = read->ScientificNotation;
  s.TrailingZeroes = read->TrailingZeroes;
}

bool SaveSettings(shell::Program& program, DisplaySettings& s) {
  s.ScientificNotation = program.Value(kSettingsScreen, kScientificBox);
  s.TrailingZeroes = program.Value(kSettingsScreen, kTrailingBox);
  BuildFormatPattern(s, s.TrailingZeroes, s.ScientificNotation);
  const files::Failure failure = program.toolkit().ReplaceFile(kSettingsFile, SettingsLine(s));
  if (failure != files::Failure::kNone) {
    program.MessageBox(SaveFailedText(failure), kSaveFailedCaption,
                       shell::MessageStyle::Exclamation);
    return false;
  }
  return true;
}

void RegisterScreens(shell::Program& program, std::shared_ptr<DisplaySettings> s) {
  program.Register(kSettingsScreen, [s = std::move(s)] { return BuildSettingsScreen(s); });
}

}  // namespace settings
