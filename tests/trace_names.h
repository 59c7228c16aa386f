// The trace of a tracing device context with its handles named by their
// role, so that traces of the same calls on different device contexts (or
// threads, or runs) compare equal: the device context becomes DC and the
// fonts made FONT1, FONT2, ... in the order CreateFont made them. The first
// argument of every operation but CreateFont and DeleteObject is the device
// context; fonts are the result of CreateFont, the argument of DeleteObject,
// and the second argument and the result of SelectObject. A font of the
// caller's own, own_font, is named OWNFONT.
#ifndef LXV_TESTS_TRACE_NAMES_H
#define LXV_TESTS_TRACE_NAMES_H

#include <string>
#include <vector>

namespace lxv::test {

inline std::string name_handles(const std::string &trace, unsigned dc, unsigned own_font = 0) {
  std::vector<std::string> fonts;
  const std::string own = own_font != 0 ? std::to_string(own_font) : "";
  auto font_name = [&](const std::string &value) {
    for (std::size_t k = 0; k < fonts.size(); ++k)
      if (fonts[k] == value)
        return "FONT" + std::to_string(k + 1);
    return value == own ? std::string("OWNFONT") : value;
  };
  const std::string dc_value = std::to_string(dc);
  std::string named;
  std::size_t start = 0;
  while (start < trace.size()) {
    std::size_t end = trace.find('\n', start);
    if (end == std::string::npos)
      end = trace.size();
    std::string line = trace.substr(start, end - start);
    start = end + 1;
    std::size_t open = line.find('(');
    if (open == std::string::npos) {
      named += line + "\n";
      continue;
    }
    const std::string op = line.substr(0, open);
    std::size_t first_end = line.find_first_of(",)", open);
    if (first_end == std::string::npos) {
      named += line + "\n";
      continue;
    }
    std::string first = line.substr(open + 1, first_end - open - 1);
    std::string rest = line.substr(first_end);
    std::size_t eq = rest.rfind(" = ");
    std::string result = eq == std::string::npos ? "" : rest.substr(eq + 3);
    if (eq != std::string::npos)
      rest = rest.substr(0, eq);
    if (op == "CreateFont") {
      fonts.push_back(result);
      result = font_name(result);
    } else if (op == "DeleteObject") {
      first = font_name(first);
    } else {
      if (first == dc_value)
        first = "DC";
      if (op == "SelectObject" && rest.size() >= 3) {
        rest = ", " + font_name(rest.substr(2, rest.size() - 3)) + ")";
        result = font_name(result);
      }
    }
    named += op + "(" + first + rest + (eq == std::string::npos ? "" : " = " + result) + "\n";
  }
  return named;
}

} // namespace lxv::test

#endif
