"""Wrong types and extreme numbers are Python exceptions or the library's
own answers, never a crash."""
import pytest

import lexivor


@pytest.mark.parametrize("call", [
    lambda: lexivor.count_words(None),
    lambda: lexivor.count_words(5),
    lambda: lexivor.split_path(["C:"]),
    lambda: lexivor.tokens("a,b", None),
    lambda: lexivor.token("a,b", ",", "1"),
    lambda: lexivor.encrypt("a", 1.5),
    lambda: lexivor.reverse(object()),
    lambda: lexivor.word_color(0),
    lambda: lexivor.ordinal_suffix("1"),
    lambda: lexivor.roman(None),
    lambda: lexivor.count_words_many("one text"),
    lambda: lexivor.count_words_many([b"a", 1]),
])
def test_wrong_types_raise_type_error(call):
    with pytest.raises(TypeError):
        call()


def test_numbers_beyond_32_bits():
    # The token number and the key are clamped by the library, so any int
    # selects what the nearest 32-bit value does.
    assert lexivor.token("a,b,c", ",", 10**30) == "c"
    assert lexivor.token("a,b,c", ",", -10**30) == "a"
    assert lexivor.encrypt("A", 10**30) == lexivor.encrypt("A", 64)
    assert lexivor.decrypt("A", -10**30) == lexivor.decrypt("A", 1)
    # The suffix and the numeral depend on every digit: refused, not cut.
    for call in (lexivor.ordinal_suffix, lexivor.roman):
        for number in (2**31, -2**31 - 1, 10**30, -10**30):
            with pytest.raises(ValueError, match=r"must be within -2147483648\.\.2147483647"):
                call(number)
    assert lexivor.ordinal_suffix(-2**31) == "th"
    assert lexivor.roman(2**31 - 1) == "M" * 2147483 + "DCXLVII"


def test_long_texts():
    long = b"x" * 5000
    assert lexivor.token(long, b",", 1) == b""
    assert lexivor.to_name(long) == b"String Too Long"
    assert lexivor.encrypt(long, 1) == b"String Too Long"
    assert lexivor.reverse(long + b"y") == b"y" + long
    assert lexivor.split_path(b" " * 100 + b"C:\\" + b"D" * 200).drive == b"C:"
    assert lexivor.amount_in_words(b"0" * 1_000_000 + b"42") == b"Forty-Two and 00/100"


def test_a_noncontiguous_buffer_is_refused():
    view = memoryview(b"abcdef")[::2]
    with pytest.raises(BufferError):
        lexivor.count_words(view)
