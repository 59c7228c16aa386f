// lexivor words | breaks
#include "cli.h"

#include "lexivor/lexivor.hpp"

namespace lxv::cli {

void add_count_commands(CLI::App &app) {
  struct Counter {
    const char *name, *help;
    std::size_t (*count)(std::string_view);
  };
  // Each row becomes one subcommand in the loop below, so another counter with this signature
  // needs only a row here.
  static const Counter counters[] = {
      {"words", "Count the words of TEXT (up to its first carriage return)", lexivor::count_words},
      {"breaks", "Count the spaces and tabs of TEXT (up to its first carriage return)",
       lexivor::count_breaks},
  };
  for (const auto &c : counters) {
    auto *cmd = app.add_subcommand(c.name, c.help);
    // Made anew on each pass, so the commands do not share one text; the callback's copy of the
    // pointer keeps it alive after the loop.
    auto text = std::make_shared<std::string>();
    cmd->add_option("TEXT", *text, "The text, or - for one text per line of standard input")
        ->required();
    cmd->callback([text, count = c.count] {
      for_each_input(
          *text, [count](std::string_view t) { print_number(static_cast<long long>(count(t))); });
    });
  }
}

} // namespace lxv::cli
