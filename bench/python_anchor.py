"""Times the Python module and num2words over the amounts of a file (one a
line) and prints the seconds the timed loop took; the interpreter's start
and the reading of the file are not counted.

Usage: python_anchor.py MODE AMOUNTS_FILE ROUNDS [MODULE_DIR]
  one        lexivor.amount_in_words on each amount (a str), ROUNDS times
  many       lexivor.amount_in_words_many on the whole list, ROUNDS times
  cheque     lexivor.cheque(amount, "USD") on each amount (a str), ROUNDS times
  num2words  num2words(amount, to='currency', currency='USD') on each amount
             (read as a float beforehand), ROUNDS times
"""
import sys
import time


def main():
    mode, amount_file, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if len(sys.argv) > 4:
        sys.path.insert(0, sys.argv[4])
    with open(amount_file, encoding="ascii") as f:
        amounts = f.read().splitlines()
    if mode == "one":
        from lexivor import amount_in_words
        start = time.perf_counter()
        for _ in range(rounds):
            for a in amounts:
                amount_in_words(a)
    elif mode == "cheque":
        from lexivor import cheque
        start = time.perf_counter()
        for _ in range(rounds):
            for a in amounts:
                cheque(a, "USD")
    elif mode == "many":
        from lexivor import amount_in_words_many
        # The call is timed; freeing its million answers afterwards is not.
        elapsed = 0.0
        for _ in range(rounds):
            start = time.perf_counter()
            wordings = amount_in_words_many(amounts)
            elapsed += time.perf_counter() - start
            del wordings
        print(elapsed)
        return
    elif mode == "num2words":
        from num2words import num2words
        values = [float(a) for a in amounts]
        start = time.perf_counter()
        for _ in range(rounds):
            for v in values:
                num2words(v, to="currency", currency="USD")
    else:
        sys.exit(f"unknown mode {mode}")
    print(time.perf_counter() - start)


if __name__ == "__main__":
    main()
