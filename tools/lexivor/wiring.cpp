// The wiring of the commands: the text options of each, the help command,
// and the usage errors before and after the command line is read.
#include "wiring.h"
#include "cli.h"
#include "edge.h"

#include "lexivor/lexivor.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace lxv::cli {

namespace {

// The typeface of draw and justify and the style of cheque (which may name
// a currency) are text for the library too.
bool takes_text(const CLI::App *cmd, const CLI::Option *option) {
  // CLI11 keeps long names without their dashes, so --font is looked up as "font".
  const auto &names = option->get_lnames();
  auto named = [&names](const char *name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  return option->get_positional() || named("font") ||
         (cmd->get_name() == "cheque" && named("style"));
}

} // namespace

void wire_text_commands(CLI::App &app) {
  // The commands must have been added by now, since one added later would get no conversion. help
  // is left out although it has a positional, which is matched against command names and not given
  // to the library.
  for (auto *cmd : app.get_subcommands([](CLI::App *c) {
         return c->get_name() != "help" &&
                !c->get_options([](const CLI::Option *o) { return o->get_positional(); }).empty();
       })) {
    add_crlf_flag(cmd);
    add_encoding_option(cmd);
    for (auto *option :
         cmd->get_options([cmd](const CLI::Option *o) { return takes_text(cmd, o); })) {
      // The transform runs while the command line is parsed, so a command's callback already sees
      // the converted text. The empty string returned tells CLI11 that the value is accepted.
      option->transform(CLI::Validator(
          [name = option->get_name()](std::string &value) {
            value = from_user(value, name);
            return std::string();
          },
          "", "text"));
    }
  }
}

std::vector<std::string> command_names(const CLI::App &app) {
  std::vector<std::string> names;
  // With a filter argument, even an empty one, CLI11 goes through every command added; without one
  // it would give only those already parsed.
  for (const auto *cmd : app.get_subcommands({}))
    names.push_back(cmd->get_name());
  return names;
}

const CLI::App *command_named(const CLI::App &app, std::string_view name) {
  for (const auto *cmd : app.get_subcommands({}))
    if (cmd->get_name() == name)
      return cmd;
  return nullptr;
}

void usage_error(const std::string &message, const std::string &pointer) {
  // std::exit does not write out the output buffer, so what a command has printed must go out
  // first.
  flush_output();
  std::fprintf(stderr, "lexivor: %s\nRun '%s' for %s.\n", message.c_str(), pointer.c_str(),
               pointer == "lexivor --help" ? "the commands" : "usage");
  std::exit(2);
}

void check_command(const CLI::App &app, int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      // A value joined to the option is dropped for the lookup: "--name=x" is looked up as
      // "--name".
      std::string name(arg.substr(0, arg.find('=')));
      if (app.get_option_no_throw(name) != nullptr)
        continue;
      usage_error("unknown option " + quoted_as_given(arg), "lexivor --help");
    }
    if (command_named(app, arg) == nullptr)
      unknown_command(app, arg);
    // What follows the command is left to the parser.
    return;
  }
  // With arguments present, the loop ends here only if all were the tool's own options, such as
  // --help alone, which the parser then answers.
  if (argc <= 1)
    usage_error("a command is required", "lexivor --help");
}

void add_help_command(CLI::App &app) {
  auto *cmd = app.add_subcommand("help", "Print the help of the tool, or of COMMAND");
  // The parser fills this string after the function has returned, so the callback's copy of the
  // pointer keeps it alive. app is held by reference and must outlive the parse.
  auto name = std::make_shared<std::string>();
  cmd->add_option("COMMAND", *name, "A command");
  cmd->callback([&app, name] {
    const CLI::App *about = &app;
    std::string prefix = app.get_name();
    if (!name->empty()) {
      about = command_named(app, *name);
      if (about == nullptr)
        unknown_command(app, *name);
      prefix += " " + about->get_name();
    }
    print_verbatim(about->get_formatter()->make_help(about, prefix, CLI::AppFormatMode::Normal));
  });
}

std::string version_text() {
  int v = lexivor::version();
  char text[32];
  // The minor part is padded to two digits: 150 gives 1.50, and 105 gives 1.05 and not 1.5.
  std::snprintf(text, sizeof text, "lexivor %d.%02d", v / 100, v % 100);
  return text;
}

} // namespace lxv::cli
