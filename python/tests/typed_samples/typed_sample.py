# A program typed as a user types one: mypy must pass it with no error, a
# str in giving a str out, and its values are of their annotated types when
# it runs (test_types.py).
from __future__ import annotations

import decimal

import lexivor

words: list[str] = lexivor.amount_in_words_many(["1", 2, 3.5, decimal.Decimal("4")])
word_bytes: list[bytes] = lexivor.amount_in_words_many([b"1", bytearray(b"2")])
one: str = lexivor.amount_in_words("1234.56")
one_bytes: bytes = lexivor.amount_in_words(b"1234.56")
counts: list[int] = lexivor.count_words_many(["a b", b"c"])
count: int = lexivor.count_words("to be") + lexivor.count_breaks(b"to be")

parts = lexivor.split_path(r"C:\DIR\NAME.EXT")
drive: str = parts.drive
folder: str = parts.dir
name: str = parts.file + parts.ext
flags: lexivor.PathFlags = parts.flags
raw_dir: bytes = lexivor.split_path(b"C:\\DIR\\").dir
ext: str = lexivor.ext_from_path("A.TXT")
ext_bytes: bytes = lexivor.ext_from_path(b"A.TXT")
paths: list[str] = [lexivor.drive_from_path("C:"), lexivor.dir_from_path("\\D\\"),
                    lexivor.filename_only_from_path("N"), lexivor.full_filename_from_path("N.E")]

tokens: list[str] = lexivor.tokens("a,b", ",")
token_bytes: list[bytes] = lexivor.tokens(b"a,b", ",")
second: str = lexivor.token("a,b", ",", 2)
texts: list[str] = [lexivor.reverse("ab"), lexivor.to_name("jo"), lexivor.encrypt("x", 1),
                    lexivor.decrypt("y", 1), lexivor.ordinal_suffix(1), lexivor.roman(4)]
cipher: bytes = lexivor.encrypt(b"x", 1)
colour: int = lexivor.word_color("Red") + lexivor.sys_color(5)
names: list[str] = lexivor.color_names() + lexivor.key_names()
held: bool = lexivor.key_state("CapsLock")
source: lexivor.KeySource = lexivor.key_source()
with lexivor.Image(40, 20) as image:
    image.draw(1, 1, "Hi", font="Arial", size=10)
    lexivor.justify(image, 1, 10, 30, "a b")
