"""LEXIVOR for Python: DOS paths, word counts, tokens, name case, a shift
cipher, ordinal suffixes, Roman numerals, money amounts in words, text drawn
onto pictures, colour names and key state.

Texts: a str is encoded to code page 1252 (Python's 'cp1252' codec) and the
answer decoded from it; a character the code page cannot hold raises
UnicodeEncodeError naming it. bytes go in unchanged and the answer comes
back as bytes. The five bytes the code page leaves undefined come back in a
str as the lone surrogates U+DC81, U+DC8D, U+DC8F, U+DC90 and U+DC9D, and go
back in as the same bytes.

    >>> import lexivor
    >>> lexivor.amount_in_words("1234.56")
    'One Thousand Two Hundred Thirty-Four and 56/100'
    >>> lexivor.split_path(r"C:\\DIR\\NAME.EXT").ext
    '.EXT'
"""
import enum
import typing

from . import _lexivor
from ._lexivor import (
    CIPHER_TEXT_MAX,
    NAME_TEXT_MAX,
    TOKEN_TEXT_MAX,
    Image,
    __version__,
    amount_in_words,
    cheque,
)

# The functions of the extension, each wrapped in a Python function of this
# module: a function pickles by its module and name, so each can be handed
# to multiprocessing, concurrent.futures and Dask workers as it is (the
# extension's own objects cannot be pickled), and inspect.signature reads
# its parameters. amount_in_words and cheque are the extension's own
# functions, which pickle and have a signature already, on the leanest call
# path.
_c = _lexivor


def _wraps(name):
    """Gives the wrapper the extension's docstring, without the line of its
    signature, which the wrapper's own parameters now give."""
    doc = getattr(_c, name).__doc__ or ""
    first, sep, rest = doc.partition("\n\n")
    text = rest if sep and first.startswith(name + "(") else doc

    def apply(function):
        function.__doc__ = text
        return function

    return apply


@_wraps("version")
def version():
    return _c.version()


@_wraps("amount_in_words_many")
def amount_in_words_many(amounts):
    return _c.amount_in_words_many(amounts)


@_wraps("cheque_many")
def cheque_many(amounts, style=""):
    return _c.cheque_many(amounts, style)


@_wraps("count_words")
def count_words(text):
    return _c.count_words(text)


@_wraps("count_breaks")
def count_breaks(text):
    return _c.count_breaks(text)


@_wraps("count_words_many")
def count_words_many(texts):
    return _c.count_words_many(texts)


@_wraps("ext_from_path")
def ext_from_path(path):
    return _c.ext_from_path(path)


@_wraps("drive_from_path")
def drive_from_path(path):
    return _c.drive_from_path(path)


@_wraps("dir_from_path")
def dir_from_path(path):
    return _c.dir_from_path(path)


@_wraps("filename_only_from_path")
def filename_only_from_path(path):
    return _c.filename_only_from_path(path)


@_wraps("full_filename_from_path")
def full_filename_from_path(path):
    return _c.full_filename_from_path(path)


@_wraps("tokens")
def tokens(text, delimiters):
    return _c.tokens(text, delimiters)


@_wraps("token")
def token(text, delimiters, number):
    return _c.token(text, delimiters, number)


@_wraps("token_count")
def token_count(text, delimiters):
    return _c.token_count(text, delimiters)


@_wraps("reverse")
def reverse(text):
    return _c.reverse(text)


@_wraps("to_name")
def to_name(text):
    return _c.to_name(text)


@_wraps("encrypt")
def encrypt(text, key):
    return _c.encrypt(text, key)


@_wraps("decrypt")
def decrypt(text, key):
    return _c.decrypt(text, key)


@_wraps("ordinal_suffix")
def ordinal_suffix(number):
    return _c.ordinal_suffix(number)


@_wraps("roman")
def roman(value):
    return _c.roman(value)


@_wraps("word_color")
def word_color(name):
    return _c.word_color(name)


@_wraps("color_names")
def color_names():
    return _c.color_names()


@_wraps("sys_color")
def sys_color(index):
    return _c.sys_color(index)


@_wraps("key_state")
def key_state(name):
    return _c.key_state(name)


@_wraps("key_names")
def key_names():
    return _c.key_names()


class PathFlags(enum.IntFlag):
    """What a split path holds, before its components were cut."""

    WILDCARDS = _lexivor.PATH_HAS_WILDCARDS  # a "*" or "?" in the file name or extension
    EXTENSION = _lexivor.PATH_HAS_EXTENSION  # an extension was taken, even a lone dot
    FILENAME = _lexivor.PATH_HAS_FILENAME  # the file name is not empty
    DIRECTORY = _lexivor.PATH_HAS_DIRECTORY  # the directory is not empty
    DRIVE = _lexivor.PATH_HAS_DRIVE  # a colon in the second position


class SplitPath(typing.NamedTuple):
    """A DOS-style path in its four parts (each cut to 2, 65, 8 and 4
    characters, empty when absent) and the flags of what it held."""

    drive: typing.Union[str, bytes]
    dir: typing.Union[str, bytes]
    file: typing.Union[str, bytes]
    ext: typing.Union[str, bytes]
    flags: PathFlags


def split_path(path):
    """Splits a DOS-style path into drive, directory, file name and
    extension, as the five path queries do: leading spaces are skipped and
    only the next 80 characters count. Returns a SplitPath whose parts are
    str for a str path and bytes for bytes."""
    drive, dir, file, ext, flags = _lexivor._split_path(path)
    return SplitPath(drive, dir, file, ext, PathFlags(flags))


class KeySource(enum.IntEnum):
    """Where key_state() reads the keyboard."""

    NONE = _lexivor.KEYS_NONE  # no keyboard could be read: every state is off
    X_SERVER = _lexivor.KEYS_X_SERVER  # the X server that DISPLAY names
    CONSOLE = _lexivor.KEYS_CONSOLE  # a keyboard of the Linux console
    WINDOWS = _lexivor.KEYS_WINDOWS  # Windows' own key state


def key_source():
    """Reads the keyboard afresh and tells which source answered."""
    return KeySource(_lexivor._key_source())


def draw(image, x, y, text, **style):
    """Image.draw(x, y, text, **style): text drawn onto image with SUPERPRINT."""
    image.draw(x, y, text, **style)


def justify(image, x, y, width, line, **style):
    """Image.justify(x, y, width, line, **style): a line justified to width."""
    image.justify(x, y, width, line, **style)


__all__ = [
    "CIPHER_TEXT_MAX", "NAME_TEXT_MAX", "TOKEN_TEXT_MAX", "Image", "KeySource", "PathFlags",
    "SplitPath", "amount_in_words", "amount_in_words_many", "cheque", "cheque_many",
    "color_names", "count_breaks", "count_words", "count_words_many", "decrypt", "dir_from_path",
    "draw", "drive_from_path",
    "encrypt", "ext_from_path", "filename_only_from_path", "full_filename_from_path", "justify",
    "key_names", "key_source", "key_state", "ordinal_suffix", "reverse", "roman", "split_path",
    "sys_color", "to_name", "token", "token_count", "tokens", "version", "word_color",
]
