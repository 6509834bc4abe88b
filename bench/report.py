"""What the bench prints: a line per run, process trees and timelines, and
the medians of every configuration beside chromium's, with ratios."""

import statistics

# (figure key, label, unit, target ratio or None)
FIGURES = [
    ("window_ms", "first window (ms)", "ms", None),
    ("ready_ms", "ready time (ms)", "ms", 0.6),
    ("cpu_ready_ms", "CPU until ready (ms)", "ms", None),
    ("pss_mib", "total PSS (MiB)", "MiB", 0.7),
    ("procs", "processes", "", None),
    ("popup_pss_mib", "PSS per pop-up (MiB)", "MiB", None),
    ("alone_mib", "alone PSS (MiB)", "MiB", None),
    ("popup_alone_mib", "alone per pop-up (MiB)", "MiB", None),
    ("popups_ms", "pop-ups titled (ms)", "ms", None),
    ("cpu_popups_ms", "CPU for pop-ups (ms)", "ms", None),
    ("close_ms", "close time (ms)", "ms", 0.6),
]

def median(results, key):
    values = [r[key] for r in results if "error" not in r and key in r]
    return statistics.median(values) if values else None


def fmt(value, unit):
    if value is None:
        return "-"
    if unit == "ms":
        return "%.0f" % value
    if unit == "MiB":
        return "%.1f" % value
    return "%g" % value


def print_run(result):
    if "error" in result:
        print("  %-12s run %d  FAILED: %s" % (result["browser"],
                                              result["run"], result["error"]))
        tail = result.get("log_tail", "").strip()
        if tail:
            print("    output: " + tail[-600:].replace("\n", "\n    "))
        return
    parts = ["%s=%s" % (key, fmt(result.get(key), unit))
             for key, _, unit, _ in FIGURES]
    parts.append("exit=%s" % result.get("exit_code"))
    print("  %-12s run %d  %s" % (result["browser"], result["run"],
                                  " ".join(parts)), flush=True)


def print_tree(result, key, heading):
    print("  %s, %s:" % (result["browser"], heading))
    print("    %7s %7s %9s %9s  %s" % ("pid", "ppid", "PSS KiB", "RSS KiB",
                                       "role"))
    for row in result.get(key, []):
        print("    %7d %7d %9d %9d  %s" % (row["pid"], row["ppid"],
                                            row["pss_kib"], row["rss_kib"],
                                            row["role"]))


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


def print_timeline(result):
    print("  %s, timeline (ms from start):" % result["browser"])
    for when, event in result.get("timeline", []):
        print("    %7.0f  %s" % (when, event))


def ratio(value, base):
    return value / base if value is not None and base else None


def print_table(rows, name, chromium_name, chromium_note, settle):
    """Ravelune (one configuration) beside chromium, figure by figure."""
    header = "%-24s%12s" % ("figure", name[:11])
    if chromium_name:
        header += "%12s%8s%14s" % (chromium_name, "ratio", "target")
    print(header)
    print("-" * len(header))
    for key, label, unit, target in FIGURES:
        value = rows[name].get(key)
        line = "%-24s%12s" % (label, fmt(value, unit))
        if chromium_name:
            base = rows[chromium_name].get(key)
            r = ratio(value, base)
            mark = ""
            if target and r is not None:
                mark = " ok" if r <= target else " MISS"
            line += "%12s%8s%14s" % (
                fmt(base, unit), "-" if r is None else "%.2f" % r,
                ("<= %.1f" % target + mark) if target else "")
        print(line)
    print("""
first window: process start to the first mapped window; ready: to the
caption equal to the page's title; CPU: user+system time of the tree until
then (or while the pop-ups opened), which other load disturbs less.
PSS: smaps_rollup of every process of the tree, %s after ready; alone
PSS: the tree's distinct resident pages, i.e. its PSS if nothing else
(other Ravelune or chromium instances, common libraries) shared them.
Per pop-up: increase with all pop-ups open and titled, divided by their
number. Close: WM_DELETE_WINDOW to the main window (pop-ups closed first)
until every process of the tree has ended.""".rstrip()
          % ("%g s" % settle))
    if chromium_note:
        print("\nNo chromium ratios: " + chromium_note)


def print_variants(rows, names, chromium_name):
    """One line per Ravelune configuration: medians, and in brackets the
    ratio to chromium."""
    keys = FIGURES
    header = "%-14s" % "configuration" + "".join(
        "%16s" % label.split(" (")[0][:15] for _, label, _, _ in keys)
    print(header)
    print("-" * len(header))
    for name in names + ([chromium_name] if chromium_name else []):
        line = "%-14s" % name[:13]
        for key, _, unit, _ in keys:
            value = rows[name].get(key)
            cell = fmt(value, unit)
            r = ratio(value, rows[chromium_name].get(key)) \
                if chromium_name and name != chromium_name else None
            if r is not None:
                cell += " (%.2f)" % r
            line += "%16s" % cell
        print(line)
