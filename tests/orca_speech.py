"""What the Orca screen reader speaks as a keyboard user goes through the program: keys typed with
xdotool, and every utterance read from Orca's debug log.

Usage (from orca_xvfb.sh, inside the session): orca_speech.py PROGRAM WORKDIR [--dump]
Each row of steps() is what a user types and what Orca must then say: phrases that must be spoken,
phrases that must not be spoken more than once, and phrases that must not be spoken at all. Expected
texts come from the screens' tables and the text assets, not retyped here. With --dump, the keys come
from standard input, one step a line, and every step's speech is printed with nothing checked.
"""
import os
import re
import subprocess
import sys
import time

program, work = sys.argv[1], sys.argv[2]
dump = "--dump" in sys.argv
log_path = os.path.join(work, "orca.log")
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# An utterance, of one line or several: speech of a focus or an event ends in "{'established", flat
# review's in "[{".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{'established", re.S)


def utterances():
    try:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            return [" ".join(u.split()) for u in SPOKEN.findall(f.read())]
    except FileNotFoundError:
        return []


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def asset_text(asset_id):
    screen, name = asset_id.split(".", 1)
    with open(os.path.join(source, "assets", screen, name + ".txt"), encoding="latin-1") as f:
        return f.read()


def first_words(text, count=6):
    return " ".join(text.split()[:count])


def unit_pages():
    """Each page of Buildings and units: the unit and building names, and the first words of each
    description, as the screen's table pairs them."""
    with open(os.path.join(source, "screens", "buildingandunits.cpp"), encoding="utf-8") as f:
        rows = {m.group(1): m.group(0) for m in re.finditer(r'\{\.name = "(\w+)".*\},', f.read())}
    pages = {}
    for row in rows.values():
        heading = re.search(r'\.heading = headedBy\("(\w+)"\)', row)
        if not heading:
            continue
        page = int(re.search(r"\.page = (\d)", row).group(1))
        text = asset_text(re.search(r'textAsset\("([\w.]+)"\)', row).group(1))
        head_row = rows[heading.group(1)]
        caption = re.search(r'caption\("([^"]*)"\)', head_row)
        name = caption.group(1) if caption else asset_text(re.search(r'textAsset\("([\w.]+)"\)', head_row).group(1))
        names, texts = pages.setdefault(page, ([], []))
        names.append(name.strip())
        texts.append(first_words(text))
    return [pages[p] for p in sorted(pages)]


def story_lines():
    return [asset_text(f"Storyline.Label{i}") for i in (1, 2)]


FIRST = "the splash says itself, its focus and the picture it shows"


class Step:
    def __init__(self, name, keys, must=(), once=(), never=(), review=False, one_of=()):
        self.name, self.keys, self.must, self.once, self.never, self.review = name, keys, must, once, never, review
        self.one_of = one_of  # at least one of these must be said


def splash_pictures():
    """What each of the splash's pictures is said as, from the manifest."""
    with open(os.path.join(source, "assets", "manifest.tsv"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    return [r[-1] for r in rows if r[0].startswith("Varnok3splash.Image")]


def steps():
    pages = unit_pages()
    tabs = ["House Corvane", "House Drakmoor", "House Sylthe"]
    story = story_lines()
    out = [
        Step(FIRST, [], must=["start-up screen frame", "Continue >> push button"], once=splash_pictures(),
             one_of=splash_pictures()),
        Step("the main menu opens", ["Return"], must=["VARNOK 3S: WOV frame", "Overview push button"]),
        Step("Buildings and units opens on its first page", ["alt+b"],
             must=["BUILDINGS AND UNITS dialog"]),
    ]
    for i, (names, texts) in enumerate(pages):
        if i:
            out.append(Step(f"page {i + 1}", ["Right"], must=[tabs[i] + " page tab"]))
        # Flat review, line by line from the top: every name and description, each description once.
        out.append(Step(f"{tabs[i]}: every unit and building read", [], must=names + texts, once=texts,
                        review=True))
    out += [
        Step("back to the main menu", ["Tab", "Return"], must=["VARNOK 3S: WOV frame"]),
        Step("the story opens on its first line, said once, not the whole story", ["alt+v"],
             must=["Story read only text", first_words(story[0], 5)], once=[first_words(story[0], 5)],
             never=[first_words(story[1], 5)]),
        Step("Down reads the next line", ["Down"], must=["bearing the title of Sovrane"],
             never=[first_words(story[0], 5)]),
        Step("back", ["Tab", "Return"], must=["VARNOK 3S: WOV frame"]),
        Step("Requirements opens", ["alt+r"], must=["REQUIREMENTS dialog", "<< GO BACK push button"]),
        Step("a requirement's caption, once", ["Tab", "Tab", "Tab"],
             must=["Requirement text", "CPU (MegaHertz)"], once=["CPU (MegaHertz)"]),
        Step("its value, named by the caption, once", ["Tab"], must=["CPU (MegaHertz) text", "Maybe 300 MHz"],
             once=["CPU (MegaHertz)", "Maybe 300 MHz"]),
        Step("back", ["shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return"],
             must=["VARNOK 3S: WOV frame"]),
        Step("Major houses names its keys", ["alt+m"],
             must=["HOUSE MAJOR dialog", "Alt+C for Corvane, Alt+D for Drakmoor or Alt+S for sylthe"]),
        Step("the empty description box says how to fill it", ["Tab", "Tab"],
             must=["House description text", "Empty: press Alt+C for Corvane"]),
        Step("a hover key fills it and its details are read", ["alt+d"],
             must=["House Name: Drakmoor", "Home World: Torrak Prime", "House description: House Drakmoor"]),
        Step("back", ["alt+F4"], must=["VARNOK 3S: WOV frame"]),
        Step("Things we want to see opens", ["alt+t"], must=["THINGS WE WANT TO SEE dialog"]),
        Step("its headings and paragraphs are read", [], must=["KETHRI TECHNOLOGY", "EXPERIENCE", "DEPLOYMENT"],
             once=["KETHRI TECHNOLOGY", "EXPERIENCE", "DEPLOYMENT"], review=True),
        Step("back", ["alt+F4"], must=["VARNOK 3S: WOV frame"]),
        Step("Find opens on its field", ["ctrl+f"], must=["FIND ANYTHING dialog", "Find text"]),
        Step("the count is said as the words are typed", list("drakmoor"),
             must=["25 matches on 8 screens"]),
        Step("Down reads the first result", ["Down"], must=["Houses - Major"]),
        Step("Enter goes there", ["Return"], must=["HOUSE MAJOR dialog"]),
    ]
    return out


def listen(before, must, quiet, longest):
    """What Orca said after `before`: once every phrase that must come has come (or the time is up),
    and it has then been quiet for a while."""
    deadline = time.monotonic() + longest
    seen, last = len(utterances()), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = utterances()
        if len(now) != seen:
            seen, last = len(now), time.monotonic()
            continue
        said = " ".join(now[before:])
        if all(m in said for m in must) and time.monotonic() - last >= quiet:
            break
    return utterances()[before:]


def press(keys):
    for k in keys:
        xdo("key", "--clearmodifiers", k)
        time.sleep(0.5)


def review_all(before):
    """Flat review from the window's top, a line at a time until a line says nothing new."""
    press(["KP_Subtract", "Insert+KP_Home"])
    listen(before, [], 0.8, 4)
    silent = 0
    for _ in range(40):
        count = len(utterances())
        press(["KP_Page_Up"])
        listen(count, [], 0.6, 2.5)
        silent = silent + 1 if len(utterances()) == count else 0
        if silent == 2:
            break
    press(["KP_Subtract"])


def main():
    # As on a desktop, the screen reader is running before the program starts.
    # Orca writes its log through a buffer, so what it said shows only once more has been said: its
    # log file is opened line-buffered instead.
    launcher = (
        "import builtins, runpy, sys\n"
        "log, real = sys.argv[1], builtins.open\n"
        "builtins.open = lambda f, *a, **k: real(f, *a, **dict(k, buffering=1)) if f == log else real(f, *a, **k)\n"
        "sys.argv = ['orca', '--replace', '--debug-file=' + log]\n"
        "runpy.run_path('/usr/bin/orca', run_name='__main__')\n")
    orca = subprocess.Popen(["/usr/bin/python3", "-u", "-c", launcher, log_path],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30
    while "Screen reader on." not in utterances() and time.monotonic() < deadline:
        time.sleep(0.2)
    listen(0, [], 2.0, 10)  # and done with its own start
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    started = len(utterances())
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=sys.stdout)
    with open(os.path.join(work, "pids"), "a") as f:
        f.write(f"{app.pid}\n{orca.pid}\n")
    problems = []
    try:
        listen(started, ["start-up screen frame"], 1.5, 20)  # the program's first window is up
        if dump:
            print("== (start)\n   " + "\n   ".join(utterances()[started:]))
            for line in sys.stdin:
                before = len(utterances())
                press(line.split())
                print("== " + line.strip())
                for s in listen(before, [], 1.5, 12):
                    print("   " + s)
            return 0
        for step in steps():
            before = started if step.name == FIRST else len(utterances())
            press(step.keys)
            if step.review:
                review_all(before)
            said = listen(before, step.must, 1.5, 20)
            text = "\n".join(said)
            wrong = [f"not said: {m!r}" for m in step.must if m not in text]
            wrong += [f"said {text.count(o)} times: {o!r}" for o in step.once if text.count(o) > 1]
            wrong += [f"said: {n!r}" for n in step.never if n in text]
            if step.one_of and not any(o in text for o in step.one_of):
                wrong.append(f"said none of: {step.one_of!r}")
            if app.poll() is not None:
                wrong.append(f"the program ended with status {app.returncode}")
            print(("FAIL: " if wrong else "ok: ") + step.name, flush=True)
            if wrong:
                problems.append(step.name)
                for w in wrong:
                    print("   " + w)
                print("   Orca said:\n      " + "\n      ".join(said))
    finally:
        app.kill()
        orca.kill()
        if "--keep-log" in sys.argv:  # for a look at everything Orca did
            import shutil
            shutil.copy(log_path, os.path.join(os.environ.get("TMPDIR", "/tmp"), "orca-debug.log"))
    if problems:
        print(f"{len(problems)} steps failed")
        return 1
    print("every step was spoken as expected")
    return 0


sys.exit(main())
