// Writes the case tables of tests/cases as one JSON object, for the tests of
// the faces that cannot include them (the Python module's, the npm
// package's), so that the tables are defined once. Every text is written byte for
// byte as the code point of the same number (\u00E9 for the byte 0xE9); the
// tests turn it back into bytes with the latin-1 codec. Nothing here is a
// rule of the library: only the tables are printed.
#include <cstdio>
#include <string>
#include <string_view>

#include "cases/cheque_cases.h"
#include "cases/color_key_cases.h"
#include "cases/count_cases.h"
#include "cases/number_cases.h"
#include "cases/path_cases.h"
#include "cases/text_cases.h"

namespace {

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    auto ch = static_cast<unsigned char>(c);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20 || ch >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", ch);
      out += escape;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out + "\"";
}

std::string value(const char *s) { return quoted(s); }
std::string value(int n) { return std::to_string(n); }
std::string value(long long n) { return std::to_string(n); }
std::string value(std::size_t n) { return std::to_string(n); }
std::string value(const std::string &s) { return quoted(s); }
std::string value(bool b) { return b ? "true" : "false"; }

// One table: a JSON array of arrays, each row's fields in order.
template <class Table, class Row>
void table(std::string &out, const char *name, const Table &rows, Row row) {
  out += "\"" + std::string(name) + "\": [";
  const char *comma = "\n";
  for (const auto &r : rows) {
    out += comma;
    out += "  [" + row(r) + "]";
    comma = ",\n";
  }
  out += "\n],\n";
}

template <class... T> std::string fields(const T &...v) {
  std::string out;
  ((out += (out.empty() ? "" : ", ") + value(v)), ...);
  return out;
}

} // namespace

int main(int argc, char **argv) {
  using namespace lxv::cases;
  std::string out = "{\n";
  table(out, "count", count_cases, [](auto &c) { return fields(c.text, c.words, c.breaks); });
  table(out, "split", split_cases,
        [](auto &c) { return fields(c.path, c.drive, c.dir, c.file, c.ext, c.bits); });
  table(out, "query", query_cases,
        [](auto &c) { return fields(c.path, c.ext, c.drive, c.dir, c.file, c.fullname); });
  table(out, "token_count", token_count_cases,
        [](auto &c) { return fields(c.text, c.delimiters, c.count); });
  table(out, "token", token_cases,
        [](auto &c) { return fields(c.text, c.delimiters, c.number, c.token); });
  table(out, "reverse", reverse_cases, [](auto &c) { return fields(c.text, c.result); });
  table(out, "name", name_cases, [](auto &c) { return fields(c.text, c.result); });
  table(out, "cipher", cipher_cases,
        [](auto &c) { return fields(c.text, c.key, c.encrypted, c.decrypted); });
  auto limit = [](auto &c) { return fields(std::string(1, c.fill).c_str(), c.length, c.refused); };
  table(out, "token_limit", token_limit_cases, limit);
  table(out, "in_place_limit", in_place_limit_cases, limit);
  table(out, "ordinal", ordinal_cases, [](auto &c) { return fields(c.number, c.suffix); });
  table(out, "roman", roman_cases, [](auto &c) { return fields(c.value, c.numeral); });
  auto amount = [](auto &c) { return fields(c.text, c.wording); };
  table(out, "amount", amount_cases, amount);
  table(out, "amount_reading", amount_reading_cases, amount);
  table(out, "amount_decision", amount_decision_cases, amount);
  table(out, "amount_long", long_amount_cases(), amount);
  table(out, "cheque", cheque_cases, [](auto &c) { return fields(c.amount, c.style, c.wording); });
  table(out, "cheque_refusal", cheque_refusals,
        [](auto &c) { return fields(c.amount, c.style, c.status, c.where); });
  table(out, "color", color_cases,
        [](auto &c) { return fields(c.name, static_cast<long long>(c.value), c.system_index); });
  table(out, "key_name", key_name_cases, [](auto &c) { return fields(c.name); });
  out.resize(out.size() - 2); // the last comma
  out += "\n}\n";

  std::FILE *f = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
  if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size()) {
    std::perror(argc > 1 ? argv[1] : "stdout");
    return 1;
  }
  return f == stdout || std::fclose(f) == 0 ? 0 : 1;
}
