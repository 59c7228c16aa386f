"""The type stubs as mypy (Debian's) reads them against typed programs: a
str in types as a str out, bytes as bytes, and a wrong annotation is an
error."""
import os
import pathlib
import runpy
import shutil
import subprocess

import pytest

import lexivor

HERE = pathlib.Path(__file__).parent / "typed_samples"


def mypy(sample):
    exe = shutil.which("mypy")
    if exe is None:
        pytest.skip("mypy is not installed (cmake/packages/python.txt lists it)")
    package = pathlib.Path(lexivor.__file__).parent.parent
    env = dict(os.environ, MYPYPATH=str(package))
    return subprocess.run([exe, "--strict", "--no-incremental", "--cache-dir", os.devnull,
                           "--no-error-summary", str(HERE / sample)],
                          env=env, capture_output=True, text=True, timeout=300)


def test_a_typed_program_passes():
    run = mypy("typed_sample.py")
    assert run.returncode == 0, run.stdout + run.stderr


def test_a_mistyped_program_is_refused():
    run = mypy("mistyped_sample.py")
    assert run.returncode == 1, run.stdout + run.stderr
    errors = [line for line in run.stdout.splitlines() if ": error:" in line]
    assert [e.split(":")[1] for e in errors] == ["5", "6", "7"], run.stdout


def test_the_typed_program_runs_as_typed():
    # The answers are what the annotations say, at run time too.
    values = runpy.run_path(str(HERE / "typed_sample.py"))
    kinds = {"str": str, "bytes": bytes, "int": int, "bool": bool}
    for name, annotation in values["__annotations__"].items():
        if annotation in kinds:
            assert type(values[name]) is kinds[annotation], name
        elif annotation.startswith("list["):
            item = kinds[annotation[5:-1]]
            assert all(type(v) is item for v in values[name]), name
