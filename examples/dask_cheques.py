"""Words a column of amounts on a Dask cluster, one partition at a time.

    dask_cheques.py AMOUNTS OUTPUT [--scheduler ADDRESS] [--workers N]
                    [--blocksize SIZE]

AMOUNTS is a text file with one amount a line (as `lexivor amount -` reads
it), or a pattern such as 'amounts-*.txt' for several, read in the order of
their names; OUTPUT receives one wording a line, in the same order, the same bytes
as the CLI writes. Without --scheduler a local cluster of N worker processes
(2 by default) is started on the loopback interface; with it, the job runs
on that scheduler's workers, each of which must be able to import lexivor.
"""

import argparse
import os
import sys

import dask.bag
from distributed import Client, LocalCluster


def word_partition(lines):
    # Runs on a worker: one batch call for the whole partition, no Python
    # call per amount. The partition's wordings go back as one block of
    # code page 1252 bytes: the engine moves a block in one piece, where a
    # list of a hundred thousand strings costs it a hundred times as long.
    import lexivor

    words = lexivor.amount_in_words_many([line.rstrip("\r\n") for line in lines])
    if not words:
        return []
    return [("\n".join(words) + "\n").encode("cp1252")]


def word_file(client, amounts_path, output_path, blocksize="1MiB"):
    if os.path.isfile(amounts_path) and os.path.getsize(amounts_path) == 0:
        # Dask finds no blocks in an empty file; its wording is empty too.
        open(output_path, "wb").close()
        return
    lines = dask.bag.read_text(amounts_path, blocksize=blocksize)
    blocks = client.compute(lines.map_partitions(word_partition).to_delayed())
    # The partitions run on every worker at once; their blocks are written
    # in file order as each one is ready.
    with open(output_path, "wb") as out:
        for future in blocks:
            out.writelines(future.result())
            future.release()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("amounts")
    parser.add_argument("output")
    parser.add_argument("--scheduler", help="address of a running dask-scheduler")
    parser.add_argument("--workers", type=int, default=2,
                        help="worker processes of the local cluster (default 2)")
    parser.add_argument("--blocksize", default="1MiB",
                        help="bytes of amounts in one partition (default 1MiB)")
    args = parser.parse_args()
    if args.workers < 1:
        parser.error("--workers must be at least 1")
    # A local name that is no pattern must name a file (a URL or a pattern
    # such as amounts-*.txt is Dask's to find).
    local = "://" not in args.amounts and not any(c in args.amounts for c in "*?[")
    if local and not os.path.isfile(args.amounts):
        sys.exit(f"{parser.prog}: cannot read {args.amounts}: no such file")

    if args.scheduler:
        with Client(args.scheduler) as client:
            word_file(client, args.amounts, args.output, args.blocksize)
        return
    with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                      dashboard_address=None, host="127.0.0.1") as cluster, \
            Client(cluster) as client:
        word_file(client, args.amounts, args.output, args.blocksize)


if __name__ == "__main__":
    main()
