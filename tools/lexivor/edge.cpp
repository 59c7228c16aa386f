// The tool's edge with the user's encoding: the codec of the run, the
// arguments converted to code page 1252 and texts quoted in messages.
#include "edge.h"
#include "cli.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace lxv::cli {

namespace {

std::vector<CLI::Option *> encoding_options; // --encoding of every command
std::unique_ptr<encoding::Codec> run_codec;
std::string codec_refused; // why --encoding's name gives no codec

} // namespace

const encoding::Codec &codec() {
  if (run_codec)
    return *run_codec;
  const CLI::Option *given = nullptr;
  for (const auto *option : encoding_options)
    if (option->count() > 0)
      given = option;
  std::string name = given != nullptr ? given->results().back() : encoding::user_encoding();
  run_codec = encoding::Codec::open(name, codec_refused);
  if (!run_codec) {
    // A locale whose encoding iconv does not know has its bytes taken as
    // they are, as the C locale has.
    if (given == nullptr)
      codec_refused.clear();
    std::string unused;
    run_codec = encoding::Codec::open(encoding::bytes, unused);
  }
  return *run_codec;
}

void end_run(const std::string &where, const std::string &message) {
  flush_output();
  std::fprintf(stderr, "lexivor: %s: %s\n", where.c_str(), message.c_str());
  std::exit(1);
}

void end_run(const std::string &message) {
  flush_output();
  std::fprintf(stderr, "lexivor: %s\n", message.c_str());
  std::exit(1);
}

void cannot_read(const std::string &where, const encoding::Failure &failure) {
  if (failure.kind == encoding::Failure::unheld)
    end_run(where, failure.message);
  end_run(where, failure.message + "; --encoding NAME reads text in another encoding, "
                                   "--encoding bytes takes bytes as they are");
}

void add_encoding_option(CLI::App *cmd) {
  auto *option = cmd->add_option(
      "--encoding", "The encoding of the text read and written, as iconv names it (default: the "
                    "locale's, and bytes in the C locale); bytes: every byte as it is, for text "
                    "already in the Windows character set (code page 1252)");
  option->type_name("NAME");
  option->check(CLI::Validator(
      [](std::string &) {
        codec();
        return codec_refused;
      },
      "", "encoding"));
  encoding_options.push_back(option);
}

std::string from_user(std::string_view text, std::string_view what) {
  const encoding::Codec &user = codec();
  if (!codec_refused.empty())
    throw CLI::ParseError("--encoding: " + codec_refused, CLI::ExitCodes::ValidationError);
  std::string out;
  encoding::Failure failure;
  if (!user.to_windows(text, out, failure))
    cannot_read(std::string(what), failure);
  return out;
}

namespace {

// Appends text to out with its control bytes escaped; with convert, from
// code page 1252 to the user's encoding, a byte that has no character
// there escaped too.
void append_shown(std::string &out, std::string_view text, bool convert) {
  auto escape = [&out](unsigned char b) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", b);
    out += hex;
  };
  while (!text.empty()) {
    auto b = static_cast<unsigned char>(text.front());
    if (b == '\r' || b == '\t' || b == '\n') {
      out += b == '\r' ? "\\r" : b == '\t' ? "\\t" : "\\n";
    } else if (b < 0x20 || b == 0x7F) {
      escape(b);
    } else {
      // A run of printable bytes.
      std::size_t n = 1;
      while (n < text.size() && static_cast<unsigned char>(text[n]) >= 0x20 && text[n] != 0x7F)
        ++n;
      std::string_view run = text.substr(0, n);
      encoding::Failure failure;
      if (!convert) {
        out += run;
      } else if (!codec().from_windows(run, out, failure)) {
        escape(static_cast<unsigned char>(run[failure.at]));
        n = failure.at + 1;
      }
      text.remove_prefix(n);
      continue;
    }
    text.remove_prefix(1);
  }
}

} // namespace

std::string quoted(std::string_view text, std::size_t length) {
  constexpr std::size_t shown = 80;
  std::string out = "'";
  append_shown(out, text.substr(0, shown), true);
  if (length > shown)
    return out + "...' (" + std::to_string(length) + " bytes)";
  return out + "'";
}

std::string quoted_as_given(std::string_view text) {
  std::string out = "'";
  append_shown(out, text, false);
  return out + "'";
}

} // namespace lxv::cli
