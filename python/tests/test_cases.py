"""The shared case tables through the Python module, with bytes (the exact
bytes the C tests use) and, where the bytes are text of code page 1252, with
str: the str answer is the bytes answer decoded."""
import pytest

import lexivor
from conftest import cases


def as_str(b):
    return b.decode("cp1252", "surrogateescape")


def both(function, *args):
    """The answer for bytes arguments, checked against the answer for the
    same arguments as str."""
    answer = function(*args)
    str_args = [as_str(a) if isinstance(a, bytes) else a for a in args]
    str_answer = function(*str_args)
    if isinstance(answer, bytes):
        assert str_answer == as_str(answer)
    elif isinstance(answer, list):
        assert str_answer == [as_str(a) for a in answer]
    else:
        assert str_answer == answer
    return answer


@pytest.mark.parametrize("text,words,breaks", cases("count"))
def test_count(text, words, breaks):
    assert both(lexivor.count_words, text) == words
    assert both(lexivor.count_breaks, text) == breaks


def test_count_words_many_matches_count_words():
    texts = [row[0] for row in cases("count")]
    assert lexivor.count_words_many(texts) == [lexivor.count_words(t) for t in texts]
    assert lexivor.count_words_many(iter(map(as_str, texts))) == [row[1] for row in cases("count")]


@pytest.mark.parametrize("path,drive,dir,file,ext,bits", cases("split"))
def test_split_path(path, drive, dir, file, ext, bits):
    parts = lexivor.split_path(path)
    assert parts == (drive, dir, file, ext, bits)
    assert isinstance(parts.flags, lexivor.PathFlags)
    assert parts.drive == drive and parts.dir == dir and parts.file == file and parts.ext == ext
    assert lexivor.split_path(as_str(path)) == tuple(as_str(p) for p in parts[:4]) + (bits,)


QUERIES = [lexivor.ext_from_path, lexivor.drive_from_path, lexivor.dir_from_path,
           lexivor.filename_only_from_path, lexivor.full_filename_from_path]


@pytest.mark.parametrize("path,ext,drive,dir,file,fullname", cases("query"))
def test_path_queries(path, ext, drive, dir, file, fullname):
    assert [both(q, path) for q in QUERIES] == [ext, drive, dir, file, fullname]


@pytest.mark.parametrize("text,delimiters,count", cases("token_count"))
def test_token_count(text, delimiters, count):
    assert both(lexivor.token_count, text, delimiters) == count
    tokens = both(lexivor.tokens, text, delimiters)
    assert len(tokens) == count
    assert tokens == [lexivor.token(text, delimiters, n) for n in range(1, count + 1)]


@pytest.mark.parametrize("text,delimiters,number,token", cases("token"))
def test_token(text, delimiters, number, token):
    assert both(lexivor.token, text, delimiters, number) == token


@pytest.mark.parametrize("text,result", cases("reverse"))
def test_reverse(text, result):
    assert both(lexivor.reverse, text) == result


@pytest.mark.parametrize("text,result", cases("name"))
def test_to_name(text, result):
    assert both(lexivor.to_name, text) == result


@pytest.mark.parametrize("text,key,encrypted,decrypted", cases("cipher"))
def test_cipher(text, key, encrypted, decrypted):
    assert both(lexivor.encrypt, text, key) == encrypted
    assert both(lexivor.decrypt, text, key) == decrypted


@pytest.mark.parametrize("fill,length,refused", cases("token_limit"))
def test_token_limit(fill, length, refused):
    text = fill * length
    assert lexivor.token_count(text, b",") == (0 if refused else 1)
    assert lexivor.tokens(text, b",") == ([] if refused else [text])


@pytest.mark.parametrize("fill,length,refused", cases("in_place_limit"))
def test_in_place_limit(fill, length, refused):
    text = fill * length
    for function in (lexivor.to_name, lambda t: lexivor.encrypt(t, 1),
                     lambda t: lexivor.decrypt(t, 1)):
        assert (function(text) == b"String Too Long") == refused


@pytest.mark.parametrize("number,suffix", cases("ordinal"))
def test_ordinal_suffix(number, suffix):
    assert lexivor.ordinal_suffix(number) == suffix.decode()


@pytest.mark.parametrize("value,numeral", cases("roman"))
def test_roman(value, numeral):
    assert lexivor.roman(value) == numeral.decode()


AMOUNTS = cases("amount", "amount_reading", "amount_decision")


@pytest.mark.parametrize("text,wording", AMOUNTS)
def test_amount_in_words(text, wording):
    assert lexivor.amount_in_words(text) == wording
    assert lexivor.amount_in_words(as_str(text)) == wording.decode()


def test_amount_in_words_many_matches_one_by_one():
    texts = [row[0] for row in AMOUNTS]
    assert lexivor.amount_in_words_many(texts) == [row[1] for row in AMOUNTS]
    assert lexivor.amount_in_words_many(as_str(t) for t in texts) == [
        row[1].decode() for row in AMOUNTS]


@pytest.mark.parametrize("name,value,system_index", cases("color"))
def test_word_color(name, value, system_index):
    expected = value if system_index < 0 else lexivor.sys_color(system_index)
    assert both(lexivor.word_color, name) == expected


def test_color_and_key_names_are_the_tables():
    names = lexivor.color_names()
    assert len(names) == 36 and names[0] == "Black"
    assert all(lexivor.word_color(n) == lexivor.word_color(n.upper()) for n in names)
    assert lexivor.key_names() == ["ScrollLock", "NumLock", "CapsLock", "Rshift", "Lshift",
                                   "Control", "Alt"]


@pytest.mark.parametrize("name", [row[0] for row in cases("key_name")])
def test_key_state_answers_every_name(name):
    assert isinstance(lexivor.key_state(name), bool)
    assert isinstance(lexivor.key_state(as_str(name)), bool)


def test_version():
    assert lexivor.version() == 150
    assert lexivor.__version__ == "1.50"
    assert isinstance(lexivor.key_source(), lexivor.KeySource)
