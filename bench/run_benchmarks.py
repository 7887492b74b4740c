#!/usr/bin/env python3
"""Runs the benchmarks of tindrel on the X server of $DISPLAY (a private
Xvfb: it blinks Caps Lock there) and prints one table, each figure beside
its reference measured in the same run. Figures, not pass/fail.

usage: run_benchmarks.py BUILD_DIR   (scripts/bench builds and runs it)

The CPU rows are the medians of TINDREL_BENCH_ROUNDS (default 5) rounds of
CPU_SECONDS each, the window and tindrel-blink taking turns in each round.
"""

import datetime
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "tools"))
# Where to click: the design table the build printed.
os.environ.setdefault("TINDREL_FORM_DESIGN", os.path.join(sys.argv[1], "form_design.json"))
import tindrel_session as session  # noqa: E402
from x_reply_counter import XReplyCounter  # noqa: E402

BUILD = sys.argv[1]
TINDREL = os.path.join(BUILD, "tindrel")
POLLING_TINDREL = os.path.join(BUILD, "bench", "polling_tindrel")
TINDREL_BLINK = os.path.join(BUILD, "tindrel-blink")
MINIMAL_WINDOW = os.path.join(BUILD, "bench", "minimal_window")
SAME_WIDGETS_WINDOW = os.path.join(BUILD, "bench", "same_widgets_window")
X_EVENTS = os.path.join(BUILD, "bench", "x_events")
BARE_XCB_BLINK = os.path.join(BUILD, "bench", "bare_xcb_blink")
SAME_WIDGETS_TITLE = "Form1"  # the designed caption: only tindrel sets its own

TICK_SECONDS = 0.01        # Timer1's interval: one tick ends each period
CPU_SECONDS = 20
CPU_ROUNDS = int(os.environ.get("TINDREL_BENCH_ROUNDS", "5"))
FIRST_TOGGLE_ROUNDS = 20
COUNTED_TOGGLES = 20
BLINK_SECONDS = 60
STARTS = 10
SETTLE_SECONDS = 1.0       # after the window maps, before its memory is read
TYPED = "1234567890" * 10  # 100 characters, one settings write each
# A value stored under a key no control shows, in a file below the 512 KiB
# that tindrel reads at most (a larger one is refused with a box).
LARGE_VALUE_KIB = 500
WRITE_PATIENCE_SECONDS = 60


# --- measuring helpers -------------------------------------------------------

def listen(*arguments):
    """x_events, once it says it listens."""
    listener = subprocess.Popen([X_EVENTS, *arguments], stdout=subprocess.PIPE, text=True)
    if listener.stdout.readline().strip() != "ready":
        raise RuntimeError(f"x_events {arguments} did not start")
    return listener


def caps_changes(listener):
    """(server ms, monotonic seconds on arrival) of each change a
    caps-changes listener reported."""
    if listener.poll() is None:
        listener.terminate()
    output = listener.communicate(timeout=10)[0]
    return [(int(server), float(arrived)) for server, _, arrived in map(str.split, output.splitlines())]


def caps_change_times(listener):
    """Server times in ms of the changes a caps-changes listener reported."""
    return [server for server, _ in caps_changes(listener)]


def period_deviations_ms(times, pause):
    """|period - (pause + one tick)| of each period between the changes."""
    expected = (pause + TICK_SECONDS) * 1000
    return [abs((later - earlier) - expected) for earlier, later in zip(times, times[1:])]


def percentile(values, fraction):
    """Nearest-rank percentile."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def clock_step_ms():
    """The step of a 32-bit float holding the seconds since midnight now."""
    now = datetime.datetime.now()
    seconds = (now - now.replace(hour=0, minute=0, second=0, microsecond=0)).total_seconds()
    return 2.0 ** (math.floor(math.log2(max(seconds, 1.0))) - 23) * 1000, seconds


def cpu_seconds(pid):
    """CPU time so far of the process's running threads, to the nanosecond
    (schedstat), where /proc/PID/stat counts in 10 ms ticks."""
    total = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{thread}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass  # ended meanwhile
    return total / 1e9


def sleep_until(moment):
    time.sleep(max(0.0, moment - time.monotonic()))


def started(program, home, title=session.MAIN_TITLE):
    run = session.Tindrel(program, home)
    run.open_window(title=title)
    time.sleep(SETTLE_SECONDS)
    return run


# --- the benchmarks ----------------------------------------------------------

def blink(program, home, seconds, listener_count=0):
    """Clicks Start and measures for the seconds: CPU % of one core over the
    first CPU_SECONDS, resident sizes at 10 s and at the end, and the Caps
    Lock changes the server saw."""
    run = started(program, home)
    try:
        listener = listen("caps-changes", str(listener_count), str(seconds + 5)) if listener_count else None
        run.click(session.PUSH_BUTTON2)
        start, cpu_before = time.monotonic(), cpu_seconds(run.process.pid)
        figures = {}
        sleep_until(start + 10)
        figures["rss_10s"] = run.memory_kib("VmRSS")
        sleep_until(start + CPU_SECONDS)
        figures["cpu_percent"] = 100 * (cpu_seconds(run.process.pid) - cpu_before) / (time.monotonic() - start)
        # A one-off step early on shows apart from a steady growth.
        sleep_until(start + seconds / 2)
        figures["rss_half"] = run.memory_kib("VmRSS")
        sleep_until(start + seconds)
        figures["rss_end"] = run.memory_kib("VmRSS")
        figures["hwm_end"] = run.memory_kib("VmHWM")
    finally:
        run.stop()
    figures["changes"] = caps_change_times(listener) if listener else []
    return figures


def clicked_floor_peak(home):
    """The peak resident size of the same-widgets window opened as blink()
    opens tindrel, with Start clicked once: the floor of the peak after
    blinking, as painting the pressed button is the window's work, not
    tindrel's."""
    run = started(SAME_WIDGETS_WINDOW, home, title=SAME_WIDGETS_TITLE)
    try:
        run.click(session.PUSH_BUTTON2)
        time.sleep(SETTLE_SECONDS)
        return run.memory_kib("VmHWM")
    finally:
        run.stop()


def xdotool_loop(pause, iterations):
    """The shell loop `xdotool key Caps_Lock; sleep PAUSE`: CPU % of one core
    of the loop and its children, and the changes the server saw."""
    listener = listen("caps-changes", str(iterations), str(iterations * (pause + 0.2) + 10))
    start = time.monotonic()
    loop = subprocess.Popen(["bash", "-c", f"for i in $(seq {iterations}); do "
                                           f"xdotool key Caps_Lock; sleep {pause}; done"])
    _, _, usage = os.wait4(loop.pid, 0)  # counts the children the loop waited for
    loop.returncode = 0
    wall = time.monotonic() - start
    return {"cpu_percent": 100 * (usage.ru_utime + usage.ru_stime) / wall,
            "changes": caps_change_times(listener)}


def blink_cli_cpu(seconds):
    """CPU % of one core of tindrel-blink blinking Caps Lock at pause 0.3."""
    return whole_process_cpu([TINDREL_BLINK, "--caps", "--pause", "0.3", "--for", str(seconds)])


def bare_xcb_cpu(seconds):
    """The same of the bare XCB loop, a toggle every pause plus tick, for
    as many toggles (an even number: Caps Lock ends as it was)."""
    toggles = 2 * round(seconds / (0.3 + TICK_SECONDS) / 2)
    return whole_process_cpu([BARE_XCB_BLINK, str(toggles), str(0.3 + TICK_SECONDS)])


def whole_process_cpu(command):
    """CPU % of one core of the command from its start to its end."""
    start = time.monotonic()
    run = subprocess.Popen(command)
    _, status, usage = os.wait4(run.pid, 0)
    run.returncode = os.waitstatus_to_exitcode(status)
    if run.returncode != 0:
        raise RuntimeError(f"{command[0]} ended with {run.returncode}")
    return 100 * (usage.ru_utime + usage.ru_stime) / (time.monotonic() - start)


def first_toggle(commands):
    """Seconds from starting the first command to the first Caps Lock change
    the server reports; the commands run one after another and leave Caps
    Lock as it was."""
    listener = listen("caps-changes", "1", "10")
    start = time.monotonic()
    for command in commands:
        subprocess.run(command, check=True, timeout=10)
    changes = caps_changes(listener)
    if not changes:
        raise RuntimeError(f"{commands} changed no lock")
    return changes[0][1] - start


def first_toggles(*runs):
    """The median of first_toggle for each run (a list of commands) over
    FIRST_TOGGLE_ROUNDS rounds, each round taking every run once."""
    seconds = {index: [] for index in range(len(runs))}
    for _ in range(FIRST_TOGGLE_ROUNDS):
        for index, commands in enumerate(runs):
            seconds[index].append(first_toggle(commands))
    return [statistics.median(seconds[index]) for index in range(len(runs))]


def round_trips_per_toggle(home):
    """The replies the X server sends per toggle (a key release sent through
    XTest), counted by a display in front of it: the window blinking Caps
    Lock, tindrel-blink (the difference between runs of 1 and 6 blinks, after
    one that gives the server's keyboard XTest's map), and `xdotool key`,
    whole processes."""
    with XReplyCounter() as counter:
        run = session.Tindrel(TINDREL, home, extra_env={"DISPLAY": counter.display})
        try:
            run.open_window()
            run.click(session.PUSH_BUTTON2)
            while counter.counts()[1] < 2:
                time.sleep(0.05)
            before = counter.counts()
            while counter.counts()[1] < before[1] + COUNTED_TOGGLES:
                time.sleep(0.05)
            after = counter.counts()
            window = (after[0] - before[0]) / (after[1] - before[1])
        finally:
            run.stop()
        env = dict(os.environ, DISPLAY=counter.display)
        counts = []
        for times in (1, 1, 6):
            before = counter.counts()
            subprocess.run([TINDREL_BLINK, "--caps", "--times", str(times), "--pause", "0.01"], env=env, check=True)
            after = counter.counts()
            counts.append((after[0] - before[0], after[1] - before[1]))
        cli = (counts[2][0] - counts[1][0]) / (counts[2][1] - counts[1][1])
        before = counter.counts()
        for _ in range(2):
            subprocess.run(["xdotool", "key", "Caps_Lock"], env=env, check=True)
        after = counter.counts()
        xdotool = (after[0] - before[0]) / (after[1] - before[1])
    return window, cli, xdotool


def rhythm_at_short_pause(home):
    """Changes of tindrel blinking with pause .001 (set in the file first)."""
    session.write_settings(home, {"Text21": ".001"})
    run = started(TINDREL, home)
    try:
        listener = listen("caps-changes", "301", "30")
        run.click(session.PUSH_BUTTON2)
        listener.wait(timeout=40)
    finally:
        run.stop()
    return caps_change_times(listener)


def start_up(command, home):
    """Seconds from process start to its window being mapped, and the peak
    resident size SETTLE_SECONDS later."""
    listener = listen("first-map", "30")
    start = time.monotonic()
    process = subprocess.Popen(command, env=dict(os.environ, XDG_CONFIG_HOME=home),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = listener.communicate(timeout=40)[0].split()
        if not mapped:
            raise RuntimeError(f"{command} mapped no window")
        time.sleep(SETTLE_SECONDS)
        with open(f"/proc/{process.pid}/status") as status:
            peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        return float(mapped[0]) - start, peak
    finally:
        process.kill()
        process.wait()


def start_ups(commands, home):
    """The medians of start_up for each command over STARTS rounds. Each
    round starts every command once, so that a change of the machine's load
    falls on all of them alike."""
    runs = {command: [] for command in commands}
    for _ in range(STARTS):
        for command in commands:
            runs[command].append(start_up([command], home))
    return [(statistics.median(seconds for seconds, _ in runs[command]),
             statistics.median(peak for _, peak in runs[command])) for command in commands]


def traced_writes(home):
    """Durable settings writes of tindrel while TYPED is typed into Text21,
    from strace -ttt -T of its main thread: for each write, the time from
    opening the temporary file to the end of the folder's fsync, and the
    time inside its fsync and rename calls."""
    run = started(TINDREL, home)
    trace = os.path.join(home, "strace.txt")
    try:
        tracer = subprocess.Popen(["strace", "-ttt", "-T", "-e", "trace=openat,fsync,rename",
                                   "-o", trace, "-p", str(run.process.pid)],
                                  stderr=subprocess.PIPE, text=True)
        tracer.stderr.readline()  # "Process N attached"
        run.select_all_in(session.TEXT21)
        session.run("xdotool", "type", "--delay", "12", TYPED)
        time.sleep(1)
        tracer.terminate()
        tracer.wait(timeout=10)
    finally:
        run.stop()
    spans, syscalls = [], []
    start, inside, fsyncs = None, 0.0, 0
    with open(trace) as lines:
        for line in lines:
            stamp, call = line.split(" ", 1)
            took = float(call.rsplit("<", 1)[1].rstrip(">\n")) if call.rstrip().endswith(">") else 0.0
            if call.startswith("openat(") and "/.Tindrel.conf." in call and "O_CREAT" in call:
                start, inside, fsyncs = float(stamp), 0.0, 0
            elif start is not None and call.startswith(("fsync(", "rename(")):
                inside += took
                fsyncs += call.startswith("fsync(")
                if fsyncs == 2:  # the file's, then the folder's
                    spans.append(float(stamp) + took - start)
                    syscalls.append(inside)
                    start = None
    return spans, syscalls


def bare_durable_replace(home, repetitions=100):
    """The same durable replace done directly in Python: the floor the disk
    sets for one write of the settings file."""
    target = session.settings_file(home)
    with open(target, "rb") as file:
        content = file.read()
    folder = os.path.dirname(target)
    spans = []
    for _ in range(repetitions):
        start = time.monotonic()
        temporary = target + ".bench"
        fd = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        os.write(fd, content)
        os.fsync(fd)
        os.close(fd)
        os.rename(temporary, target)
        fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        os.fsync(fd)
        os.close(fd)
        spans.append(time.monotonic() - start)
    return spans


def large_settings_file(home):
    """A settings file that holds what tindrel writes at a first start and
    one value of LARGE_VALUE_KIB KiB under a key of someone else: seconds
    from process start until the window shows, the peak resident size then,
    and the seconds one keystroke in Text21 takes to reach the file. The
    same figures for the file without the large value come first."""
    session.write_settings(home, b"Snapshot=x\n")
    started(TINDREL, home).stop()  # the first start writes the defaults
    with open(session.settings_file(home), "rb") as file:
        ordinary = file.read()
    figures = []
    for extra in (b"", b"Notes=" + b"7" * (LARGE_VALUE_KIB << 10) + b"\n"):
        session.write_settings(home, ordinary + extra)
        start = time.monotonic()
        run = session.Tindrel(TINDREL, home)
        try:
            run.open_window(timeout=120)
            opened = time.monotonic() - start
            peak = run.memory_kib("VmHWM")
            before = os.stat(session.settings_file(home)).st_ino
            run.select_all_in(session.TEXT21)
            start = time.monotonic()
            session.run("xdotool", "type", "5")
            while os.stat(session.settings_file(home)).st_ino == before:
                if time.monotonic() - start > WRITE_PATIENCE_SECONDS:
                    raise TimeoutError(f"a keystroke was not written within {WRITE_PATIENCE_SECONDS} s")
                time.sleep(0.01)
            figures.append((opened, peak, time.monotonic() - start))
        finally:
            run.stop()
    return figures


# --- the table ---------------------------------------------------------------

def machine_note():
    with open("/proc/cpuinfo") as info:
        model = next((line.split(":", 1)[1].strip() for line in info if line.startswith("model name")), "?")
    qt = subprocess.run(["qtpaths6", "--qt-version"], capture_output=True, text=True).stdout.strip()
    return f"CPU {model}, {os.cpu_count()} cores; Qt {qt or '?'}; Xvfb {os.environ.get('DISPLAY')}"


def verdict(met):
    return "met" if met else "NOT met"


def main():
    load_before = os.getloadavg()
    step_ms, since_midnight = clock_step_ms()
    with tempfile.TemporaryDirectory(prefix="tindrel-bench-") as home, \
            tempfile.TemporaryDirectory(prefix="tindrel-bench-") as polling_home, \
            tempfile.TemporaryDirectory(prefix="tindrel-bench-") as short_home:
        print("tindrel blinking for 60 s ...", file=sys.stderr, flush=True)
        real = blink(TINDREL, home, BLINK_SECONDS, listener_count=1000)
        print("tindrel with a polling pump, 20 s ...", file=sys.stderr, flush=True)
        polling = blink(POLLING_TINDREL, polling_home, CPU_SECONDS)
        peak_widgets_clicked = clicked_floor_peak(polling_home)
        print("xdotool loops ...", file=sys.stderr, flush=True)
        loop = xdotool_loop(0.3, 101)
        loop_short = xdotool_loop(0.001, 301)
        print(f"CPU rounds ({CPU_ROUNDS} x the window, tindrel-blink and the bare XCB loop, 20 s each) ...",
              file=sys.stderr, flush=True)
        window_cpus, cli_cpus, bare_cpus = [real["cpu_percent"]], [], []
        for round_ in range(CPU_ROUNDS):
            cli_cpus.append(blink_cli_cpu(CPU_SECONDS))
            bare_cpus.append(bare_xcb_cpu(CPU_SECONDS))
            if round_ + 1 < CPU_ROUNDS:
                window_cpus.append(blink(TINDREL, home, CPU_SECONDS)["cpu_percent"])
        window_cpu, cli_cpu = statistics.median(window_cpus), statistics.median(cli_cpus)
        bare_cpu = statistics.median(bare_cpus)
        print("round trips ...", file=sys.stderr, flush=True)
        trips_window, trips_cli, trips_xdotool = round_trips_per_toggle(home)
        print("tindrel-blink's first toggle ...", file=sys.stderr, flush=True)
        cli_first, xdotool_first, bare_first = first_toggles(
            [[TINDREL_BLINK, "--times", "1", "--pause", "0.05"]],
            [["xdotool", "key", "Caps_Lock"], ["xdotool", "key", "Caps_Lock"]],
            [[BARE_XCB_BLINK, "2", "0.05"]])
        print("tindrel at pause .001 ...", file=sys.stderr, flush=True)
        short = rhythm_at_short_pause(short_home)
        print("start-ups ...", file=sys.stderr, flush=True)
        (start_real, peak_real), (start_floor, peak_floor), (start_widgets, peak_widgets) = \
            start_ups([TINDREL, MINIMAL_WINDOW, SAME_WIDGETS_WINDOW], home)
        print("settings writes ...", file=sys.stderr, flush=True)
        spans, syscalls = traced_writes(home)
        bare = bare_durable_replace(home)
    with tempfile.TemporaryDirectory(prefix="tindrel-bench-") as large_home:
        print(f"a settings file with a {LARGE_VALUE_KIB} KiB value ...", file=sys.stderr, flush=True)
        (small_open, small_peak, small_write), (large_open, large_peak, large_write) = \
            large_settings_file(large_home)
    load_after = os.getloadavg()

    rows = []
    meanings = []

    def row(measure, figure, reference, target, judgement, meaning=None):
        """A row of the table, and what it tells a user (once for rows alike)."""
        rows.append((measure, figure, reference, target, judgement))
        if meaning:
            meanings.append((measure, meaning))

    def runs(values, digits=2):
        return ", ".join(f"{value:.{digits}f}" for value in values)

    row(f"CPU while blinking (pause 0.3), median of {len(window_cpus)} x 20 s",
        f"{window_cpu:.2f} % of a core ({runs(window_cpus)})",
        f"polling pump {polling['cpu_percent']:.1f} %; xdotool loop {loop['cpu_percent']:.1f} %",
        "<= 0.2 %", verdict(window_cpu <= 0.2),
        "how much of one processor core the window takes while it blinks; near nothing means "
        "it neither slows other programs nor drains a laptop's battery")
    row("X replies per toggle (counted in front of the server)",
        f"window {trips_window:.2f}; tindrel-blink {trips_cli:.2f}",
        f"xdotool key, whole process {trips_xdotool:.1f}", "1", verdict(max(trips_window, trips_cli) <= 1),
        "how many times per blink the program waits for the X server's answer; each wait costs "
        "a wake-up of the program and of the server")
    for pause, changes, loop_changes, target in [(0.3, real["changes"], loop["changes"], math.ceil(step_ms) + 2),
                                                 (0.001, short, loop_short["changes"], None)]:
        deviations = period_deviations_ms(changes, pause)
        loop_deviations = period_deviations_ms(loop_changes, pause)
        p99 = percentile(deviations, 0.99)
        row(f"Rhythm at pause {pause}: |period - {(pause + TICK_SECONDS) * 1000:g} ms|, median / p99",
            f"{statistics.median(deviations):.0f} / {p99:.0f} ms ({len(deviations)} periods)",
            f"xdotool loop {statistics.median(loop_deviations):.0f} / "
            f"{percentile(loop_deviations, 0.99):.0f} ms ({len(loop_deviations)})",
            f"p99 <= ceil(step) + 2 = {target} ms" if target else "-",
            verdict(p99 <= target) if target else "-",
            "(both rhythm rows) how far each on-off period of Caps Lock strays from the pause set plus "
            "the 10 ms tick: "
            "typically (median) and at worst in a hundred (p99); a few milliseconds cannot be seen"
            if target else None)
    row(f"tindrel-blink: CPU while blinking (pause 0.3), median of {len(cli_cpus)} x 20 s",
        f"{cli_cpu:.3f} % of a core ({runs(cli_cpus, 3)})",
        f"bare XCB loop {bare_cpu:.3f} % ({runs(bare_cpus, 3)}); window {window_cpu:.2f} %; "
        f"xdotool loop {loop['cpu_percent']:.1f} %",
        "<= 0.08 %", verdict(cli_cpu <= 0.08),
        "the same for the command line: what a notifier costs while it blinks, beside the least "
        "a program blinking the same way costs")
    row(f"tindrel-blink: process start to first toggle seen, median of {FIRST_TOGGLE_ROUNDS} alternating rounds",
        f"{cli_first * 1000:.1f} ms",
        f"xdotool key Caps_Lock {xdotool_first * 1000:.1f} ms; bare XCB program {bare_first * 1000:.1f} ms "
        f"({bare_first / xdotool_first:.2f})", "<= 0.7 x xdotool key",
        f"{cli_first / xdotool_first:.2f}, {verdict(cli_first <= 0.7 * xdotool_first)}",
        "how soon the light changes after a script starts tindrel-blink, beside one key press "
        "sent by xdotool")
    row("Step of the 32-bit clock now", f"{step_ms:.4f} ms", f"at {since_midnight:.0f} s after midnight", "-", "-",
        "Tindrel times its pauses on a clock of the seconds since midnight kept in 32 bits, which "
        "gets coarser as the day goes on (under 1 ms until 4.30 a.m., 7.8 ms from 6.12 p.m.): "
        "a pause can end up to this much late at the time of the run, and the rhythm's target "
        "allows for it")
    def against_floors(measure, figure, widgets, bare, unit, widgets_label="same widgets", meaning=None):
        """A figure beside both floors: the target is the same-widgets one."""
        row(measure, f"{figure:.1f} {unit}", f"{widgets_label} {widgets:.1f} {unit}; bare window {bare:.1f} {unit}",
            "<= 1.05 x same widgets",
            f"{figure / widgets:.2f} ({figure / bare:.2f} of bare), {verdict(figure / widgets <= 1.05)}",
            meaning)

    floors = ("beside a window with the same controls and no program behind them, and a bare window: "
              "what Tindrel's own work adds")
    against_floors("Start-up to mapped window, median of 10", start_real * 1000, start_widgets * 1000,
                   start_floor * 1000, "ms", meaning="how long the window takes to appear, " + floors)
    against_floors("Peak resident (VmHWM) after start-up", peak_real / 1024, peak_widgets / 1024,
                   peak_floor / 1024, "MiB", meaning="the most memory the window has held, " + floors)
    against_floors("Peak resident (VmHWM) after 60 s of blinking", real["hwm_end"] / 1024,
                   peak_widgets_clicked / 1024, peak_floor / 1024, "MiB",
                   widgets_label=f"same widgets, Start clicked (unclicked {peak_widgets / 1024:.1f} MiB)",
                   meaning="the same after a minute of blinking")
    growth = real["rss_end"] - real["rss_10s"]
    row("Resident (VmRSS) at 10 s -> 30 s -> 60 s of blinking",
        f"{real['rss_10s'] / 1024:.2f} -> {real['rss_half'] / 1024:.2f} -> {real['rss_end'] / 1024:.2f} MiB",
        f"growth 10 s -> 60 s {growth:+d} KiB",
        "no growth", verdict(growth <= 0),
        "the memory in use as blinking goes on: it must not grow, or a window left blinking for "
        "days would fill the memory")
    row("Durable settings write while typing 100 chars, median",
        f"{statistics.median(spans) * 1000:.2f} ms ({len(spans)} writes; "
        f"fsync+rename {statistics.median(syscalls) * 1000:.2f} ms)",
        f"bare write+fsync+rename+fsync {statistics.median(bare) * 1000:.2f} ms", "-", "-",
        "each keystroke in a field is saved at once, safely on disk: how long one save takes, beside "
        "the least such a save costs on this disk")
    row(f"Settings file with a {LARGE_VALUE_KIB} KiB value: start to window, peak resident, one keystroke's write",
        f"{large_open:.2f} s, {large_peak / 1024:.0f} MiB, {large_write * 1000:.0f} ms",
        f"without it {small_open:.2f} s, {small_peak / 1024:.0f} MiB, {small_write * 1000:.0f} ms",
        "<= 1 s, <= 50 ms", verdict(large_open <= 1 and large_write <= 0.05),
        "a settings file grown large by hand still opens and saves without a pause you would notice")

    header = ("Measure", "tindrel", "Reference (same run)", "Target", "Result")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = "| " + " | ".join("{:<%d}" % w for w in widths) + " |"
    print(line.format(*header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line.format(*r))
    print()
    print("What each row tells you:")
    for measure, meaning in meanings:
        print(f"- {measure}: {meaning}.")
    print()
    print(f"Machine: {machine_note()}; load average {load_before[0]:.2f} before, "
          f"{load_after[0]:.2f} after. Writes timed under strace (-ttt -T, main thread).")


if __name__ == "__main__":
    main()
