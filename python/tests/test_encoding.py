"""How texts cross: str through code page 1252, bytes unchanged."""
import pytest

import lexivor

TEXT_FUNCTIONS = [
    ("count_words", lambda t: lexivor.count_words(t)),
    ("count_breaks", lambda t: lexivor.count_breaks(t)),
    ("split_path", lambda t: lexivor.split_path(t)),
    ("ext_from_path", lambda t: lexivor.ext_from_path(t)),
    ("dir_from_path", lambda t: lexivor.dir_from_path(t)),
    ("tokens", lambda t: lexivor.tokens(t, ",")),
    ("token", lambda t: lexivor.token(t, ",", 1)),
    ("token_count", lambda t: lexivor.token_count(t, ",")),
    ("reverse", lambda t: lexivor.reverse(t)),
    ("to_name", lambda t: lexivor.to_name(t)),
    ("encrypt", lambda t: lexivor.encrypt(t, 3)),
    ("decrypt", lambda t: lexivor.decrypt(t, 3)),
    ("amount_in_words", lambda t: lexivor.amount_in_words(t)),
    ("word_color", lambda t: lexivor.word_color(t)),
    ("key_state", lambda t: lexivor.key_state(t)),
]


def test_str_is_code_page_1252():
    # U+20AC is 0x80 and U+0153 0x9C in the code page, not in Latin-1.
    assert lexivor.reverse("\u20ac\u0153x") == "x\u0153\u20ac"
    assert lexivor.reverse("\u20ac\u0153x".encode("cp1252")) == b"x\x9c\x80"
    assert lexivor.to_name("\xe9lan vital") == "\xe9lan Vital"
    assert lexivor.encrypt("\xe9t\xe9", 3) == b"\xecw\xec".decode("cp1252")


def test_bytes_in_gives_bytes_out_unchanged():
    assert lexivor.reverse(b"\x81\x8d\xff") == b"\xff\x8d\x81"
    assert lexivor.tokens(b"a\x90b", b"\x90") == [b"a", b"b"]
    assert lexivor.split_path(b"C:\\\xe9\\F.X").dir == b"\\\xe9\\"
    assert lexivor.amount_in_words(b"7") == b"Seven and 00/100"
    # Other bytes-like objects read as bytes and answer bytes.
    assert lexivor.reverse(bytearray(b"abc")) == b"cba"
    assert lexivor.reverse(memoryview(b"abc")) == b"cba"
    assert lexivor.count_words(bytearray(b"a b c")) == 3


@pytest.mark.parametrize("name,function", TEXT_FUNCTIONS)
def test_a_character_outside_the_code_page_is_named(name, function):
    with pytest.raises(UnicodeEncodeError) as raised:
        function("ok \u0101 no")
    assert raised.value.object[raised.value.start] == "\u0101"
    assert "\\u0101" in str(raised.value)


def test_undefined_bytes_travel_as_surrogates():
    # 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page.
    undefined = b"\x81\x8d\x8f\x90\x9d"
    as_str = lexivor.reverse(undefined[::-1].decode("cp1252", "surrogateescape"))
    assert as_str == "\udc81\udc8d\udc8f\udc90\udc9d"
    assert lexivor.reverse(as_str) == "\udc9d\udc90\udc8f\udc8d\udc81"
    # encrypt("A", 64) makes 0x81: the str answer goes back in as that byte.
    secret = lexivor.encrypt("A", 64)
    assert secret == "\udc81"
    assert lexivor.decrypt(secret, 64) == "A"
    # A surrogate for an ASCII byte stands for nothing.
    with pytest.raises(UnicodeEncodeError):
        lexivor.reverse("\udc41")


def test_ascii_and_non_ascii_str_agree():
    for text in ["a b", "a b\xe9", "\u20ac 1 2"]:
        assert lexivor.count_words(text) == lexivor.count_words(text.encode("cp1252"))


def test_nul_ends_the_text_where_the_library_says():
    assert lexivor.count_words("a b\0c d") == 2
    assert lexivor.amount_in_words("12\x0034") == "Twelve and 00/100"
    assert lexivor.ext_from_path("A.TXT\0.EXE") == ".TXT"
    assert lexivor.reverse("ab\0c") == "ba"
