"""The case tables of the C tests (tests/cases), read from the JSON that
the build writes from them; every text in it is turned back into its bytes."""
import json
import os
import pathlib

import pytest


def _bytes(value):
    return value.encode("latin-1") if isinstance(value, str) else value


def _load():
    path = os.environ.get("LEXIVOR_CASES_JSON")
    if not path:
        raise pytest.UsageError("LEXIVOR_CASES_JSON must name the case tables the build wrote")
    tables = json.loads(pathlib.Path(path).read_text())
    return {name: [tuple(_bytes(v) for v in row) for row in rows] for name, rows in tables.items()}


CASES = _load()


def cases(*names):
    """The rows of one or more tables, for pytest.mark.parametrize."""
    return [row for name in names for row in CASES[name]]
