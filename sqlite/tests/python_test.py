"""The extension loaded into Python's sqlite3 module: answers, NULLs,
Unicode text both ways, errors as sqlite3 exceptions, and an index, a
generated column and a view over the amount in words.

Usage: python_test.py EXTENSION_PATH
"""
import sqlite3
import sys
import unittest

EXTENSION = sys.argv.pop(1) if len(sys.argv) > 1 else None


def connect():
    con = sqlite3.connect(":memory:")
    con.enable_load_extension(True)
    con.load_extension(EXTENSION)
    con.enable_load_extension(False)
    return con


class Extension(unittest.TestCase):
    def setUp(self):
        self.con = connect()

    def tearDown(self):
        self.con.close()

    def one(self, sql, *args):
        return self.con.execute(sql, args).fetchone()[0]

    def test_amounts_from_every_type(self):
        cases = [
            ("1234.56", "One Thousand Two Hundred Thirty-Four and 56/100"),
            (1234.56, "One Thousand Two Hundred Thirty-Four and 56/100"),
            (1234, "One Thousand Two Hundred Thirty-Four and 00/100"),
            (5.999, "Six and 00/100"),
            (-1, "Amount Out Of Range"),
            (2e15, "Amount Out Of Range"),
            (float("inf"), "Amount Out Of Range"),
            ("1,234.56", "One and 00/100"),
            (None, None),
        ]
        for value, wording in cases:
            with self.subTest(value=value):
                self.assertEqual(self.one("select lexivor_amount_in_words(?)", value), wording)

    def test_text_round_trip(self):
        self.assertEqual(self.one("select lexivor_reverse(?)", "café"), "éfac")
        self.assertEqual(self.one("select lexivor_to_name(?)", "ève dupré"), "ève Dupré")
        text = "Crème – 5 €"
        self.assertEqual(
            self.one("select lexivor_decrypt(lexivor_encrypt(?, 3), 3)", text), text)
        self.assertEqual(self.one("select lexivor_reverse(?)", b"\x81\xff"), b"\xff\x81")

    def test_errors_are_exceptions(self):
        with self.assertRaisesRegex(sqlite3.OperationalError, "U\\+4E2D"):
            self.one("select lexivor_reverse(?)", "中文")
        with self.assertRaisesRegex(sqlite3.OperationalError, "wrong number of arguments"):
            self.one("select lexivor_token('a', ',')")
        with self.assertRaisesRegex(sqlite3.OperationalError, "integer"):
            self.one("select lexivor_roman('ten')")

    def test_index_generated_column_and_view(self):
        con = self.con
        con.execute("create table cheques(total real, payee text,"
                    " words text as (lexivor_amount_in_words(total)) stored)")
        con.execute("create index by_words on cheques(lexivor_amount_in_words(total))")
        con.execute("create view payees as select lexivor_to_name(payee) as payee,"
                    " lexivor_amount_in_words(total) as words from cheques")
        con.executemany("insert into cheques(total, payee) values (?, ?)",
                        [(x / 100, "payee %d" % x) for x in range(1, 2001)])
        plan = " ".join(row[3] for row in con.execute(
            "explain query plan select * from cheques"
            " where lexivor_amount_in_words(total) = 'Twelve and 34/100'"))
        self.assertIn("by_words", plan)
        self.assertEqual(self.one("select payee from payees where words = 'Twelve and 34/100'"),
                         "Payee 1234")
        self.assertEqual(self.one("select count(*) from cheques where words like '%and 00/100'"),
                         20)


if __name__ == "__main__":
    unittest.main()
