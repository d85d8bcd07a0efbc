"""What the start-up benchmarks (bench/bench.sh, bench/bench-windows.sh)
share: the programs started in turn after a warm-up, and the figures of the
rounds."""

import statistics


def load():
    return open("/proc/loadavg").read().split()[0]


def run_rounds(programs, start_once, rounds, warmups):
    """Starts each program (a dict of names to what start_once takes)
    `warmups` times, then all of them in each of `rounds` rounds, each round
    starting one further along, so that none always runs after the same one.
    Returns each name's list of start_once's results; prints the load average
    before and after."""
    print(f"Load average before: {load()}")
    for program in programs.values():
        for _ in range(warmups):
            start_once(program)
    results = {name: [] for name in programs}
    names = list(programs)
    for i in range(rounds):
        for name in names[i % len(names):] + names[:i % len(names)]:
            results[name].append(start_once(programs[name]))
    print(f"Load average after: {load()}\n")
    return results


def median(results, figure):
    """The median of one figure over one program's rounds."""
    return statistics.median(r[figure] for r in results)


def ratios(results, reference, figure):
    """One figure's ratio of a program to a reference, round by round."""
    return [a[figure] / b[figure] for a, b in zip(results, reference)]
