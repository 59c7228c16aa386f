"""The package's face: every public name documented and in the stubs."""
import ast
import pathlib

import lexivor


def test_every_public_name_has_a_docstring_and_a_stub():
    stub = pathlib.Path(lexivor.__file__).with_name("__init__.pyi")
    tree = ast.parse(stub.read_text())
    stubbed = {node.name for node in tree.body
               if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    stubbed |= {t.id for node in tree.body if isinstance(node, ast.AnnAssign)
                for t in [node.target]}
    for name in lexivor.__all__:
        assert name in stubbed, name
        obj = getattr(lexivor, name)
        if callable(obj):
            assert obj.__doc__ and len(obj.__doc__) > 20, name


def test_help_of_amount_in_words_reads_well():
    doc = lexivor.amount_in_words.__doc__
    assert lexivor.amount_in_words.__text_signature__ == "(amount, /)"
    assert "One Thousand Two Hundred Thirty-Four and 56/100" in doc
    assert "Amount Out Of Range" in doc
