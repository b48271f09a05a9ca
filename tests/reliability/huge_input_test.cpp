// Huge inputs: a megabyte pasted into a unit box, a 100,000-key calculator
// entry and the number text tests' megabyte texts for ParseNumber. Nothing crashes, the
// results are right, and the work stays linear in the text: instead of
// timing anything, the tests count the bytes allocated, which copying the
// whole text again and again would make grow with its square.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "numtext/numtext.h"
#include "tests/numtext/number_text_support.h"
#include "units/category.h"
#include "units/category_screens.h"

// ---- Counting allocations ----------------------------------------------------
//
// Every allocation of the test program passes through these; the counter
// adds up the bytes requested while a test has it switched on. Every form of
// the global operator new is replaced, each with its operator delete, so that
// no block the library's own operator new made is ever given to free (the
// test framework allocates with the nothrow form, for one). The blocks come
// from Acquire and go back to Release, which are never inlined: the compiler
// then sees no operator new's block handed to free at the call sites.
namespace {
bool counting = false;
std::size_t allocated = 0;

[[gnu::noinline]] void* Acquire(std::size_t size, std::size_t alignment) noexcept {
  if (counting) allocated += size;
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  // aligned_alloc takes a size that is a multiple of the alignment.
  return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

void* AcquireOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = Acquire(size, alignment)) return p;
  throw std::bad_alloc();
}
constexpr std::size_t kPlain = alignof(std::max_align_t);
}  // namespace

void* operator new(std::size_t size) { return AcquireOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AcquireOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Acquire(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Acquire(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AcquireOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AcquireOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Acquire(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Acquire(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }

namespace {

class AllocatedBytes {
 public:
  AllocatedBytes() {
    allocated = 0;
    counting = true;
  }
  ~AllocatedBytes() { counting = false; }
  std::size_t bytes() const { return allocated; }
};

constexpr std::size_t kMegabyte = 1 << 20;

// ---- A megabyte in a unit box ------------------------------------------------

struct PasteCase {
  const char* name;
  std::string text;         // pasted into the inches box c(0), the base box
  std::string typed_after;  // the box's text after Enter
  std::string feet_after;   // c(1) after Enter, by the default pattern
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class MegabyteInABox : public ::testing::TestWithParam<PasteCase> {};

TEST_P(MegabyteInABox, ConvertsInLinearWork) {
  const PasteCase& c = GetParam();
  const units::UnitArray& array = units::Length().arrays[0];
  std::vector<std::string> texts(array.units.size());
  texts[0] = c.text;
  {
    const AllocatedBytes count;
    units::EnterConversion(array, texts, 0, "0.00000");
    // Sixteen short results; the megabyte itself is never copied.
    EXPECT_LT(count.bytes(), 64u * 1024u);
  }
  EXPECT_EQ(texts[0], c.typed_after);
  EXPECT_EQ(texts[1], c.feet_after);
}

INSTANTIATE_TEST_SUITE_P(
    All, MegabyteInABox,
    ::testing::Values(PasteCase{"digits", std::string(kMegabyte, '7'), "Overflow", "Overflow"},
                      PasteCase{"fraction_digits", "0." + std::string(kMegabyte, '3'),
                                "0.333333333333333", "0.02778"},
                      PasteCase{"leading_zeros_then_12", std::string(kMegabyte, '0') + "12", "12",
                                "1.00000"},
                      PasteCase{"twelve_then_a_megabyte_of_text",
                                "12" + std::string(kMegabyte, 'x'), "12", "1.00000"},
                      PasteCase{"a_megabyte_of_blanks_then_24", std::string(kMegabyte, ' ') + "24",
                                "24", "2.00000"},
                      // One digit shifted a million places each way, back to 1.
                      PasteCase{"million_zeros_and_an_exponent",
                                "1" + std::string(kMegabyte, '0') + "E-1048576", "1", "0.08333"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ParseNumber on a megabyte ------------------------------------------------

// The number text tests check what these texts read as; here, that reading
// them copies nothing.
TEST(MegabyteText, IsReadWithoutCopying) {
  for (const numtext_test::MegabyteText& t : numtext_test::MegabyteTexts()) {
    const AllocatedBytes count;
    numtext::ParseNumber(t.text);
    EXPECT_EQ(count.bytes(), 0u) << t.name;
  }
}

// ---- 100,000 digit keys --------------------------------------------------------

// Digits typed one by one: each key adds one character to the display in
// place, so the bytes allocated over the whole entry stay within a small
// multiple of its length (the string's doublings), where copying the display
// on every key would allocate n^2 / 2 bytes, 5 GB for 100,000 keys.
TEST(LongCalculatorEntry, EachKeyAddsOneCharacterInPlace) {
  for (const std::size_t keys : {1000u, 10000u, 100000u}) {
    calc::Calculator c;
    std::size_t bytes = 0;
    {
      const AllocatedBytes count;
      for (std::size_t i = 0; i < keys; ++i) c.Digit(static_cast<int>(1 + i % 9));
      bytes = count.bytes();
    }
    EXPECT_LT(bytes, 4 * keys + 1024) << keys << " keys";
    ASSERT_EQ(c.display().size(), keys + 1);
    EXPECT_EQ(c.display().substr(0, 10), "1234567891");
    EXPECT_EQ(c.display().back(), '.');
  }
}

TEST(LongCalculatorEntry, AfterThePointTheDigitsAreAppended) {
  calc::Calculator c;
  c.Digit(4);
  c.Point();
  {
    const AllocatedBytes count;
    for (int i = 0; i < 100000; ++i) c.Digit(2);
    EXPECT_LT(count.bytes(), 400000u + 1024u);
  }
  EXPECT_EQ(c.display().size(), 100002u);
  c.Operator(calc::kMultiply);
  c.Digit(2);
  c.Operator(calc::kEquals);
  EXPECT_EQ(c.display(), "8.44444444444444");
}

// 100,000 digits are a number beyond the range: the operator takes it as the
// first operand, and the operation on it overflows.
TEST(LongCalculatorEntry, AHundredThousandDigitsThenAnOperator) {
  calc::Calculator c;
  for (int i = 0; i < 100000; ++i) c.Digit(9);
  c.Operator(calc::kAdd);
  EXPECT_EQ(c.display().size(), 100001u);
  c.Digit(1);
  c.Operator(calc::kEquals);
  EXPECT_EQ(c.display(), numtext::kOverflowText);
  // The calculator goes on.
  c.Digit(2);
  c.Operator(calc::kMultiply);
  c.Digit(3);
  c.Operator(calc::kEquals);
  EXPECT_EQ(c.display(), "6.");
}

// An exponent typed after many digits: the display still ends in its point,
// and the digits after "E" go in front of it.
TEST(LongCalculatorEntry, ExponentAfterManyDigits) {
  calc::Calculator c;
  for (int i = 0; i < 50000; ++i) c.Digit(i == 0 ? 1 : 0);
  c.Exponent();
  c.Operator(calc::kSubtract);
  c.Digit(4);
  c.Digit(9);
  c.Digit(9);
  c.Digit(9);
  c.Digit(9);
  EXPECT_TRUE(c.display().ends_with("E-49999."));
  c.Operator(calc::kEquals);
  EXPECT_EQ(numtext::ParseNumber(c.display()), 1.0);
}

}  // namespace
