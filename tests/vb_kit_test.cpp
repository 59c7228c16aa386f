// The Visual Basic files we ship (import/*.bas, import/**/*.frm) against the
// export table (src/frame/exports.txt) and the sizes of lexivor.h: every
// Declare of LEXIVOR.DLL names its export by Alias, with its ordinal in the
// comment above it, and passes and answers what the export takes and gives,
// in both #If VBA7 branches; every constant is the header's; every buffer a
// wrapper sizes holds its export's longest answer; every wrapper calls the
// DLL. The checks run on mutated copies too, to show that they catch what
// they are for.
#include "vb_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lxv::vb::Branch;
using lxv::vb::Declare;
using lxv::vb::Module;
using lxv::vb::same_name;
using lxv::vb::upper;

const fs::path source_dir = LXV_SOURCE_DIR;

struct Export {
  int ordinal = 0;
  std::string name, result;
  std::vector<std::string> types; // "int", "long", "COLORREF", "LPSTR", "const LPSTR", "HDC"
};

// The exports of the Windows DLL that Visual Basic declares: the 22, and
// with all the library's own lxv_ functions too (which the wrappers may
// declare for themselves).
std::vector<Export> read_exports(bool all = false) {
  std::string text;
  lxv::vb::read_text((source_dir / "src/frame/exports.txt").string(), text);
  static const std::regex entry(R"(^@(\d+)\s+(\w+)\s+(.*?)\s*\(([^)]*)\)\s*(\[[^\]]*\]\s*)*$)");
  std::vector<Export> out;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, entry) || (!all && m[2].str().rfind("lxv_", 0) == 0) ||
        line.find("[posix]") != std::string::npos)
      continue;
    Export e{std::stoi(m[1].str()), m[2].str(), m[3].str(), {}};
    std::stringstream params(m[4].str());
    std::string p;
    while (std::getline(params, p, ',')) {
      p = lxv::vb::trim(p);
      e.types.push_back(lxv::vb::trim(p.substr(0, p.find_last_of(" \t"))));
    }
    out.push_back(e);
  }
  return out;
}

// Every "#define LXV_NAME 123" of lexivor.h.
std::map<std::string, long> read_header_sizes() {
  std::string text;
  lxv::vb::read_text((source_dir / "include/lexivor/lexivor.h").string(), text);
  static const std::regex define(R"(#define (LXV_\w+) (\d+))");
  std::map<std::string, long> out;
  for (std::sregex_iterator it(text.begin(), text.end(), define), end; it != end; ++it)
    out[(*it)[1].str()] = std::stol((*it)[2].str());
  return out;
}

struct Kit {
  std::vector<Export> exports = read_exports();
  std::vector<Export> all = read_exports(true);
  std::map<std::string, long> sizes = read_header_sizes();

  const Export *find(const std::string &alias) const {
    for (const Export &e : all)
      if (alias == e.name || alias == "#" + std::to_string(e.ordinal))
        return &e;
    return nullptr;
  }
  // The size of the export's result buffer, or 0 for none.
  long result_size(const Export &e) const {
    auto it = sizes.find("LXV_" + e.name + "_SIZE");
    return it == sizes.end() ? 0 : it->second;
  }
};

const Kit &kit() {
  static const Kit k;
  return k;
}

// The Visual Basic type a parameter of that table type is passed as, by
// value, in that branch.
std::string vb_type(const std::string &type, Branch branch) {
  if (type == "int")
    return "Integer";
  if (type == "long" || type == "COLORREF")
    return "Long";
  if (type == "LPSTR" || type == "const LPSTR")
    return "String";
  if (type == "HDC" || type == "size_t" || type == "size_t*")
    return branch == Branch::vba7 ? "LongPtr" : "Long";
  if (type == "int32_t")
    return "Long";
  if (type == "const char*" || type == "char*")
    return "String";
  return "?";
}

// Problems one a line, for a message.
std::string lines(const std::vector<std::string> &problems) {
  std::string out;
  for (const std::string &p : problems)
    out += p + "\n";
  return out;
}

std::string where(const Module &m, int line) { return m.file + ":" + std::to_string(line) + ": "; }

// What is wrong with the Declare statements of a module.
std::vector<std::string> declare_problems(const Module &m) {
  std::vector<std::string> out = m.problems;
  for (const Declare &d : m.declares) {
    std::string at = where(m, d.line) + d.name + ": ";
    if (d.branch == Branch::none)
      out.push_back(at + "outside #If VBA7 ... #Else ... #End If");
    if (d.ptr_safe != (d.branch == Branch::vba7))
      out.push_back(at + (d.ptr_safe ? "PtrSafe outside" : "no PtrSafe in") + " #If VBA7");
    if (d.alias.empty())
      out.push_back(at + "no Alias, so the editor's re-casing changes the name looked up");
    if (upper(d.lib).find("LEXIVOR") == std::string::npos)
      continue;
    if (d.lib != "LEXIVOR.DLL")
      out.push_back(at + "Lib \"" + d.lib + "\" is not \"LEXIVOR.DLL\"");
    const Export *e = kit().find(d.alias);
    if (e == nullptr) {
      out.push_back(at + "Alias \"" + d.alias + "\" names no export");
      continue;
    }
    std::string ordinal = "' @" + std::to_string(e->ordinal) + " " + e->name;
    if (d.comment.rfind(ordinal, 0) != 0 ||
        (d.comment.size() > ordinal.size() &&
         std::isalnum(static_cast<unsigned char>(d.comment[ordinal.size()]))))
      out.push_back(at + "the comment above is not \"" + ordinal + "...\"");
    if (long size = kit().result_size(*e); size > 0) {
      std::string needed = "Space$(LXV_" + e->name + "_SIZE) (" + std::to_string(size) + ")";
      if (d.comment.find(needed) == std::string::npos)
        out.push_back(at + "the comment above does not give its buffer, " + needed);
    }
    if (d.params.size() != e->types.size()) {
      out.push_back(at + std::to_string(d.params.size()) + " parameters, the export has " +
                    std::to_string(e->types.size()));
      continue;
    }
    for (std::size_t i = 0; i < d.params.size(); ++i) {
      const auto &p = d.params[i];
      // A text the export writes may be the first element of a Byte array.
      bool bytes = !p.by_val && same_name(p.type, "Byte") && e->types[i] == "LPSTR";
      std::string want = vb_type(e->types[i], d.branch);
      // A number the function writes (size_t*) goes by reference.
      bool by_ref = e->types[i] == "size_t*";
      if (!bytes && !(p.by_val != by_ref && same_name(p.type, want)))
        out.push_back(at + "parameter " + p.name + " is not " + (by_ref ? "ByRef" : "ByVal") +
                      " ... As " + want + " (" + e->types[i] + ")");
    }
    if (e->result == "void") {
      if (d.is_function)
        out.push_back(at + "a Function, the export answers nothing (Sub)");
    } else if (!d.is_function) {
      out.push_back(at + "a Sub, the export answers " + e->result);
    } else if (!same_name(d.result, vb_type(e->result, d.branch))) {
      out.push_back(at + "answers " + d.result + ", the export " + e->result + " (" +
                    vb_type(e->result, d.branch) + ")");
    }
  }
  return out;
}

// What is wrong with the headers of the procedures of a module: a device
// context they take is a LongPtr under #If VBA7 and a Long before it.
std::vector<std::string> header_problems(const Module &m) {
  std::vector<std::string> out;
  for (const auto &p : m.procedures)
    for (const auto &h : p.headers)
      for (const auto &param : h.params) {
        if (!same_name(param.name, "hDC"))
          continue;
        std::string want = vb_type("HDC", h.branch);
        if (h.branch == Branch::none)
          out.push_back(where(m, h.line) + p.name + " takes " + param.name +
                        " outside #If VBA7 ... #Else ... #End If");
        else if (!same_name(param.type, want))
          out.push_back(where(m, h.line) + p.name + " takes " + param.name + " As " + param.type +
                        " in " + lxv::vb::branch_name(h.branch) + ", not " + want);
      }
  return out;
}

// What is wrong with the constants of a module: each LXV_ one is the
// header's.
std::vector<std::string> constant_problems(const Module &m) {
  std::vector<std::string> out;
  auto values = lxv::vb::constant_values({m});
  for (const auto &c : m.consts) {
    if (upper(c.name).rfind("LXV_", 0) != 0)
      continue;
    auto h = kit().sizes.find(upper(c.name));
    if (h == kit().sizes.end())
      out.push_back(where(m, c.line) + c.name + " is not in lexivor.h");
    else if (values.count(upper(c.name)) == 0 || values[upper(c.name)] != h->second)
      out.push_back(where(m, c.line) + c.name + " = " + c.value + ", lexivor.h says " +
                    std::to_string(h->second));
  }
  return out;
}

// What is wrong with the buffers the procedures of a module size: each is a
// constant of the declarations, and a procedure that calls an export with a
// result buffer sizes one that holds its longest answer.
std::vector<std::string> buffer_problems(const Module &m, const std::vector<Module> &all) {
  std::vector<std::string> out;
  auto values = lxv::vb::constant_values(all);
  std::map<std::string, const Export *> callable; // Declare name -> export
  for (const Module &other : all)
    for (const Declare &d : other.declares)
      if (const Export *e = kit().find(d.alias); e != nullptr && d.lib == "LEXIVOR.DLL")
        callable[upper(d.name)] = e;
  for (const auto &p : m.procedures) {
    long largest = 0;
    for (const std::string &b : p.buffers) {
      auto v = values.find(upper(b));
      if (v == values.end())
        out.push_back(where(m, p.line) + p.name + ": a buffer of " + b +
                      ", which is no constant of the declarations");
      else
        largest = std::max(largest, v->second);
    }
    for (const auto &[name, e] : callable) {
      long size = kit().result_size(*e);
      if (p.names.count(name) != 0 && size > largest)
        out.push_back(where(m, p.line) + p.name + " calls " + e->name + " with no buffer of LXV_" +
                      e->name + "_SIZE (" + std::to_string(size) + ")");
    }
  }
  return out;
}

// What keeps the wrappers from standing alone beside a project's own names:
// a Public Declare or constant of theirs, or a name of the declarations
// (bas) that they use without declaring it themselves.
std::vector<std::string> standalone_problems(const Module &wrappers, const Module &bas) {
  std::vector<std::string> out;
  std::set<std::string> own, theirs;
  for (const Declare &d : wrappers.declares) {
    own.insert(upper(d.name));
    if (d.is_public)
      out.push_back(where(wrappers, d.line) + d.name + ": a Public Declare");
  }
  for (const auto &c : wrappers.consts) {
    own.insert(upper(c.name));
    if (c.is_public)
      out.push_back(where(wrappers, c.line) + c.name + ": a Public Const");
  }
  for (const Declare &d : bas.declares)
    theirs.insert(upper(d.name));
  for (const auto &c : bas.consts)
    theirs.insert(upper(c.name));
  for (const auto &p : wrappers.procedures)
    for (const std::string &n : p.names)
      if (theirs.count(n) != 0 && own.count(n) == 0)
        out.push_back(where(wrappers, p.line) + p.name + " uses " + n + ", declared only in " +
                      bas.file);
  return out;
}

// The modules we ship, read from the source tree.
std::vector<Module> shipped_modules() {
  std::vector<Module> out;
  for (const auto &entry : fs::recursive_directory_iterator(source_dir / "import")) {
    std::string ext = entry.path().extension().string();
    if (ext != ".bas" && ext != ".frm")
      continue;
    std::string text;
    lxv::vb::read_text(entry.path().string(), text);
    out.push_back(lxv::vb::parse(fs::relative(entry.path(), source_dir).string(), text));
  }
  std::sort(out.begin(), out.end(),
            [](const Module &a, const Module &b) { return a.file < b.file; });
  return out;
}

const Module &module_named(const std::vector<Module> &modules, const std::string &file) {
  for (const Module &m : modules)
    if (m.file == file)
      return m;
  static const Module none;
  ADD_FAILURE() << file << " is not shipped";
  return none;
}

TEST(VbKit, EveryShippedFileIsRead) {
  std::vector<std::string> files;
  for (const Module &m : shipped_modules())
    files.push_back(m.file);
  for (const char *file :
       {"import/LEXIVOR.bas", "import/LexivorWrappers.bas", "import/samples/LexivorExcelSample.bas",
        "import/samples/LexivorSample.frm"})
    EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
}

TEST(VbKit, EveryDeclareMatchesTheExportTable) {
  for (const Module &m : shipped_modules())
    EXPECT_EQ(lines(declare_problems(m)), "") << m.file;
}

TEST(VbKit, EveryWrapperTakesTheDeviceContextAtItsWidth) {
  for (const Module &m : shipped_modules())
    EXPECT_EQ(lines(header_problems(m)), "") << m.file;
}

TEST(VbKit, EveryExportIsDeclaredByItsNameInBothBranches) {
  auto modules = shipped_modules();
  const Module &bas = module_named(modules, "import/LEXIVOR.bas");
  for (const Export &e : kit().exports)
    for (Branch b : {Branch::vba7, Branch::legacy}) {
      int found = 0;
      for (const Declare &d : bas.declares)
        found += d.branch == b && d.name == e.name && d.alias == e.name;
      EXPECT_EQ(found, 1) << e.name << " in " << lxv::vb::branch_name(b);
    }
}

TEST(VbKit, EveryConstantIsTheHeaders) {
  auto modules = shipped_modules();
  for (const Module &m : modules)
    EXPECT_EQ(lines(constant_problems(m)), "") << m.file;
  // Every result size is declared for Visual Basic.
  auto values = lxv::vb::constant_values({module_named(modules, "import/LEXIVOR.bas")});
  for (const Export &e : kit().exports) {
    if (kit().result_size(e) > 0) {
      EXPECT_EQ(values["LXV_" + e.name + "_SIZE"], kit().result_size(e)) << e.name;
    }
  }
}

TEST(VbKit, EveryBufferHoldsTheLongestAnswer) {
  auto modules = shipped_modules();
  for (const Module &m : modules)
    EXPECT_EQ(lines(buffer_problems(m, modules)), "") << m.file;
}

// Every public function of the wrappers calls a function declared for a
// DLL (the helper LexTrim aside), every export but the unload notice has a
// wrapper, and the samples call only wrappers that exist.
TEST(VbKit, EveryWrapperCallsADeclaredFunction) {
  auto modules = shipped_modules();
  std::set<std::string> declared;
  for (const Module &m : modules)
    for (const Declare &d : m.declares)
      declared.insert(upper(d.name));
  const Module &wrappers = module_named(modules, "import/LexivorWrappers.bas");
  std::set<std::string> called, wrapper_names;
  for (const auto &p : wrappers.procedures) {
    wrapper_names.insert(upper(p.name));
    bool calls = false;
    for (const std::string &n : p.names)
      if (declared.count(n) != 0) {
        calls = true;
        called.insert(n);
      }
    if (p.is_public && !same_name(p.name, "LexTrim")) {
      EXPECT_TRUE(calls) << p.name << " calls no declared function";
    }
  }
  for (const Export &e : kit().exports) {
    if (e.name != "WEP") {
      EXPECT_EQ(called.count(e.name), 1u) << e.name << " has no wrapper";
    }
  }
  for (const Module &m : modules) {
    if (m.file.find("samples/") == std::string::npos)
      continue;
    for (const auto &p : m.procedures)
      for (const std::string &n : p.names) {
        if (n.rfind("LEX", 0) == 0 && n != "LEXIVOR") {
          EXPECT_EQ(wrapper_names.count(n), 1u) << m.file << ": " << p.name << " calls " << n;
        }
      }
  }
}

// The wrappers need no other module and add no Public name but their own
// Lex functions, so a project with an Encrypt of its own can import them.
TEST(VbKit, TheWrappersStandAlone) {
  auto modules = shipped_modules();
  const Module &wrappers = module_named(modules, "import/LexivorWrappers.bas");
  const Module &bas = module_named(modules, "import/LEXIVOR.bas");
  EXPECT_EQ(lines(standalone_problems(wrappers, bas)), "");
  for (const auto &p : wrappers.procedures) {
    if (p.is_public) {
      EXPECT_EQ(upper(p.name).rfind("LEX", 0), 0u) << p.name;
    }
  }
  // The justified line leaves no justification behind in the device context.
  for (const auto &p : wrappers.procedures) {
    if (same_name(p.name, "LexJustifyLine")) {
      EXPECT_EQ(p.names.count("SETTEXTJUSTIFICATION"), 1u);
    }
  }
}

// The project of the Visual Basic 6 sample names files that are there.
TEST(VbKit, TheSampleProjectNamesItsFiles) {
  std::string text;
  fs::path vbp = source_dir / "import/samples/LexivorSample.vbp";
  ASSERT_TRUE(lxv::vb::read_text(vbp.string(), text));
  static const std::regex file_line(R"((?:Form|Module)=(?:[^;\r\n]*;\s*)?([^\r\n]+))");
  int files = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), file_line), end; it != end; ++it) {
    std::string name = (*it)[1].str();
    std::replace(name.begin(), name.end(), '\\', '/');
    EXPECT_TRUE(fs::exists(vbp.parent_path() / name)) << name;
    ++files;
  }
  EXPECT_EQ(files, 2); // the form and the wrappers, which need no other module
}

// The checks on faults made in a copy of the declarations and the wrappers:
// each fault is found, and named.
TEST(VbKit, TheChecksFindEachFault) {
  std::string bas, wrappers;
  ASSERT_TRUE(lxv::vb::read_text((source_dir / "import/LEXIVOR.bas").string(), bas));
  ASSERT_TRUE(lxv::vb::read_text((source_dir / "import/LexivorWrappers.bas").string(), wrappers));
  struct Fault {
    const char *what;
    bool in_wrappers;
    std::string from, to;
    const char *found;
  };
  const Fault faults[] = {
      {"no Alias", false, "Sub DIRFROMPATH Lib \"LEXIVOR.DLL\" Alias \"DIRFROMPATH\"",
       "Sub DIRFROMPATH Lib \"LEXIVOR.DLL\"", "no Alias"},
      {"an Alias re-cased", false, "Alias \"COUNTWORDS\"", "Alias \"CountWords\"",
       "names no export"},
      {"another Lib", false, "Sub TONAME Lib \"LEXIVOR.DLL\"", "Sub TONAME Lib \"LEXIVOR\"",
       "is not \"LEXIVOR.DLL\""},
      {"a 16-bit int as Long", false, "(ByVal value As Integer", "(ByVal value As Long",
       "parameter value"},
      {"a text by reference", false, "(ByVal lpAmount As String", "(lpAmount As String",
       "parameter lpAmount"},
      {"a colour as Integer", false, "ByVal TheColor As Long", "ByVal TheColor As Integer",
       "parameter TheColor"},
      {"a Long device context in VBA 7", false, "(ByVal TheHDC As LongPtr", "(ByVal TheHDC As Long",
       "parameter TheHDC"},
      {"a LongPtr device context before VBA 7", false, "(ByVal dc As Long,",
       "(ByVal dc As LongPtr,", "parameter dc"},
      {"a count answered as Long", false, "() As Integer", "() As Long", "answers Long"},
      {"a procedure declared as Function", false, "Sub REVERSESTRING", "Function REVERSESTRING",
       "a Function"},
      {"a parameter left out", false, ", ByVal KeyCode As Integer)", ")", "1 parameters"},
      {"a wrong ordinal", false, "' @14 COUNTWORDS", "' @13 COUNTWORDS", "comment above"},
      {"a wrong size in a comment", false, "Space$(LXV_GETTOKEN_SIZE) (1024)",
       "Space$(LXV_GETTOKEN_SIZE) (256)", "does not give its buffer"},
      {"a wrong constant", false, "LXV_DIRFROMPATH_SIZE As Long = 66",
       "LXV_DIRFROMPATH_SIZE As Long = 65", "lexivor.h says 66"},
      {"a small buffer", true, "Result = Space$(LXV_GETROMANNUMBER_SIZE)",
       "Result = Space$(LXV_GETORDINALEXT_SIZE)", "with no buffer of LXV_GETROMANNUMBER_SIZE (44)"},
      {"a buffer of a number", true, "Result = Space$(LXV_GETTOKEN_SIZE)", "Result = Space$(256)",
       "which is no constant"},
      {"no PtrSafe", true, "Private Declare PtrSafe Function GetSysColor",
       "Private Declare Function GetSysColor", "no PtrSafe"},
      {"a Public Declare in the wrappers", true, "Private Declare PtrSafe Sub GETTOKEN ",
       "Public Declare PtrSafe Sub GETTOKEN ", "GETTOKEN: a Public Declare"},
      {"a Public constant in the wrappers", true, "Private Const LXV_GETTOKEN_SIZE",
       "Public Const LXV_GETTOKEN_SIZE", "LXV_GETTOKEN_SIZE: a Public Const"},
      {"a constant the wrappers do not declare", true,
       "Private Const LXV_GETROMANNUMBER_SIZE As Long = 44", "",
       "LexRoman uses LXV_GETROMANNUMBER_SIZE, declared only in"},
      {"a size_t as Long in VBA 7", true, "ByVal length As LongPtr", "ByVal length As Long",
       "parameter length is not ByVal ... As LongPtr (size_t)"},
      {"a written size by value", true, "ByRef where As LongPtr", "ByVal where As LongPtr",
       "parameter where is not ByRef"},
      {"a Long device context in a wrapper under VBA 7", true,
       "Public Sub LexJustifyLine(ByVal hDC As LongPtr",
       "Public Sub LexJustifyLine(ByVal hDC As Long",
       "LexJustifyLine takes hDC As Long in #If VBA7, not LongPtr"},
  };
  for (const Fault &f : faults) {
    std::string text = f.in_wrappers ? wrappers : bas;
    std::size_t at = text.find(f.from);
    ASSERT_NE(at, std::string::npos) << f.what << ": " << f.from;
    text.replace(at, f.from.size(), f.to);
    Module changed = lxv::vb::parse("changed", text);
    Module other = lxv::vb::parse("other", f.in_wrappers ? bas : wrappers);
    std::vector<std::string> problems = declare_problems(changed);
    for (const auto &p : constant_problems(changed))
      problems.push_back(p);
    for (const auto &p : buffer_problems(changed, {changed, other}))
      problems.push_back(p);
    for (const auto &p : header_problems(changed))
      problems.push_back(p);
    if (f.in_wrappers)
      for (const auto &p : standalone_problems(changed, other))
        problems.push_back(p);
    EXPECT_NE(lines(problems).find(f.found), std::string::npos)
        << f.what << " is not found; the problems found:\n"
        << lines(problems);
  }
}

} // namespace
