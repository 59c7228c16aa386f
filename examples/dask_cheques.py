"""Words a column of amounts on a Dask cluster, one partition at a time.

    dask_cheques.py AMOUNTS OUTPUT [--scheduler ADDRESS] [--workers N]

AMOUNTS is a text file with one amount a line (as `lexivor amount -` reads
it); OUTPUT receives one wording a line, in the same order, the same bytes
as the CLI writes. Without --scheduler a local cluster of N worker processes
(2 by default) is started on the loopback interface; with it, the job runs
on that scheduler's workers, each of which must be able to import lexivor.
"""

import argparse

import dask.bag
from distributed import Client, LocalCluster


def word_partition(lines):
    # Runs on a worker: one batch call for the whole partition, no Python
    # call per amount.
    import lexivor

    return lexivor.amount_in_words_many(line.rstrip("\r\n") for line in lines)


def word_file(client, amounts_path, output_path, blocksize="16MiB"):
    lines = dask.bag.read_text(amounts_path, blocksize=blocksize)
    worded = lines.map_partitions(word_partition)
    # Each partition comes back as one list, in file order.
    with open(output_path, "w", encoding="cp1252", newline="\n") as out:
        for future in client.compute(worded.to_delayed()):
            out.writelines(words + "\n" for words in future.result())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("amounts")
    parser.add_argument("output")
    parser.add_argument("--scheduler", help="address of a running dask-scheduler")
    parser.add_argument("--workers", type=int, default=2)
    args = parser.parse_args()

    if args.scheduler:
        with Client(args.scheduler) as client:
            word_file(client, args.amounts, args.output)
        return
    with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                      dashboard_address=None, host="127.0.0.1") as cluster, \
            Client(cluster) as client:
        word_file(client, args.amounts, args.output)


if __name__ == "__main__":
    main()
