// Calls every explicit-length lxv_ function on texts that fill a heap block
// of exactly their length, every length from 0 to 64, with blanks, letters,
// digits, signs and other bytes but no NUL: run under valgrind's memcheck,
// any read or write outside a block is reported (ctest fails the run).
//
//   bounded_reads text     counting, paths, tokens, reversal, name case, cipher
//   bounded_reads amount   the amount in words and the cheque wording
#include "lexivor/lexivor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The contents of a text of n bytes, one kind for each `kind`.
std::string contents(int kind, std::size_t n) {
  static const char *const patterns[] = {
      "word another\tthird  x",       // words and blanks
      "  \t ",                        // blanks alone
      "1234567890",                   // digits
      "-12.5+3.75 -0.01",             // signs, points and blanks
      "1234567890123.45",             // an amount that runs to its end
      "$ 1,234,567.89",               // an amount with its sign and separators
      "C:\\DIR\\SUB.EXT\\FILE.TXT*?", // a path
      "ab\rcd\nef",                   // terminators that are not the NUL
  };
  std::string s(n, ' ');
  if (kind < static_cast<int>(sizeof patterns / sizeof *patterns)) {
    std::size_t k = std::strlen(patterns[kind]);
    for (std::size_t i = 0; i < n; ++i)
      s[i] = patterns[kind][i % k];
  } else {
    unsigned r = 2463534242u;
    for (auto &ch : s) {
      r ^= r << 13, r ^= r >> 17, r ^= r << 5;
      ch = static_cast<char>(1 + r % 255); // any byte but the NUL
    }
  }
  return s;
}
constexpr int kinds = 9;

// A heap block of exactly s.size() bytes that holds s (no NUL after it).
char *block_of(const std::string &s) {
  char *p = static_cast<char *>(std::malloc(s.size()));
  if (p == nullptr && !s.empty()) {
    std::perror("malloc");
    std::exit(2);
  }
  if (!s.empty())
    std::memcpy(p, s.data(), s.size());
  return p;
}

// Keeps results alive so that no call is left out.
volatile std::size_t sink;

void text_functions(const std::string &s) {
  std::size_t n = s.size();
  char *p = block_of(s);
  sink = lxv_count_words(p, n);
  sink = lxv_count_breaks(p, n);
  lxv_path_parts parts;
  sink = static_cast<std::size_t>(lxv_split_path(p, n, &parts));
  std::string delimiters = " \\,.";
  for (std::size_t dn = 1; dn <= delimiters.size(); ++dn) {
    char *d = block_of(delimiters.substr(0, dn));
    lxv_token_span spans[LXV_MAX_TOKENS];
    sink = lxv_tokens(p, n, d, dn, spans, LXV_MAX_TOKENS);
    std::free(d);
  }
  sink = lxv_reverse(p, n);
  std::memcpy(p, s.data(), n);
  sink = lxv_to_name(p, n);
  for (int32_t key : {1, 7, 64}) {
    std::memcpy(p, s.data(), n);
    sink = lxv_encrypt(p, n, key);
    std::memcpy(p, s.data(), n);
    sink = lxv_decrypt(p, n, key);
  }
  std::free(p);
}

void amount_functions(const std::string &s) {
  char *p = block_of(s);
  // The longest wording is 189 characters and its NUL.
  char *out = static_cast<char *>(std::malloc(190));
  sink = lxv_amount_in_words(p, s.size(), out);
  auto *value = static_cast<double *>(std::malloc(sizeof(double)));
  *value = std::strtod(s.c_str(), nullptr);
  sink = lxv_amount_in_words_value(value, out);
  std::free(value);
  std::free(out);
  // The cheque wording, its style in a block of exactly its length too, into
  // a buffer of exactly the room it is given: any wording's, and too little.
  for (const std::string style : {"", "USD", "INR only upper", "GBP fraction", "major=\"X"}) {
    char *st = block_of(style);
    std::size_t where = 0;
    for (std::size_t room : {std::size_t{LXV_CHEQUE_SIZE}, std::size_t{8}}) {
      char *cheque = static_cast<char *>(std::malloc(room));
      sink = static_cast<std::size_t>(
          lxv_cheque_words(p, s.size(), st, style.size(), cheque, room, &where));
      std::free(cheque);
    }
    std::free(st);
  }
  std::free(p);
}

} // namespace

int main(int argc, char **argv) {
  std::string family = argc == 2 ? argv[1] : "";
  if (family != "text" && family != "amount") {
    std::fprintf(stderr, "usage: bounded_reads text|amount\n");
    return 2;
  }
  for (std::size_t n = 0; n <= 64; ++n)
    for (int kind = 0; kind < kinds; ++kind) {
      std::string s = contents(kind, n);
      if (family == "text")
        text_functions(s);
      else
        amount_functions(s);
    }
  return 0;
}
