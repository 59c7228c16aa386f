"""The amount in words from every kind of number, one at a time and in
batches."""
import decimal
import fractions

import numpy as np
import pytest

import lexivor

D = decimal.Decimal
OUT = "Amount Out Of Range"


@pytest.mark.parametrize("amount,wording", [
    (0, "Zero and 00/100"),
    (1234, "One Thousand Two Hundred Thirty-Four and 00/100"),
    (-1, OUT),
    (1999999999999999, "Nineteen Hundred Ninety-Nine Trillion Nine Hundred Ninety-Nine Billion "
     "Nine Hundred Ninety-Nine Million Nine Hundred Ninety-Nine Thousand Nine Hundred "
     "Ninety-Nine and 00/100"),
    (2 * 10**15, OUT),
    (10**40, OUT),  # beyond 64 bits: its digits all the same
    (-10**40, OUT),
    (1234.56, "One Thousand Two Hundred Thirty-Four and 56/100"),
    (0.125, "Zero and 13/100"),
    (5.999, "Six and 00/100"),
    (-0.0, "Zero and 00/100"),
    (float("inf"), OUT),
    (float("-inf"), OUT),
    (float("nan"), OUT),
    (D("1234.56"), "One Thousand Two Hundred Thirty-Four and 56/100"),
    (D("1.5E+3"), "One Thousand Five Hundred and 00/100"),
    (D("0.125"), "Zero and 13/100"),
    (D("-0"), "Zero and 00/100"),
    (D("999999999999999.9375000001"), lexivor.amount_in_words("999999999999999.9375000001")),
    (D("Infinity"), OUT),
    (D("-Infinity"), OUT),
    (D("NaN"), OUT),
    (np.int64(42), "Forty-Two and 00/100"),
    (np.float32(0.5), "Zero and 50/100"),
    (np.float64(7.25), "Seven and 25/100"),
    (fractions.Fraction(1, 4), "Zero and 25/100"),
])
def test_kinds_of_number(amount, wording):
    assert lexivor.amount_in_words(amount) == wording


def test_int_and_decimal_are_read_by_their_digits():
    # The exact digits, not the nearest double: 2**53 + 1 reads as itself.
    n = 2**53 + 1
    assert lexivor.amount_in_words(n) == lexivor.amount_in_words(str(n))
    assert lexivor.amount_in_words(D(n)) == lexivor.amount_in_words(str(n))

    class Money(int):
        def __str__(self):
            return "$5"

    assert lexivor.amount_in_words(Money(5)) == "Five and 00/100"


@pytest.mark.parametrize("amount", [None, True, np.bool_(True), [1], 1j, object()])
def test_other_things_are_refused(amount):
    with pytest.raises((TypeError, ValueError)):
        lexivor.amount_in_words(amount)


@pytest.mark.parametrize("amount", [
    10**100, 10**5000, -10**5000, D("NaN"), D("sNaN"), D("-Infinity"), float("nan"),
], ids=["10**100", "10**5000", "-10**5000", "NaN", "sNaN", "-Infinity", "nan"])
def test_far_and_not_numbers_are_out_of_range(amount):
    assert lexivor.amount_in_words(amount) == "Amount Out Of Range"


def single(amount):
    """amount_in_words() of one item of a batch; None for a missing value."""
    if amount is None or (isinstance(amount, (float, np.floating)) and amount != amount):
        return None
    return lexivor.amount_in_words(amount)


def test_many_from_any_iterable():
    amounts = ["1", b"2", 3, 4.5, D("6.07")]
    expected = [lexivor.amount_in_words(a) for a in amounts]
    assert expected[1] == b"Two and 00/100"
    assert lexivor.amount_in_words_many(amounts) == expected
    assert lexivor.amount_in_words_many(tuple(amounts)) == expected
    assert lexivor.amount_in_words_many(iter(amounts)) == expected
    assert lexivor.amount_in_words_many(a for a in amounts) == expected
    assert lexivor.amount_in_words_many([]) == []
    # Runs of plain texts of every length, broken by other items, across the
    # blocks the batch is composed in.
    mixed = [f"{i}.{i % 100:02d}" for i in range(1500)]
    for at in (0, 255, 256, 257, 511, 700, 701, 1499):
        mixed[at] = [b"12.5", 7, "\xa012", D("3.25"), 9.75][at % 5]
    assert lexivor.amount_in_words_many(mixed) == [lexivor.amount_in_words(a) for a in mixed]


@pytest.mark.parametrize("array", [
    np.array([0.0, 1234.56, -1.0, float("nan"), 1e15, 0.125]),
    np.array([0.0, 1234.56, -1.0, float("nan"), 1e15, 0.125])[::2],  # not contiguous
    np.array([0, 1234, -1, 2**62], dtype=np.int64),
    np.array([0.5, 3.25], dtype=np.float32),
    np.array(["1234.56", "12", "x"]),
    np.array(["1234.56", 12, D("3.5")], dtype=object),
])
def test_many_from_numpy_arrays(array):
    assert lexivor.amount_in_words_many(array) == [single(a) for a in array]


def test_many_of_a_million():
    values = np.arange(1_000_000, dtype=np.float64) / 8
    wordings = lexivor.amount_in_words_many(values)
    assert len(wordings) == 1_000_000
    for i in (0, 1, 3, 999_999):
        assert wordings[i] == lexivor.amount_in_words(float(values[i]))


def test_many_names_the_item_it_cannot_word():
    with pytest.raises(TypeError, match=r"amounts\[2\]"):
        lexivor.amount_in_words_many(["1", 2, object()])
    with pytest.raises(UnicodeEncodeError, match=r"amounts\[1\]"):
        lexivor.amount_in_words_many(["1", "\u0101"])
    with pytest.raises(TypeError, match=r"amounts\[500000\]"):
        lexivor.amount_in_words_many(["1"] * 500000 + [1j])
    for single in ("123", b"123"):
        with pytest.raises(TypeError):
            lexivor.amount_in_words_many(single)
    with pytest.raises(TypeError):
        lexivor.amount_in_words_many(5)


def test_many_survives_a_list_changed_while_it_is_read():
    amounts = ["1", "2", "3", "4"]

    class Shrinking:
        def __index__(self):
            amounts.clear()
            return 5

    amounts.insert(1, Shrinking())
    assert lexivor.amount_in_words_many(amounts) == ["One and 00/100", "Five and 00/100"]


@pytest.mark.parametrize("text,wording", [
    ("1.005", "One and 00/100"),  # the double just below 1.005
    ("2.675", "Two and 67/100"),
    ("0.125", "Zero and 13/100"),  # exactly half a cent: up
])
def test_decimal_is_read_as_its_text_is(text, wording):
    assert lexivor.amount_in_words(D(text)) == lexivor.amount_in_words(text) == wording


def test_many_gives_none_for_a_missing_value():
    pd = pytest.importorskip("pandas")
    amounts = ["1", None, 2.5, pd.NA, float("nan"), D("NaN"), np.float32("nan"), 3]
    expected = ["One and 00/100", None, "Two and 50/100", None, None, None, None,
                "Three and 00/100"]
    assert lexivor.amount_in_words_many(amounts) == expected
    assert lexivor.amount_in_words_many(np.array([1.0, np.nan])) == ["One and 00/100", None]
    # pandas' columns: floats with NaN, objects with None and NA, nullable ints.
    assert lexivor.amount_in_words_many(pd.Series([1.0, None])) == ["One and 00/100", None]
    assert lexivor.amount_in_words_many(pd.Series(["1", None, pd.NA], dtype=object)) == [
        "One and 00/100", None, None]
    assert lexivor.amount_in_words_many(pd.Series([1, None], dtype="Int64")) == [
        "One and 00/100", None]
    assert lexivor.amount_in_words_many(pd.Series(["7", None], dtype="string")) == [
        "Seven and 00/100", None]
    # One amount is no column: NaN is out of range, None a TypeError.
    assert lexivor.amount_in_words(float("nan")) == "Amount Out Of Range"


def test_many_reads_a_pandas_column_as_its_array():
    pd = pytest.importorskip("pandas")
    values = np.arange(3000, dtype=np.float64) / 8
    column = pd.Series(values, index=np.arange(3000) * 2)  # an index that is not 0..n-1
    assert lexivor.amount_in_words_many(column) == lexivor.amount_in_words_many(values)
    assert lexivor.amount_in_words_many(pd.Index(values)) == lexivor.amount_in_words_many(values)
    frame = pd.DataFrame({"amount": ["1.5", "2"]})
    assert lexivor.amount_in_words_many(frame["amount"]) == ["One and 50/100", "Two and 00/100"]


@pytest.mark.parametrize("amounts,message", [
    (bytearray(b"12"), "not a single text"),
    (memoryview(b"12"), "not a single text"),
    (np.zeros((2, 2)), "one-dimensional"),
    (np.array([["1", "2"]]), "one-dimensional"),
    (np.array([[1, 2]]), "one-dimensional"),
])
def test_many_refuses_what_is_no_column(amounts, message):
    with pytest.raises(TypeError, match=message):
        lexivor.amount_in_words_many(amounts)
