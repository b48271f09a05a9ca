// Writes the marble squares for the usual device pixel ratios as a C++
// source file, so that the program copies them instead of computing them on
// the first paint:
//
//   marble_gen OUTPUT.cpp
//
// Built with the program's own compiler and flags (less the sanitizers) from
// the same marble.cpp, so every grey level is the one the program would
// compute.
#include <cstdio>

#include "ui/marble.h"

int main(int argc, char** argv) {
  using ui::MarbleGrey, ui::MarbleSize, ui::MarbleSizeAt;
  if (argc != 2) {
    std::fputs("usage: marble_gen OUTPUT.cpp\n", stderr);
    return 64;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const double ratios[] = {1.0, 1.25, 1.5, 1.75, 2.0};
  std::fputs(
      "// Made by ui/marble_gen when the program is built.\n"
      "#include \"ui/marble.h\"\n\nnamespace ui {\n\nnamespace {\n\n",
      out);
  int n = 0;
  for (const double ratio : ratios) {
    const MarbleSize size = MarbleSizeAt(ratio);
    std::fprintf(out, "const unsigned char kGreys%d[] = {", n++);
    for (int py = 0; py < size.height; ++py) {
      for (int px = 0; px < size.width; ++px) {
        std::fprintf(out, "%s%d,", px % 32 == 0 ? "\n" : "",
                     MarbleGrey(px / size.ratio, py / size.ratio));
      }
    }
    std::fputs("\n};\n\n", out);
  }
  std::fputs("const MarbleGreys kBuilt[] = {\n", out);
  n = 0;
  for (const double ratio : ratios) {
    const MarbleSize size = MarbleSizeAt(ratio);
    // %a: the ratio exactly as the generator used it.
    std::fprintf(out, "    {{%a, %d, %d}, kGreys%d},\n", size.ratio, size.width, size.height, n++);
  }
  std::fputs(
      "};\n\n}  // namespace\n\n"
      "std::span<const MarbleGreys> BuiltMarbles() { return kBuilt; }\n\n}  // namespace ui\n",
      out);
  return std::fclose(out) == 0 ? 0 : 1;
}
