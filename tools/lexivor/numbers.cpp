// The number arguments of the commands, by the rules every face shares.
#include "numbers.h"
#include "cli.h"

#include <string>

namespace lxv::cli {

// A cut line is refused before its text is parsed, because the part that was kept could pass for a
// number by itself: of "1234" cut to three bytes, 123 would be taken.
int16_t parse_int16(const Line &line, std::string_view what) {
  auto n = line.cut() ? std::nullopt : numbers::from_text(line.text);
  if (!n)
    throw CLI::ValidationError(std::string(what), quoted(line.text, line.length) + " is not " +
                                                      numbers::range_words() +
                                                      carriage_return_hint(line.text, what));
  return *n;
}

std::string carriage_return_hint(std::string_view text, std::string_view what) {
  if (text.find('\r') == std::string_view::npos)
    return "";
  // The wording of what decides which hint is given: --crlf acts on lines read from standard
  // input, so a text from anywhere else gets the bare fact.
  if (what.find("of standard input") == std::string_view::npos)
    return " (it holds a carriage return)";
  return " (it holds a carriage return: --crlf ends each line of standard input at CR LF)";
}

void check_name(std::string_view name, std::string_view what) {
  if (name.find('\r') != std::string_view::npos)
    throw CLI::ValidationError(std::string(what),
                               quoted(name) + " is no name" + carriage_return_hint(name, what));
}

// The length given is the text's own size, so the line never counts as cut.
int16_t parse_int16(std::string_view text, std::string_view what) {
  return parse_int16(Line{text, text.size()}, what);
}

} // namespace lxv::cli
