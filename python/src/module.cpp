// lexivor._lexivor: the library's functions for Python, over the C interface
// (lexivor.h, surface.h) and the C++ one (lexivor.hpp, surface.hpp). Every
// answer is the library's own; the module only carries texts across (see
// text.h for how).
//
// The bindings are pybind11's. CPython's own API is used where the
// benchmark's goals for the Python face need its speed, in the conversion
// of texts (text.h, text.cpp), in the amount in words of one amount and of
// many (batch.cpp) and in the cheque wording (cheque.cpp), both on
// CPython's leanest call paths with no pybind11 object per item, and
// otherwise only for what pybind11 has no form of: an int's overflow, an
// OSError with its file name, the error an exception translator sets.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "args.h"
#include "batch.h"
#include "cheque.h"
#include "image.h"
#include "text.h"

#include "lexivor/lexivor.h"
#include "lexivor/lexivor.hpp"
#include "lexivor/surface.h"
#include "lexivor/surface.hpp"

#include <string>
#include <string_view>

namespace py = pybind11;

namespace lxv::python {

namespace {

// Binds the library's functions to Python names and sets the module up at import. The text
// functions here share one path: text_arg() turns the Python object into a Text, the library works
// on its view, and functions that return text build the result with that Text's answer(). The Text
// stays a named local because the view does not own its bytes. Templates take the library function
// as a parameter, so one body serves several bindings. Counting and rewriting release the
// interpreter lock for texts of long_text or more. A translator registered at import turns the
// library's SurfaceError into Python exceptions.
template <std::size_t (*count)(const char *, std::size_t)> std::size_t counted(TextArg text) {
  Text t = text_arg(text);
  std::string_view v = t.view();
  if (v.size() >= long_text) {
    // No Python object may be touched while this lives. The view was taken before it, and it ends
    // before t does, so the lock is held again when the Text is destroyed.
    py::gil_scoped_release unlocked;
    return count(v.data(), v.size());
  }
  // Short texts keep the lock, since giving it up and taking it back has a cost of its own on
  // every call.
  return count(v.data(), v.size());
}

// ---- Paths ----------------------------------------------------------------

py::tuple split_path(TextArg path) {
  Text t = text_arg(path, "path");
  lexivor::PathParts p = lexivor::split_path(t.view());
  // The order is fixed for the callers of _split_path(): drive, directory, file, extension, then
  // the flags as a number. The four texts are all made by the path's own Text.
  return py::make_tuple(t.answer(p.drive), t.answer(p.dir), t.answer(p.file), t.answer(p.ext),
                        p.flags);
}

template <std::string (*query)(std::string_view)> TextAnswer path_query(TextArg path) {
  Text t = text_arg(path, "path");
  // The string that query() returns is a temporary that lives to the end of this statement, long
  // enough for answer() to read it.
  return t.answer(query(t.view()));
}

// ---- Tokens, reversal, name case, cipher ---------------------------------

py::list tokens(TextArg text, TextArg delimiters) {
  Text t = text_arg(text), d = text_arg(delimiters, "delimiters");
  py::list out;
  // Both views are read here, so t and d must be named locals and not temporaries inside the call.
  // The tokens are answered by t alone; whether the delimiters came as str or bytes has no say in
  // the result.
  for (const std::string &token : lexivor::tokens(t.view(), d.view()))
    out.append(t.answer(token));
  return out;
}

TextAnswer token(TextArg text, TextArg delimiters, IntArg number) {
  Text t = text_arg(text), d = text_arg(delimiters, "delimiters");
  return t.answer(lexivor::token(t.view(), d.view(), number_arg(number, "number")));
}

std::size_t token_count(TextArg text, TextArg delimiters) {
  Text t = text_arg(text), d = text_arg(delimiters, "delimiters");
  return lexivor::token_count(t.view(), d.view());
}

template <std::string (*rewrite)(std::string_view)> TextAnswer rewritten(TextArg text) {
  Text t = text_arg(text);
  if (t.view().size() >= long_text) {
    // Declared outside the inner block so that the result outlives the unlocked stretch: answer()
    // makes a Python object and may run only after the lock is taken back.
    std::string s;
    {
      py::gil_scoped_release unlocked;
      s = rewrite(t.view());
    }
    return t.answer(s);
  }
  return t.answer(rewrite(t.view()));
}

// Serves encrypt() and decrypt(), which therefore check the key in the same way. The lock is kept
// whatever the length, as encrypt() answers a text over 240 characters with a fixed message and
// has no long work to do.
template <std::string (*cipher)(std::string_view, int)>
TextAnswer ciphered(TextArg text, IntArg key) {
  Text t = text_arg(text);
  return t.answer(cipher(t.view(), number_arg(key, "key")));
}

// ---- Colours and keys -------------------------------------------------------

uint32_t word_color(TextArg name) { return lexivor::word_color(text_arg(name, "name").view()); }

bool key_state(TextArg name) { return lexivor::key_state(text_arg(name, "name").view()); }

// Builds a new list at each call from a pair of C functions, one giving the count and one the name
// at an index from 0. The two must belong to the same table, or the index could run past its end.
py::list names(std::size_t (*count)(), const char *(*name)(std::size_t)) {
  py::list out;
  for (std::size_t i = 0, n = count(); i < n; ++i)
    out.append(py::str(name(i)));
  return out;
}

} // namespace

} // namespace lxv::python

// The body runs when the module is imported. An exception that leaves it, such as a failed import
// of decimal, makes the import itself fail.
PYBIND11_MODULE(_lexivor, m) {
  using namespace lxv::python;
  m.doc() = "LEXIVOR: DOS paths, word counts, tokens, names, a shift cipher, number wording, "
            "text drawing, colour names and key state.";
  m.attr("__version__") = LXV_PYTHON_VERSION;

  init_amounts();
  // Sets the Decimal type that cheque() passes to PyObject_IsInstance() for amounts that are not
  // text, int or float. It is null until then, so this has to run before any such call.
  init_cheques();

  // Only SurfaceError is caught below. Any other exception leaves the lambda when rethrown, which
  // is how pybind11 knows to try its next translator.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p)
        std::rethrow_exception(p);
    } catch (const lexivor::SurfaceError &e) {
      // Each branch has to set a Python error: returning normally tells pybind11 that the
      // exception has been dealt with.
      switch (e.code()) {
      case LXV_E_RANGE:
      case LXV_E_ARG:
      case LXV_E_HANDLE:
        PyErr_SetString(PyExc_ValueError, e.what());
        break;
      // Image::save_png() has already turned its own I/O failures into an OSError with the path,
      // so this case, which has no path to give, serves the others.
      case LXV_E_IO:
        PyErr_SetString(PyExc_OSError, e.what());
        break;
      // A picture of an allowed size that cannot be allocated can end here, because make_image()
      // rethrows when size_problem() finds nothing wrong.
      case LXV_E_NOMEM:
        PyErr_SetString(PyExc_MemoryError, e.what());
        break;
      default:
        PyErr_SetString(PyExc_RuntimeError, e.what());
      }
    }
  });

  // The constants of lexivor.h that the package builds its types from.
  m.attr("PATH_HAS_WILDCARDS") = LXV_PATH_HAS_WILDCARDS;
  // The PATH_ values are for reading the flags, the last item that _split_path() returns.
  m.attr("PATH_HAS_EXTENSION") = LXV_PATH_HAS_EXTENSION;
  m.attr("PATH_HAS_FILENAME") = LXV_PATH_HAS_FILENAME;
  m.attr("PATH_HAS_DIRECTORY") = LXV_PATH_HAS_DIRECTORY;
  m.attr("PATH_HAS_DRIVE") = LXV_PATH_HAS_DRIVE;
  // The casts give Python plain ints whatever C type the constants have; pybind11 cannot convert
  // an enum type that has not been bound.
  m.attr("KEYS_NONE") = static_cast<int>(LXV_KEYS_NONE);
  m.attr("KEYS_X_SERVER") = static_cast<int>(LXV_KEYS_X_SERVER);
  m.attr("KEYS_CONSOLE") = static_cast<int>(LXV_KEYS_CONSOLE);
  m.attr("KEYS_WINDOWS") = static_cast<int>(LXV_KEYS_WINDOWS);
  m.attr("TOKEN_TEXT_MAX") = LXV_TOKEN_TEXT_MAX;
  m.attr("NAME_TEXT_MAX") = LXV_NAME_TEXT_MAX;
  m.attr("CIPHER_TEXT_MAX") = LXV_CIPHER_TEXT_MAX;

  m.def("version", &lexivor::version, "The library's version, 150 for 1.50.");

  // The amount in words takes the leanest call path CPython offers.
  m.add_object("amount_in_words", amount_in_words_function());
  m.def("amount_in_words_many", &amount_in_words_many, py::arg("amounts"),
        "amount_in_words() of every item of an iterable, in one call: a list, a\n"
        "generator, a pandas column or a one-dimensional NumPy array (a float64\n"
        "array or column is read directly and worded with the interpreter lock\n"
        "released). Returns a list of the wordings, in order; a missing value\n"
        "(None, pandas.NA, a float or Decimal NaN) gives None. An item it cannot\n"
        "word raises naming its index ('amounts[7]: ...').");

  // The cheque wording, on the same lean path; its batch form.
  m.add_object("cheque", cheque_function());
  // pybind11's argument handling is paid once per call; the items then go straight to
  // word_amount(). The style is converted to text once, before the loop. A missing value gives
  // None, as in amount_in_words_many().
  m.def("cheque_many", &cheque_many, py::arg("amounts"), py::arg("style") = "",
        "cheque() of every amount of an iterable in one style, in one call: a\n"
        "list, a generator, a pandas column. Returns a list of the wordings, in\n"
        "order. An amount that cannot be worded raises ValueError, and one of the\n"
        "wrong type TypeError, naming its index.");

  m.def("count_words", &counted<lxv_count_words>, py::arg("text"),
        "The number of words of the line: runs of characters other than space and\n"
        "tab, up to the first NUL or carriage return. Not capped at 32,767. Long\n"
        "texts are counted with the interpreter lock released.");
  // Breaks are counted singly and words as runs, so one cannot be worked out from the other: 'a
  // b', with two spaces, has 2 breaks and 2 words.
  m.def("count_breaks", &counted<lxv_count_breaks>, py::arg("text"),
        "The number of spaces and tabs of the line, up to the first NUL or\n"
        "carriage return. Not capped at 32,767.");
  m.def("count_words_many", &count_words_many, py::arg("texts"),
        "count_words() of every text of an iterable or pandas column, as a list;\n"
        "None for a missing value (None, pandas.NA, NaN). A text it cannot count\n"
        "raises naming its index ('texts[7]: ...').");

  // Without a doc text and with a leading underscore, the Python mark of a private name: it
  // returns a bare tuple for the package to build on.
  m.def("_split_path", &split_path, py::arg("path"));
  // For this and the next four, a missing part is an ordinary answer and not an exception, so
  // callers have to compare the text to notice it.
  m.def("ext_from_path", &path_query<lexivor::ext_from_path>, py::arg("path"),
        "The extension with its dot, or 'Missing Extension'.");
  m.def("drive_from_path", &path_query<lexivor::drive_from_path>, py::arg("path"),
        "The drive letter and colon, or 'Missing Drive'.");
  m.def("dir_from_path", &path_query<lexivor::dir_from_path>, py::arg("path"),
        "The directory with its separators (at most 65 characters), or\n"
        "'Missing Directory'.");
  m.def("filename_only_from_path", &path_query<lexivor::filename_only_from_path>, py::arg("path"),
        "The file name without its extension, or 'Missing FileName'.");
  m.def("full_filename_from_path", &path_query<lexivor::full_filename_from_path>, py::arg("path"),
        "The file name with its extension, or 'Missing FileName'.");

  m.def("tokens", &tokens, py::arg("text"), py::arg("delimiters"),
        "Every token of text between the characters of delimiters, in order. Runs\n"
        "of delimiters separate like one; no token is empty. [] for a text over\n"
        "1023 characters, an empty text or no delimiters.");
  // Only the 16-bit range is checked on this side; the library does the rest. For 'a,b,c' split at
  // ',', number 2 gives 'b', 0 gives 'a' and 9 gives 'c'.
  m.def("token", &token, py::arg("text"), py::arg("delimiters"), py::arg("number"),
        "Token number `number` of text, counted from 1: 0 or less gives the first,\n"
        "beyond the count the last; '' when there is none. number is -32768 to\n"
        "32767 (ValueError beyond).");
  m.def("token_count", &token_count, py::arg("text"), py::arg("delimiters"),
        "The number of tokens of text between the characters of delimiters.");
  m.def("reverse", &rewritten<lexivor::reversed>, py::arg("text"),
        "The text in reverse order (a CR LF pair becomes LF CR).");
  // The length limit shows as the returned text, not as an exception, so a caller with long input
  // has to check for it.
  m.def("to_name", &rewritten<lexivor::to_name>, py::arg("text"),
        "The text with the first letter a to z of every word made a capital;\n"
        "nothing after a carriage return changes. 'String Too Long' for a text\n"
        "over 240 characters.");
  // Keys outside 1 to 64 but within 16 bits are accepted and clamped: 0 enciphers as 1 does, and
  // 100 gives the same text as 64.
  m.def("encrypt", &ciphered<lexivor::encrypt>, py::arg("text"), py::arg("key"),
        "The text enciphered with key (-32768 to 32767, ValueError beyond; clamped\n"
        "to 1..64): reversed and shifted.\n"
        "'String Too Long' for a text over 240 characters. A shift that makes a\n"
        "NUL ends the result there, so pass bytes for arbitrary data.");
  m.def("decrypt", &ciphered<lexivor::decrypt>, py::arg("text"), py::arg("key"),
        "The text deciphered with key: encrypt() undone.");

  // The lambda puts number_arg() in front of the library, so 40000 raises ValueError instead of
  // being narrowed. The C string is copied into a std::string, which pybind11 returns as a str.
  m.def(
      "ordinal_suffix",
      [](IntArg number) { return std::string(lxv_ordinal_suffix(number_arg(number, "number"))); },
      py::arg("number"),
      "The English ordinal suffix of number: 'st', 'nd', 'rd' or 'th'. number\n"
      "is -32768 to 32767 (ValueError beyond).");
  // No numeral above M is used, so 4000 gives 'MMMM' and 32767 begins with 32 of them.
  m.def(
      "roman", [](IntArg value) { return lexivor::roman(number_arg(value, "value")); },
      py::arg("value"),
      "value in Roman numerals: repeated 'M' for the thousands, '' for 0 and below.\n"
      "value is -32768 to 32767 (ValueError beyond).");

  // 0 is also black, so the answer alone does not tell an unknown name from a black one.
  m.def("word_color", &word_color, py::arg("name"),
        "The colour 0x00BBGGRR of a colour name (any case), 0 when none matches.");
  m.def(
      "color_names", [] { return names(lxv_color_name_count, lxv_color_name); },
      "The colour names word_color() knows, in table order.");
  // Uses to_int32() where roman() uses number_arg(), because an index outside 0 to 20 is answered
  // with 0 and not refused.
  m.def(
      "sys_color", [](IntArg index) { return lexivor::sys_color(to_int32(index)); },
      py::arg("index"), "The current colour of display element index (0 to 20); 0 for another.");
  m.def("key_state", &key_state, py::arg("name"),
        "Whether the named lock key is on ('ScrollLock', 'NumLock', 'CapsLock')\n"
        "or shift key is held ('Rshift', 'Lshift', 'Control', 'Alt'), in any\n"
        "case; another name answers for 'ScrollLock'. Read at every call.");
  m.def(
      "key_names", [] { return names(lxv_key_name_count, lxv_key_name); },
      "The key names key_state() knows, in table order.");
  m.def("_key_source", &lxv_key_source);

  // The Python object owns its Image, so the picture is freed with it at the latest. After
  // close(), only closed still answers; width, height, pixel and the drawing and saving methods
  // raise ValueError. Closing twice does no harm, as resetting an empty optional does nothing.
  // __enter__ returns the same object, and __exit__ takes the three exception arguments as
  // py::args and returns None, so an error inside the with block carries on to the caller after
  // the picture is freed.
  py::class_<Image>(m, "Image",
                    "A picture to draw text on, saved as PNG. Colours are 0x00BBGGRR ints or\n"
                    "colour names. Use it in a with block, or close() it, to free it early.")
      .def(py::init<IntArg, IntArg, IntArg, ColorArg>(), py::arg("width"), py::arg("height"),
           py::arg("dpi") = 96, py::arg("background") = 0xFFFFFF,
           "A picture of width x height pixels (each 1 to 32767, at most 67,108,864\n"
           "in all) at dpi dots per inch, filled with the background colour.\n"
           "ValueError for a size it cannot have.")
      .def("draw", &Image::draw, py::arg("x"), py::arg("y"), py::arg("text"),
           py::arg("font") = "Arial", py::arg("style") = "plain", py::arg("effect") = "plain",
           py::arg("align") = "left", py::arg("size") = 12, py::arg("color") = 0,
           py::arg("shadow") = 0x404040, py::arg("rotation") = 0,
           "Draws text at (x, y) with SUPERPRINT: a typeface, a style ('bold',\n"
           "'italic', 'bolditalic', 'plain'), a 3-D effect ('sunken', 'raised',\n"
           "'plain'), an alignment about the point ('left', 'center', 'right'), a\n"
           "size in points, a colour, a shadow colour and an angle in degrees.\n"
           "Words that match nothing select SUPERPRINT's defaults.")
      .def("justify", &Image::justify, py::arg("x"), py::arg("y"), py::arg("width"),
           py::arg("line"), py::arg("font") = "Arial", py::arg("style") = "plain",
           py::arg("size") = 12, py::arg("color") = 0,
           "Draws line at (x, y) with JUSTIFYLINE, its blanks widened so that it\n"
           "fills width, in SUPERPRINT's font for that typeface, style and size.")
      .def("save_png", &Image::save_png, py::arg("path"),
           "Writes the picture as a PNG file; the file is replaced whole or not at\n"
           "all. OSError (FileNotFoundError, PermissionError, ...) with the path\n"
           "when it cannot be written.")
      .def_property_readonly("width", &Image::width)
      .def_property_readonly("height", &Image::height)
      .def_property_readonly("closed", &Image::closed)
      .def("pixel", &Image::pixel, py::arg("x"), py::arg("y"),
           "The colour 0x00BBGGRR of one pixel; ValueError outside the picture.")
      .def("close", &Image::close, "Frees the picture; the image cannot be used after.")
      .def("__enter__", [](py::object self) { return self; })
      .def("__exit__", [](Image &image, py::args) { image.close(); });
}
