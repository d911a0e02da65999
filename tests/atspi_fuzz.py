"""Every method of every accessibility interface the program offers, called on every object, with one
screen open over the main menu: nothing a screen reader sends may go unanswered or reach past the open
screen.

Run by a11y_xvfb.sh, inside a session bus with the accessibility bus up, on an X server:
    /usr/bin/python3 atspi_fuzz.py PROGRAM RECORD [SEED]

For each screen the main menu opens: every object of every shown window is asked every method its
interfaces name (arguments drawn from each method's signature), its properties read and written, and
its actions done last. Each call must be answered (a reply or an error) within a second. After each
call: at most one screen is open over the main menu (the terrain preview may be open over the worlds
screen), and the main menu's controls are reported neither enabled nor sensitive while a screen is open.
"""

import os
import random
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

from gi.repository import Gio, GLib

from atspi_walk import wait_for, xdo  # the walk's own: the same X server and the same patience

PROGRAM, RECORD = sys.argv[1], sys.argv[2]
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else int(os.environ.get('FUZZ_SEED', 20261214))
rng = random.Random(SEED)

MAIN = "VARNOK 3S: WOV"
TITLE = '"VARNOK 3 SOVRANE: WAR OF VARNOK"'
WORLDS = TITLE + " - WORLDS AND TERRIAN"
PREVIEW = TITLE + " - TERRIAN PREVIEW"
# How the main menu opens each content screen: its access key, or for the overview (whose Alt+O is
# shared with the official gallery) its button pressed over AT-SPI while nothing is open over it.
SCREEN_KEYS = ["Overview", "alt+v", "alt+r", "alt+w", "alt+m", "alt+s", "alt+b", "alt+t", "alt+c", "alt+a", "alt+l"]

ANSWER_MS = 1000
ENABLED, FOCUSABLE, SENSITIVE, SHOWING = 8, 11, 24, 25
ROOT = "/org/a11y/atspi/accessible/root"
ACCESSIBLE = "org.a11y.atspi.Accessible"

problems = []
calls = 0


def fail(message):
    problems.append(message)
    print("FAIL: " + message, flush=True)


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


bus = None
app_name = None


def call(path, interface, method, args=None, reply=None, timeout=ANSWER_MS, name=None):
    """One call; returns the unpacked reply, or None for an error reply. A call left unanswered fails."""
    global calls
    calls += 1
    started = time.monotonic()
    try:
        result = bus.call_sync(name or app_name, path, interface, method, args,
                               GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, timeout, None)
        return result.unpack() if result is not None else ()
    except GLib.Error as e:
        if "Timeout" in e.message or "timed out" in e.message.lower() or e.code == Gio.IOErrorEnum.TIMED_OUT:
            fail(f"{interface}.{method} on {path} was not answered within {timeout} ms")
        elif (time.monotonic() - started) * 1000 > timeout:
            fail(f"{interface}.{method} on {path} took {(time.monotonic() - started) * 1000:.0f} ms")
        if os.environ.get("FUZZ_DEBUG"):
            print(f"  {interface}.{method} on {path}: {e.message}", flush=True)
        return None


def find_app(pid):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        apps = call(ROOT, ACCESSIBLE, "GetChildren", reply="(a(so))", name="org.a11y.atspi.Registry") or ([],)
        for name, _path in apps[0]:
            try:
                owner = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                                      GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 1000, None).unpack()[0]
            except GLib.Error:
                continue
            if owner == pid:
                return name
        time.sleep(0.1)
    raise RuntimeError("the program never appeared on the accessibility bus")


def children(path):
    got = call(path, ACCESSIBLE, "GetChildren", reply="(a(so))")
    return [p for _n, p in got[0]] if got else []


def state(path):
    got = call(path, ACCESSIBLE, "GetState", reply="(au)")
    if not got or len(got[0]) < 2:
        return set()
    words = got[0]
    return {bit for bit in range(64) if words[bit // 32] & (1 << (bit % 32))}


def prop(path, interface, name):
    got = call(path, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (interface, name)), "(v)")
    return got[0] if got else None


def windows():
    """The program's shown top-level windows: path -> name."""
    return {p: prop(p, ACCESSIBLE, "Name") for p in children(ROOT) if SHOWING in state(p)}


def tree(path, into):
    into.append(path)
    for c in children(path):
        tree(c, into)
    return into


def keys(caption, *names):
    found = xdo("search", "--onlyvisible", "--name", "^" + caption.replace('"', '.').replace("(", ".")
                .replace(")", ".").replace("?", ".") + "$")
    if found:
        xdo("windowfocus", "--sync", found[0])
    xdo("key", *names)


# Arguments drawn for each D-Bus type the interfaces use.
def value_for(sig):
    if sig == "i":
        return rng.choice([0, 1, 2, -1, 7, 1000, 2**31 - 1, -2**31])
    if sig == "u":
        return rng.choice([0, 1, 2, 7, 2**32 - 1])
    if sig in ("n", "q", "y"):
        return rng.choice([0, 1, 2])
    if sig in ("x", "t"):
        return rng.choice([0, 1, 2**40])
    if sig == "d":
        return rng.choice([0.0, 0.5, -1.0, 1e9])
    if sig == "b":
        return rng.choice([True, False])
    if sig == "s":
        return rng.choice(["", "x", "Name", "\u00e9\u00e8\U0001F600", "a" * 300])
    if sig == "o":
        return ROOT
    if sig == "v":
        return GLib.Variant("i", rng.choice([0, 1, -1]))
    if sig.startswith("a"):
        return []
    return None


def split_signature(sig):
    """Splits a D-Bus signature into its complete types (enough for the types these interfaces use)."""
    out, i = [], 0
    while i < len(sig):
        j = i
        while sig[j] == "a":
            j += 1
        if sig[j] in "({":
            depth, k = 0, j
            while True:
                depth += sig[k] in "({"
                depth -= sig[k] in ")}"
                k += 1
                if depth == 0:
                    break
            j = k
        else:
            j += 1
        out.append(sig[i:j])
        i = j
    return out


def methods_of(path):
    """(interface, method, input signature) for every method the object's introspection names."""
    got = call(path, "org.freedesktop.DBus.Introspectable", "Introspect", reply="(s)")
    if not got:
        return []
    found = []
    for iface in ET.fromstring(got[0]).iter("interface"):
        for m in iface.iter("method"):
            sig = "".join(a.get("type") for a in m.iter("arg") if a.get("direction", "in") == "in")
            found.append((iface.get("name"), m.get("name"), sig))
    return found


def arguments(sig):
    parts = split_signature(sig)
    values = [value_for(p) for p in parts]
    if any(v is None for v in values):
        return None
    return GLib.Variant("(" + sig + ")", tuple(values))


ACTING = {"DoAction", "GrabFocus", "SetExtents", "SetPosition", "SetSize", "ScrollTo", "ScrollToPoint",
          "SetTextContents", "InsertText", "CutText", "DeleteText", "PasteText", "CopyText", "SetCaretOffset",
          "SetSelection", "AddSelection", "RemoveSelection", "SelectChild", "DeselectSelectedChild",
          "DeselectChild", "SelectAll", "ClearSelection", "SetCurrentValue"}


def check_invariants(where, main_path):
    shown = windows()
    names = sorted(n for n in shown.values() if n != MAIN)
    allowed = [[], [WORLDS, PREVIEW]]
    if len(names) > 1 and sorted(names) not in [sorted(a) for a in allowed]:
        fail(f"{where}: {len(names)} screens are open at once: {names}")
        return False
    if main_path not in shown:
        fail(f"{where}: the main menu is no longer shown (shown: {list(shown.values())}, its state: {sorted(state(main_path))})")
        return False
    return True


def held_back(main_path, screen):
    """While a screen is open, no control of the main menu says it can be used, and pressing one does nothing."""
    buttons = [p for p in tree(main_path, []) if call(p, ACCESSIBLE, "GetRoleName", reply="(s)") == ("push button",)]
    if not buttons:
        fail("no button found on the main menu")
    for p in buttons:
        s = state(p)
        if s & {ENABLED, SENSITIVE}:
            fail(f"{screen}: a main-menu button says it is enabled or sensitive while the screen is open")
            break
        if SHOWING not in s:  # the rest of its state is the toolkit's own, as before
            fail(f"{screen}: a main-menu button below the screen no longer says it is showing")
            break
    before = windows()
    for p in buttons:
        got = call(p, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)), "(b)")
        if got and got[0]:
            fail(f"{screen}: pressing {prop(p, ACCESSIBLE, 'Name')!r} below the open screen was done")
    time.sleep(0.3)
    if windows() != before:
        fail(f"{screen}: pressing the main menu's buttons below it opened or closed a window")


def fuzz_screen(main_path, screen_path, screen, whole_main):
    """whole_main: every method of the main menu's objects too, not only those that act (once is enough:
    the main menu is the same below every screen)."""
    below = tree(main_path, [])
    objects = below + tree(screen_path, [])
    # Everything but the actions first, so the screen stays open for all of it; then the actions, the
    # screen's own in random order (one of them closes it), the main menu's first.
    plan, actions = [], []
    for path in objects:
        for iface, method, sig in methods_of(path):
            if method in ACTING:
                actions.append((path, iface, method, sig))
            elif whole_main or path not in below:
                plan.append((path, iface, method, sig))
    rng.shuffle(plan)
    actions.sort(key=lambda a: (a[0] not in below, rng.random()))
    for path, iface, method, sig in plan + actions:
        args = arguments(sig)
        if args is None and sig:
            continue
        call(path, iface, method, args)
        if method in ACTING:
            time.sleep(0.02)  # what an action opens or closes comes after its reply
            if not check_invariants(f"{screen}: after {iface}.{method} on {path}", main_path):
                return
            if screen_path not in windows():
                return  # the screen was closed by one of its own controls


def main():
    global bus, app_name
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        bus = a11y_bus()
        app_name = find_app(program.pid)
        wait_for("the splash", lambda: xdo("search", "--onlyvisible", "--name", "^Form1$"))
        time.sleep(0.5)
        keys("Form1", "Return")
        main_path = wait_for("the main menu", lambda: next((p for p, n in windows().items() if n == MAIN), None))
        # The unanswered question first, on every text object of the main menu and of a screen.
        for key in SCREEN_KEYS:
            before = set(windows())
            if key.startswith("alt+"):
                keys(MAIN, key)
            else:
                button = next(p for p in tree(main_path, []) if prop(p, ACCESSIBLE, "Name") == key)
                call(button, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)), "(b)")
            screen_path = wait_for(key + "'s screen", lambda: next(iter(set(windows()) - before), None))
            screen = windows().get(screen_path)
            started = calls
            t0 = time.monotonic()
            held_back(main_path, screen)
            fuzz_screen(main_path, screen_path, screen, key == SCREEN_KEYS[0])
            print(f"{screen}: {calls - started} calls in {time.monotonic() - t0:.1f} s", flush=True)
            # Whatever is still open is closed with Escape, the preview first.
            for _ in range(3):
                if set(windows()) == {main_path}:
                    break
                open_names = [n for p, n in windows().items() if p != main_path]
                keys(PREVIEW if PREVIEW in open_names else open_names[0], "Escape")
                time.sleep(0.5)
            # Not every screen closes on Escape: its "<< GO BACK" (the preview's exit) does, the top one first (the
            # worlds screen takes nothing while the preview is open over it).
            for _ in range(3):
                open_now = {p: n for p, n in windows().items() if p != main_path}
                if not open_now:
                    break
                for p, n in sorted(open_now.items(), key=lambda item: item[1] != PREVIEW):
                    for o in tree(p, []):
                        if prop(o, ACCESSIBLE, "Name") in ("<< GO BACK", "Exit Terrian Preview"):
                            call(o, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)), "(b)")
                    time.sleep(0.3)
            try:
                wait_for("the screens to close", lambda: set(windows()) == {main_path})
            except RuntimeError:
                fail(f"after {screen}, these stayed open: {[n for p, n in windows().items() if p != main_path]}")
                break
        if program.poll() is not None:
            fail(f"the program ended with status {program.returncode}")
    finally:
        if program.poll() is None:
            program.kill()
        program.wait()
    print(f"AT-SPI fuzz: {calls} calls, seed {SEED}, {len(problems)} problems", flush=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
