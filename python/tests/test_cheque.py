"""The cheque wording through the Python module: the shared tables with
bytes and with str, every type of amount by its exact digits, the errors
and the batch form."""
import decimal

import pytest

import lexivor
from conftest import cases


def as_str(b):
    return b.decode("cp1252", "surrogateescape")


@pytest.mark.parametrize("amount,style,wording", cases("cheque"))
def test_cheque_wordings(amount, style, wording):
    assert lexivor.cheque(amount, style) == wording
    assert lexivor.cheque(as_str(amount), as_str(style)) == as_str(wording)
    assert lexivor.cheque(as_str(amount), style=as_str(style)) == as_str(wording)


@pytest.mark.parametrize("amount,style,status,where", cases("cheque_refusal"))
def test_cheque_refusals_name_the_offset(amount, style, status, where):
    with pytest.raises(ValueError) as caught:
        lexivor.cheque(as_str(amount), as_str(style))
    message = str(caught.value)
    if status == 8:  # the amount does not read whole
        assert f"Offset {where}:" in message
        assert repr(as_str(amount)) in message
    elif status == 9:  # the style
        assert message.startswith("style: ")
    else:
        assert message.startswith("Amount Out Of Range")


# Every kind of amount is read by its exact digits.
@pytest.mark.parametrize("amount,wording", [
    (decimal.Decimal("1.005"), "One and 01/100"),
    (decimal.Decimal("0.145"), "Zero and 15/100"),
    (decimal.Decimal("70368744177664.07"), "Seventy Trillion Three Hundred Sixty-Eight Billion "
     "Seven Hundred Forty-Four Million One Hundred Seventy-Seven Thousand Six Hundred "
     "Sixty-Four and 07/100"),
    (decimal.Decimal("1E+3"), "One Thousand and 00/100"),
    (decimal.Decimal("-0"), "Zero and 00/100"),
    (1.005, "One and 01/100"),
    (0.145, "Zero and 15/100"),
    (1e16, "Ten Quadrillion and 00/100"),
    (5e-324, "Zero and 00/100"),
    (1234, "One Thousand Two Hundred Thirty-Four and 00/100"),
    (10 ** 17, "One Hundred Quadrillion and 00/100"),
    (-0.0, "Zero and 00/100"),
])
def test_every_type_of_amount_by_its_digits(amount, wording):
    assert lexivor.cheque(amount) == wording


def test_bytes_in_bytes_out():
    assert lexivor.cheque(b"5", "USD") == b"Five Dollars"
    assert lexivor.cheque(bytearray(b"5"), b"USD") == b"Five Dollars"
    assert lexivor.cheque("\u00a35", "GBP") == "Five Pounds"
    # A name the code page cannot hold is refused as every text is.
    with pytest.raises(UnicodeEncodeError):
        lexivor.cheque("5", "major=Z\u0142oty")
    assert lexivor.cheque("2", "major=Cr\u00e9dit/Cr\u00e9dits") == "Two and 00/100 Cr\u00e9dits"


@pytest.mark.parametrize("amount,error", [
    (True, TypeError), (None, TypeError), ([1], TypeError),
    (float("inf"), ValueError), (float("nan"), ValueError),
    (decimal.Decimal("NaN"), ValueError), (decimal.Decimal("-Infinity"), ValueError),
    (10 ** 18, ValueError), (-1, ValueError), (decimal.Decimal("-0.01"), ValueError),
])
def test_amounts_that_are_refused(amount, error):
    with pytest.raises(error):
        lexivor.cheque(amount)


def test_arguments():
    assert lexivor.cheque(amount="5", style="USD") == "Five Dollars"
    with pytest.raises(TypeError):
        lexivor.cheque()
    with pytest.raises(TypeError):
        lexivor.cheque("5", "USD", "x")
    with pytest.raises(TypeError):
        lexivor.cheque("5", colour="red")
    with pytest.raises(TypeError):
        lexivor.cheque("5", "USD", style="GBP")
    with pytest.raises(TypeError):
        lexivor.cheque("5", 5)


def test_cheque_many_matches_one_by_one():
    rows = cases("cheque")
    for style in ("", "USD only", "INR", "GBP fraction upper"):
        amounts = [as_str(row[0]) for row in rows]
        assert lexivor.cheque_many(amounts, style) == [lexivor.cheque(a, style) for a in amounts]
    mixed = ["1.5", 2, decimal.Decimal("3.005"), 4.25, b"5"]
    assert lexivor.cheque_many(iter(mixed), style="USD") == [
        lexivor.cheque(a, "USD") for a in mixed]


def test_cheque_many_words_missing_values_as_none():
    assert lexivor.cheque_many(["1", None, float("nan"), decimal.Decimal("NaN")], "USD") == [
        "One Dollar", None, None, None]


def test_cheque_many_names_the_item():
    with pytest.raises(ValueError, match=r"amounts\[2\]: Unreadable Amount At Offset 2"):
        lexivor.cheque_many(["1", "2", "12abc"])
    with pytest.raises(TypeError, match=r"amounts\[1\]"):
        lexivor.cheque_many(["1", True])
    with pytest.raises(TypeError):
        lexivor.cheque_many("1234")
    with pytest.raises(ValueError, match="style"):
        lexivor.cheque_many(["1"], "XYZ")


def test_help_reads_well():
    doc = lexivor.cheque.__doc__
    assert lexivor.cheque.__text_signature__ == "(amount, style='')"
    assert "One Thousand Two Hundred Thirty-Four Dollars and Fifty-Six Cents" in doc
    assert "Decimal its exact digits" in doc
