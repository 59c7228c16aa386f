// The hints of a usage error: the command or option a mistyped name was
// meant to be.
#include "cli.h"
#include "wiring.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lxv::cli {

namespace {

// The edits (a byte put in, left out, changed, or two swapped) that make a
// into b.
std::size_t edit_distance(const std::string &a, const std::string &b) {
  // d[i][j] is the distance between the first i bytes of a and the first j of b; the extra row and
  // column stand for the empty beginnings.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two neighbouring bytes swapped count as one edit: "hlep" is one away from "help", not two.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 0x7F may have as char.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char &c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

} // namespace

std::string closest(std::string_view typed, const std::vector<std::string> &names) {
  std::string key = lower(typed), best;
  // Two edits at most, and no more than half the typed name: beyond that
  // the names have little in common.
  std::size_t best_distance = std::min<std::size_t>(2, key.size() / 2) + 1;
  // best_distance starts one above what is allowed, so four letters may differ by two edits, three
  // by one, and a single letter only in case. The strict comparison keeps the first of equally
  // close names, and best stays empty when none is close enough.
  for (const auto &name : names) {
    std::size_t distance = edit_distance(key, lower(name));
    if (distance < best_distance) {
      best = name;
      best_distance = distance;
    }
  }
  return best;
}

void unknown_command(const CLI::App &app, std::string_view name) {
  std::string message = quoted_as_given(name) + " is not a command";
  std::string meant = closest(name, command_names(app));
  if (!meant.empty())
    message += "; did you mean '" + meant + "'?";
  usage_error(message, "lexivor --help");
}

std::optional<std::string> option_like_text(const CLI::App &cmd, int argc, char **argv) {
  int i = 1;
  // Arguments before the command's name are not the command's. If the name is not found, i ends
  // beyond argc and the loop below does not run.
  while (i < argc && argv[i] != cmd.get_name())
    ++i;
  for (++i; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    std::string arg = argv[i];
    // The value is cut off, so --size=12 is looked up as --size.
    std::string name = arg.substr(0, arg.find('='));
    bool is_long = name.size() > 2 && name.compare(0, 2, "--") == 0;
    // A single dash counts only before a letter, which leaves -5 and a lone - as values, and only
    // when the command does not take extra arguments.
    bool looks_like_option =
        is_long || (!cmd.get_allow_extras() && name.size() > 1 && name[0] == '-' &&
                    std::isalpha(static_cast<unsigned char>(name[1])));
    if (!looks_like_option || cmd.get_option_no_throw(name) != nullptr)
      continue;
    std::string message = quoted_as_given(arg) + " is not an option of " + cmd.get_name();
    // Only a long name has letters enough to tell what it was meant to be.
    std::vector<std::string> options;
    for (const auto *o : cmd.get_options())
      for (const auto &l : o->get_lnames())
        options.push_back("--" + l);
    // The dashes are part of both names compared, so they count towards the length that sets how
    // many edits closest() allows.
    std::string meant = is_long ? closest(name, options) : "";
    if (!meant.empty())
      return message + "; did you mean " + meant + "?";
    return message + "; use -- before a TEXT that begins with a dash";
  }
  return std::nullopt;
}

std::string in_own_words(const std::string &message) {
  struct Rewrite {
    std::regex from;
    const char *to;
  };
  // Built once, at the first call. A pattern must match the whole message, and the first that does
  // is used: "--size: Value 0 not in range 1 to 1000" becomes "--size: '0' is not a whole number
  // from 1 to 1000". The entry for "not in {...}" must stay second, as the code below finds it by
  // its index.
  static const Rewrite rewrites[] = {
      {std::regex(R"(^(\S+): Value (.*) not in range (\S+) to (\S+)$)"),
       "$1: '$2' is not a whole number from $3 to $4"},
      {std::regex(R"(^(\S+): (.*) not in \{(.*)\}$)"), "$1: '$2' is not one of $3"},
      {std::regex(R"(^(\S+): \d+ required .* missing$)"), "$1 needs a value"},
      {std::regex(R"(^The following argument was not expected: (.*)$)"),
       "unexpected argument '$1' (a TEXT with spaces goes in quotes)"},

      {std::regex(R"(^(\S+) is required$)"), "$1 is missing"},
      {std::regex(R"(^A subcommand is required$)"), "a command is required"},
  };
  // The parser names the arguments it did not expect last first.
  static const std::regex extras(R"(^The following arguments were not expected: (.*)$)");
  std::smatch m;
  // Handled apart from the table because a replacement pattern cannot reverse a list of any
  // length.
  if (std::regex_match(message, m, extras)) {
    std::vector<std::string> args;
    std::istringstream in(m[1].str());
    // Inserting at the front turns the order round: "b a" is shown as 'a' 'b'.
    for (std::string a; in >> a;)
      args.insert(args.begin(), "'" + a + "'");
    std::string out = "unexpected arguments";
    for (const auto &a : args)
      out += " " + a;
    return out + " (a TEXT with spaces goes in quotes)";
  }
  for (const Rewrite &r : rewrites) {
    if (!std::regex_match(message, r.from))
      continue;
    std::string out = std::regex_replace(message, r.from, r.to);
    // "{left,center,right}" as a list.
    if (&r == &rewrites[1])
      out = std::regex_replace(out, std::regex(","), ", ");
    return out;
  }
  // A message that no pattern knows is passed on as the parser worded it.
  return message;
}

} // namespace lxv::cli
