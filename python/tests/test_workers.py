"""Every public callable of the package, handed as it is to other processes:
it pickles by reference (its module and name), so multiprocessing (fork and
spawn), concurrent.futures and Dask's workers run it and answer as this
process does; inspect.signature reads its parameters."""
import concurrent.futures
import inspect
import multiprocessing
import pickle
import shutil
import tempfile

import pytest

import lexivor

PATH = r"C:\DIR\NAME.EXT"

# Each public function with arguments that make a call of it.
CALLS = [
    ("version", ()),
    ("amount_in_words", ("1234.56",)),
    ("amount_in_words_many", (["1", "2.5", 7],)),
    ("cheque", ("1234.56", "USD")),
    ("cheque_many", (["1", "2.5", 7], "GBP")),
    ("count_words", ("to be or not",)),
    ("count_breaks", ("to be or not",)),
    ("count_words_many", (["a b", "c"],)),
    ("split_path", (PATH,)),
    ("ext_from_path", (PATH,)),
    ("drive_from_path", (PATH,)),
    ("dir_from_path", (PATH,)),
    ("filename_only_from_path", (PATH,)),
    ("full_filename_from_path", (PATH,)),
    ("tokens", ("a,b,,c", ",")),
    ("token", ("a,b,,c", ",", 2)),
    ("token_count", ("a,b,,c", ",")),
    ("reverse", ("stressed",)),
    ("to_name", ("john smith",)),
    ("encrypt", ("Hello", 3)),
    ("decrypt", ("Khoor", 3)),
    ("ordinal_suffix", (22,)),
    ("roman", (1999,)),
    ("word_color", ("BrightRed",)),
    ("color_names", ()),
    ("sys_color", (5,)),
    ("key_names", ()),
    ("key_state", ("CapsLock",)),
    ("key_source", ()),
]
# Public callables whose calls need an Image, which stays in its process.
NEEDS_AN_IMAGE = {"Image", "draw", "justify"}
# Classes and enums: pickled by reference as well.
TYPES = {"Image", "KeySource", "PathFlags", "SplitPath"}


def public_callables():
    return [n for n in lexivor.__all__ if callable(getattr(lexivor, n))]


def call(name, args):
    # Runs in the worker: the function arrives pickled, by reference.
    return getattr(lexivor, name)(*args)


def test_every_public_callable_is_called_here():
    covered = {n for n, _ in CALLS} | NEEDS_AN_IMAGE | TYPES
    assert sorted(set(public_callables()) - covered) == []


@pytest.mark.parametrize("name", sorted(set(public_callables())))
def test_pickles_by_reference(name):
    f = getattr(lexivor, name)
    assert pickle.loads(pickle.dumps(f)) is f
    for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
        assert pickle.loads(pickle.dumps(f, protocol)) is f


@pytest.mark.parametrize("name,args", CALLS)
def test_signature_names_the_parameters(name, args):
    f = getattr(lexivor, name)
    signature = inspect.signature(f)
    signature.bind(*args)  # the parameters the calls above pass
    assert f.__doc__ and not f.__doc__.startswith(name + "(")


def test_results_pickle_too():
    for name, args in CALLS:
        result = call(name, args)
        assert pickle.loads(pickle.dumps(result)) == result, name


def expected():
    return [call(n, a) for n, a in CALLS]


@pytest.mark.parametrize("method", ["fork", "spawn"])
def test_multiprocessing_pool(method):
    context = multiprocessing.get_context(method)
    with context.Pool(2) as pool:
        # Each function itself, handed to the pool.
        remote = [pool.apply(getattr(lexivor, n), a) for n, a in CALLS]
        assert pool.map(lexivor.count_words, ["a b", "c d e", ""]) == [2, 3, 0]
        assert pool.map(lexivor.roman, [4, 9, 1999]) == ["IV", "IX", "MCMXCIX"]
    assert remote == expected()


def test_process_pool_executor():
    context = multiprocessing.get_context("spawn")
    with concurrent.futures.ProcessPoolExecutor(2, mp_context=context) as pool:
        futures = [pool.submit(getattr(lexivor, n), *a) for n, a in CALLS]
        remote = [f.result() for f in futures]
        assert list(pool.map(lexivor.amount_in_words, ["1", "12.5"])) == [
            "One and 00/100", "Twelve and 50/100"]
    assert remote == expected()


def test_dask_local_cluster():
    distributed = pytest.importorskip("distributed")
    dask_bag = pytest.importorskip("dask.bag")
    dd = pytest.importorskip("dask.dataframe")
    pd = pytest.importorskip("pandas")
    work = tempfile.mkdtemp(prefix="lexivor-dask-")
    try:
        with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                      host="127.0.0.1", dashboard_address=None,
                                      local_directory=work) as cluster, \
                distributed.Client(cluster) as client:
            texts = ["a b", "c d e", "", "one"] * 5
            words = [lexivor.count_words(t) for t in texts]
            assert client.gather(client.map(lexivor.count_words, texts, pure=False)) == words
            futures = [client.submit(getattr(lexivor, n), *a, pure=False) for n, a in CALLS]
            assert client.gather(futures) == expected()
            numbers = list(range(1, 41))
            bag = dask_bag.from_sequence(numbers, npartitions=4)
            assert bag.map(lexivor.roman).compute() == [lexivor.roman(n) for n in numbers]
            frame = dd.from_pandas(pd.DataFrame({"text": texts}), npartitions=2)
            counted = frame.text.map(lexivor.count_words, meta=("text", "int64")).compute()
            assert counted.tolist() == words
    finally:
        shutil.rmtree(work, ignore_errors=True)
