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


@pytest.mark.parametrize("call", [
    lambda n: lexivor.roman(n),
    lambda n: lexivor.ordinal_suffix(n),
    lambda n: lexivor.token("a,b,c", ",", n),
    lambda n: lexivor.encrypt("A", n),
    lambda n: lexivor.decrypt("A", n),
])
def test_number_arguments_take_the_range_every_face_takes(call):
    # Each number argument is -32768 to 32767 in every face; beyond it a
    # ValueError names the number.
    call(-32768)
    call(32767)
    for number in (40000, 40001, 32768, -32769, 2**31, 10**30, -10**30):
        with pytest.raises(ValueError, match=rf"must be a whole number from -32768 to 32767, not {number}$"):
            call(number)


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


def test_any_int_is_taken_where_a_number_is():
    assert lexivor.sys_color(10**30) == lexivor.sys_color(-10**30) == 0
    with pytest.raises(TypeError):
        lexivor.sys_color("5")


@pytest.mark.parametrize("size,message", [
    ((0, 5), "width must be 1 to 32767, not 0"),
    ((5, 0), "height must be 1 to 32767, not 0"),
    ((-3, 5), "width must be 1 to 32767, not -3"),
    ((10**30, 5), "width must be 1 to 32767, not a number beyond 64 bits"),
    ((32767, 32767), r"width x height must be at most 67108864 pixels, not 1073676289"),
    ((5, 5, 40000), "dpi must be 0 to 32767, not 40000"),
])
def test_an_image_names_the_number_it_cannot_have(size, message):
    with pytest.raises(ValueError, match=message):
        lexivor.Image(*size)


def test_count_words_many_of_a_column():
    pd = pytest.importorskip("pandas")
    texts = ["a b", None, pd.NA, float("nan"), b"x y z", bytearray(b"q")]
    assert lexivor.count_words_many(texts) == [2, None, None, None, 3, 1]
    assert lexivor.count_words_many(pd.Series(["a b", None], dtype="string")) == [2, None]
    assert lexivor.count_words_many(pd.Series(["a b", None, "c"])) == [2, None, 1]


def test_count_words_many_names_the_row():
    with pytest.raises(TypeError, match=r"texts\[500000\]: text must be str or bytes-like, not int"):
        lexivor.count_words_many(["a"] * 500000 + [5])
    with pytest.raises(UnicodeEncodeError, match=r"texts\[1\]"):
        lexivor.count_words_many(["a", "\u4e00"])
    with pytest.raises(TypeError, match="not a single text"):
        lexivor.count_words_many(bytearray(b"ab"))
