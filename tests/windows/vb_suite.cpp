// The Visual Basic files we ship, as Visual Basic runs them: every Declare of
// LEXIVOR.DLL finds its export by its Alias, and each wrapper's calling
// pattern (the buffer it sizes from a constant of LEXIVOR.bas, filled with
// spaces, or the caller's own text for a function working in place, then
// trimmed at the first NUL) is made here as Visual Basic makes it for a
// ByVal String: the String's bytes, the NUL Visual Basic keeps after them,
// and nothing that belongs to the String after that. The sizes are read
// from the shipped files themselves (copied beside this program), so a
// wrapper's buffer that is too small fails here: a write past the String
// lands on the guard bytes, or the answer fills the String and the trim
// finds no NUL.
#include "harness.h"
#include "vb_files.inc"
#include "vb_module.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using lxv::vb::Declare;
using lxv::vb::Module;
using lxv::wine::check;
using lxv::wine::Dll;
using lxv::wine::quoted;

std::vector<Module> &modules() {
  static std::vector<Module> all = [] {
    std::vector<Module> out;
    for (const char *file : lxv::wine::vb_files) {
      std::string text;
      check(lxv::vb::read_text(file, text), "cannot read %s", file);
      out.push_back(lxv::vb::parse(file, text));
    }
    return out;
  }();
  return all;
}

const Module *module_named(const char *file) {
  for (const Module &m : modules())
    if (m.file == file)
      return &m;
  check(false, "%s is not shipped", file);
  return nullptr;
}

// The export an Alias names, as Visual Basic's Declare finds it.
FARPROC resolve(const std::string &alias) {
  if (!alias.empty() && alias[0] == '#')
    return Dll::instance().by_ordinal(std::atoi(alias.c_str() + 1));
  return Dll::instance().by_name(alias.c_str());
}

// A ByVal String as Visual Basic passes it: its bytes, its own NUL, then
// guard bytes that belong to no String.
class VbString {
public:
  static constexpr std::size_t guard = 2048; // more than any answer, so an overrun stays here
  explicit VbString(const std::string &text) : length_(text.size()) {
    bytes_.assign(text.begin(), text.end());
    bytes_.push_back('\0');
    bytes_.insert(bytes_.end(), guard, static_cast<char>(0xA5));
  }
  static VbString spaces(std::size_t n) { return VbString(std::string(n, ' ')); }
  char *data() { return bytes_.data(); }
  unsigned char *bytes() { return reinterpret_cast<unsigned char *>(bytes_.data()); }
  bool guard_intact() const {
    for (std::size_t i = length_ + 1; i < bytes_.size(); ++i)
      if (static_cast<unsigned char>(bytes_[i]) != 0xA5)
        return false;
    return true;
  }
  // Whether the String (its first length bytes) holds a NUL.
  bool has_nul() const { return std::memchr(bytes_.data(), '\0', length_) != nullptr; }
  // LexTrim: the String before its first NUL, or all of it.
  std::string trimmed() const {
    const void *nul = std::memchr(bytes_.data(), '\0', length_);
    std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const char *>(nul) - bytes_.data()) : length_;
    return std::string(bytes_.data(), n);
  }

private:
  std::size_t length_;
  std::vector<char> bytes_;
};

// The function a wrapper of LexivorWrappers.bas reaches for the export, the
// buffer it sizes (the largest constant of its Space$ calls) and its name.
struct Wrapped {
  std::string wrapper;
  long size = -1;
  FARPROC proc = nullptr;
};

Wrapped wrapped(const char *export_name) {
  Wrapped out;
  const Module *wrappers = module_named("vb/LexivorWrappers.bas");
  if (wrappers == nullptr)
    return out;
  // The wrappers call their own Private Declares.
  auto values = lxv::vb::constant_values({*wrappers});
  for (const Declare &d : wrappers->declares) {
    bool by_val = true;
    for (const auto &param : d.params)
      by_val = by_val && param.by_val;
    if (d.alias != export_name || d.lib != "LEXIVOR.DLL" || !by_val)
      continue;
    for (const auto &p : wrappers->procedures) {
      if (p.names.count(lxv::vb::upper(d.name)) == 0)
        continue;
      out.wrapper = p.name;
      out.proc = resolve(d.alias);
      for (const std::string &b : p.buffers) {
        auto v = values.find(lxv::vb::upper(b));
        check(v != values.end(), "%s: the buffer %s is no constant", p.name.c_str(), b.c_str());
        if (v != values.end() && v->second > out.size)
          out.size = v->second;
      }
    }
  }
  check(out.proc != nullptr, "no wrapper calls %s", export_name);
  return out;
}

template <typename F> F *as(FARPROC p) {
  return reinterpret_cast<F *>(reinterpret_cast<void *>(p));
}

void check_aliases() {
  int declares = 0;
  for (const Module &m : modules())
    for (const Declare &d : m.declares) {
      if (d.lib != "LEXIVOR.DLL")
        continue;
      ++declares;
      check(!d.alias.empty() && resolve(d.alias) != nullptr,
            "%s:%d: %s finds no export by its Alias \"%s\"", m.file.c_str(), d.line, d.name.c_str(),
            d.alias.c_str());
    }
  check(declares >= 2 * 22, "only %d Declares of LEXIVOR.DLL are shipped", declares);
  // What a Declare without an Alias looks up once the editor has re-cased it.
  check(Dll::instance().by_name("CountWords") == nullptr, "\"CountWords\" is found");
}

// One answer of an export into a result buffer, and the longest answers.
struct ResultCase {
  const char *export_name;
  std::vector<std::string> inputs;
  void (*call)(FARPROC, const std::string &, char *);
};

const std::string long_token(LXV_TOKEN_TEXT_MAX, 'x');
const std::string long_dir = "C:\\" + std::string(70, 'D') + "\\NAME.EXT";
const std::vector<std::string> paths = {long_dir, "C:\\", "NAME", "C:\\DIR\\NAME.EXT",
                                        "C:\\DIRECTORY.EXTRA\\LONGFILENAME.TEXT"};

void call_path(FARPROC p, const std::string &in, char *out) {
  as<decltype(DIRFROMPATH)>(p)(in.c_str(), out);
}

const ResultCase result_cases[] = {
    {"GETWORDNUMBER",
     {"1777777777777777.77", "1373373373373373.73", "1234.56", "-1", "0"},
     [](FARPROC p, const std::string &in, char *out) {
       as<decltype(GETWORDNUMBER)>(p)(in.c_str(), out);
     }},
    {"GETROMANNUMBER",
     {"31888", "3888", "1", "0"},
     [](FARPROC p, const std::string &in, char *out) {
       as<decltype(GETROMANNUMBER)>(p)(static_cast<int16_t>(std::stoi(in)), out);
     }},
    {"GETORDINALEXT",
     {"1", "2", "3", "11", "21", "-1"},
     [](FARPROC p, const std::string &in, char *out) {
       as<decltype(GETORDINALEXT)>(p)(static_cast<int16_t>(std::stoi(in)), out);
     }},
    {"GETTOKEN",
     {long_token, long_token + ",b", "a,b,c", ""},
     [](FARPROC p, const std::string &in, char *out) {
       as<decltype(GETTOKEN)>(p)(in.c_str(), ",", 1, out);
     }},
    {"FULLFILENAMEFROMPATH", paths, call_path},
    {"FILENAMEONLYFROMPATH", paths, call_path},
    {"DIRFROMPATH", paths, call_path},
    {"DRIVEFROMPATH", paths, call_path},
    {"EXTFROMPATH", paths, call_path},
};

void check_result_buffers() {
  for (const ResultCase &c : result_cases) {
    Wrapped w = wrapped(c.export_name);
    if (w.proc == nullptr)
      continue;
    check(w.size > 0, "%s sizes no buffer for %s", w.wrapper.c_str(), c.export_name);
    if (w.size <= 0)
      continue;
    for (const std::string &in : c.inputs) {
      std::vector<char> roomy(4096, '\0');
      c.call(w.proc, in, roomy.data());
      VbString s = VbString::spaces(static_cast<std::size_t>(w.size));
      c.call(w.proc, in, s.data());
      std::string shown = quoted(in.size() > 40 ? in.substr(0, 40) + "..." : in);
      check(s.guard_intact(), "%s: %s(%s) writes past its String of %ld characters",
            w.wrapper.c_str(), c.export_name, shown.c_str(), w.size);
      check(s.has_nul(), "%s: %s(%s) fills its String of %ld characters: no NUL to trim at",
            w.wrapper.c_str(), c.export_name, shown.c_str(), w.size);
      check(s.trimmed() == roomy.data(), "%s: %s(%s) trims to %s, not %s", w.wrapper.c_str(),
            c.export_name, shown.c_str(), quoted(s.trimmed()).c_str(),
            quoted(roomy.data()).c_str());
    }
  }
}

// The functions that work in the caller's String: the wrapper passes its
// copy of the text and trims it, so neither the old tail after "String Too
// Long" nor the tail after a NUL that the shift made is answered.
void check_in_place() {
  Wrapped to_name = wrapped("TONAME");
  Wrapped encrypt = wrapped("ENCRYPT");
  Wrapped decrypt = wrapped("DECRYPT");
  Wrapped reverse = wrapped("REVERSESTRING");
  if (!to_name.proc || !encrypt.proc || !decrypt.proc || !reverse.proc)
    return;
  struct Case {
    Wrapped *w;
    std::string text;
    int16_t key;
    std::string trimmed;
  };
  const std::string too_long(LXV_NAME_TEXT_MAX + 1, 'x');
  const Case cases[] = {
      {&to_name, "john smith", 0, "John Smith"},
      {&to_name, too_long, 0, "String Too Long"},
      {&to_name, std::string(LXV_NAME_TEXT_MAX, 'x'), 0, "X" + std::string(239, 'x')},
      {&encrypt, too_long, 1, "String Too Long"},
      {&decrypt, too_long, 1, "String Too Long"},
      // Reversed to "dc\xFF" "ba"; the shift makes 0x00 of 0xFF, where the
      // answer ends, before the old "ba".
      {&encrypt,
       "ab\xFF"
       "cd",
       1, "ed"},
      {&encrypt, "Hello", 3, "roohK"},
      {&decrypt, "roohK", 3, "Hello"},
      {&reverse, "abc", 0, "cba"},
  };
  for (const Case &c : cases) {
    VbString s(c.text);
    if (c.w == &to_name)
      as<decltype(TONAME)>(c.w->proc)(s.data());
    else if (c.w == &reverse)
      as<decltype(REVERSESTRING)>(c.w->proc)(s.data());
    else
      as<decltype(ENCRYPT)>(c.w->proc)(s.data(), c.key);
    std::string shown = quoted(c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text);
    check(s.guard_intact(), "%s(%s) writes past the String", c.w->wrapper.c_str(), shown.c_str());
    check(s.trimmed() == c.trimmed, "%s(%s) trims to %s, not %s", c.w->wrapper.c_str(),
          shown.c_str(), quoted(s.trimmed()).c_str(), quoted(c.trimmed).c_str());
  }
}

// LexEncryptBytes and LexDecryptBytes: the bytes and a 0 byte after them,
// passed as the first element (ByRef ... As Byte); every byte outside the
// key's two sets comes back, 0x80 to 0xFE included.
void check_bytes_of(const Module &m) {
  FARPROC encrypt = nullptr, decrypt = nullptr;
  for (const Declare &d : m.declares)
    if (!d.params.empty() && !d.params.front().by_val) {
      (d.alias == "ENCRYPT" ? encrypt : decrypt) = resolve(d.alias);
    }
  check(encrypt != nullptr && decrypt != nullptr, "%s: no Byte-array Declares of the cipher",
        m.file.c_str());
  if (encrypt == nullptr || decrypt == nullptr)
    return;
  std::string data;
  for (int b = 0x20; b <= 0x78; ++b)
    data += static_cast<char>(b);
  for (int b = 0x80; b <= 0xC0; ++b)
    data += static_cast<char>(b);
  for (const std::string &part : {data.substr(0, 120), data.substr(120)}) {
    VbString work(part);
    as<decltype(ENCRYPT)>(encrypt)(work.data(), 1);
    check(work.guard_intact(), "ENCRYPTBYTES writes past the array");
    VbString back(work.trimmed());
    as<decltype(DECRYPT)>(decrypt)(back.data(), 1);
    check(back.guard_intact(), "DECRYPTBYTES writes past the array");
    check(back.trimmed() == part, "the bytes come back as %s", quoted(back.trimmed()).c_str());
  }
}

void check_bytes() {
  for (const char *file : {"vb/LEXIVOR.bas", "vb/LexivorWrappers.bas"}) {
    const Module *m = module_named(file);
    if (m != nullptr)
      check_bytes_of(*m);
  }
}

// LexAmountInWords' call of the cheque reader for a String: the text, its
// length bound, no style, a buffer of LXV_CHEQUE_SIZE spaces; the answer
// trimmed, or the status that raises its error.
void check_cheque() {
  const Module *wrappers = module_named("vb/LexivorWrappers.bas");
  if (wrappers == nullptr)
    return;
  FARPROC cheque = nullptr;
  for (const Declare &d : wrappers->declares)
    if (d.alias == "lxv_cheque_words")
      cheque = resolve(d.alias);
  auto values = lxv::vb::constant_values({*wrappers});
  long room = values.count("LXV_CHEQUE_SIZE") ? values["LXV_CHEQUE_SIZE"] : 0;
  check(cheque != nullptr && room == LXV_CHEQUE_SIZE, "no Declare of lxv_cheque_words, or no room");
  if (cheque == nullptr || room != LXV_CHEQUE_SIZE)
    return;
  struct Case {
    const char *text;
    int32_t status;
    const char *answer;
  };
  const Case cases[] = {
      {"1234.56", LXV_OK, "One Thousand Two Hundred Thirty-Four and 56/100"},
      {"1,234.56", LXV_OK, "One Thousand Two Hundred Thirty-Four and 56/100"},
      {"1.005", LXV_OK, "One and 01/100"},
      {"-5", LXV_E_RANGE, "Amount Out Of Range"},
      {"12abc", LXV_E_SYNTAX, "Unreadable Amount At Offset 2"},
      {"", LXV_E_SYNTAX, "Unreadable Amount At Offset 0"},
  };
  for (const Case &c : cases) {
    VbString text(c.text), out = VbString::spaces(static_cast<std::size_t>(room));
    size_t where = 0;
    int32_t status =
        as<decltype(lxv_cheque_words)>(cheque)(text.data(), std::strlen(c.text) * 2, nullptr, 0,
                                               out.data(), static_cast<size_t>(room), &where);
    check(out.guard_intact(), "lxv_cheque_words(%s) writes past its String", c.text);
    check(status == c.status && out.trimmed() == c.answer, "lxv_cheque_words(%s) is %d %s",
          quoted(c.text).c_str(), status, quoted(out.trimmed()).c_str());
  }
}

LXV_SUITE(vb) {
  check_cheque();
  check_aliases();
  check_result_buffers();
  check_in_place();
  check_bytes();
}

} // namespace
