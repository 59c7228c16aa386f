// Writes, as JSON, the native library's answers that the package's Node
// tests hold the WebAssembly module to, beside the shared case tables
// (tests/cases_json.cpp): the answers to the texts the playground test
// types, the messages of the cheque refusals and the display colours. Every
// text is a JSON string of one character per byte (U+0000 to U+00FF).
//   lexivor_web_native > native.json
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cases/cheque_cases.h"
#include "lexivor/lexivor.h"
#include "lexivor/lexivor.hpp"

namespace {

std::string out;

void text(std::string_view s) {
  out += '"';
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", b);
      out += escaped;
    }
  }
  out += '"';
}

void number(long long n) { out += std::to_string(n); }

// One row: "[a, b, ...]" from values written by the callables.
template <class... F> void row(F... fields) {
  out += "\n    [";
  bool first = true;
  auto one = [&](auto field) {
    if (!first)
      out += ", ";
    first = false;
    field();
  };
  (one(fields), ...);
  out += "],";
}

auto t(std::string_view s) {
  return [s] { text(s); };
}
auto n(long long v) {
  return [v] { number(v); };
}

template <class Rows, class Each> void table(const char *name, const Rows &rows, Each each) {
  out += "\n  \"";
  out += name;
  out += "\": [";
  for (const auto &r : rows)
    each(r);
  if (out.back() == ',')
    out.pop_back();
  out += "\n  ],";
}

// The native answers of every playground field to one typed text.
void playground_text(std::string_view s) {
  row(t(s), n(static_cast<long long>(lxv_count_words(s.data(), s.size()))),
      n(static_cast<long long>(lxv_count_breaks(s.data(), s.size()))), t(lexivor::reversed(s)),
      t(lexivor::to_name(s)), t(lexivor::encrypt(s, 3)),
      n(static_cast<long long>(lexivor::token_count(s, " ,"))), t(lexivor::token(s, " ,", 1)),
      n(lexivor::word_color(s)));
}

} // namespace

int main() {
  using namespace lxv::cases;
  out.push_back('{');
  // The library's message for each refusal, in the order of the table.
  table("cheque_message", cheque_refusals, [](const ChequeRefusal &c) {
    char message[LXV_CHEQUE_SIZE];
    lxv_cheque_words(c.amount, std::strlen(c.amount), c.style, std::strlen(c.style), message,
                     sizeof message, nullptr);
    row(t(message));
  });
  // The display colours the colour names of the user interface answer.
  const int elements[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  table("sys_color", elements,
        [](int i) { row(n(i), n(lxv_get_sys_color(static_cast<int16_t>(i)))); });

  // The playground's fields and what the C library answers to them.
  const char *amounts[] = {"1234.56",          "0.125", "1e15", "-1", "2000000000000000", "$5",
                           "999999999999999.9"};
  // The wording, and the cheque in the playground's style (or its message).
  table("playground_amount", amounts, [](const char *a) {
    char words[LXV_GETWORDNUMBER_SIZE], cheque[LXV_CHEQUE_SIZE];
    GETWORDNUMBER(a, words);
    const char *style = "USD only";
    lxv_cheque_words(a, std::strlen(a), style, std::strlen(style), cheque, sizeof cheque, nullptr);
    row(t(a), t(words), t(cheque));
  });
  const char *paths[] = {"C:\\DIR\\NAME.EXT", "dir/sub/file.txt", "verylongname.text", "..",
                         "  D:\\X\\Y.Z"};
  table("playground_path", paths, [](const char *p) {
    auto parts = lexivor::split_path(p);
    row(t(p), t(parts.drive), t(parts.dir), t(parts.file), t(parts.ext),
        t(lexivor::ext_from_path(p)), t(lexivor::drive_from_path(p)), t(lexivor::dir_from_path(p)),
        t(lexivor::filename_only_from_path(p)), t(lexivor::full_filename_from_path(p)));
  });
  const char *texts[] = {"john smith", "  lead and trail  ", "caf\xE9 cr\xE8me", "BrightRed"};
  table("playground_text", texts, [](const char *s) { playground_text(s); });
  const int numbers[] = {1994, -11, 4000, 0, 22};
  table("playground_number", numbers, [](int v) {
    char numeral[LXV_GETROMANNUMBER_SIZE];
    lxv_roman(v, numeral, sizeof numeral);
    row(n(v), t(lxv_ordinal_suffix(v)), t(numeral));
  });
  out.back() = '\n';
  out += "}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
