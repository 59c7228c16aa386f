// The number arguments of the commands, by the rules every face shares.
#include "numbers.h"
#include "cli.h"

#include <string>

namespace lxv::cli {

int16_t parse_int16(const Line &line, std::string_view what) {
  auto n = line.cut() ? std::nullopt : numbers::from_text(line.text);
  if (!n)
    throw CLI::ValidationError(std::string(what), quoted(line.text, line.length) + " is not " +
                                                      numbers::range_words());
  return *n;
}

int16_t parse_int16(std::string_view text, std::string_view what) {
  return parse_int16(Line{text, text.size()}, what);
}

} // namespace lxv::cli
