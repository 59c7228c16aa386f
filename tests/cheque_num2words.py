"""The cheque wording's Indian grouping and British "and" against num2words.

Run as: python3 cheque_num2words.py LIBRARY
where LIBRARY is the built shared library. The Indian grouping is compared
with num2words(lang='en_IN') below 10^10, the "and" style with
num2words(lang='en') below 10^18: word for word, once case and commas (and,
for the Indian grouping, the "and" that num2words puts in) are set aside.
Exits 77 when num2words is not installed.
"""

import ctypes
import random
import sys

try:
    from num2words import num2words
except ImportError:
    print("num2words is not installed (python3-num2words)")
    sys.exit(77)


def cheque_words(library):
    words = library.lxv_cheque_words
    words.restype = ctypes.c_int32
    words.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t,
                      ctypes.c_char_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_size_t)]
    out = ctypes.create_string_buffer(400)
    where = ctypes.c_size_t()

    def word(amount, style):
        text, style = str(amount).encode(), style.encode()
        status = words(text, len(text), style, len(style), out, len(out), ctypes.byref(where))
        assert status == 0, (amount, style, out.value)
        return out.value.decode("ascii")

    return word


def plain(words, drop_and):
    kept = words.lower().replace(",", "").split()
    return [w for w in kept if not (drop_and and w == "and")]


def amounts(limit, count, seed):
    """Edge amounts of every scale, and random ones of every length."""
    rng = random.Random(seed)
    chosen = {0, 1, 5, 10, 11, 19, 20, 21, 99, 100, 101, 105, 110, 999, 1000, 1001, 1005, 1100}
    power = 1
    while power < limit:
        chosen.update({power, power + 5, power + 105, power * 2 - 1, power * 10 - 1})
        power *= 10
    for _ in range(count):
        chosen.add(rng.randrange(10 ** rng.randrange(1, len(str(limit)))))
    return sorted(a for a in chosen if a < limit)


def main():
    word = cheque_words(ctypes.CDLL(sys.argv[1]))
    failures = 0
    checks = [("indian", "en_IN", 10 ** 10, True), ("and", "en", 10 ** 18, False)]
    for style, lang, limit, drop_and in checks:
        tried = 0
        for amount in amounts(limit, 20000, limit):
            ours = word(amount, style)
            assert ours.endswith(" and 00/100"), ours
            ours = ours[: -len(" and 00/100")]
            theirs = num2words(amount, lang=lang)
            tried += 1
            if plain(ours, drop_and) != plain(theirs, drop_and):
                failures += 1
                if failures <= 10:
                    print(f"{style} {amount}: {ours!r} but num2words {theirs!r}")
        print(f"{style}: {tried} amounts against num2words(lang='{lang}')")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
