// lexivor ordinal | roman | amount | cheque
#include "cli.h"
#include "numbers.h"

#include "lexivor/lexivor.hpp"

#include <memory>

namespace lxv::cli {

namespace {

// The one positional argument of a command, which may begin with "-": a
// negative number ("-5", "-1e400") reaches the option as usual, but CLI11
// takes a text such as "-INF", "-.5" or "-e5" for unknown short options.
// Those arrive as extras and are taken as the argument; an unknown "--name"
// stays an error. The argument is required, as the usage line shows, and
// checked here.
class DashPositional {
public:
  DashPositional(CLI::App *cmd, const std::string &name, const std::string &help)
      : cmd_(cmd), name_(name), value_(std::make_shared<std::string>()) {
    cmd->allow_extras();
    option_ = cmd->add_option(name, *value_, help);
    show_as_required(option_);
  }

  // The argument; a usage error when there is none or more than one.
  std::string get() const {
    std::vector<std::string> extras;
    for (const auto &extra : cmd_->remaining()) {
      if (extra == "--")
        continue; // the end of the options, as usual
      if (extra.rfind("--", 0) == 0)
        throw CLI::ExtrasError({extra});
      extras.push_back(extra);
    }
    std::size_t given = option_->count() + extras.size();
    if (given == 0)
      throw CLI::RequiredError(name_);
    if (given > 1)
      throw CLI::ExtrasError(extras.empty() ? std::vector<std::string>{*value_} : extras);
    return option_->count() != 0 ? *value_ : from_user(extras.front(), name_);
  }

private:
  CLI::App *cmd_;
  std::string name_;
  std::shared_ptr<std::string> value_;
  CLI::Option *option_;
};

// Runs fn on the 16-bit number N, or on the number of every line of standard
// input when N is "-"; a line that is no such number stops the run as a
// usage error that names the line. A number line longer than number_line_room
// bytes is no number (only leading zeros could make one that long), so
// no more of a line than that is kept.
constexpr std::size_t number_line_room = 4096;

void for_each_number(const std::string &text, const std::function<void(int16_t)> &fn) {
  if (text != "-") {
    fn(parse_int16(text, "N"));
    return;
  }
  long long line = 0;
  for_each_line(text, number_line_room, [&](const Line &l) {
    ++line;
    fn(parse_int16(l, "N (line " + std::to_string(line) + " of standard input)"));
  });
}

// The text as a message quotes it, and under it a caret at the byte at
// offset where (after the text when where is its length): the columns
// before it are the characters of the quoted text before it, less its
// closing quote. A byte past the first 80, which the quote leaves out, gets
// no caret.
std::string pointed_at(std::string_view text, std::size_t where) {
  std::string shown = "  " + quoted(text);
  if (where > 80)
    return shown;
  std::size_t column = 0;
  for (char c : quoted(text.substr(0, where)))
    column += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return shown + "\n  " + std::string(column - 1, ' ') + "^";
}

} // namespace

void add_number_commands(CLI::App &app) {
  const std::string number_help =
      "The number, " + numbers::range_words() + ", or - for one number per line of standard input";

  auto *ordinal = app.add_subcommand(
      "ordinal", "Print the English ordinal suffix of N: st, nd, rd or th (11th, 21st, 112th)");
  DashPositional ordinal_number(ordinal, "N", number_help);
  auto with_number = std::make_shared<bool>(false);
  ordinal->add_flag("--with-number", *with_number, "Print the number before its suffix (21st)");
  ordinal->callback([ordinal_number, with_number] {
    for_each_number(ordinal_number.get(), [&](int16_t n) {
      std::string suffix = lexivor::ordinal_suffix(n);
      print_line(*with_number ? std::to_string(n) + suffix : suffix);
    });
  });

  auto *roman = app.add_subcommand(
      "roman", "Print N in Roman numerals (repeated M above 3999; nothing for 0 and below)");
  DashPositional roman_number(roman, "N", number_help);
  roman->callback([roman_number] {
    for_each_number(roman_number.get(), [](int16_t n) { print_line(lexivor::roman(n)); });
  });

  auto *amount = app.add_subcommand(
      "amount", "Print the money amount TEXT in words as on a cheque:\n"
                "'1234.56' gives 'One Thousand Two Hundred Thirty-Four and 56/100'.\n"
                "Amounts below 0 or from 2e15 on give 'Amount Out Of Range'.");
  DashPositional amount_text(amount, "TEXT",
                             "The amount, or - for one amount per line of standard input");
  amount->callback([amount_text] {
    for_each_input(amount_text.get(), [](std::string_view t) {
      // The wording (at most 189 characters and its NUL) is composed
      // straight in the output, its NUL replaced by the line feed.
      char *at = output_room(LXV_GETWORDNUMBER_SIZE);
      std::size_t n = lxv_amount_in_words(t.data(), t.size(), at);
      at[n] = '\n';
      output_commit(n + 1);
    });
  });

  auto *cheque = app.add_subcommand(
      "cheque", "Print the money amount AMOUNT in words in a style, read exactly from its digits:\n"
                "'1234.56' with --style USD gives 'One Thousand Two Hundred Thirty-Four Dollars "
                "and Fifty-Six Cents'.\n"
                "The whole text must be one amount ('$1,234.56', '1.234,56', '12,34,567'); "
                "one that is not is a usage error that shows where reading stopped, and so are "
                "an amount below 0 or of 10^18 and more and an unknown style word.");
  DashPositional cheque_text(cheque, "AMOUNT",
                             "The amount, or - for one amount per line of standard input");
  auto style = std::make_shared<std::string>();
  cheque->add_option("--style", *style,
                     "Words in any order: a currency (USD, EUR, GBP, INR) or names "
                     "(major=Rand minor=Cent/Cents), fraction (the cents as 56/100), only, "
                     "upper or lower, and (One Hundred and Five), indian (Lakh, Crore) or "
                     "western");
  cheque->callback([cheque_text, style] {
    const std::string text = cheque_text.get();
    long long line = 0;
    for_each_input(text, [&](std::string_view t) {
      ++line;
      // The wording is composed straight in the output, its NUL replaced by
      // the line feed.
      char *at = output_room(LXV_CHEQUE_SIZE);
      std::size_t where = 0;
      const int32_t status = lxv_cheque_words(t.data(), t.size(), style->data(), style->size(), at,
                                              LXV_CHEQUE_SIZE, &where);
      if (status == LXV_OK) {
        at[where] = '\n';
        output_commit(where + 1);
        return;
      }
      if (status == LXV_E_STYLE)
        throw CLI::ValidationError("--style", at);
      const std::string what =
          text == "-" ? "AMOUNT (line " + std::to_string(line) + " of standard input)" : "AMOUNT";
      throw CLI::ValidationError(what, status == LXV_E_SYNTAX
                                           ? std::string(at) + "\n" + pointed_at(t, where)
                                           : at + (": " + quoted(t)));
    });
  });
}

} // namespace lxv::cli
