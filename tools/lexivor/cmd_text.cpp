// lexivor tokens | token | reverse | name | encrypt | decrypt
#include "cli.h"
#include "numbers.h"

#include "lexivor/lexivor.hpp"

#include <memory>

namespace lxv::cli {

namespace {

// Registers the commands that split, rewrite and encipher text, and prints the library's answer
// for each input text. The add_ helpers bind options to shared strings and let the callback hold
// them too, since parsing writes to them after the helper has returned. Numeric arguments arrive
// as strings and are parsed in the callback, once, before the first text is read. With the
// hexadecimal flag, a cipher's input passes through from_hex and its result through to_hex.
constexpr const char *text_help = "The text, or - for one text per line of standard input";

// Bytes written as pairs of hexadecimal digits, "0d0a" for CR LF.
std::string to_hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xE9 would be negative and its shifted value would
    // index before the start of digits.
    auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 0x0F];
  }
  return out;
}

// Gives 0 to 15 for a digit in either case ('B' is 1 + 10 = 11) and -1 for other characters, which
// from_hex turns into an error.
int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads pairs of hexadecimal digits; spaces and tabs between pairs are
// ignored. Anything else is a usage error about what.
std::string from_hex(std::string_view text, const std::string &what) {
  std::string out;
  // The first digit of an unfinished pair, or -1 between pairs. It decides whether a blank may be
  // skipped, so "41 42" is read as two bytes while "4 1" is refused.
  int high = -1;
  for (char c : text) {
    if (high < 0 && (c == ' ' || c == '\t'))
      continue;
    int d = hex_digit(c);
    if (d < 0)
      throw CLI::ValidationError(what,
                                 quoted(text) + " is not bytes in hexadecimal (pairs of 0-9, a-f)");
    if (high < 0) {
      high = d;
    } else {
      // "4" then "1" gives 4 * 16 + 1 = 65, the letter A; the largest pair gives 255, so a pair
      // always fits one byte.
      out += static_cast<char>(high * 16 + d);
      high = -1;
    }
  }
  // A digit still waiting here has no partner. Empty text never sets one and gives an empty
  // result.
  if (high >= 0)
    throw CLI::ValidationError(what, quoted(text) + " has an odd number of hexadecimal digits");
  return out;
}

void add_tokens(CLI::App &app) {
  auto *cmd = app.add_subcommand(
      "tokens", "Print the number of tokens of TEXT between the bytes of DELIMITERS, then each "
                "token on a line of its own (a text over 1023 characters has none)");
  auto text = std::make_shared<std::string>(), delimiters = std::make_shared<std::string>();
  cmd->add_option("TEXT", *text, text_help)->required();
  cmd->add_option("DELIMITERS", *delimiters, "Every byte of it is a delimiter")->required();
  cmd->callback([text, delimiters] {
    for_each_input(*text, [&](std::string_view t) {
      auto all = lexivor::tokens(t, *delimiters);
      // The count comes first, so a text without tokens still prints a line, 0.
      print_number(static_cast<long long>(all.size()));
      for (const auto &token : all)
        print_line(token);
    });
  });
}

void add_token(CLI::App &app) {
  auto *cmd = app.add_subcommand(
      "token", "Print token number N of TEXT between the bytes of DELIMITERS (N below 1 gives "
               "the first, beyond the count the last; no token prints an empty line)");
  auto text = std::make_shared<std::string>(), delimiters = std::make_shared<std::string>(),
       number = std::make_shared<std::string>();
  cmd->add_option("TEXT", *text, text_help)->required();
  cmd->add_option("DELIMITERS", *delimiters, "Every byte of it is a delimiter")->required();
  cmd->add_option("N", *number,
                  "The token's number, counted from 1 (" + numbers::range_words() + ")")
      ->required();
  cmd->callback([text, delimiters, number] {
    int16_t n = parse_int16(*number, "N");
    for_each_input(*text,
                   [&](std::string_view t) { print_line(lexivor::token(t, *delimiters, n)); });
  });
}

void add_rewrite(CLI::App &app, const char *name, const char *help,
                 std::string (*rewrite)(std::string_view)) {
  auto *cmd = app.add_subcommand(name, help);
  auto text = std::make_shared<std::string>();
  cmd->add_option("TEXT", *text, text_help)->required();
  cmd->callback([text, rewrite] {
    for_each_input(*text, [rewrite](std::string_view t) { print_line(rewrite(t)); });
  });
}

void add_cipher(CLI::App &app, const char *name, const char *help,
                std::string (*cipher)(std::string_view, int)) {
  auto *cmd = app.add_subcommand(name, help);
  auto key = std::make_shared<std::string>(), text = std::make_shared<std::string>();
  auto hex = std::make_shared<bool>(false);
  cmd->add_option("KEY", *key,
                  "The key, from 1 to 64 (others, to " + numbers::range_words() +
                      ", are taken as the nearest)")
      ->required();
  cmd->add_option("TEXT", *text, text_help)->required();
  cmd->add_flag("--hex", *hex,
                "Read TEXT and print the result as bytes in hexadecimal (\"41420d\"); "
                "without it the result's bytes are written as they are. A NUL byte ends the "
                "text: the bytes from it on are printed as they are, after a space");
  cmd->callback([key, text, hex, cipher] {
    int16_t k = parse_int16(*key, "KEY");
    long long line = 0;
    for_each_input(*text, [&](std::string_view t) {
      ++line;
      if (!*hex) {
        print_line(cipher(t, k));
        return;
      }
      std::string bytes =
          from_hex(t, *text != "-" ? std::string("TEXT")
                                   : "TEXT (line " + std::to_string(line) + " of standard input)");
      // A NUL byte ends the text: the bytes from it on are kept as they
      // are, after a space that shows where the text ended (and that reads
      // back as hexadecimal).
      std::size_t end = std::min(bytes.find('\0'), bytes.size());
      std::string out = to_hex(cipher(std::string_view(bytes).substr(0, end), k));
      if (end < bytes.size())
        out += ' ' + to_hex(std::string_view(bytes).substr(end));
      print_line(out);
    });
  });
}

} // namespace

void add_text_commands(CLI::App &app) {
  add_tokens(app);
  add_token(app);
  // Functions that take a text and return a string fit add_rewrite; those that also take a key go
  // through add_cipher.
  add_rewrite(app, "reverse", "Print TEXT with its bytes in reverse order", lexivor::reversed);
  add_rewrite(app, "name",
              "Print TEXT with the first letter of every word as a capital (up to its first "
              "carriage return; over 240 characters: String Too Long)",
              lexivor::to_name);
  add_cipher(app, "encrypt",
             "Encipher TEXT with KEY: reversed, and its bytes shifted up (over 240 characters: "
             "String Too Long)",
             lexivor::encrypt);
  add_cipher(app, "decrypt", "Decipher TEXT enciphered with KEY", lexivor::decrypt);
}

} // namespace lxv::cli
