#!/usr/bin/env python3
"""The real program under a real window manager or compositor, started by this script.

    desktop_e2e.py DESKTOP PROGRAM [--shots DIR]

DESKTOP is one of the rows of DESKTOPS below. The flow, run twice (leaving the splash once by Enter and
once by a click on "Continue >>"): the splash takes the keyboard; the main menu opens centred on the
work area; a content screen and the message box open centred over it, out of the task bar, with the
keyboard; a click on the main menu while a screen is open, and two clicks 0.4 s apart, leave that
screen in front with the keyboard and open nothing; "<< GO BACK" and the close box close screens; F4
ends the program with status 0; and the program prints no warnings. In the second run, clicks right
after a click closed a window open the next one. Where the protocol leaves placing and the task bar to
the compositor (Wayland), those checks are left out. Exits 77 when the desktop is not installed.
"""
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77
SPLASH, MAIN = "Form1", "VARNOK 3S: WOV"
CONTACT, OVERVIEW = "CONTACT ME", '"VARNOK 3 SOVRANE: WAR OF VARNOK" - OVERVIEW'
BOX, LINKS = "Varnok 3S: WOV Information Station", "LINKS"
KNOWN = (SPLASH, MAIN, CONTACT, OVERVIEW, BOX, LINKS)
# Pixel centres of controls in their window's client area (the control tables' twips / 15).
CONTINUE = (424 + 112, 584 + 12)
OVERVIEW_BUTTON = (24 + 40, 24 + 24)  # on the main menu, below its menu bar
LINKS_BUTTON = (736 + 40, 344 + 24)
GALLERY_BUTTON = (736 + 40, 216 + 24)
GO_BACK = (256 + 72, 160 + 20)  # on Contact Me


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_until(probe, what, seconds=10.0):
    end = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(what)
        time.sleep(0.05)


def run(args, env=None, check_status=True):
    done = subprocess.run(args, env=env, capture_output=True, text=True)
    if check_status and done.returncode != 0:
        raise Failure(f"{' '.join(args)} failed: {done.stderr.strip()}")
    return done.stdout


class Desktop:
    """A display with a window manager or compositor, and what the test needs of it."""

    places_windows = True  # the window manager honours where the program puts its windows
    has_task_bar_hint = True
    as_user = []  # what the program and the X tools run under, where they cannot run as root

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"):
            self.env.pop(name, None)

    def spawn(self, args, env=None, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(args, env=env or self.env, start_new_session=True, **kw)
        self.processes.append(p)
        return p

    def start_x(self):
        """An X display with a session bus, as a desktop has; what runs on it shares the bus."""
        read, write = os.pipe()
        # -noreset: a client connecting while the server resets after its last client left is dropped.
        self.spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                    "-noreset"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        check(number, "Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()

    def started(self, app):
        """Told of each start of the program."""

    def hand_over(self, path):
        """Gives the program's user a folder it writes in."""

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()


class X11(Desktop):
    def __init__(self, work, wm):
        super().__init__(work)
        self.wm = wm

    def start(self):
        self.start_x()
        self.spawn(self.wm)
        wait_until(lambda: "window id" in self.xprop_root("_NET_SUPPORTING_WM_CHECK"), f"{self.wm[0]} did not start")
        time.sleep(1.0)  # let it finish setting up before windows appear
        return self.env

    def xprop_root(self, name):
        return run(["xprop", "-root", name], self.env, check_status=False)

    def prop(self, window, name):
        out = run(["xprop", "-id", str(window), name], self.env, check_status=False)
        return out.split("=", 1)[1].strip() if "=" in out else ""

    def numbers(self, text):
        return [int(x, 0) for x in text.replace(",", " ").split() if x.strip().lstrip("-").isdigit() or x.startswith("0x")]

    def windows(self):
        """The program's visible windows, bottom to top, with their client and frame rectangles."""
        ids = run(["xdotool", "search", "--onlyvisible", "--name", "."], self.env, check_status=False).split()
        stacking = self.numbers(self.xprop_root("_NET_CLIENT_LIST_STACKING").split("#", 1)[-1])
        found = []
        for wid in map(int, ids):
            title = run(["xdotool", "getwindowname", str(wid)], self.env, check_status=False).strip()
            if title not in KNOWN:
                continue
            info = run(["xwininfo", "-id", str(wid)], self.env)
            field = {k.strip(): v.strip() for k, v in (l.split(":", 1) for l in info.splitlines() if ":" in l)}
            x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
            w, h = int(field["Width"]), int(field["Height"])
            ext = self.numbers(self.prop(wid, "_NET_FRAME_EXTENTS")) or [0, 0, 0, 0]
            left, right, top, bottom = ext
            found.append({
                "id": wid, "title": title, "client": (x, y, w, h),
                "frame": (x - left, y - top, w + left + right, h + top + bottom),
                "skip_taskbar": "_NET_WM_STATE_SKIP_TASKBAR" in self.prop(wid, "_NET_WM_STATE"),
                "order": stacking.index(wid) if wid in stacking else -1,
            })
        return sorted(found, key=lambda w: w["order"])

    def active(self):
        """The title of the window that has the keyboard."""
        ids = self.numbers(self.xprop_root("_NET_ACTIVE_WINDOW").split("#", 1)[-1])
        wid = ids[0] if ids else 0
        if not int(wid):
            return ""
        return run(["xdotool", "getwindowname", str(wid)], self.env, check_status=False).strip()

    def work_area(self):
        ws = self.numbers(self.xprop_root("_NET_WORKAREA").split("=", 1)[-1])
        return tuple(ws[:4]) if len(ws) >= 4 else (0, 0, 1280, 1024)

    def key(self, *keys):
        run(["xdotool", "key", "--delay", "80", *keys], self.env)

    def click(self, window, point, again_after=None):
        x, y, _, _ = window["client"]
        again = ["sleep", str(again_after), "click", "1"] if again_after else []
        run(["xdotool", "mousemove", "--sync", str(x + point[0]), str(y + point[1]), "click", "1", *again], self.env)

    def close(self, window):
        run(["xdotool", "windowactivate", str(window["id"])], self.env, check_status=False)
        run(["wmctrl", "-i", "-c", hex(window["id"])], self.env)

    def shot(self, path):
        run(["import", "-window", "root", path], self.env)


class VirtualPointer:
    """A pointer for a wlroots compositor with no input devices, over the Wayland wire protocol.

    One device for the whole run: a client learns of a new pointer only after a round trip, and a
    click from a device made for it alone could come before that."""

    BUTTON_LEFT = 0x110

    def __init__(self, path, width, height):
        import socket
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.size = (width, height)
        self.buffer = b""
        self.send(1, 1, self.u32(2))  # wl_display.get_registry -> 2
        manager = None
        for obj, opcode, body in self.roundtrip(3):
            if obj == 2 and opcode == 0:  # wl_registry.global
                name = self.num(body, 0)
                interface, rest = self.string(body[4:])
                if interface == "zwlr_virtual_pointer_manager_v1":
                    manager = name
        check(manager is not None, "the compositor offers no virtual pointer")
        # wl_registry.bind(name, interface, version, id 4); manager.create_virtual_pointer(no seat, id 5)
        self.send(2, 0, self.u32(manager) + self.text("zwlr_virtual_pointer_manager_v1") + self.u32(1) + self.u32(4))
        self.send(4, 0, self.u32(0) + self.u32(5))
        self.next_id = 6
        self.at = (0, 0)
        list(self.roundtrip(self.take_id()))

    @staticmethod
    def u32(v):
        return int(v).to_bytes(4, "little")

    @staticmethod
    def num(body, at):
        return int.from_bytes(body[at:at + 4], "little")

    def text(self, s):
        data = s.encode() + b"\0"
        return self.u32(len(data)) + data + b"\0" * (-len(data) % 4)

    def string(self, body):
        n = self.num(body, 0)
        return body[4:4 + n - 1].decode(), body[4 + n + (-n % 4):]

    def take_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, args=b""):
        self.sock.sendall(self.u32(obj) + self.u32(((8 + len(args)) << 16) | opcode) + args)

    def roundtrip(self, callback):
        self.send(1, 0, self.u32(callback))  # wl_display.sync
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < (self.num(self.buffer, 4) >> 16):
                chunk = self.sock.recv(65536)
                check(chunk, "the compositor closed the connection")
                self.buffer += chunk
            obj, word = self.num(self.buffer, 0), self.num(self.buffer, 4)
            size, opcode = word >> 16, word & 0xFFFF
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            check(not (obj == 1 and opcode == 0), "the compositor reported a protocol error")
            if obj == callback and opcode == 0:
                return
            yield obj, opcode, body

    def click(self, x, y, again_after=None):
        # The pointer moves there in steps, as a hand moves a mouse: under sway 1.7, an X client's
        # window just mapped anew and reached by a single jump gets no click, the window below does.
        w, h = self.size
        for step in range(1, 5):
            sx, sy = self.at[0] + (x - self.at[0]) * step // 4, self.at[1] + (y - self.at[1]) * step // 4
            t = int(time.monotonic() * 1000) & 0xFFFFFFFF
            self.send(5, 1, b"".join(map(self.u32, (t, sx, sy, w, h))))  # motion_absolute
            self.send(5, 4, self.u32(t))  # frame
            list(self.roundtrip(self.take_id()))
            time.sleep(0.04)
        self.at = (x, y)
        time.sleep(0.2)
        for n in range(2 if again_after else 1):
            if n:
                time.sleep(again_after - 0.1)
            for state in (1, 0):
                self.send(5, 2, b"".join(map(self.u32, (t, self.BUTTON_LEFT, state))))  # button
                self.send(5, 4, self.u32(t))
                list(self.roundtrip(self.take_id()))
                time.sleep(0.1)


class Sway(Desktop):
    """sway on its headless back end; keys through a virtual keyboard, clicks through its own seat."""

    places_windows = False
    has_task_bar_hint = False
    xwayland = False

    def start(self):
        # sway will not run as root: as root it runs as nobody, in a runtime folder of its own.
        root = os.getuid() == 0
        runtime = os.path.join(self.work, "sway")
        os.mkdir(runtime, 0o700)
        config = os.path.join(runtime, "config")
        display_file = os.path.join(runtime, "display")
        with open(config, "w") as f:
            f.write("output HEADLESS-1 mode 1280x1024\n")
            f.write(f"xwayland enable\nexec echo $DISPLAY > {display_file}\n" if self.xwayland else "xwayland disable\n")
        env = dict(self.env, XDG_RUNTIME_DIR=runtime, HOME=runtime, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        args = ["sway", "--config", config]
        nobody = pwd.getpwnam("nobody")
        if root:
            os.chown(self.work, nobody.pw_uid, nobody.pw_gid)
            os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
            os.chown(config, nobody.pw_uid, nobody.pw_gid)
            args = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"] + args
        self.log = open(os.path.join(self.work, "sway.log"), "w")
        self.spawn(args, env=env, stderr=self.log)

        def sockets():
            names = os.listdir(runtime)
            way = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            return (way[0], ipc[0]) if way and ipc else None
        way, ipc = wait_until(sockets, "sway did not start")
        # The program and the tools run as this user, with a runtime folder of their own, and reach
        # the compositor by the socket's full path.
        own = os.path.join(self.work, "runtime")
        os.mkdir(own, 0o700)
        self.env.update(XDG_RUNTIME_DIR=own, WAYLAND_DISPLAY=os.path.join(runtime, way),
                        SWAYSOCK=os.path.join(runtime, ipc), QT_QPA_PLATFORM="wayland")
        wait_until(lambda: run(["swaymsg", "-t", "get_outputs"], self.env, check_status=False),
                   "sway does not answer")
        self.pointer = VirtualPointer(self.env["WAYLAND_DISPLAY"], *self.output_size())
        if self.xwayland:
            number = wait_until(lambda: os.path.exists(display_file) and open(display_file).read().strip(),
                                "sway started no X server")
            self.env.update(DISPLAY=number, QT_QPA_PLATFORM="xcb")
            if root:
                # Xwayland lets in only the user it runs as.
                self.as_user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
                home = os.path.join(self.work, "home")
                os.mkdir(home, 0o700)
                for path in (own, home):
                    os.chown(path, nobody.pw_uid, nobody.pw_gid)
                self.env["HOME"] = home
            wait_until(lambda: run(self.as_user + ["xdotool", "getmouselocation"], self.env, check_status=False),
                       "the X server lets nobody in")
        return self.env

    def hand_over(self, path):
        if self.as_user:
            nobody = pwd.getpwnam("nobody")
            os.chown(path, nobody.pw_uid, nobody.pw_gid)

    def output_size(self):
        output = json.loads(run(["swaymsg", "-t", "get_outputs"], self.env))[0]["rect"]
        return output["width"], output["height"]

    def tree(self):
        return json.loads(run(["swaymsg", "-t", "get_tree"], self.env))

    def windows(self):
        found = []

        def walk(node):
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                if child.get("type") in ("con", "floating_con") and child.get("name") and child.get("pid"):
                    r, wr = child["rect"], child["window_rect"]
                    client = (r["x"] + wr["x"], r["y"] + wr["y"], wr["width"], wr["height"])
                    found.append({"id": child["id"], "title": child["name"], "client": client,
                                  "frame": (r["x"], r["y"], r["width"], r["height"]),
                                  "border": child.get("border"), "focused": child.get("focused"),
                                  "skip_taskbar": False, "order": len(found)})
                walk(child)
        walk(self.tree())
        return [w for w in found if w["title"] in KNOWN]

    def active(self):
        return next((w["title"] for w in self.windows() if w["focused"]), "")

    def work_area(self):
        return None

    def key(self, *keys):
        # Each wtype is a new virtual keyboard: the client gets its key map first, and a key that
        # follows at once may be dropped while the client takes it in.
        time.sleep(0.3)
        for k in keys:
            if "+" in k:
                mod, key = k.split("+")
                run(["wtype", "-s", "300", "-M", mod, key, "-m", mod], self.env)
            else:
                run(["wtype", "-s", "300", "-k", k], self.env)
            time.sleep(0.1)

    def click(self, window, point, again_after=None):
        x, y, _, _ = window["client"]
        self.pointer.click(x + point[0], y + point[1], again_after)

    def close(self, window):
        run(["swaymsg", f"[con_id={window['id']}]", "kill"], self.env)

    def shot(self, path):
        run(["grim", path], self.env)


class SwayXwayland(Sway):
    """sway with the program on its X server, as on a Wayland desktop where Qt's Wayland plugin is not
    installed or not chosen. Keys go in through the X server (the modifiers of a Wayland virtual
    keyboard do not reach X clients), clicks through the compositor, which decides the focus."""

    xwayland = True

    def key(self, *keys):
        time.sleep(0.3)
        run(self.as_user + ["xdotool", "key", "--delay", "80", *keys], self.env)


# The title bar the program draws where the compositor draws none: its height and its two colours,
# with and without the keyboard.
BAR_HEIGHT = 30
BAR_ACTIVE, BAR_INACTIVE = bytes((0x2A, 0x2D, 0x31)), bytes((0x3C, 0x3F, 0x43))
BAR_BUTTON = 44

# Answers each line read with the program's windows on show, as JSON, from its accessibility tree.
ATSPI_PROBE = r"""
import json, sys
import pyatspi
from gi.repository import Atspi
pid = int(sys.argv[1])
for _ in sys.stdin:
    found = []
    try:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != pid:
                continue
            app.set_cache_mask(Atspi.Cache.NONE)
            for w in app:
                state = w.getState() if w is not None else None
                if state is None or not state.contains(pyatspi.STATE_SHOWING):
                    continue
                size = w.queryComponent().getSize()
                found.append({"title": w.name, "active": state.contains(pyatspi.STATE_ACTIVE),
                              "size": [size[0], size[1]]})
    except Exception:
        found = []
    print(json.dumps(found), flush=True)
"""


class Mutter(Desktop):
    """GNOME's compositor on Wayland, nested in an X display and driven through its window there.

    Nothing outside the compositor lists its windows: their titles and which has the keyboard come
    from the program's accessibility tree, and where each lies from a screenshot, by the title bar
    the program draws there. A window whose bar is hidden keeps the place it was last seen at."""

    places_windows = False
    has_task_bar_hint = False
    SIZE = (1280, 1024)

    def start(self):
        self.start_x()
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        socket = "varnok-mutter"
        self.log = open(os.path.join(self.work, "mutter.log"), "w")
        self.spawn(["mutter", "--nested", "--wayland", "--no-x11", f"--wayland-display={socket}"],
                   env=dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS="%dx%d" % self.SIZE), stderr=self.log)
        wait_until(lambda: os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], socket)), "mutter did not start")
        def nest_window():
            listed = run(["xwininfo", "-root", "-children"], self.env, check_status=False).splitlines()
            return next((l.split()[0] for l in listed if '"mutter"' in l), None)
        nest = wait_until(nest_window, "mutter shows no window")
        run(["xdotool", "windowfocus", "--sync", nest], self.env)
        self.env.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.places, self.probe = {}, None
        time.sleep(1.0)
        return self.env

    def started(self, app):
        if self.probe:
            self.probe.kill()
        self.probe = self.spawn(["/usr/bin/python3", "-c", ATSPI_PROBE, str(app.pid)], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, text=True)
        self.places = {}

    def listed(self):
        self.probe.stdin.write("\n")
        self.probe.stdin.flush()
        return json.loads(self.probe.stdout.readline())

    def screenshot(self):
        # mutter draws the pointer into its output: out of the way, it hides no bar's end.
        run(["xdotool", "mousemove", str(self.SIZE[0] - 1), str(self.SIZE[1] - 1), "sleep", "0.05"], self.env)
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True).stdout
        w = self.SIZE[0] * 3
        return [raw[y * w:(y + 1) * w] for y in range(len(raw) // w)]

    @staticmethod
    def bars(rows):
        """The top-left corner, width and colour of every title bar whose left end shows."""
        found = []
        for colour, active in ((BAR_ACTIVE, True), (BAR_INACTIVE, False)):
            pattern = colour * 24
            for y in range(len(rows) - BAR_HEIGHT):
                row, i = rows[y], rows[y].find(pattern)
                while i >= 0:
                    if i % 3:
                        i = row.find(pattern, i + 1)
                        continue
                    end = i
                    while row[end:end + 3] == colour:
                        end += 3
                    if ((y == 0 or rows[y - 1][i:i + 3] != colour) and rows[y + BAR_HEIGHT][i:i + 3] != colour
                            and all(rows[y + k][i:i + 3] == colour for k in range(1, BAR_HEIGHT))):
                        found.append({"x": i // 3, "y": y, "width": (end - i) // 3, "active": active})
                    i = row.find(pattern, end)
        return found

    @staticmethod
    def black_box(rows):
        """Where the splash lies: it is black around its picture and text, and nothing else is."""
        pattern = bytes(3 * 16)
        hits = [(y, r.find(pattern), r.rfind(pattern)) for y, r in enumerate(rows) if r.find(pattern) >= 0]
        if not hits:
            return None
        left = min(h[1] for h in hits) // 3
        return left, hits[0][0], (max(h[2] for h in hits) + len(pattern)) // 3 - left, hits[-1][0] + 1 - hits[0][0]

    def windows(self):
        listed = self.listed()
        rows = self.screenshot()
        bars = self.bars(rows)
        titles = {SPLASH if "start-up screen" in w["title"] else w["title"] for w in listed}
        self.places = {t: p for t, p in self.places.items() if t in titles}  # a closed window has none
        found = []
        for w in listed:
            title = SPLASH if "start-up screen" in w["title"] else w["title"]
            if title not in KNOWN:
                continue
            width, height = w["size"]
            whole = False
            if title == SPLASH:
                box = self.black_box(rows)
                if box and abs(box[2] - width) <= 2 and abs(box[3] - height) <= 2:
                    self.places[title] = box[:2]
            else:
                # The bar's colour is the window's; its top row runs its whole width unless the
                # pointer lights a button, or another window covers its right end.
                fits = [b for b in bars if b["width"] in (width, width - BAR_BUTTON, width - 2 * BAR_BUTTON)]
                # Not a bar another window was seen at: the screenshot may be older than the tree.
                others = {p for t, p in self.places.items() if t != title}
                fits = [b for b in fits if (b["x"], b["y"]) not in others]
                # Where it was seen before, if it shows there (nothing moves windows here); first seen,
                # best in its colour (which a busy program may paint late).
                seen = self.places.get(title)
                if seen:
                    fits = [b for b in fits if (b["x"], b["y"]) == seen]
                fits.sort(key=lambda b: b["active"] != w["active"])
                if fits:
                    self.places[title] = (fits[0]["x"], fits[0]["y"])
                    whole = True
            if title not in self.places:
                continue  # not drawn yet
            x, y = self.places[title]
            top = 0 if title == SPLASH else BAR_HEIGHT
            found.append({"id": title, "title": title, "client": (x, y + top, width, height - top),
                          "frame": (x, y, width, height), "skip_taskbar": False, "active": w["active"],
                          "order": (whole, w["active"])})
        found.sort(key=lambda w: w["order"])
        return found

    def active(self):
        return next((w["title"] for w in self.windows() if w["active"]), "")

    def work_area(self):
        return None

    def key(self, *keys):
        run(["xdotool", "key", "--delay", "80", *keys], self.env)

    click = X11.click

    def close(self, window):
        x, y, w, _ = window["frame"]
        run(["xdotool", "mousemove", "--sync", str(x + w - BAR_BUTTON // 2), str(y + BAR_HEIGHT // 2),
             "click", "1"], self.env)

    def shot(self, path):
        run(["import", "-window", "root", path], self.env)


# name: (what it needs installed, how to make it)
DESKTOPS = {
    "openbox": (["Xvfb", "openbox"], lambda work: X11(work, ["openbox", "--sm-disable"])),
    "kwin": (["Xvfb", "kwin_x11"], lambda work: X11(work, ["kwin_x11", "--replace"])),
    "xfwm4": (["Xvfb", "xfwm4"], lambda work: X11(work, ["xfwm4", "--replace", "--compositor=on"])),
    "icewm": (["Xvfb", "icewm"], lambda work: X11(work, ["icewm", "--replace"])),
    "sway": (["sway", "wtype", "grim", "swaymsg"], Sway),
    "sway-xwayland": (["sway", "Xwayland", "xdotool", "grim", "swaymsg"], SwayXwayland),
    "mutter": (["Xvfb", "mutter", "/usr/libexec/at-spi-bus-launcher"], Mutter),
}
X11_TOOLS = ["xdotool", "xprop", "xwininfo", "wmctrl", "dbus-daemon", "import"]


def centre(rect):
    x, y, w, h = rect
    return (x + w / 2.0, y + h / 2.0)


def near(a, b, within=1.0):
    return abs(a[0] - b[0]) <= within and abs(a[1] - b[1]) <= within


class Run:
    def __init__(self, desktop, program, shots, label, log):
        self.d, self.program, self.shots, self.label, self.log = desktop, program, shots, label, log
        self.held = []

    def shot(self, step):
        if self.shots:
            self.d.shot(os.path.join(self.shots, f"{self.label}-{step}.png"))

    def window(self, title, present=True):
        def probe():
            ws = [w for w in self.d.windows() if w["title"] == title]
            return (ws[0] if ws else None) if present else (not ws)
        try:
            return wait_until(probe, f"{title!r} {'did not appear' if present else 'did not go'}")
        except Failure as f:
            raise Failure(f"{f}; shown: {[(w['title'], w['frame']) for w in self.d.windows()]}")

    def has_keyboard(self, title):
        wait_until(lambda: self.d.active() == title, f"{title!r} does not have the keyboard "
                   f"({self.d.active()!r} has)", seconds=5)

    def centred_over(self, window, area, what):
        if not self.d.places_windows:
            return
        # The window manager may still be placing it: give it a moment to settle.
        def settled():
            w = self.window(window["title"])
            return w if near(centre(w["frame"]), centre(area)) else None
        try:
            wait_until(settled, "", seconds=2)
        except Failure:
            w = self.window(window["title"])
            raise Failure(f"{what}: frame {w['frame']} centred at {centre(w['frame'])}, "
                          f"not at {centre(area)} of {area}")
        self.held.append(what)

    def out_of_task_bar(self, window, skip):
        if not self.d.has_task_bar_hint:
            return
        check(window["skip_taskbar"] == skip,
              f"{window['title']!r} {'has' if not skip else 'lacks'} a task bar entry")

    def dialog_stays_in_front(self, what):
        time.sleep(1.0)
        self.has_keyboard(CONTACT)
        titles = [w["title"] for w in self.d.windows()]
        check(OVERVIEW not in titles and LINKS not in titles, f"{what} on the blocked main menu opened a screen")
        check(titles.index(CONTACT) > titles.index(MAIN), f"the main menu came over the open screen: {titles}")

    def go(self, by_click):
        # A stand-in for the desktop's opener, so OK on the gallery message starts no file manager.
        bin_dir = os.path.join(tempfile.mkdtemp(dir=self.d.work), "bin")
        os.mkdir(bin_dir)
        opened = os.path.join(bin_dir, "opened")
        stub = os.path.join(bin_dir, "xdg-open")
        with open(stub, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{opened}"\n')
        os.chmod(stub, 0o755)
        self.d.hand_over(bin_dir)
        self.d.hand_over(os.path.dirname(bin_dir))
        env = dict(self.d.env, PATH=bin_dir + ":" + self.d.env.get("PATH", ""), LANG="en_US.UTF-8")
        app = subprocess.Popen(self.d.as_user + [self.program], env=env, stdout=subprocess.DEVNULL, stderr=self.log)
        self.d.started(app)
        try:
            self.flow(app, by_click, opened)
        except Failure:
            self.shot("failure")
            raise
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()

    def flow(self, app, by_click, opened):
        d = self.d
        splash = self.window(SPLASH)
        check(not [w for w in d.windows() if w["title"] == MAIN], "the main menu showed before Continue")
        self.has_keyboard(SPLASH)
        self.held.append("the splash takes the keyboard")
        self.centred_over(splash, d.work_area(), "the splash is centred on the work area")
        self.out_of_task_bar(splash, True)
        if d.has_task_bar_hint:
            check(splash["frame"] == splash["client"], f"the splash has a frame: {splash['frame']}")
        elif "border" in splash:
            check(splash["border"] in ("none", "csd"), f"the compositor frames the splash ({splash['border']})")
        self.shot("splash")
        if by_click:
            d.click(splash, CONTINUE)
        else:
            d.key("Return")
        main = self.window(MAIN)
        self.window(SPLASH, present=False)
        self.has_keyboard(MAIN)
        self.out_of_task_bar(main, False)
        self.centred_over(main, d.work_area(), "the main menu is centred on the work area")
        main = self.window(MAIN)
        self.shot("main")

        # "&Overview", by Enter or, right after a click closed the splash, by a click: a big content
        # screen, closed by its close box.
        menu = main["client"][3] - 686
        if by_click:
            d.click(main, (OVERVIEW_BUTTON[0], OVERVIEW_BUTTON[1] + menu))
        else:
            d.key("Return")
        over = self.window(OVERVIEW)
        self.has_keyboard(OVERVIEW)
        self.out_of_task_bar(over, True)
        self.centred_over(over, main["frame"], "a content screen is centred over the main menu")
        self.shot("overview")
        d.close(self.window(OVERVIEW))
        self.window(OVERVIEW, present=False)
        self.has_keyboard(MAIN)

        # A small one, and a click on the main menu's "&Overview" while it is open.
        d.key("alt+c")
        contact = self.window(CONTACT)
        self.has_keyboard(CONTACT)
        self.out_of_task_bar(contact, True)
        self.centred_over(contact, main["frame"], "a dialog is centred over the main menu")
        # A button of the main menu that the dialog does not cover: where it opens is the compositor's.
        fx, fy, fw, fh = contact["frame"]
        button = next(p for p in ((OVERVIEW_BUTTON[0], OVERVIEW_BUTTON[1] + menu), (LINKS_BUTTON[0], LINKS_BUTTON[1] + menu))
                      if not (fx <= main["client"][0] + p[0] < fx + fw and fy <= main["client"][1] + p[1] < fy + fh))
        d.click(main, button)
        self.dialog_stays_in_front("a click")
        self.held.append("a click on the main menu leaves the open screen in front with the keyboard")
        self.shot("click-over-modal")
        # And two clicks close together, the second while the screen is still coming back.
        d.click(main, button, again_after=0.4)
        self.dialog_stays_in_front("two clicks")
        self.held.append("two clicks on the main menu 0.4 s apart leave the open screen in front with the keyboard")
        # The dialog's "<< GO BACK", by the keyboard or by a click.
        if by_click:
            d.click(self.window(CONTACT), GO_BACK)
        else:
            d.key("Tab", "Return")
        self.window(CONTACT, present=False)
        self.has_keyboard(MAIN)

        # The gallery's message box, by its key or, right after a click closed a screen, by a click:
        # its whole title, centred, and OK before anything is opened.
        if by_click:
            d.click(self.window(MAIN), (GALLERY_BUTTON[0], GALLERY_BUTTON[1] + menu))
        else:
            d.key("alt+u")
        box = self.window(BOX)
        self.has_keyboard(BOX)
        self.out_of_task_bar(box, True)
        self.centred_over(box, main["frame"], "the message box is centred over the main menu")
        check(not os.path.exists(opened), "the folder was opened before OK")
        self.shot("message-box")
        d.key("Return")
        self.window(BOX, present=False)
        wait_until(lambda: os.path.exists(opened), "OK did not open the folder")
        self.has_keyboard(MAIN)

        d.key("F4")
        try:
            status = app.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("F4 did not end the program")
        check(status == 0, f"the program ended with status {status}")


def main():
    args = sys.argv[1:]
    shots = None
    if "--shots" in args:
        i = args.index("--shots")
        shots = os.path.abspath(args[i + 1])
        del args[i:i + 2]
        os.makedirs(shots, exist_ok=True)
    name, program = args
    needs, make = DESKTOPS[name]
    missing = [t for t in needs + (X11_TOOLS if not name.startswith("sway") else []) if not shutil.which(t)]
    if missing:
        print(f"SKIP: {', '.join(missing)} not installed")
        return SKIP
    work = tempfile.mkdtemp(prefix=f"varnok-{name}-")
    os.chmod(work, 0o755)
    desktop = make(work)
    log_path = os.path.join(work, "program.log")
    held = []
    try:
        desktop.start()
        with open(log_path, "w") as log:
            for by_click in (False, True):
                r = Run(desktop, os.path.abspath(program), shots, f"{name}-{'click' if by_click else 'enter'}", log)
                r.go(by_click)
                held += r.held
        with open(log_path) as log:
            noise = [l for l in log.read().splitlines() if l.strip()]
        check(not noise, "the program printed:\n  " + "\n  ".join(noise))
    except Failure as f:
        if not os.path.exists(log_path):
            print(f"FAIL under {name}: {f}")
            return 1
        where = [t for t in traceback.extract_tb(f.__traceback__) if t.name == "flow"]
        print(f"FAIL under {name}: {f}" + (f" (line {where[-1].lineno}: {where[-1].line})" if where else ""))
        with open(log_path) as log:
            sys.stdout.write(log.read())
        return 1
    finally:
        desktop.stop()
        shutil.rmtree(work, ignore_errors=True)
    for h in dict.fromkeys(held):
        print(f"held under {name}: {h}")
    print(f"{name}: end to end passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
