#!/usr/bin/python3
"""Usage: /usr/bin/python3 bench/run_bench.py [--runs N] [--binary PATH] [--verbose] [--variant 'NAME: --switch ...'] [--apps all|none|monaco,...]

Compares Ravelune with Debian's `chromium --app` and with Qt WebEngine alone
in a window on one small local page under a private Xvfb: ready time, tree
PSS, process count, PSS per pop-up and close time (medians of interleaved
runs), and prints the ratios; then where Ravelune's start-up and pop-up time
goes, from the runtime's start-up marks, and PSS per process kind. The same
for real apps (bench/apps: an editor, a diagram, a DOM workload), without
the pop-ups, a table each. bench/run_bench.sh installs what is missing
first, the apps' libraries among it. Figures only: nothing here passes or
fails on a timing.
"""

import argparse
import json
import os
import shlex
import shutil
import signal
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The X server, process and HTTP helpers the tests use too.
sys.path.insert(0, os.path.join(REPO, "tests", "support"))

import processes  # noqa: E402
from bench_pages import APPS, PageServer, libraries_installed  # noqa: E402
from measurements import Browser, Run  # noqa: E402
from report import (APP_FIGURES, load_average, median,  # noqa: E402
                    print_apps_legend, print_legend,
                    print_memory_by_kind, print_popups, print_run,
                    print_start_up, print_table, print_timeline, print_tree,
                    print_variants, start_up_figures, usable_cores)
from x_server import Xvfb  # noqa: E402

# The bench's page opens its pop-ups without a user gesture, which both
# browsers under test allow only with pop-up blocking off (the bare engine
# window allows it by default).
POPUPS_WITHOUT_A_GESTURE = ["--disable-popup-blocking"]

# What a fresh chromium needs so it stays off the network and skips its
# first-run UI.
CHROMIUM_SWITCHES = [
    "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-default-apps",
    "--no-default-browser-check",
] + POPUPS_WITHOUT_A_GESTURE


def log(*parts):
    print(*parts, file=sys.stderr, flush=True)


def parse_args():
    parser = argparse.ArgumentParser(
        description="Ravelune vs chromium --app: speed and memory.")
    parser.add_argument("--runs", type=int, default=5,
                        help="runs per browser (default 5)")
    parser.add_argument("--binary", default=os.environ.get(
        "RAVELUNE_BINARY", os.path.join(REPO, "build", "ravelune")),
        help="the ravelune executable (default $RAVELUNE_BINARY or "
             "build/ravelune)")
    parser.add_argument("--chromium", default=os.environ.get(
        "CHROMIUM_BINARY", "chromium"), help="the chromium command")
    parser.add_argument("--no-chromium", action="store_true",
                        help="leave chromium out")
    parser.add_argument("--bare", default=os.path.join(
        REPO, "build", "bench", "ravelune_bench_bare_window"),
        help="Qt WebEngine alone in a window, built with the shell "
             "(default build/bench/ravelune_bench_bare_window)")
    parser.add_argument("--no-bare", action="store_true",
                        help="leave the bare engine window out")
    parser.add_argument("--ravelune-arg", action="append", default=[],
                        help="extra switch for every Ravelune run, "
                             "as --ravelune-arg=--no-zygote (repeatable)")
    parser.add_argument("--variant", action="append", default=[],
                        help="another Ravelune configuration, "
                             "'NAME: --switch ... VAR=value ...', run "
                             "interleaved (repeatable)")
    parser.add_argument("--popups", type=int, default=5,
                        help="pop-ups the page opens (0: none)")
    parser.add_argument("--cycles", type=int, default=100,
                        help="pop-ups opened and closed one after the other "
                             "in the first run of each configuration, for "
                             "the browser process's growth (0: none)")
    parser.add_argument("--apps", default="all",
                        help="apps measured beside the main page: all, none "
                             "or some of %s, comma-separated (default all; "
                             "all leaves out those whose libraries are not "
                             "installed)" % ",".join(APPS))
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds to wait before reading PSS")
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds any single wait may take")
    parser.add_argument("--poll-ms", type=float, default=3.0,
                        help="X11 / process polling interval")
    parser.add_argument("--verbose", action="store_true",
                        help="a line per run")
    parser.add_argument("--profile", action="store_true",
                        help="print each configuration's process tree "
                             "and timeline (first good run); scanning "
                             "/proc while waiting slows the start a little")
    parser.add_argument("--json", help="also write every run to this file")
    return parser.parse_args()


# Why apps that need the libraries cannot run.
NO_LIBRARIES = ("bench/apps/node_modules does not hold the libraries that "
                "bench/apps/package-lock.json pins; bench/run_bench.sh "
                "installs them with npm ci, which needs the npm registry")


def chosen_apps(wanted):
    """The apps --apps names, and a note on those "all" left out; exits on
    an unknown name or a named app whose libraries are missing."""
    if wanted == "none":
        return [], None
    installed = libraries_installed()
    if wanted == "all":
        apps = [app for app, npm in APPS.items() if installed or not npm]
        left_out = [app for app in APPS if app not in apps]
        if not left_out:
            return apps, None
        return apps, "%s left out: %s." % (", ".join(left_out),
                                           NO_LIBRARIES)
    apps = wanted.split(",")
    unknown = [app for app in apps if app not in APPS]
    if unknown:
        sys.exit("unknown app %s: --apps takes all, none or some of %s"
                 % (", ".join(unknown), ",".join(APPS)))
    if not installed and any(APPS[app] for app in apps):
        sys.exit("--apps %s: %s." % (wanted, NO_LIBRARIES))
    return apps, None


def summarize(results, browsers, chromium_note, figures):
    """Each configuration's medians over its good runs; says how many runs
    failed. Answers the medians, the names of chromium and of the bare
    window if they had a good run (else None), and why there are no
    chromium ratios, if there are none."""
    rows = {b.name: {key: median(results[b.name], key)
                     for key, _, _, _, _ in figures} for b in browsers}
    chromium_name = None
    if "chromium" in results:
        good = [r for r in results["chromium"] if "error" not in r]
        if good:
            chromium_name = "chromium"
        else:
            errors = [r.get("error") for r in results["chromium"]]
            chromium_note = "every chromium run failed (%s)." % (
                errors[0] if errors else "no run")
    bare_name = "bare" if "bare" in results and any(
        "error" not in r for r in results["bare"]) else None
    for name in (b.name for b in browsers):
        good = sum(1 for r in results[name] if "error" not in r)
        if good < len(results[name]):
            print("  %s: %d of %d runs failed" % (
                name, len(results[name]) - good, len(results[name])))
    return rows, chromium_name, chromium_note, bare_name


def main():
    opts = parse_args()
    apps, apps_note = chosen_apps(opts.apps)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not processes.become_subreaper():
        log("warning: cannot become a child subreaper; orphaned "
            "processes (chromium's crash handlers) are not counted")

    binary = os.path.abspath(opts.binary)
    if not os.access(binary, os.X_OK):
        sys.exit("no ravelune executable at %s (build it, or give --binary)"
                 % binary)
    no_sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
    chromium_note = None
    chromium_path = None
    if opts.no_chromium:
        chromium_note = "chromium left out (--no-chromium)."
    else:
        chromium_path = shutil.which(opts.chromium)
        if not chromium_path:
            chromium_note = ("%r not found (install Debian's chromium, e.g. "
                             "with bench/run_bench.sh)." % opts.chromium)

    ravelune_args = POPUPS_WITHOUT_A_GESTURE + opts.ravelune_arg
    browsers = [Browser("ravelune", "ravelune",
                        lambda url, _, a=list(ravelune_args):
                        [binary, "--url=" + url] + a)]
    for variant in opts.variant:
        name, _, words = variant.partition(":")
        extra = list(ravelune_args)
        env = {}
        for word in shlex.split(words):
            # NAME=value without leading dashes sets the environment.
            key, equals, value = word.partition("=")
            if equals and not word.startswith("-"):
                env[key] = value
            else:
                extra.append(word)
        browsers.append(Browser(name.strip(), "ravelune",
                                lambda url, _, a=extra:
                                [binary, "--url=" + url] + a, env))
    names = [b.name for b in browsers]
    if len(set(names)) != len(names) or {"chromium", "bare"} & set(names):
        sys.exit("configuration names must be distinct and neither "
                 "'chromium' nor 'bare': %s" % ", ".join(names))
    bare_path = None
    if not opts.no_bare and os.access(opts.bare, os.X_OK):
        bare_path = os.path.abspath(opts.bare)
        # Qt WebEngine takes the sandbox switch from the environment. With
        # no session bus libdbus would autolaunch one that outlives the
        # run (the shell never does): the bare window is given one that
        # cannot be reached, as the shell is on a display without a bus.
        bare_env = {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/dev/null/bus"}
        if no_sandbox:
            bare_env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        browsers.append(Browser("bare", "bare",
                                lambda url, _: [bare_path, url], bare_env))
    elif not opts.no_bare:
        log("no bare engine window at %s (build it, or give --bare)"
            % opts.bare)
    if chromium_path:
        browsers.append(Browser(
            "chromium", "chromium",
            lambda url, workdir: [chromium_path, "--app=" + url,
                                  "--user-data-dir=" +
                                  os.path.join(workdir, "profile")]
            + CHROMIUM_SWITCHES + no_sandbox))

    xvfb = server = None
    results = {b.name: [] for b in browsers}
    app_results = {app: {b.name: [] for b in browsers} for app in apps}
    # Every run of each configuration in order, whatever its page.
    tried = {b.name: [] for b in browsers}
    try:
        xvfb = Xvfb()
        server = PageServer()
        print("Xvfb %s, page %s, %d run(s) each, settle %.1f s, %d pop-ups,"
              " apps %s, %d of %d cores, load average %s" % (
                  xvfb.name, server.url("/index.html"),
                  opts.runs, opts.settle, opts.popups,
                  ",".join(apps) or "none", usable_cores(), os.cpu_count(),
                  load_average()),
              flush=True)
        if apps_note:
            print("Apps: " + apps_note, flush=True)
        run = 0
        active = list(browsers)
        for _ in range(opts.runs):
            for app in [None] + apps:
                for browser in list(active):
                    run += 1
                    if app:
                        result = Run(browser, xvfb, server, run, opts,
                                     app=app).measure()
                        app_results[app][browser.name].append(result)
                    else:
                        first = not results[browser.name]
                        result = Run(browser, xvfb, server, run, opts,
                                     cycles=opts.cycles if first else 0
                                     ).measure()
                        results[browser.name].append(result)
                    tried[browser.name].append(result)
                    if opts.verbose or "error" in result:
                        print_run(result)
                    # A chromium that fails twice from the start cannot run
                    # here.
                    runs = tried[browser.name]
                    if browser.kind == "chromium" and len(runs) == 2 and all(
                            "error" in r for r in runs):
                        active.remove(browser)
    except KeyboardInterrupt:
        log("interrupted")
    finally:
        if server:
            server.stop()
        if xvfb:
            xvfb.stop()

    if opts.profile:
        print("\nProcess trees (first good run):")
        for browser in browsers:
            good = [r for r in results[browser.name] if "error" not in r]
            if good:
                print_tree(good[0], "tree", "loaded")
                if "tree_popups" in good[0]:
                    print_tree(good[0], "tree_popups", "with pop-ups")
                print_timeline(good[0])

    names = [b.name for b in browsers if b.kind == "ravelune"]
    print("\nMedians of %d run(s) each (failed runs left out); load average "
          "now %s:" % (opts.runs, load_average()))
    figures = start_up_figures(usable_cores())
    rows, chromium_name, note, bare_name = summarize(
        results, browsers, chromium_note, figures)
    print()
    print_table(rows, names[0], chromium_name, bare_name, figures)
    print_legend(opts.settle)
    if note:
        print("\nNo chromium ratios: " + note)
    app_rows = {}
    for app in apps:
        print("\nApp %s:" % app)
        app_rows[app], app_chromium, app_note, app_bare = summarize(
            app_results[app], browsers, chromium_note, APP_FIGURES)
        print_table(app_rows[app], names[0], app_chromium, app_bare,
                    APP_FIGURES)
        if app_note:
            print("No chromium ratios: " + app_note)
    if apps:
        print_apps_legend(apps)
    if apps_note:
        print("\nApps: " + apps_note)
    print("\nWhere the time and memory go:")
    print_start_up(results[names[0]])
    print_popups(results[names[0]])
    for browser in browsers:
        print_memory_by_kind(results[browser.name], browser.name)
    if len(names) > 1:
        print("\nConfigurations (ratio to chromium in brackets):")
        print_variants(rows, names, chromium_name)
    print("\nCommands:")
    for browser in browsers:
        print("  %s: %s" % (browser.name, " ".join(
            ["%s=%s" % item for item in sorted(browser.env.items())]
            + [shlex.quote(a) for a in browser.argv_for("URL", "TMP")])))
    if opts.json:
        with open(opts.json, "w") as f:
            json.dump({"results": results, "medians": rows,
                       "apps": {app: {"results": app_results[app],
                                      "medians": app_rows[app]}
                                for app in apps}}, f, indent=1)
    failed = any("error" in r for name in names for r in tried[name])
    return 1 if failed or not any(
        "error" not in r for r in results["ravelune"]) else 0


if __name__ == "__main__":
    sys.exit(main())
