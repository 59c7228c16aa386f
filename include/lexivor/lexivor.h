/*
 * LEXIVOR: string functions for DOS paths, words, tokens, names, a shift
 * cipher, number wording, styled text drawing, colour names and key state.
 *
 * The C interface: the 22 exports of the module LEXIVOR, in the order of
 * their ordinals, with the library's own lxv_ functions after them.
 *
 * Conventions every export follows:
 *  - Text crosses the boundary as NUL-terminated 8-bit strings in the
 *    Windows character set. A text result is copied, with its NUL, into a
 *    buffer the caller supplies; no length is passed. The longest result of
 *    each function is given with it below; a smaller buffer is the caller's
 *    fault.
 *  - Failures are fixed English messages written in place of the result
 *    ("Missing Drive", "String Too Long", ...). Words that match nothing in
 *    a keyword table select that table's default; they are not errors.
 *  - Yes/no answers are -1 for yes and 0 for no.
 *  - A null text pointer reads as the empty text.
 *  - Work buffers are per thread, so calls from different threads never
 *    disturb each other.
 */
#ifndef LEXIVOR_LEXIVOR_H
#define LEXIVOR_LEXIVOR_H

#include <stddef.h>
#include <stdint.h>

/* LXV_API marks the library's public functions. On Windows the export table
 * comes from the module definition file, so nothing is needed there when
 * building; callers may define LXV_USE_DLLIMPORT for slightly faster calls. */
#if defined(_WIN32)
#if defined(LXV_USE_DLLIMPORT)
#define LXV_API __declspec(dllimport)
#else
#define LXV_API
#endif
#elif defined(__GNUC__) && __GNUC__ >= 4
#define LXV_API __attribute__((visibility("default")))
#else
#define LXV_API
#endif

/* LXV_CALL is the calling convention of every export: the callee removes the
 * arguments, as Visual Basic's Declare expects, on 32-bit Windows. */
#if defined(_WIN32) && !defined(_WIN64)
#define LXV_CALL __stdcall
#else
#define LXV_CALL
#endif

/* A device context: the native handle in a Windows build, a 16-bit handle
 * value of the library's own drawing surfaces elsewhere. */
#if defined(_WIN32)
struct HDC__;
typedef struct HDC__ *lxv_hdc;
#else
typedef uint16_t lxv_hdc;
#endif

/* Sizes and limits, for callers to size their buffers with.
 *  - LXV_<EXPORT>_SIZE: the bytes a result buffer of that export needs, NUL
 *    included: its longest text, which may be its message, plus one.
 *  - LXV_PATH_<PART>_SIZE: the bytes of one component of struct
 *    lxv_path_parts, NUL included.
 *  - LXV_<THING>_TEXT_MAX: the most characters of a text argument that a
 *    function takes; each function says what it does with a longer one. */

/* The five path exports. One buffer of LXV_PATH_ANSWER_SIZE serves them all. */
#define LXV_EXTFROMPATH_SIZE 18          /* "Missing Extension" */
#define LXV_DRIVEFROMPATH_SIZE 14        /* "Missing Drive" */
#define LXV_DIRFROMPATH_SIZE 66          /* a directory cut to 65 characters */
#define LXV_FILENAMEONLYFROMPATH_SIZE 17 /* "Missing FileName" */
#define LXV_FULLFILENAMEFROMPATH_SIZE 17 /* "Missing FileName" */
#define LXV_PATH_ANSWER_SIZE 66          /* the largest of the five */

/* The components of a split path, each cut to one byte less. */
#define LXV_PATH_DRIVE_SIZE 3 /* drive letter and colon */
#define LXV_PATH_DIR_SIZE 66  /* directory with its separators */
#define LXV_PATH_FILE_SIZE 9  /* file name without extension */
#define LXV_PATH_EXT_SIZE 5   /* extension with its dot */
#define LXV_PATH_TEXT_MAX 80  /* characters after the leading spaces that count */

/* Tokens, name case and the cipher. */
#define LXV_GETTOKEN_SIZE 1024  /* a token may be the whole text */
#define LXV_TOKEN_TEXT_MAX 1023 /* a longer text has no tokens */
#define LXV_NAME_TEXT_MAX 240   /* a longer text becomes "String Too Long" */
#define LXV_CIPHER_TEXT_MAX 240 /* a longer text becomes "String Too Long" */

/* Number wording. */
#define LXV_GETORDINALEXT_SIZE 3   /* "st", "nd", "rd", "th" */
#define LXV_GETROMANNUMBER_SIZE 44 /* 31888: thirty-one "M" and "DCCCLXXXVIII" */
#define LXV_GETWORDNUMBER_SIZE 190 /* every wording, and "Amount Out Of Range" */

/* The cheque wording of lxv_cheque_words. */
#define LXV_CHEQUE_SIZE 400    /* every wording in every style, and every message */
#define LXV_CHEQUE_NAME_MAX 32 /* the longest custom currency name of a style */

/* The range of every number argument that a face of the library takes (a
 * Roman numeral's value, an ordinal's number, a token's number, a cipher
 * key): that of the exports' 16-bit int. The C++ API, the command-line
 * tool, Python and SQL refuse a number outside it, each with its own kind
 * of error; the lxv_ functions below take any 32-bit number. */
#define LXV_NUMBER_MIN (-32768)
#define LXV_NUMBER_MAX 32767

#ifdef __cplusplus
extern "C" {
#endif

/* Unload notice; the reason is ignored. Returns 1. */
LXV_API int16_t LXV_CALL WEP(int16_t reason);

/* Writes the amount of lpAmount in words as on a cheque, "One Thousand Two
 * Hundred Thirty-Four and 56/100". At most 189 characters
 * (LXV_GETWORDNUMBER_SIZE bytes with the NUL).
 *  - The amount is read as a decimal number: leading blanks, tabs and line
 *    ends skipped, an optional sign, digits with at most one ".", an
 *    optional exponent ("1.5e3"); reading stops at the first character that
 *    does not fit ("1,234.56" is 1, "0x10" is 0, "$5" is 0). Only the first
 *    18 significant digits count. No locale: the point is always ".".
 *  - The whole part is worded in groups of three digits with "Trillion",
 *    "Billion", "Million" and "Thousand"; the cents follow as "and NN/100",
 *    rounded half up ("0.125" gives 13). Cents that round to 100 carry into
 *    the whole part: "5.999" is "Six and 00/100", never "100/100".
 *  - An amount below 0, of 2 x 10^15 or more, or an explicitly signed "INF"
 *    or "NAN" (upper case) gives "Amount Out Of Range". "-0" is 0.
 *  - The cents are computed in IEEE double precision on every build.
 *  - The wording is ASCII: letters, blanks, hyphens, digits and "/". */
LXV_API void LXV_CALL GETWORDNUMBER(const char *lpAmount, char *lpReturnString);

/* Writes value in Roman numerals: the standard subtractive numeral from 1 to
 * 3999, the thousands as repeated "M" beyond (4000 is "MMMM"), the empty
 * text for 0 and below. At most 43 characters (LXV_GETROMANNUMBER_SIZE bytes
 * with the NUL). */
LXV_API void LXV_CALL GETROMANNUMBER(int16_t value, char *lpReturnString);

/* Writes the English ordinal suffix of number ("st", "nd", "rd", "th"):
 * "th" for last two digits 10 to 19, else by the last digit. A negative
 * number takes the suffix of its absolute value (-1 "st", -11 "th").
 * At most 2 characters (LXV_GETORDINALEXT_SIZE bytes with the NUL). */
LXV_API void LXV_CALL GETORDINALEXT(int16_t number, char *lpReturnString);

/* Deciphers lpString in place with the key KeyCode (clamped to 1..64);
 * a text over 240 characters (LXV_CIPHER_TEXT_MAX) becomes "String Too
 * Long". */
LXV_API void LXV_CALL DECRYPT(char *lpString, int16_t KeyCode);

/* Enciphers lpString in place with the key KeyCode (clamped to 1..64);
 * a text over 240 characters (LXV_CIPHER_TEXT_MAX) becomes "String Too
 * Long". */
LXV_API void LXV_CALL ENCRYPT(char *lpString, int16_t KeyCode);

/* Returns the number of tokens of lpString between the bytes of
 * lpDelimiters; 0 for a text over 1023 characters (LXV_TOKEN_TEXT_MAX). */
LXV_API int16_t LXV_CALL GETTOKENCOUNT(const char *lpString, const char *lpDelimiters);

/* Writes token number TokenNumber (clamped to 1..count) of lpString into
 * lpReturn. At most 1023 characters (LXV_GETTOKEN_SIZE bytes with the NUL);
 * the empty text for a text over 1023 characters. */
LXV_API void LXV_CALL GETTOKEN(const char *lpString, const char *lpDelimiters, int16_t TokenNumber,
                               char *lpReturn);

/* Returns the colour (0x00BBGGRR) of a colour name, 0 when none matches. */
LXV_API int32_t LXV_CALL WORDCOLOR(const char *ColorWord);

/* Capitalises the first letter of every word of lpString in place; a text
 * over 240 characters (LXV_NAME_TEXT_MAX) becomes "String Too Long". */
LXV_API void LXV_CALL TONAME(char *lpString);

/* Draws lpString at (CurrentX, CurrentY) justified to TheWidth. */
LXV_API void LXV_CALL JUSTIFYLINE(lxv_hdc TheHDC, int16_t CurrentX, int16_t CurrentY,
                                  int16_t TheWidth, const char *lpString);

/* Draws TheString in a typeface, size, style, 3-D effect, alignment, colour
 * and angle; the device context is left as it was found. */
LXV_API void LXV_CALL SUPERPRINT(lxv_hdc dc, int16_t Xstart, int16_t Ystart, const char *TheString,
                                 const char *TheFontName, const char *TheStyleWord,
                                 const char *The3DStyleWord, const char *AlignmentWord,
                                 int16_t PointSize, uint32_t TheColor, uint32_t ShadowColor,
                                 int16_t TheRotation);

/* Returns the number of spaces and tabs of lpString before its first NUL or
 * carriage return. A count over 32,767 is answered as 32,767. */
LXV_API int16_t LXV_CALL COUNTBREAKS(const char *lpString);

/* Returns the number of words (runs of bytes other than space and tab) of
 * lpString before its first NUL or carriage return. A count over 32,767 is
 * answered as 32,767. */
LXV_API int16_t LXV_CALL COUNTWORDS(const char *lpString);

/* Returns -1 when the named lock key is on or shift key is held, else 0:
 * "ScrollLock", "NumLock", "CapsLock" (on), "Rshift", "Lshift", "Control",
 * "Alt" (held; Control and Alt on either side), in any case. Any other name
 * answers for "ScrollLock". The keyboard is read at every call. */
LXV_API int16_t LXV_CALL GETSTATEOFKEY(const char *lpString);

/* Reverses lpString in place. */
LXV_API void LXV_CALL REVERSESTRING(char *lpString);

/* Writes the file name with its extension, or "Missing FileName".
 * At most 16 characters (LXV_FULLFILENAMEFROMPATH_SIZE bytes with the NUL). */
LXV_API void LXV_CALL FULLFILENAMEFROMPATH(const char *lpPath, char *lpString);

/* Writes the file name without its extension, or "Missing FileName".
 * At most 16 characters (LXV_FILENAMEONLYFROMPATH_SIZE bytes with the NUL). */
LXV_API void LXV_CALL FILENAMEONLYFROMPATH(const char *lpPath, char *lpString);

/* Writes the directory with its separators, or "Missing Directory".
 * At most 65 characters (LXV_DIRFROMPATH_SIZE bytes with the NUL). */
LXV_API void LXV_CALL DIRFROMPATH(const char *lpPath, char *lpString);

/* Writes the drive letter and colon, or "Missing Drive".
 * At most 13 characters (LXV_DRIVEFROMPATH_SIZE bytes with the NUL). */
LXV_API void LXV_CALL DRIVEFROMPATH(const char *lpPath, char *lpString);

/* Writes the extension with its dot, or "Missing Extension".
 * At most 17 characters (LXV_EXTFROMPATH_SIZE bytes with the NUL). */
LXV_API void LXV_CALL EXTFROMPATH(const char *lpPath, char *lpString);

/* Returns the version, 150 for 1.50. */
LXV_API int16_t LXV_CALL GETLEXIVORVERSION(void);

/* Result codes of the library's own functions. */
enum {
  LXV_OK = 0,            /* done */
  LXV_E_RANGE = 1,       /* a number outside its allowed range */
  LXV_E_HANDLE = 2,      /* a handle that names nothing */
  LXV_E_ARG = 3,         /* an argument that cannot be used (null, empty, too large) */
  LXV_E_IO = 4,          /* a file could not be written or read */
  LXV_E_NOMEM = 5,       /* not enough memory */
  LXV_E_FULL = 6,        /* every handle of the drawing surfaces' table is taken */
  LXV_E_UNSUPPORTED = 7, /* not offered on this system; nothing was done */
  LXV_E_SYNTAX = 8,      /* a text that does not read whole as what it must be */
  LXV_E_STYLE = 9,       /* a style word that is not known or not well formed */
  LXV_E_ROOM = 10        /* the result does not fit the caller's buffer */
};

/* The library's own functions (lxv_). Texts come with an explicit length and
 * end at that length or at their first NUL, whichever is first; a null text
 * with length 0 is the empty text. */

/* The number of words of text as COUNTWORDS counts them (the line ends at
 * the first NUL or carriage return, or at length), without the 32,767 cap. */
LXV_API size_t LXV_CALL lxv_count_words(const char *text, size_t length);

/* The number of spaces and tabs as COUNTBREAKS counts them, without the
 * 32,767 cap. */
LXV_API size_t LXV_CALL lxv_count_breaks(const char *text, size_t length);

/* Paths. The presence bits of a split path: */
#define LXV_PATH_HAS_WILDCARDS 0x01 /* a "*" or "?" in the file name or extension */
#define LXV_PATH_HAS_EXTENSION 0x02 /* an extension was taken, even a lone dot */
#define LXV_PATH_HAS_FILENAME 0x04  /* the file name is not empty */
#define LXV_PATH_HAS_DIRECTORY 0x08 /* the directory is not empty */
#define LXV_PATH_HAS_DRIVE 0x10     /* a colon in the second position */

/* The four components of a path, each NUL-terminated, cut to its first
 * characters and empty when absent. */
struct lxv_path_parts {
  char drive[LXV_PATH_DRIVE_SIZE]; /* drive letter and colon */
  char dir[LXV_PATH_DIR_SIZE];     /* directory with its separators, at most 65 characters */
  char file[LXV_PATH_FILE_SIZE];   /* file name without extension, at most 8 characters */
  char ext[LXV_PATH_EXT_SIZE];     /* extension with its dot, at most 4 characters */
};

/* Splits a DOS-style path as the five path exports do: leading spaces are
 * skipped and only the next 80 characters (LXV_PATH_TEXT_MAX) count. Fills
 * *out (unless out is null) and returns the LXV_PATH_HAS_ bits, which
 * describe the components before they were cut. */
LXV_API int16_t LXV_CALL lxv_split_path(const char *path, size_t length,
                                        struct lxv_path_parts *out);

/* Tokens, reversal, name case and the cipher with an explicit length. The
 * text limits of the exports hold here too: the token functions refuse a
 * text over 1023 characters, name case and the cipher one over 240. */

/* Where a token lies in the caller's text: offset of its first byte, and its
 * length (never 0). */
typedef struct lxv_token_span {
  size_t offset;
  size_t length;
} lxv_token_span;

/* A text of at most 1023 characters has at most this many tokens. */
#define LXV_MAX_TOKENS 512

/* Finds every token of text between the bytes of delimiters, in one pass,
 * by the rules of GETTOKENCOUNT and GETTOKEN, and returns their number (0
 * for a text over 1023 characters, an empty text or an empty delimiter
 * text). The first `capacity` of them are written to tokens, in order; token
 * number k of GETTOKEN is tokens[k - 1]. tokens may be null when capacity is
 * 0. Neither text is changed. */
LXV_API size_t LXV_CALL lxv_tokens(const char *text, size_t length, const char *delimiters,
                                   size_t delimiters_length, lxv_token_span *tokens,
                                   size_t capacity);

/* Reverses text in place as REVERSESTRING does (any length) and returns its
 * length. */
LXV_API size_t LXV_CALL lxv_reverse(char *text, size_t length);

/* Capitalises text in place as TONAME does and returns the length of the
 * result: the text's own, or 15 when it was over 240 characters and now
 * reads "String Too Long" (with a NUL after it). */
LXV_API size_t LXV_CALL lxv_to_name(char *text, size_t length);

/* Enciphers text in place as ENCRYPT does, with KeyCode clamped to 1..64,
 * and returns the length of the result. The result may be shorter than the
 * text (the shift can make a NUL, where it ends, or the text was over 240
 * characters and reads "String Too Long"); a NUL then follows it. */
LXV_API size_t LXV_CALL lxv_encrypt(char *text, size_t length, int32_t KeyCode);

/* Deciphers text in place as DECRYPT does; the result as for lxv_encrypt. */
LXV_API size_t LXV_CALL lxv_decrypt(char *text, size_t length, int32_t KeyCode);

/* The wording of the amount text as GETWORDNUMBER writes it, the text read
 * up to length or its first NUL; no byte past either is read. Writes it with
 * its NUL, and nothing after the NUL, into out (at least
 * LXV_GETWORDNUMBER_SIZE bytes; out may be null to measure only) and returns
 * its length. */
LXV_API size_t LXV_CALL lxv_amount_in_words(const char *text, size_t length, char *out);

/* The wording of the amount *amount (null reads as 0), as for an amount text
 * of that value: "Amount Out Of Range" below 0, from 2 x 10^15, infinite or
 * not a number. Writes it with its NUL into out (at least
 * LXV_GETWORDNUMBER_SIZE bytes; out may be null) and returns its length. */
LXV_API size_t LXV_CALL lxv_amount_in_words_value(const double *amount, char *out);

/* The ordinal suffix of number as GETORDINALEXT gives it, for any 32-bit
 * number: a constant text, never to be freed or written. */
LXV_API const char *LXV_CALL lxv_ordinal_suffix(int32_t number);

/* Writes value in Roman numerals as GETROMANNUMBER does, for any 32-bit
 * value (one "M" for each thousand and at most 12 characters more): at most
 * size - 1 characters and a NUL into out. Returns the length of the whole
 * numeral, so a numeral that did not fit is known by a result >= size; with
 * out null or size 0 nothing is written. */
LXV_API size_t LXV_CALL lxv_roman(int32_t value, char *out, size_t size);

/* The amount text in words as on a cheque or an invoice, in a style, read
 * exactly from its decimal digits (never through a binary floating-point
 * number): "One Thousand Two Hundred Thirty-Four Dollars and Fifty-Six
 * Cents" for "1234.56" in the style "USD".
 *
 * The amount (text, read up to length or its first NUL) must be one amount
 * and nothing else: optional blanks; an optional "-"; an optional currency
 * sign, "$", the pound sign or the euro sign (0xA3 and 0x80 in the Windows
 * character set, or their UTF-8 forms) and blanks; digits, with group
 * separators placed in threes ("1,234,567") or in the Indian way
 * ("12,34,567") or with none; an optional decimal mark followed by digits;
 * optional blanks. The separator is "," and the mark "."; a text that does
 * not read so is read with the two swapped ("1.234.567,89"), so that
 * "1,5" is 1.50 while "1,500" is 1500 and "1.500" is 1.50. From 0 to
 * 999,999,999,999,999,999.99; the cents are rounded half up from the digits
 * written ("1.005" has 1 cent, "0.145" 15 cents).
 *
 * The style (style, read up to style_length or its first NUL; null or empty
 * for none) is words separated by blanks, in any case:
 *  - a currency: "USD" (Dollar, Dollars; Cent, Cents), "EUR" (Euro, Euros;
 *    Cent, Cents), "GBP" (Pound, Pounds; Penny, Pence; with "and"), "INR"
 *    (Rupee, Rupees; Paisa, Paise; with "indian");
 *  - custom names: major=Singular/Plural and minor=Singular/Plural, or one
 *    name for both ("major=Rand"), in double quotes when a name has blanks
 *    (major="Hong Kong Dollar/Hong Kong Dollars"); each name 1 to 32 bytes
 *    (LXV_CHEQUE_NAME_MAX) with no control character, "/" or '"'; they
 *    replace the names of a currency named, and a minor name needs a major
 *    one;
 *  - "fraction": the cents as "and 56/100" before the currency name (always
 *    so with no currency, or with no minor name): "One Thousand Two Hundred
 *    Thirty-Four and 56/100 Dollars";
 *  - "only": "Only" at the end; "upper", "lower": the case of every letter
 *    (Title Case otherwise); "and": "One Hundred and Five", and "and" before
 *    the last tens and units whenever anything precedes them ("One
 *    Thousand and Five");
 *  - "indian": Lakh and Crore, the number of crores itself worded so;
 *    "western": Thousand, Million, Billion, Trillion, Quadrillion.
 * A later word wins over an earlier one of its kind ("upper lower" is
 * lower). With no style the wording is GETWORDNUMBER's: "One Thousand Two
 * Hundred Thirty-Four and 56/100".
 * With a currency, cents that are zero are left out ("Five Dollars"), and
 * the names are singular for exactly one ("One Dollar and One Cent").
 *
 * Returns LXV_OK with the wording and its NUL in out, and its length in
 * *where. Otherwise out holds a message and *where tells more:
 *  - LXV_E_SYNTAX: the amount does not read whole; *where is the offset of
 *    the first byte not read ("12abc": 2; the text's length when it ends
 *    too early); "Unreadable Amount At Offset 2".
 *  - LXV_E_RANGE: a negative amount or one of 10^18 or more (also after
 *    the cents are rounded); *where is 0; "Amount Out Of Range".
 *  - LXV_E_STYLE: *where is the offset in style of the word that is not
 *    known or not well formed; "Unknown Style Word \"xyz\"".
 *  - LXV_E_ROOM: the wording needs more than room bytes; out holds the
 *    empty text (when room is not 0) and *where the wording's length.
 * A message that does not fit room leaves out empty. out may be null to
 * measure only (room is then not looked at); where may be null. At most
 * LXV_CHEQUE_SIZE bytes are ever needed. Bytes of out after the NUL, within
 * room, may be written too; none past room ever are. */
LXV_API int32_t LXV_CALL lxv_cheque_words(const char *text, size_t length, const char *style,
                                          size_t style_length, char *out, size_t room,
                                          size_t *where);

/* The number of colour names WORDCOLOR knows (36). */
LXV_API size_t LXV_CALL lxv_color_name_count(void);

/* The colour name of that index in WORDCOLOR's table, or null. */
LXV_API const char *LXV_CALL lxv_color_name(size_t index);

/* The current colour (0x00BBGGRR) of display element index (0 to 20); 0 for
 * any other index. */
LXV_API uint32_t LXV_CALL lxv_get_sys_color(int16_t index);

/* Changes the current colour of display element index (0 to 20) of the
 * process; the next WORDCOLOR call of a system colour name sees it. Safe
 * from any thread. Returns LXV_OK, or LXV_E_RANGE with nothing changed. On
 * Windows the colours are the system's own, shared by every program of the
 * session, and the DLL only reads them: there it changes nothing and returns
 * LXV_E_UNSUPPORTED for every index. */
LXV_API int32_t LXV_CALL lxv_set_sys_color(int16_t index, uint32_t color);

/* Where GETSTATEOFKEY reads the keyboard's state (lxv_key_source). */
enum {
  LXV_KEYS_NONE = 0,     /* no keyboard could be read: every state is off */
  LXV_KEYS_X_SERVER = 1, /* the X server that the DISPLAY variable names */
  LXV_KEYS_CONSOLE = 2,  /* a keyboard of the Linux console (/dev/input) */
  LXV_KEYS_WINDOWS = 3   /* Windows' own key state (the Windows DLL) */
};

/* Reads the keyboard's state afresh, as GETSTATEOFKEY does, and returns
 * which source answered: the X server if one is named and answers, else
 * the first readable console keyboard, else LXV_KEYS_NONE. */
LXV_API int32_t LXV_CALL lxv_key_source(void);

/* The number of key names GETSTATEOFKEY knows (7). */
LXV_API size_t LXV_CALL lxv_key_name_count(void);

/* The key name of that index in GETSTATEOFKEY's table ("ScrollLock",
 * "NumLock", "CapsLock", "Rshift", "Lshift", "Control", "Alt"), or null. */
LXV_API const char *LXV_CALL lxv_key_name(size_t index);

/* The index in WORDCOLOR's table (as lxv_color_name numbers it) of the name
 * ColorWord matches as WORDCOLOR matches it, whole and without regard to
 * case; -1 when it matches none (WORDCOLOR then answers 0, as for
 * "Black"). */
LXV_API int32_t LXV_CALL lxv_color_index(const char *ColorWord);

#ifdef __cplusplus
}
#endif

#endif /* LEXIVOR_LEXIVOR_H */
