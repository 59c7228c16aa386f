# What mypy must refuse (test_types.py): a bytes answer for a str text, and
# a str answer for bytes.
import lexivor

wrong: bytes = lexivor.reverse("abc")
also_wrong: list[str] = lexivor.amount_in_words_many([b"1"])
path_wrong: bytes = lexivor.split_path("C:\\").drive
