// A reader of the Visual Basic files we ship (import/*.bas, *.frm): their
// Declare statements with the #If VBA7 branch each lies in and the comment
// line above it, their constants, and their procedures with the buffers
// they size (Space$, String$, String * n) and the names they use. Shared by
// the Linux checker of the declarations and the Wine test that runs the
// wrappers' calling patterns, so both read the files alike. Visual Basic
// names are compared without regard to case, as the language does.
#ifndef LXV_TESTS_VB_MODULE_H
#define LXV_TESTS_VB_MODULE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lxv::vb {

inline std::string upper(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

inline bool same_name(const std::string &a, const std::string &b) { return upper(a) == upper(b); }

// Where a line lies: outside every #If VBA7, in its VBA 7 branch, or in its
// #Else branch (Visual Basic 6 and VBA 6).
enum class Branch { none, vba7, legacy };

inline const char *branch_name(Branch b) {
  return b == Branch::vba7 ? "#If VBA7" : b == Branch::legacy ? "#Else of #If VBA7" : "no #If VBA7";
}

struct Param {
  bool by_val = false; // ByVal written; anything else passes by reference
  std::string name;
  std::string type;
};

struct Declare {
  int line = 0;
  Branch branch = Branch::none;
  bool is_public = false;
  bool ptr_safe = false;
  bool is_function = false;
  std::string name, lib, alias, result;
  std::vector<Param> params;
  std::string comment; // the comment lines right above, joined by blanks, or empty
};

struct Const {
  int line = 0;
  bool is_public = false; // Public or Global; a module's plain Const is Private
  std::string name, type, value;
};

// One header line of a procedure: a procedure may have one in each branch
// of an #If VBA7, to take a LongPtr there and a Long before VBA 7.
struct Header {
  int line = 0;
  Branch branch = Branch::none;
  std::vector<Param> params;
};

struct Procedure {
  int line = 0;
  bool is_public = false;
  std::string name;
  std::vector<Header> headers;
  std::vector<std::string> buffers; // arguments of Space$, String$ and String * n
  std::set<std::string> names;      // every identifier of the body, upper case
};

struct Module {
  std::string file;
  std::vector<Declare> declares;
  std::vector<Const> consts;
  std::vector<Procedure> procedures;
  std::vector<std::string> problems; // lines that could not be read
};

// The code of a line without its comment (a ' outside a string literal).
inline std::string code_of(const std::string &line) {
  bool in_string = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"')
      in_string = !in_string;
    else if (line[i] == '\'' && !in_string)
      return line.substr(0, i);
  }
  return line;
}

inline std::string trim(const std::string &s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos)
    return "";
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The identifiers of code outside its string literals, upper case.
inline std::set<std::string> identifiers(const std::string &code) {
  std::set<std::string> out;
  bool in_string = false;
  std::string word;
  auto flush = [&] {
    if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])))
      out.insert(upper(word));
    word.clear();
  };
  for (char c : code) {
    if (c == '"') {
      flush();
      in_string = !in_string;
    } else if (!in_string && (std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  return out;
}

// The arguments of every call of one of `functions` in code: the text
// between its parentheses.
inline std::vector<std::string> call_arguments(const std::string &code,
                                               const std::vector<std::string> &functions) {
  std::vector<std::string> out;
  std::string up = upper(code);
  for (const std::string &f : functions) {
    std::string key = upper(f) + "(";
    for (std::size_t at = up.find(key); at != std::string::npos; at = up.find(key, at + 1)) {
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(up[at - 1])) || up[at - 1] == '_'))
        continue;
      std::size_t open = at + key.size() - 1;
      int depth = 0;
      for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == '(')
          ++depth;
        else if (code[i] == ')' && --depth == 0) {
          out.push_back(trim(code.substr(open + 1, i - open - 1)));
          break;
        }
      }
    }
  }
  return out;
}

inline std::vector<Param> read_params(const std::string &text, std::string &problem) {
  std::vector<Param> out;
  if (trim(text).empty())
    return out;
  // An Optional parameter may give its default ("= \"\"", "= 0").
  static const std::regex param(
      R"(^\s*(?:Optional\s+)?(?:(ByVal|ByRef)\s+)?(\w+)(?:\s*\(\s*\))?\s+As\s+(\w+)\s*(?:=\s*[^,]*)?$)",
      std::regex::icase);
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    std::smatch m;
    if (!std::regex_match(item, m, param)) {
      problem = "cannot read the parameter '" + trim(item) + "'";
      return out;
    }
    out.push_back({same_name(m[1].str(), "ByVal"), m[2].str(), m[3].str()});
  }
  return out;
}

// Reads a module from its text (CR LF or LF line ends, continued lines
// joined).
inline Module parse(const std::string &file, const std::string &text) {
  Module module;
  module.file = file;
  std::vector<std::pair<int, std::string>> lines;
  {
    std::stringstream in(text);
    std::string raw, joined;
    int number = 0, first = 0;
    while (std::getline(in, raw)) {
      ++number;
      if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
      if (joined.empty())
        first = number;
      std::string code = code_of(raw);
      std::string t = trim(code);
      if (t.size() >= 2 && t.compare(t.size() - 2, 2, " _") == 0) {
        joined += t.substr(0, t.size() - 1);
        continue;
      }
      joined += raw;
      lines.emplace_back(first, joined);
      joined.clear();
    }
  }

  static const std::regex if_line(R"(^\s*#If\s+(.*?)\s+Then\s*$)", std::regex::icase);
  static const std::regex else_line(R"(^\s*#Else\s*$)", std::regex::icase);
  static const std::regex end_if_line(R"(^\s*#End\s+If\s*$)", std::regex::icase);
  static const std::regex declare_line(
      R"re(^\s*(?:(Public|Private)\s+)?Declare\s+(PtrSafe\s+)?(Sub|Function)\s+(\w+)\s+Lib\s+"([^"]*)"(?:\s+Alias\s+"([^"]*)")?\s*\((.*)\)(?:\s+As\s+(\w+))?\s*$)re",
      std::regex::icase);
  static const std::regex const_line(
      R"(^\s*(?:(Public|Private|Global)\s+)?Const\s+(\w+)(?:\s+As\s+(\w+))?\s*=\s*(.*?)\s*$)",
      std::regex::icase);
  static const std::regex proc_line(
      R"(^\s*(?:(Public|Private|Friend)\s+)?(?:Static\s+)?(Sub|Function|Property\s+\w+)\s+(\w+)\s*\((.*?)\)(?:\s+As\s+\w+(?:\(\))?)?\s*$)",
      std::regex::icase);
  static const std::regex end_proc_line(R"(^\s*End\s+(Sub|Function|Property)\s*$)",
                                        std::regex::icase);
  static const std::regex fixed_string(R"(\bAs\s+String\s*\*\s*(\w+))", std::regex::icase);

  struct Cond {
    bool vba7;
    Branch outer;
    bool in_else;
  };
  std::vector<Cond> conds;
  auto branch = [&] {
    for (auto it = conds.rbegin(); it != conds.rend(); ++it)
      if (it->vba7)
        return it->in_else ? Branch::legacy : Branch::vba7;
    return Branch::none;
  };
  Procedure *proc = nullptr;
  bool proc_has_body = false;
  std::string previous_comment;
  for (const auto &[number, line] : lines) {
    std::string code = trim(code_of(line));
    std::smatch m;
    std::string comment;
    if (code.empty() && trim(line).rfind('\'', 0) == 0)
      comment = trim(line);
    if (std::regex_match(code, m, if_line)) {
      conds.push_back({same_name(trim(m[1].str()), "VBA7"), branch(), false});
    } else if (std::regex_match(code, else_line)) {
      if (conds.empty())
        module.problems.push_back("line " + std::to_string(number) + ": #Else without #If");
      else
        conds.back().in_else = true;
    } else if (std::regex_match(code, end_if_line)) {
      if (conds.empty())
        module.problems.push_back("line " + std::to_string(number) + ": #End If without #If");
      else
        conds.pop_back();
    } else if (std::regex_match(code, m, declare_line)) {
      Declare d;
      d.line = number;
      d.branch = branch();
      d.is_public = !same_name(m[1].str(), "Private");
      d.ptr_safe = m[2].matched;
      d.is_function = same_name(m[3].str(), "Function");
      d.name = m[4].str();
      d.lib = m[5].str();
      d.alias = m[6].str();
      std::string problem;
      d.params = read_params(m[7].str(), problem);
      if (!problem.empty())
        module.problems.push_back("line " + std::to_string(number) + ": " + problem);
      d.result = m[8].str();
      d.comment = previous_comment;
      module.declares.push_back(d);
    } else if (code.find("Declare ") != std::string::npos &&
               code.find("Declare ") < code.find('(')) {
      module.problems.push_back("line " + std::to_string(number) +
                                ": cannot read the Declare: " + code);
    } else if (proc == nullptr && std::regex_match(code, m, const_line)) {
      module.consts.push_back({number,
                               same_name(m[1].str(), "Public") || same_name(m[1].str(), "Global"),
                               m[2].str(), m[3].str(), m[4].str()});
    } else if (std::regex_match(code, m, proc_line)) {
      // A header given twice, once in each branch of an #If, opens one
      // procedure.
      if (proc == nullptr || proc_has_body || !same_name(proc->name, m[3].str())) {
        if (proc != nullptr)
          module.problems.push_back("line " + std::to_string(number) + ": " + proc->name +
                                    " has no End");
        module.procedures.push_back({});
        proc = &module.procedures.back();
        proc->line = number;
        proc->is_public = !same_name(m[1].str(), "Private");
        proc->name = m[3].str();
        proc_has_body = false;
      }
      std::string problem;
      proc->headers.push_back({number, branch(), read_params(m[4].str(), problem)});
      if (!problem.empty())
        module.problems.push_back("line " + std::to_string(number) + ": " + problem);
    } else if (std::regex_match(code, end_proc_line)) {
      proc = nullptr;
    } else if (proc != nullptr && !code.empty()) {
      proc_has_body = true;
      for (const std::string &a : call_arguments(code, {"Space$", "Space", "String$", "String"}))
        proc->buffers.push_back(a.substr(0, a.find(',')));
      for (std::sregex_iterator it(code.begin(), code.end(), fixed_string), end; it != end; ++it)
        proc->buffers.push_back((*it)[1].str());
      for (const std::string &id : identifiers(code))
        proc->names.insert(id);
    }
    if (comment.empty())
      previous_comment.clear();
    else
      previous_comment += (previous_comment.empty() ? "" : " ") + comment;
  }
  if (!conds.empty())
    module.problems.push_back("an #If has no #End If");
  if (proc != nullptr)
    module.problems.push_back(proc->name + " has no End");
  return module;
}

inline bool read_text(const std::string &path, std::string &text) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// The value of each whole-number constant of the modules, by upper-case name.
inline std::map<std::string, long> constant_values(const std::vector<Module> &modules) {
  std::map<std::string, long> out;
  for (const Module &m : modules)
    for (const Const &c : m.consts) {
      char *end = nullptr;
      long v = std::strtol(c.value.c_str(), &end, 10);
      if (!c.value.empty() && end != nullptr && *end == '\0')
        out[upper(c.name)] = v;
    }
  return out;
}

} // namespace lxv::vb

#endif
