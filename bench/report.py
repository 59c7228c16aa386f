#!/usr/bin/python3
"""Prints the table of a benchmark run: each of our figures, the anchor
measured in the same run, the ratio and the goal; then the heap allocations
per call of every export. Optionally writes the table as Markdown and plots
COUNTWORDS throughput against line length beside memchr's.

Usage: report.py BENCH.json [--plot FILE.png] [--markdown FILE.md] [--check]
With --check it exits 1 when a goal is missed, so that scripts can tell.
"""
import argparse
import json
import re
import sys

BIG = "268435456"

# One row per goal: what is measured, our benchmark, the anchor benchmark
# (None for a goal in absolute figures), the figure compared ("bytes" for
# GB/s, "items" for calls a second) and the least ratio (or rate) that meets
# the goal; an optional last number scales the anchor's figure first.
GOALS = [
    ("COUNTWORDS, 256 MiB line, GB/s", f"COUNTWORDS/{BIG}", f"anchor/memchr/{BIG}", "bytes", 0.92,
     "memchr"),
    ("COUNTBREAKS, 256 MiB line, GB/s", f"COUNTBREAKS/{BIG}", f"anchor/memchr/{BIG}", "bytes", 0.92,
     "memchr"),
    ("COUNTWORDS, 32 KiB line in cache, GB/s", "COUNTWORDS/32768", "anchor/memchr/32768", "bytes",
     0.3, "memchr"),
    ("COUNTWORDS, 256 MiB line, GB/s", f"COUNTWORDS/{BIG}", f"anchor/wc-w/{BIG}", "bytes", 100,
     "GNU wc -w"),
    ("COUNTWORDS, 80-byte lines, calls/s", "COUNTWORDS/line80", None, "items", 100e6, None),
    ("COUNTBREAKS, 80-byte lines, calls/s", "COUNTBREAKS/line80", None, "items", 100e6, None),
    # The reversal against its ceiling: reading the text twice, half of
    # strlen's rate over the same text (see reversal_ceiling).
    ("REVERSESTRING, 256 MiB, GB/s", f"REVERSESTRING/{BIG}", f"anchor/strlen/{BIG}", "bytes", 0.8,
     "its ceiling (strlen / 2)", 0.5),
    ("GETWORDNUMBER, calls/s", "GETWORDNUMBER", "anchor/icu-spellout", "items", 25,
     "ICU spellout"),
    ("lxv_cheque_words USD, calls/s", "lxv_cheque_words/USD", "GETWORDNUMBER", "items", 0.8,
     "GETWORDNUMBER, same amounts"),
    ("GETROMANNUMBER 1..3999, calls/s", "GETROMANNUMBER/1..3999", "anchor/icu-roman-upper/1..3999",
     "items", 5, "ICU %roman-upper"),
    ("fnsplit, all outputs, paths/s", "fnsplit/all-outputs", "anchor/python-ntpath", "items", 40,
     "Python ntpath x3"),
    ("lexivor::tokens, 1023-char record, records/s", "lexivor::tokens/record1023",
     "anchor/GETTOKEN-1..100/record1023", "items", 50, "GETTOKEN 1..100"),
    ("GETTOKENCOUNT, 73-char lines, calls/s", "GETTOKENCOUNT/line73", None, "items", 3e6, None),
    ("lexivor amount - (1M lines), amounts/s", "cli/amount-batch/1M", "GETWORDNUMBER/1M", "items",
     0.5, "GETWORDNUMBER, same 1M"),
    ("Python lexivor.amount_in_words, calls/s", "python/amount_in_words",
     "anchor/python-num2words-currency", "items", 250, "num2words currency"),
    ("Python lexivor.cheque USD, calls/s", "python/cheque/USD",
     "anchor/python-num2words-currency", "items", 250, "num2words currency"),
    ("Python amount_in_words_many (1M), amounts/s", "python/amount_in_words_many/1M",
     "GETWORDNUMBER/1M", "items", 0.25, "GETWORDNUMBER, same 1M"),
    ("SQLite lexivor_amount_in_words (1M REAL), rows/s", "sqlite/amount_in_words/1M",
     "anchor/sqlite-printf/1M", "items", 1.0, "printf('%.2f', x)"),
]

SUFFIX = re.compile(r"(/iterations:\d+|/repeats:\d+|/min_time:[\d.]+|/real_time|/manual_time)+$")


def load(path):
    with open(path) as f:
        data = json.load(f)
    # With repetitions, the median of each benchmark; else its one run.
    runs, medians = {}, {}
    for b in data["benchmarks"]:
        name = SUFFIX.sub("", b.get("run_name", b["name"]))
        if b.get("run_type", "iteration") == "iteration":
            runs.setdefault(name, b)
        elif b.get("aggregate_name") == "median":
            medians[name] = b
    runs.update(medians)
    return data.get("context", {}), runs


def figure(run, kind):
    if run is None or run.get("error_occurred"):
        return None
    return run.get("bytes_per_second" if kind == "bytes" else "items_per_second")


def show(value, kind):
    if value is None:
        return "-"
    if kind == "bytes":
        return f"{value / 1e9:.3f} GB/s"
    for scale, unit in ((1e9, "G/s"), (1e6, "M/s"), (1e3, "k/s")):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value:.3g} /s"


def goal_rows(runs):
    rows = []
    for label, ours_name, anchor_name, kind, goal, anchor_label, *scale in GOALS:
        ours = figure(runs.get(ours_name), kind)
        if anchor_name is None:
            anchor = None
            ratio = ours
            goal_text = f">= {show(goal, kind)}"
            ratio_text = "-"
        else:
            anchor = figure(runs.get(anchor_name), kind)
            if anchor is not None and scale:
                anchor *= scale[0]
            ratio = ours / anchor if ours is not None and anchor else None
            goal_text = f">= {goal:g} x {anchor_label}"
            ratio_text = f"{ratio:.2f}" if ratio is not None else "-"
        verdict = "not run" if ratio is None else ("pass" if ratio >= goal else "FAIL")
        rows.append((label, show(ours, kind), show(anchor, kind) if anchor_name else "-",
                     ratio_text, goal_text, verdict))
    return rows


def reversal_ceiling(runs):
    """The most that any in-place reversal of a NUL-ended text can reach
    against memcpy in this run: it reads the text once to find its end and
    once more to move it, so it takes at least twice strlen's time."""
    strlen = figure(runs.get(f"anchor/strlen/{BIG}"), "bytes")
    memcpy = figure(runs.get(f"anchor/memcpy/{BIG}"), "bytes")
    ours = figure(runs.get(f"REVERSESTRING/{BIG}"), "bytes")
    if not (strlen and memcpy and ours):
        return None
    ceiling = strlen / 2
    return (f"REVERSESTRING: {show(ours, 'bytes')}; reading the text twice (2 x strlen) "
            f"allows at most {show(ceiling, 'bytes')}, which is {ceiling / memcpy:.2f} x memcpy; "
            f"ours is {ours / ceiling:.2f} of that ceiling.")


def vector_line(context):
    """The processor's vector extensions and the counting walk it took, as
    the benchmark binary noted them in the run's context."""
    return (f"Vector extensions: {context.get('vector_extensions', 'not noted')}; "
            f"counting walk: {context.get('count_walk', 'not noted')}")


def allocation_rows(runs):
    rows = []
    for name, run in sorted(runs.items()):
        if not name.startswith("allocations/"):
            continue
        export = name.split("/")[-1]
        if run.get("error_occurred"):
            rows.append((export, "-", run.get("error_message", "not run")))
        else:
            n = run["allocs_per_call"]
            if run.get("held_to_none", 1) == 0:
                result = "measured"  # the drawing calls: steady, not none
            else:
                result = "pass" if n == 0 else "FAIL"
            rows.append((export, f"{n:g}", result))
    return rows


def text_table(header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
    return "\n".join([line(header), line(["-" * w for w in widths])] + [line(r) for r in rows])


def markdown_table(header, rows):
    out = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    out += ["| " + " | ".join(str(c) for c in r) + " |" for r in rows]
    return "\n".join(out)


def plot(runs, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(8, 4.5), dpi=110)
    for name, label, style in (("COUNTWORDS", "COUNTWORDS", "o-"),
                               ("COUNTBREAKS", "COUNTBREAKS", "s--"),
                               ("anchor/memchr", "glibc memchr (same line)", "^-")):
        points = []
        for key, run in runs.items():
            m = re.fullmatch(re.escape(name) + r"/(\d+)", key)
            if m and not run.get("error_occurred"):
                points.append((int(m.group(1)), run["bytes_per_second"] / 1e9))
        points.sort()
        if points:
            ax.plot([p[0] for p in points], [p[1] for p in points], style, label=label)
    ax.set_xscale("log", base=2)
    ticks = [16, 1 << 10, 1 << 16, 1 << 22, 1 << 28]
    ax.set_xticks(ticks, ["16 B", "1 KiB", "64 KiB", "4 MiB", "256 MiB"])
    ax.set_xlabel("line length")
    ax.set_ylabel("GB/s, one core")
    ax.set_title("Word and break counting throughput against memchr")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json")
    parser.add_argument("--plot")
    parser.add_argument("--markdown")
    parser.add_argument("--check", action="store_true", help="exit 1 when a goal is missed")
    args = parser.parse_args()
    context, runs = load(args.json)

    header = ["Measure", "Ours", "Anchor", "Ratio", "Goal", "Result"]
    goals = goal_rows(runs)
    alloc_header = ["Export", "Heap allocations per call", "Result"]
    allocs = allocation_rows(runs)
    check = runs.get("allocations-hook-check")
    if check is not None and check.get("allocs_per_call") != 1:
        print("the malloc hook does not count: allocation figures are void", file=sys.stderr)
        return 1
    cpu = f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz"
    print(f"LEXIVOR benchmarks ({cpu}; one pinned core)")
    vector = vector_line(context)
    print(vector + "\n")
    print(text_table(header, goals))
    ceiling = reversal_ceiling(runs)
    if ceiling:
        print("\n" + ceiling)
    print()
    print(text_table(alloc_header, allocs))
    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write(vector + "\n\n" + markdown_table(header, goals) + "\n\n"
                    + (ceiling + "\n\n" if ceiling else "")
                    + markdown_table(alloc_header, allocs) + "\n")
    if args.plot:
        plot(runs, args.plot)
        print(f"\nplot: {args.plot}")
    failed = any(r[-1] == "FAIL" for r in goals + allocs)
    if failed:
        print("\nSome goals are not met on this machine (see docs/PERFORMANCE.md).")
    return 1 if failed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
