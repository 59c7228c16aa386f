// Tokens, reversal, name case and the shift cipher. Plain data, shared by
// every test program that runs them (through the static library, the shared
// library or the Windows DLL) and by the fuzzers as seeds. Texts are given
// byte for byte; none holds a NUL.
#ifndef LXV_TESTS_CASES_TEXT_CASES_H
#define LXV_TESTS_CASES_TEXT_CASES_H

namespace lxv::cases {

// ---- Tokens ----------------------------------------------------------------

struct TokenCountCase {
  const char *text, *delimiters;
  int count;
};

inline constexpr TokenCountCase token_count_cases[] = {
    {"a,b,,c,", ",", 3},
    {",,a", ",", 1},
    {"", ",", 0},
    {",,,", ",", 0},
    {"abc", "", 0},
    {"a, b;c", ", ;", 3},
    {"aXbxc", "x", 2},
    {"a\r\nb", ",", 1},
    {"a\r\nb", "\r\n", 2},
    {"abc", ",", 1},
    {"one  two", " ", 2},
    {"a,b", ",,,", 2},                // repeated delimiters are one delimiter
    {"\xE9\xA0t\xE9\xA0", "\xA0", 2}, // upper-half bytes delimit too
    {"a\xFF\x62\x80\x63", "\x80\xFF", 3},
    {"a,b c", " ,", 3},
    {",", ",", 0},
    {"x", "x", 0},
    {"abc", "abc", 0},
};

struct TokenCase {
  const char *text, *delimiters;
  int number;
  const char *token;
};

inline constexpr TokenCase token_cases[] = {
    {"a,b,,c,", ",", 1, "a"},
    {"a,b,,c,", ",", 2, "b"},
    {"a,b,,c,", ",", 3, "c"},
    {"a,b,,c,", ",", 0, "a"},
    {"a,b,,c,", ",", -5, "a"},
    {"a,b,,c,", ",", -32768, "a"},
    {"a,b,,c,", ",", 4, "c"},
    {"a,b,,c,", ",", 99, "c"},
    {"a,b,,c,", ",", 32767, "c"},
    {",,a", ",", 1, "a"},
    {",,a", ",", 2, "a"},
    {",,a", ",", -1, "a"},
    {"", ",", 1, ""},
    {"", ",", 7, ""},
    {",,,", ",", 1, ""},
    {",,,", ",", 0, ""},
    {"abc", "", 1, ""},
    {"abc", "", 2, ""},
    {"a, b;c", ", ;", 2, "b"},
    {"a, b;c", ", ;", 3, "c"},
    {"aXbxc", "x", 1, "aXb"},
    {"aXbxc", "x", 2, "c"},
    {"a\r\nb", ",", 1, "a\r\nb"},
    {"a\r\nb", "\r\n", 1, "a"},
    {"a\r\nb", "\r\n", 2, "b"},
    {"  lead and trail  ", " ", 1, "lead"},
    {"  lead and trail  ", " ", 3, "trail"},
    {"a\xFF\x62\x80\x63", "\x80\xFF", 2, "b"},
};

// ---- Reversal ----------------------------------------------------------------

struct RewriteCase {
  const char *text, *result;
};

inline constexpr RewriteCase reverse_cases[] = {
    {"", ""},
    {"A", "A"},
    {"AB", "BA"},
    {"ABC", "CBA"},
    {"ABCDE", "EDCBA"},
    {"a\r\nb", "b\n\ra"},
    {"\xFF\x80x", "x\x80\xFF"},
    {"ab cd\t", "\tdc ba"},
};

// ---- Name case ---------------------------------------------------------------

inline constexpr RewriteCase name_cases[] = {
    {"", ""},
    {"john smith", "John Smith"},
    {"  john  smith", "  John  Smith"},
    {"\tjohn\tsmith", "\tJohn\tSmith"},
    {"o'neil-smith", "O'neil-smith"},
    {"mcDONALD", "McDONALD"},
    {"JOHN SMITH", "JOHN SMITH"},
    {"zack zoe", "Zack Zoe"},
    {"1st place", "1st Place"},
    {"ab\rcd ef", "Ab\rcd ef"},
    {"a.b c\nd e", "A.b C\nd E"},
    {"\xE9lan", "\xE9lan"},
    {"a", "A"},
    {"\ra b", "\ra b"}, // nothing is looked at after a carriage return
    {"a \xE9t\xE9 b", "A \xE9t\xE9 B"},
    {"a `b {c @d", "A `b {c @d"}, // the neighbours of "a" and "z" stay
    {"x ", "X "},
};

// ---- Shift cipher --------------------------------------------------------------

// The result of ENCRYPT and of DECRYPT on the same text with the same key.
struct CipherCase {
  const char *text;
  int key;
  const char *encrypted, *decrypted;
};

inline constexpr CipherCase cipher_cases[] = {
    {"", 5, "", ""},
    {"A", 1, "B", "@"},
    {"abc", 1, "dcb", "ba`"},
    {" ", 1, "!", "\x1F"},
    {"\x80", 1, "\x81", "\x7F"},
    {"y", 1, "z", "x"},
    // Keys outside 1..64 are clamped.
    {"A", 0, "B", "@"},
    {"A", -5, "B", "@"},
    {"A", -32768, "B", "@"},
    {"A", 64, "\x81", "\x01"},
    {"A", 65, "\x81", "\x01"},
    {"A", 1000, "\x81", "\x01"},
    {"A", 32767, "\x81", "\x01"},
    // "z" to 0x7F and control bytes other than CR are never shifted.
    {"z", 10, "z", "z"},
    {"z{|}~\x7F", 5, "\x7F~}|{z", "\x7F~}|{z"},
    {"\x01", 3, "\x01", "\x01"},
    {"\n\t\x1F", 3, "\x1F\t\n", "\x1F\t\n"},
    // A carriage return ends the walk of the reversed copy.
    {"\r", 7, "\r", "\r"},
    {"\rab", 1, "cb\r", "a`\r"},
    {"ab\rcd", 2, "fe\rba", "ba\rba"},
    {"a\rb\rc", 1, "d\rb\ra", "b\rb\ra"},
    // A NUL made by the shift ends the result there.
    {"ab\xFF\x63\x64", 1, "ed", "cb\xFE\x61`"},
    {"ab!cd", 33, "\x85\x84\x42\x83\x82", "CB"},
    // A made carriage return does not end the walk.
    {"a\xFF\x62", 14, "p\ro", "T\xF1S"},
    // Upper-half bytes shift like the printable range.
    {"\xE9t\xE9", 3, "\xECw\xEC", "\xE6q\xE6"},
};

// ---- Length limits -------------------------------------------------------------

// A text of `length` copies of `fill`; refused texts have no tokens, or are
// replaced by "String Too Long".
struct LimitCase {
  char fill;
  int length;
  bool refused;
};

inline constexpr LimitCase token_limit_cases[] = {
    {'x', 1, false}, {'x', 1023, false}, {'x', 1024, true}, {'x', 5000, true}};

inline constexpr LimitCase in_place_limit_cases[] = {
    {'x', 1, false}, {'x', 240, false}, {'x', 241, true}, {'x', 1000, true}};

} // namespace lxv::cases

#endif
