// The tool's help, laid out for a terminal of 80 columns, and the name that
// a mistyped one was meant to be.
#include "cli.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <vector>

namespace lxv::cli {

namespace {

constexpr std::size_t columns = 80, name_column = 30;

// The positional arguments that their commands check for themselves.
std::set<const CLI::Option *> &required_in_effect() {
  static std::set<const CLI::Option *> options;
  return options;
}

// text broken at its blanks into lines of at most width columns (a word
// longer than that has a line of its own); a line feed in text ends a line.
std::vector<std::string> wrapped(const std::string &text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
  }
  return lines;
}

// A description that was broken into lines for the width of a command's own
// help, as one paragraph for a narrower column.
std::string flowed(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

class Layout : public CLI::Formatter {
public:
  Layout() {
    label("SUBCOMMAND", "COMMAND");
    label("SUBCOMMANDS", "COMMANDS");
    column_width(name_column);
  }

  // A positional argument by its name alone: the usage line shows whether
  // it is required, and its description what it takes.
  std::string make_option(const CLI::Option *opt, bool is_positional) const override {
    std::string name = is_positional ? make_option_name(opt, true)
                                     : make_option_name(opt, false) + make_option_opts(opt);
    return entry(name, make_option_desc(opt));
  }

  std::string make_subcommand(const CLI::App *sub) const override {
    return entry(sub->get_display_name(true), flowed(sub->get_description()));
  }

  std::string make_description(const CLI::App *app) const override {
    std::string text;
    for (const auto &line : wrapped(app->get_description(), width()))
      text += line + "\n";
    return text;
  }

  std::string make_option_usage(const CLI::Option *opt) const override {
    std::string usage = CLI::Formatter::make_option_usage(opt);
    if (required_in_effect().count(opt) != 0 && usage.size() > 2 && usage.front() == '[')
      return usage.substr(1, usage.size() - 2);
    return usage;
  }

  // Every command's help in one (--help-all), each indented by two more
  // columns than its parent's, in two fewer.
  std::string make_expanded(const CLI::App *sub) const override {
    indent_ += 2;
    std::string text = CLI::Formatter::make_expanded(sub);
    indent_ -= 2;
    return text;
  }

private:
  std::size_t width() const { return columns - indent_; }

  // "  NAME  description", the description in its column and wrapped; a
  // name too long for its column puts the description on the next line.
  std::string entry(const std::string &name, const std::string &description) const {
    std::string text = "  " + name;
    std::size_t column = std::min(name_column, width() / 2);
    auto lines = wrapped(description, width() - column);
    if (lines.empty() || description.empty())
      return text + "\n";
    if (text.size() >= column)
      text += "\n" + std::string(column, ' ');
    else
      text.resize(column, ' ');
    for (std::size_t i = 0; i < lines.size(); ++i)
      text += (i == 0 ? "" : std::string(column, ' ')) + lines[i] + "\n";
    return text;
  }

  mutable std::size_t indent_ = 0;
};

// The edits (a byte put in, left out, changed, or two swapped) that make a
// into b.
std::size_t edit_distance(const std::string &a, const std::string &b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char &c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

} // namespace

std::shared_ptr<CLI::FormatterBase> help_layout() { return std::make_shared<Layout>(); }

void show_as_required(CLI::Option *positional) { required_in_effect().insert(positional); }

std::string closest(std::string_view typed, const std::vector<std::string> &names) {
  std::string key = lower(typed), best;
  // Two edits at most, and no more than half the typed name: beyond that
  // the names have little in common.
  std::size_t best_distance = std::min<std::size_t>(2, key.size() / 2) + 1;
  for (const auto &name : names) {
    std::size_t distance = edit_distance(key, lower(name));
    if (distance < best_distance) {
      best = name;
      best_distance = distance;
    }
  }
  return best;
}

} // namespace lxv::cli
