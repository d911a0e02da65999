"""Every screen of the real program as a screen reader meets it, through AT-SPI.

Run by a11y_xvfb.sh, inside a session bus with the accessibility bus up, on an X server:
    /usr/bin/python3 atspi_walk.py PROGRAM RECORD
RECORD is the file the stand-in desktop opener on PATH writes its arguments to.

The program is driven with keys as a user drives it (Enter on the splash, access keys on the main menu,
arrow keys on the tabs); a screen is left as a screen reader user leaves it, by moving the focus to
"<< GO BACK" through AT-SPI and pressing Enter. Each shown window's tree is walked and the walk fails on
what a screen reader would announce badly: a showing object with no name, a filler or unknown role, a
hidden control in the tree, a window without its caption. A table of exact expectations follows.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

PROGRAM, RECORD = sys.argv[1], sys.argv[2]

TITLE = '"VARNOK 3 SOVRANE: WAR OF VARNOK"'
SPLASH = "Form1"  # its title, never seen; a screen reader hears the name below
SPOKEN = {SPLASH: "Varnok 3 Sovrane: War Of Varnok Information Station, start-up screen"}
MAIN = "VARNOK 3S: WOV"
OVERVIEW = TITLE + " - OVERVIEW"
STORYLINE = TITLE + " - STORYLINE"
REQUIREMENTS = TITLE + " - REQUIREMENTS"
WORLDS = TITLE + " - WORLDS AND TERRIAN"
PREVIEW = TITLE + " - TERRIAN PREVIEW"
MAJOR = TITLE + " - HOUSE MAJOR"
SUB = TITLE + " - SUB HOUSES"
BUILDINGS = TITLE + " - BUILDINGS AND UNITS"
THINGS = TITLE + " - THINGS WE WANT TO SEE"
CONTACT = "CONTACT ME"
ANYTHING = "ANYTHING WRONG OR MISSING?"
LINKS = "LINKS"
FIND = "FIND ANYTHING"

# The main menu's access keys; the art galleries and Exit leave the program and are not visited. Alt+O
# is shared by "&Overview" and "&Official Art Gallery" and only moves the focus between them, so the
# overview is opened from its button.
SCREENS = [
    ("Overview", OVERVIEW),
    ("alt+v", STORYLINE),
    ("alt+r", REQUIREMENTS),
    ("alt+w", WORLDS),
    ("alt+m", MAJOR),
    ("alt+s", SUB),
    ("alt+b", BUILDINGS),
    ("alt+t", THINGS),
    ("alt+c", CONTACT),
    ("alt+a", ANYTHING),
    ("alt+l", LINKS),
]

WINDOW_ROLES = {"frame", "dialog", "window"}
# Objects that only hold others need no name of their own, but must hold something.
HOLDERS = {"panel", "menu bar", "page tab list", "status bar"}
BAD_ROLES = {"filler", "unknown", "invalid", "redundant object"}

def described(asset):
    """A picture's spoken description, from the manifest."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "assets", "manifest.tsv"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == asset:
                return fields[-1]
    raise RuntimeError("no asset " + asset)


# What a screen reader must hear exactly, by the walk that shows it (a window caption, or a caption
# and what was done there): role, name, and the description or the text where one is given.
EXPECTED = [
    (MAIN, "push button", "Overview", None, None),  # "&Overview"
    (MAIN, "push button", "Exit", None, None),  # "E&xit"
    (MAIN, "label", "Sovrane: War Of Varnok Information Station Version 1.00", None, None),  # a status panel
    (OVERVIEW, "image", "Emblem of House Quor: a toothed ring around an atom", None, None),
    (OVERVIEW, "text", "Game overview", None, None),
    (REQUIREMENTS, "text", "CPU (MegaHertz)", None, "Maybe 300 MHz"),
    (SUB, "text", "Quendra Guild", None, None),
    (BUILDINGS, "page tab", "House Drakmoor", None, None),
    (BUILDINGS + " / House Drakmoor", "image", "Drakmoor outpost with a radar dish", None, None),
    (PREVIEW + " / Vhoral", "image", described("terrianpre.imagevorth"), None, None),
    (STORYLINE, "text", "Story", "", None),  # read as its own text, a line at a time
    (THINGS, "heading", "KETHRI TECHNOLOGY", None, None),
    (REQUIREMENTS, "heading", "Title:", None, None),
    (MAJOR, "text", "House description",
     "Empty: press Alt+C for Corvane, Alt+D for Drakmoor or Alt+S for sylthe to show its details here.", ""),
    (CONTACT, "link", ">> email me<<", "mailto: quillon@example.com", None),
    (LINKS, "link", "visit Kethra", "http://kethra.example.org/", None),
    (FIND, "text", "Find", None, "juggernaut"),
    (FIND, "list", "Results", None, None),
    (FIND, "label", "2 matches on 1 screen", None, None),
]

problems = []
windows = {}  # caption -> the window's accessible object
walks = {}  # walk name -> [(role, name, description, text)]


def fail(message):
    problems.append(message)
    print("FAIL: " + message, flush=True)


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def x_window(caption):
    # xdotool matches titles by extended regular expression.
    pattern = "^" + re.sub(r"([][.^$*+?(){}|\\])", r"\\\1", caption) + "$"
    found = xdo("search", "--onlyvisible", "--name", pattern)
    return found[0] if found else None


def keys(caption, *names):
    window = x_window(caption)
    if not window:
        raise RuntimeError("no window " + caption + " to type into")
    xdo("windowfocus", "--sync", window)
    xdo("key", *names)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def the_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            app.set_cache_mask(Atspi.Cache.NONE)  # every question goes to the program, none to a stale copy
            return app
    return None


def wait_for(what, probe, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise RuntimeError("timed out waiting for " + what)


def top_levels(app):
    return [w for w in children(app) if showing(w)]


def find(node, role, name):
    if node.getRoleName() == role and node.name == name and showing(node):
        return node
    for child in children(node):
        found = find(child, role, name)
        if found:
            return found
    return None


def text_of(node):
    try:
        t = node.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, t.characterCount)


def appeared(app, caption, action, *args):
    """Does what opens a window; the one window new on the accessibility bus is the one with this caption
    on the X server, whatever it calls itself there."""
    before = top_levels(app) if action else []  # no action: the first window of the program
    started = time.monotonic()
    if action:
        action(*args)
    wait_for(caption + " on the X server", lambda: x_window(caption))
    new = wait_for(caption + " on the accessibility bus", lambda: [w for w in top_levels(app) if w not in before])
    if len(new) != 1:
        fail(f"{caption}: {len(new)} windows appeared")
    windows[caption] = new[0]
    print(f"{caption}: shown {time.monotonic() - started:.2f} s after the key", flush=True)


def gone(app, caption):
    wait_for(caption + " to close", lambda: windows[caption] not in top_levels(app))


def walk(caption, label=None):
    """Walks the window with this caption, records what a screen reader meets, and checks it."""
    label = label or caption
    win = windows[caption]
    started = time.monotonic()
    seen = []

    def visit(node, depth, in_menu):
        role, name = node.getRoleName(), node.name or ""
        shown = showing(node)
        seen.append((role, name, node.description or "", text_of(node) if role == "text" else None))
        print(f"  {'  ' * depth}{role}: {name[:70]}{'...' if len(name) > 70 else ''}", flush=True)
        in_menu = in_menu or role == "popup menu"  # a closed menu's entries are there, unseen, everywhere
        if not shown and not in_menu:
            fail(f"{label}: a hidden {role} {name!r} is in the tree")
        if shown and role in BAD_ROLES:
            fail(f"{label}: {name!r} is announced as {role!r}")
        if shown and not name and role not in HOLDERS:
            fail(f"{label}: a showing {role} has no name")
        if shown and role in HOLDERS and node.childCount == 0:
            fail(f"{label}: an empty {role} {name!r}")
        for child in children(node):
            visit(child, depth + 1, in_menu)

    print(f"{label}:", flush=True)
    visit(win, 0, False)
    if win.getRoleName() not in WINDOW_ROLES:
        fail(f"{label}: the window's role is {win.getRoleName()!r}")
    if win.name != SPOKEN.get(caption, caption):
        fail(f"{label}: the window is announced as {win.name!r}")
    walks[label] = seen
    print(f"  ({len(seen)} objects, walked in {time.monotonic() - started:.2f} s)", flush=True)


def press(caption, button):
    """Moves the focus to a button through AT-SPI, as a screen reader's review does, and presses Enter."""
    target = find(windows[caption], "push button", button)
    if not target:
        raise RuntimeError(f"no {button!r} on {caption}")
    target.queryComponent().grabFocus()
    wait_for(f"the focus on {button!r}", lambda: target.getState().contains(pyatspi.STATE_FOCUSED), 5)
    keys(caption, "Return")


def visit_screens(app):
    appeared(app, SPLASH, None)
    walk(SPLASH)
    appeared(app, MAIN, keys, SPLASH, "Return")
    walk(MAIN)
    for key, caption in SCREENS:
        if key.startswith("alt+"):
            appeared(app, caption, keys, MAIN, key)
        else:
            appeared(app, caption, press, MAIN, key)
        walk(caption)
        if caption == BUILDINGS:  # the tab strip has the focus; the arrows turn the pages
            for page in ("House Drakmoor", "House Sylthe"):
                keys(caption, "Right")
                wait_for(page, lambda p=page: find(windows[caption], "panel", p))
                walk(caption, caption + " / " + page)
        if caption == WORLDS:
            appeared(app, PREVIEW, press, WORLDS, "Terrian Preview")
            walk(PREVIEW)
            keys(PREVIEW, "Return")  # "Vhoral" has the focus
            wait_for("the view", lambda: find(windows[PREVIEW], "image", described("terrianpre.imagevorth")))
            walk(PREVIEW, PREVIEW + " / Vhoral")
            press(PREVIEW, "Exit Terrian Preview")
            gone(app, PREVIEW)
        if caption == MAJOR:
            hover_keys(caption, [("alt+c", "House Name: Corvane"), ("alt+d", "House Name: Drakmoor"),
                                 ("alt+s", "House Name: Sylthe")], ("label", "Corvane"))
            out_of_range(caption)
        if caption == WORLDS:
            hover_keys(caption, [("alt+v", "Vhoral"), ("alt+m", "Miravel"), ("alt+t", "Torrak Prime"),
                                 ("alt+o", "Ostra Velis")], None)
        if caption == CONTACT:
            open_link()
        if caption == ANYTHING:
            link_by_enter(caption, ">> WRONG >>", "Wrong")
        press(caption, "<< GO BACK")
        gone(app, caption)
    find_anything(app)


def find_anything(app):
    """Ctrl+F over the main menu: the field and the list by their names, the count said as it changes,
    each result read as its screen, its place and the words around the match; Escape closes it."""
    appeared(app, FIND, keys, MAIN, "ctrl+f")
    xdo("type", "--delay", "30", "juggernaut")
    try:
        field = wait_for("the field", lambda: focused(windows[FIND]), 5)
        said = wait_for("the count to be said", lambda: "2 matches on 1 screen" in (field.description or "") and field.description, 5)
        print(f"{FIND}: typed 'juggernaut' -> {field.getRoleName()} {field.name!r} says {said!r}", flush=True)
    except RuntimeError as e:
        fail(f"{FIND}: the count was not said ({e})")
    walk(FIND)
    items = [s for s in walks.get(FIND, []) if s[0] == "list item"]
    if len(items) != 2 or not all(i[1].startswith("Buildings/Units, House Drakmoor page: ") for i in items):
        fail(f"{FIND}: the results read as {[i[1] for i in items]!r}")
    keys(FIND, "Escape")
    gone(app, FIND)


def open_link():
    """The link's default action opens its address, as a click does."""
    link = find(windows[CONTACT], "link", ">> email me<<")
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print(f"{CONTACT}: the link's actions: {names}", flush=True)
    action.doAction(0)
    try:
        wait_for("the address to reach the desktop's opener",
                 lambda: os.path.exists(RECORD) and "quillon@example.com" in open(RECORD).read(), 10)
        print(f"{CONTACT}: the desktop's opener was handed {open(RECORD).read().strip()!r}", flush=True)
    except RuntimeError as e:
        fail(f"{CONTACT}: the link's default action opened nothing ({e})")


def focused(node):
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        return node
    for child in children(node):
        found = focused(child)
        if found:
            return found
    return None


def hover_keys(caption, steps, shown_after_first):
    """Each key shows what pointing shows and says it as the focused control's description."""
    for key, words in steps:
        keys(caption, key)
        try:
            target = wait_for("the focus", lambda: focused(windows[caption]), 5)
            said = wait_for(f"{key} to be said", lambda: words in (target.description or "") and target.description, 5)
            print(f"{caption}: {key} -> {target.getRoleName()} {target.name!r} says {said[:90]!r}...", flush=True)
        except RuntimeError as e:
            fail(f"{caption}: {key} said nothing with {words!r} ({e})")
        if shown_after_first and key == steps[0][0]:
            if not find(windows[caption], *shown_after_first):
                fail(f"{caption}: after {key} no {shown_after_first} is in the tree")


def out_of_range(caption):
    """Questions far out of range are answered at once, with nothing."""
    box = find(windows[caption], "text", "House description")
    if not box:
        fail(f"{caption}: no house description box")
        return
    text = box.queryText()
    for start, end in ((0, 100000), (0, 10000000), (-2147483648, 2147483647), (2147483647, -2147483648)):
        started = time.monotonic()
        try:
            answer = tuple(text.getRangeExtents(start, end, 0))
        except Exception as e:  # no answer is an answer too, if it comes at once
            answer = type(e).__name__
        took = time.monotonic() - started
        print(f"{caption}: range extents {start}..{end} -> {answer} in {took * 1000:.1f} ms", flush=True)
        if took > 1.0:
            fail(f"{caption}: range extents {start}..{end} took {took:.2f} s")


def link_by_enter(caption, name, expected):
    """A link with the focus opens its address on Enter."""
    link = find(windows[caption], "link", name)
    if not link:
        fail(f"{caption}: no link {name!r}")
        return
    link.queryComponent().grabFocus()
    wait_for(f"the focus on {name!r}", lambda: link.getState().contains(pyatspi.STATE_FOCUSED), 5)
    keys(caption, "Return")
    try:
        wait_for("the address to reach the desktop's opener",
                 lambda: os.path.exists(RECORD) and expected in open(RECORD).read(), 10)
        print(f"{caption}: Enter on {name!r} handed the opener {open(RECORD).read().split()[-1]!r}", flush=True)
    except RuntimeError as e:
        fail(f"{caption}: Enter on the link opened nothing ({e})")


def check_expected():
    for walk_name, role, name, description, text in EXPECTED:
        seen = walks.get(walk_name, [])
        match = [s for s in seen if s[0] == role and s[1] == name]
        if not match:
            fail(f"{walk_name}: no {role} named {name!r}")
            continue
        if description is not None and match[0][2] != description:
            fail(f"{walk_name}: {role} {name!r} is described as {match[0][2]!r}, not {description!r}")
        if text is not None and match[0][3] != text:
            fail(f"{walk_name}: {role} {name!r} holds {match[0][3]!r}, not {text!r}")


def check_unit_descriptions():
    """On each of the three pages, every unit and building is read as its name, a heading, then its
    description as words of its own: never the name twice, never the description unheard."""
    for page in (BUILDINGS, BUILDINGS + " / House Drakmoor", BUILDINGS + " / House Sylthe"):
        seen = [s for s in walks.get(page, []) if s[0] in ("heading", "label", "image")]
        headings = [i for i, s in enumerate(seen) if s[0] == "heading"]
        if len(headings) != 8:
            fail(f"{page}: {len(headings)} headings, not 8")
        for i in headings:
            nxt = seen[i + 1] if i + 1 < len(seen) else None
            if not nxt or nxt[0] != "label" or nxt[1] == seen[i][1] or len(nxt[1]) < 40:
                fail(f"{page}: {seen[i][1]!r} is not followed by its description")


def main():
    pyatspi.Registry.getDesktop(0).childCount  # the accessibility bus is up before the program asks for it
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_PLATFORM", None)
    started = time.monotonic()
    errors = tempfile.TemporaryFile(mode="w+")
    program = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=errors)
    try:
        app = wait_for("the program on the accessibility bus", lambda: the_app(program.pid), 30)
        visit_screens(app)
        check_expected()
        check_unit_descriptions()
        keys(MAIN, "F4")
        status = program.wait(10)
        if status != 0:
            fail(f"the program ended with status {status}")
    except Exception as e:  # a step that could not be taken is a failure with its reason
        fail(f"{type(e).__name__}: {e}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    elapsed = time.monotonic() - started
    if problems:
        errors.seek(0)
        print(errors.read(), file=sys.stderr)
    print(f"accessibility walk: {len(walks)} windows in {elapsed:.1f} s")
    print(f"accessibility: {0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
