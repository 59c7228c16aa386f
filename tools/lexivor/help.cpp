// The tool's help, laid out for a terminal of 80 columns.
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

} // namespace

std::shared_ptr<CLI::FormatterBase> help_layout() { return std::make_shared<Layout>(); }

void show_as_required(CLI::Option *positional) { required_in_effect().insert(positional); }

} // namespace lxv::cli
