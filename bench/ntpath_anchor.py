"""Times Python's ntpath.splitdrive, split and splitext over the paths of a
file (one a line), ROUNDS times, and prints the seconds the loop took."""
import ntpath
import sys
import time


def main():
    path_file, rounds = sys.argv[1], int(sys.argv[2])
    with open(path_file, encoding="latin-1") as f:
        paths = f.read().splitlines()
    splitdrive, split, splitext = ntpath.splitdrive, ntpath.split, ntpath.splitext
    start = time.perf_counter()
    for _ in range(rounds):
        for p in paths:
            splitdrive(p)
            split(p)
            splitext(p)
    print(time.perf_counter() - start)


if __name__ == "__main__":
    main()
