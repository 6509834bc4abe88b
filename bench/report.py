"""What the bench prints: a line per run, process trees and timelines, and
the medians of every configuration beside chromium's, with ratios."""

import os
import statistics
import textwrap

# (figure key, label, unit, target ratio or None)
# (figure key, label, unit, target ratio to chromium, to the bare engine)
FIGURES = [
    ("window_ms", "first window (ms)", "ms", None, None),
    ("ready_ms", "ready time (ms)", "ms", 0.40, 0.65),
    ("cpu_ready_ms", "CPU until ready (ms)", "ms", None, None),
    ("pss_mib", "total PSS (MiB)", "MiB", 0.50, None),
    ("procs", "processes", "", None, None),
    ("popup_pss_mib", "PSS per pop-up (MiB)", "MiB", None, None),
    ("alone_mib", "alone PSS (MiB)", "MiB", None, None),
    ("popup_alone_mib", "alone per pop-up (MiB)", "MiB", None, None),
    ("popups_ms", "pop-ups titled (ms)", "ms", 0.45, None),
    ("cpu_popups_ms", "CPU for pop-ups (ms)", "ms", None, None),
    ("close_ms", "close time (ms)", "ms", 0.6, None),
    ("cycle_growth_mib", "browser growth (MiB)", "MiB", None, None),
]

# What an app's run measures: no pop-ups, and no targets, since most of
# the time and memory is the app's own, the same in every browser.
APP_FIGURES = [(key, label, unit, None, None)
               for key, label, unit, _, _ in FIGURES
               if key in ("window_ms", "ready_ms", "cpu_ready_ms", "pss_mib",
                          "procs", "alone_mib", "close_ms")]
# Ready split in two: the page's own time from the start of its navigation
# (loading, script, layout, the frame drawn), and the rest of it.
APP_FIGURES[2:2] = [("page_ms", "  page's own (ms)", "ms", None, None),
                    ("before_page_ms", "  the rest (ms)", "ms", None, None)]

# What each app has done when it sets its ready title.
APP_READY = {
    "monaco": "the editor made on a JavaScript file of 600 lines, laid out "
              "and highlighted",
    "mermaid": "the SVG of a flowchart of 42 nodes in the page",
    "workload": "a table of 5000 rows built, laid out, sorted and laid out "
                "again, without a library",
}


def median(results, key):
    return _median_of([r[key] for r in results
                       if "error" not in r and key in r])


def fmt(value, unit):
    if value is None:
        return "-"
    if unit == "ms":
        return "%.0f" % value
    if unit == "MiB":
        return "%.1f" % value
    return "%g" % value


def print_run(result):
    name = result["browser"]
    if "app" in result:
        name += " " + result["app"]
    if "error" in result:
        print("  %-12s run %d  FAILED: %s" % (name, result["run"],
                                              result["error"]))
        tail = result.get("log_tail", "").strip()
        if tail:
            print("    output: " + tail[-600:].replace("\n", "\n    "))
        return
    parts = ["%s=%s" % (key, fmt(result.get(key), unit))
             for key, _, unit, _, _ in FIGURES]
    parts.append("exit=%s" % result.get("exit_code"))
    print("  %-12s run %d  %s" % (name, result["run"], " ".join(parts)),
          flush=True)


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


def usable_cores():
    """The cores this bench and the browsers it starts may run on (a
    taskset around it holds them all)."""
    return len(os.sched_getaffinity(0))


def start_up_figures(cores):
    """FIGURES with the ready goal for |cores|: on 2 the shell's start,
    mostly one line of work, has chromium's spread over its processes to
    beat; with more cores, as users' desktops have (4 to 16), chromium
    gains more from them and the goal is looser."""
    ready_goal = 0.40 if cores <= 2 else 0.50
    return [(key, label, unit, ready_goal, bare) if key == "ready_ms"
            else (key, label, unit, target, bare)
            for key, label, unit, target, bare in FIGURES]


def ratio(value, base):
    return value / base if value is not None and base else None


def _compared(value, base, unit, target):
    """A base value, the ratio to it, and the target it is held to."""
    r = ratio(value, base)
    mark = ""
    if target and r is not None:
        mark = " ok" if r <= target else " MISS"
    return "%12s%8s%14s" % (fmt(base, unit), "-" if r is None else "%.2f" % r,
                            ("<= %.2f" % target + mark) if target else "")


def print_table(rows, name, chromium_name, bare_name, figures=FIGURES):
    """Ravelune (one configuration) beside chromium and the bare engine
    window, figure by figure."""
    header = "%-24s%12s" % ("figure", name[:11])
    if chromium_name:
        header += "%12s%8s%14s" % (chromium_name, "ratio", "target")
    if bare_name:
        header += "%12s%8s%14s" % (bare_name, "ratio", "target")
    print(header)
    print("-" * len(header))
    for key, label, unit, target, bare_target in figures:
        value = rows[name].get(key)
        line = "%-24s%12s" % (label, fmt(value, unit))
        if chromium_name:
            line += _compared(value, rows[chromium_name].get(key), unit,
                              target)
        if bare_name:
            line += _compared(value, rows[bare_name].get(key), unit,
                              bare_target)
        print(line)


def print_legend(settle):
    print("""
first window: process start to the first mapped window; ready: to the
caption equal to the page's title; CPU: user+system time of the tree until
then (or while the pop-ups opened), which other load disturbs less.
PSS: smaps_rollup of every process of the tree, %s after ready; alone
PSS: the tree's distinct resident pages, i.e. its PSS if nothing else
(other Ravelune or chromium instances, common libraries) shared them.
Per pop-up: increase with all pop-ups open and titled, divided by their
number. Close: WM_DELETE_WINDOW to the main window (pop-ups closed first)
until every process of the tree has ended. Browser growth: PSS of the
browser process before and after the page opened pop-ups one after the
other, each closing itself once loaded (first run of each configuration,
--cycles of them; goal <= 2 MiB over 100). bare: Qt WebEngine alone in a
window on the same page, every default of Qt's.""".rstrip()
          % ("%g s" % settle))


def print_apps_legend(apps):
    print("""
ready, for an app: to the caption equal to the ready title, which its page
sets once a frame showing it was drawn, after:""")
    for app in apps:
        print(textwrap.fill("%s: %s." % (app, APP_READY[app]), 74,
                            initial_indent="  ", subsequent_indent="    "))
    print(textwrap.fill(
        "page's own: from the start of the page's navigation (its "
        "performance.timeOrigin) to ready, as the page measures it; the "
        "rest: ready less that, i.e. the browser's start until the "
        "navigation and the caption following the title. The other figures "
        "are as for the main page.", 74))


def print_variants(rows, names, chromium_name):
    """One line per Ravelune configuration: medians, and in brackets the
    ratio to chromium."""
    keys = FIGURES
    header = "%-14s" % "configuration" + "".join(
        "%16s" % label.split(" (")[0][:15] for _, label, _, _, _ in keys)
    print(header)
    print("-" * len(header))
    for name in names + ([chromium_name] if chromium_name else []):
        line = "%-14s" % name[:13]
        for key, _, unit, _, _ in keys:
            value = rows[name].get(key)
            cell = fmt(value, unit)
            r = ratio(value, rows[chromium_name].get(key)) \
                if chromium_name and name != chromium_name else None
            if r is not None:
                cell += " (%.2f)" % r
            line += "%16s" % cell
        print(line)


def _median_of(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def _first_marks(result):
    """Each moment's first mark in one run, in ms from the start."""
    first = {}
    for when, _, moment in result.get("marks", []):
        first.setdefault(moment, when)
    return first


def _is_popup_moment(moment):
    """Marks of the pop-ups: "pop-up ..." and "browser N ..." past the
    first browser."""
    words = moment.split()
    return moment.startswith("pop-up") or (
        len(words) > 2 and words[0] == "browser" and words[1].isdigit()
        and words[1] != "1")


def print_start_up(results):
    """Where the start-up time goes: each mark's median time over the good
    runs, the step from the one before, and the share of the whole."""
    good = [r for r in results if "error" not in r]
    if not good:
        return
    times = {}
    for result in good:
        moments = dict(_first_marks(result))
        moments["window mapped (seen on X)"] = result.get("window_ms")
        moments["caption is the title (seen on X)"] = result.get("ready_ms")
        for moment, when in moments.items():
            if not _is_popup_moment(moment):
                times.setdefault(moment, []).append(when)
    rows = sorted((_median_of(v), m) for m, v in times.items()
                  if _median_of(v) is not None)
    total = _median_of([r.get("ready_ms") for r in good])
    print("  %s, start-up (medians of %d runs; ms from exec):"
          % (good[0]["browser"], len(good)))
    print("    %8s %8s %6s  %s" % ("at", "step", "share", "moment"))
    before = 0.0
    for when, moment in rows:
        share = (when - before) / total * 100 if total else 0
        print("    %8.0f %8.0f %5.0f%%  %s" % (when, when - before, share,
                                               moment))
        before = when


def _popup_moments(result):
    """When, after the page was let open its pop-ups, the first asked for
    a window and the last pop-up reached each stage."""
    asked = result.get("popups_asked_ms")
    if asked is None:
        return {}
    stages = {}
    for when, _, moment in result.get("marks", []):
        if when < asked or not _is_popup_moment(moment):
            continue
        stage = moment if moment.startswith("pop-up") else \
            " ".join(moment.split()[2:])
        if stage == "pop-up asked for":
            stages.setdefault("first asked for (window.open)", when - asked)
        stages["last " + stage] = when - asked
    stages["every caption is its title (seen on X)"] = result.get(
        "popups_ms")
    return stages


def print_popups(results):
    """Where the pop-ups' time goes, in medians over the good runs."""
    good = [_popup_moments(r) for r in results if "error" not in r]
    good = [g for g in good if g]
    if not good:
        return
    names = set().union(*good)
    rows = sorted((_median_of([g.get(n) for g in good]), n) for n in names)
    print("  pop-ups (medians of %d runs; ms after the page was let open "
          "them):" % len(good))
    for when, name in rows:
        if when is not None:
            print("    %8.0f  %s" % (when, name))


def print_memory_by_kind(results, name):
    """PSS per kind of process (browser, zygote, renderer, GPU, ...), in
    medians over the good runs."""
    good = [r for r in results if "error" not in r and r.get("tree")]
    if not good:
        return
    per_run = []
    for result in good:
        kinds = {}
        for row in result["tree"]:
            kind = kinds.setdefault(row["role"], [0, 0])
            kind[0] += row["pss_kib"]
            kind[1] += 1
        per_run.append(kinds)
    print("  %s, PSS by process kind after ready (MiB, medians):" % name)
    for kind in sorted(set().union(*per_run)):
        pss = _median_of([k.get(kind, [0, 0])[0] / 1024.0 for k in per_run])
        count = _median_of([k.get(kind, [0, 0])[1] for k in per_run])
        print("    %8.1f  %g x %s" % (pss, count, kind))
