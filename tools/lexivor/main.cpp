// lexivor: the library's functions from the command line.
#include "cli.h"
#include "wiring.h"

#include <cerrno>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv) {
  // A standard stream that is closed is taken by /dev/null, opened for
  // reading only, so that no file the tool opens gets its number: a write
  // to it fails as it would on the closed stream.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      int held = open("/dev/null", O_RDONLY);
      if (held >= 0 && held != fd)
        close(held);
    }
  }
  CLI::App app{"lexivor: DOS paths, words, tokens, names, a shift cipher, number wording, text "
               "drawing, colour names and key state, from the LEXIVOR library.\n"
               "Where a command takes TEXT, '-' reads one text per line from standard input "
               "(--crlf: a carriage return before the line feed ends the line too).\n"
               "Text is read and written in the locale's encoding (--encoding NAME: another; "
               "bytes: as it is) and given to the library in the Windows character set. "
               "A TEXT that begins with a dash goes after --.",
               "lexivor"};
  app.formatter(lxv::cli::help_layout());
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every command");
  app.set_version_flag("--version", lxv::cli::version_text(), "Print the tool's version");
  lxv::cli::add_frame_commands(app);
  lxv::cli::add_count_commands(app);
  lxv::cli::add_path_commands(app);
  lxv::cli::add_text_commands(app);
  lxv::cli::add_number_commands(app);
  lxv::cli::add_color_key_commands(app);
  lxv::cli::add_draw_commands(app);
  lxv::cli::add_help_command(app);
  for (auto *cmd : app.get_subcommands({}))
    cmd->group("Commands");
  lxv::cli::wire_text_commands(app);
  lxv::cli::check_command(app, argc, argv);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &e) {
    if (e.get_exit_code() == 0) {
      // Help goes through the output buffer, so that a failed write is
      // reported as for any command.
      std::ostringstream help, error;
      int status = app.exit(e, help, error);
      lxv::cli::print_verbatim(help.str());
      lxv::cli::flush_output();
      std::cerr << error.str();
      return status;
    }
    auto commands = app.get_subcommands();
    std::string message = lxv::cli::in_own_words(e.what());
    if (commands.empty())
      lxv::cli::usage_error(message, "lexivor --help");
    const CLI::App &cmd = *commands.front();
    lxv::cli::usage_error(lxv::cli::option_like_text(cmd, argc, argv).value_or(message),
                          "lexivor " + cmd.get_name() + " --help");
  }
  lxv::cli::flush_output();
  return 0;
}
