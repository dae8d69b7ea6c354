#!/usr/bin/python3
"""The editor as a screen reader sees it, through the AT-SPI accessibility bus.

Starts the editor, waits (bounded) until it is on the bus, then checks the main window and
each dialog it opens from the keyboard: every control that takes the focus has a name,
Tab walks the controls in the expected order and reaches them all, and the byte editor's
Text interface gives the code's text, the caret and the selection, with their events.
Run by run-atspi-test.sh, which provides the buses and the display.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

WAIT = 20.0  # seconds: the longest any one step may take before it counts as failed
APP = "Serial Kiv Editor"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def stop(message):
    fail(message)
    raise SystemExit(1)


class Events:
    """The bus's events, gathered while the main loop turns."""

    KINDS = ("object:state-changed:focused", "object:text-caret-moved", "object:text-changed",
             "object:text-selection-changed")

    def __init__(self):
        self.seen = []
        self.focus = None
        # Qt 6.4's bridge sends its text events only to a listener of the whole class: one
        # registered for object:text-caret-moved alone hears none of them.
        pyatspi.Registry.registerEventListener(self.heard, "object:")

    def heard(self, event):
        if event.type.startswith(self.KINDS):
            self.seen.append(event)
        # What has the focus is what said so last: an item view's current item keeps its
        # focused state when the view loses the focus.
        if event.type == "object:state-changed:focused" and event.detail1 == 1:
            self.focus = event.source

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, what, test, timeout=WAIT):
        """Turns the loop until test() gives a value, or stops the walk after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            value = test()
            if value:
                return value
            if time.monotonic() > deadline:
                stop("no " + what + " within %d s" % timeout)
            # Short: most steps are done a few milliseconds after their key.
            time.sleep(0.005)

    def take(self, kind, source=None):
        """The events of that kind (from that source) seen so far, and forgets them."""
        found = [e for e in self.seen if e.type == kind and (source is None or e.source == source)]
        self.seen = [e for e in self.seen if e not in found]
        return found


def states(obj):
    try:
        return obj.getState()
    except Exception:
        return None


def showing(obj):
    s = states(obj)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def children(obj):
    try:
        return [obj.getChildAtIndex(i) for i in range(obj.childCount)]
    except Exception:
        return []


def descendants(obj):
    for child in children(obj):
        if child is None or not showing(child):
            continue
        yield child
        yield from descendants(child)


def focusables(window):
    """What the keyboard can reach in a window: showing, enabled and focusable."""
    out = []
    for obj in descendants(window):
        s = states(obj)
        if s.contains(pyatspi.STATE_FOCUSABLE) and s.contains(pyatspi.STATE_ENABLED):
            out.append(obj)
    return out


def label(obj):
    try:
        return "%s %r" % (obj.getRoleName(), obj.name)
    except Exception:
        return "(gone)"


def within(obj, window):
    for _ in range(50):
        if obj is None:
            return False
        if obj == window:
            return True
        try:
            obj = obj.parent
        except Exception:
            return False
    return False


def path(obj):
    """The object and what holds it, up to its window, with its children: enough to find it."""
    parts = []
    o = obj
    for _ in range(6):
        if o is None or o.getRoleName() in ("frame", "dialog", "application"):
            break
        parts.append(label(o))
        o = o.parent
    inner = ", ".join(label(c) for c in children(obj)[:4])
    return " in ".join(parts) + (" holding [" + inner + "]" if inner else "")


def focused_in(events, window):
    return events.focus if within(events.focus, window) else None


def key(*keys):
    # A lone key needs no pause after it (xdotool's own is 12 ms): each step waits for what
    # the key does.
    delay = ["--delay", "0"] if len(keys) == 1 else []
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + delay + list(keys), check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == APP:
            return app
    return None


def windows(app):
    return [w for w in children(app) if w is not None and showing(w)]


def labelled(obj):
    try:
        return any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY for r in obj.getRelationSet())
    except Exception:
        return False


def check_names(window, where):
    for obj in focusables(window):
        if not obj.name.strip():
            fail("%s: a control without a name: %s" % (where, path(obj)))
        # A combo box's name is its current entry: what it is for comes from its label.
        elif obj.getRoleName() == "combo box" and not labelled(obj):
            fail("%s: a combo box without a label: %s" % (where, path(obj)))


def tab_cycle(events, window, where, limit=200):
    """The controls Tab visits from the focused one until it comes back to it."""
    start = events.wait("focus in " + where, lambda: focused_in(events, window))
    order = [start]
    if len(focusables(window)) == 1:
        return order  # Tab has nowhere else to go
    for _ in range(limit):
        before = order[-1]
        key("Tab")

        def moved():
            now = focused_in(events, window)
            return now if now is not None and now != before else None

        now = events.wait("focus moving on Tab from %s in %s" % (label(before), where), moved)
        if now == start:
            return order
        order.append(now)
    stop("%s: Tab never came back to %s" % (where, label(start)))


def focus_on(events, window, name, role=None):
    for obj in focusables(window):
        if obj.name == name and (role is None or obj.getRoleName() == role):
            obj.queryComponent().grabFocus()
            events.wait("focus on " + name, lambda: events.focus == obj or within(events.focus, obj))
            return obj
    stop("no control %r to focus" % name)


def main():
    editor = sys.argv[1]
    home = tempfile.mkdtemp(prefix="ske-atspi-")
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "Trel"))
    with open(os.path.join(config, "Trel", "Serial Kiv Editor.conf"), "w") as f:
        # Port 1 has the emulated Kiv, the others name no device, so no search waits long.
        f.write("[Ports]\n1=emulator\n2=/nonexistent/ttyA\n3=/nonexistent/ttyB\n4=/nonexistent/ttyC\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_DATA_HOME=os.path.join(home, "data"))
    events = Events()
    program = subprocess.Popen([editor], env=env)
    try:
        app = events.wait("application " + APP + " on the accessibility bus", find_app)
        main_window = events.wait("main window", lambda: next(iter(windows(app)), None))
        # No window manager gives the window the keyboard: it takes it itself.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.pid), "--name",
                        APP, "windowfocus"], check=True, timeout=WAIT)
        walk(events, app, main_window)
    finally:
        program.kill()
        program.wait()
        shutil.rmtree(home, ignore_errors=True)
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("passed")
    return 0


TOOLBAR = ["New", "Open", "Save As", "Export", "Settings", "Test", "Download", "About", "Help", "Minimise", "Exit"]


def names(objs):
    return [o.name for o in objs]


def check_order(order, expected, where):
    got = names(order)
    if got != expected:
        fail("%s: Tab order\n  is        %s\n  should be %s" % (where, got, expected))


def new_window(events, app, before, what):
    return events.wait(what + " opening", lambda: next((w for w in windows(app) if w not in before), None))


def gone(events, app, window, what):
    events.wait(what + " closing", lambda: window not in windows(app))


def x_focus():
    return subprocess.run(["xdotool", "getwindowfocus"], check=True, capture_output=True, text=True,
                          timeout=WAIT).stdout.strip()


def give_x_focus(xid):
    # Without a window manager nobody gives a window the keyboard back when another closes.
    subprocess.run(["xdotool", "windowfocus", xid], check=True, timeout=WAIT)


def kiv_found(events, window):
    """The search of a device dialog is over when port 1's row offers the emulated Kiv."""
    def row():
        return next((o for o in focusables(window) if o.name.startswith("1 ") and o.getRoleName() == "check box"),
                    None)
    events.wait("the Kiv on port 1 found", row)


def check_cycle(order, expected, where):
    """Tab goes round: the cycle from wherever the focus started, compared from expected[0]."""
    got = names(order)
    if expected[0] in got:
        at = got.index(expected[0])
        got = got[at:] + got[:at]
    if got != expected:
        fail("%s: Tab order\n  is        %s\n  should be %s" % (where, got, expected))


def check_dialog(events, app, where, opened_by, close_keys=("Escape",), inside=None, title=None, ready=None,
                 expected=None):
    """Opens a window with the keys in opened_by, waits until it is ready, checks its names,
    that Tab reaches every control that takes the focus (in the expected order when given),
    runs inside, closes it. A window that opens beside the other (title given) is given the
    keyboard as a window manager would."""
    before = windows(app)
    parent_xid = x_focus()
    opened_by()
    window = new_window(events, app, before, where)
    if title:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + title + "$",
                        "windowfocus"], check=True, timeout=WAIT)
    if ready:
        ready(window)
    check_names(window, where)
    order = tab_cycle(events, window, where)
    print("%s Tab order: %s" % (where, ", ".join(label(o) for o in order)), flush=True)
    if expected:
        check_cycle(order, expected, where)
    # A list is reached when its current item is: the item takes the focus for it.
    reached = set(order) | {o.parent for o in order}
    missed = [label(o) for o in focusables(window)
              if o not in reached and o.parent not in reached]
    for m in missed:
        fail("%s: Tab never reaches %s" % (where, m))
    if inside:
        inside(window)
    key(*close_keys)
    gone(events, app, window, where)
    give_x_focus(parent_xid)
    return window


def press(events, window, name, role="push button"):
    """Space on a button, after giving it the focus, as a keyboard user does."""
    def run():
        focus_on(events, window, name, role)
        key("space")
    return run


def check_main_window(events, main_window):
    check_names(main_window, "main window")
    focus_on(events, main_window, "New")
    order = tab_cycle(events, main_window, "main window")
    print("main window Tab order: " + ", ".join(label(o) for o in order), flush=True)
    expected = list(TOOLBAR)
    for k in range(1, 9):
        expected += ["On/Off", "Output %d On code" % k, "Output %d Off code" % k]
    check_order(order, expected, "main window")
    # In Pulse operation the period comes between the mode and the On code; there is no Off code.
    focus_on(events, main_window, "On/Off", "radio button")
    key("Right")
    pulse = events.wait("Pulse chosen", lambda: next(
        (o for o in focusables(main_window) if o.name == "Pulse" and states(o).contains(pyatspi.STATE_CHECKED)),
        None))
    seen = []
    for _ in range(2):
        key("Tab")
        seen.append(events.wait("focus after Tab", lambda: focused_in(events, main_window) if focused_in(events, main_window) not in
                                [pulse] + seen else None))
    check_order(seen, ["Period", "Output 1 On code"], "output 1 in Pulse operation")
    key("shift+Tab", "shift+Tab", "Left")
    events.wait("On/Off chosen again", lambda: next(
        (o for o in focusables(main_window) if o.name == "On/Off" and states(o).contains(pyatspi.STATE_CHECKED)),
        None))


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, -1)


def selection_of(obj):
    t = obj.queryText()
    if t.getNSelections() == 0:
        return None
    return tuple(t.getSelection(0))


def check_byte_editor(events, main_window):
    """What a screen reader reads of the byte editor as the user types and moves."""
    editor = focus_on(events, main_window, "Output 1 On code", "text")
    where = "byte editor"
    if editor.getRoleName() != "text" or not states(editor).contains(pyatspi.STATE_EDITABLE):
        fail("%s: %s is no editable text" % (where, label(editor)))
    events.take("object:text-caret-moved")
    events.take("object:text-changed:insert")

    def caret_told(offset):
        return lambda: any(e.detail1 == offset for e in events.seen
                           if e.type == "object:text-caret-moved" and e.source == editor)

    type_text("Hi")
    events.wait("caret moved to 2 after typing Hi", caret_told(2))
    inserted = "".join(e.any_data for e in events.take("object:text-changed:insert", editor))
    if inserted != "Hi":
        fail("%s: the text inserted was told as %r, not 'Hi'" % (where, inserted))
    key("ctrl+d")
    type_text("13")
    events.wait("caret after the 3 of 13d", caret_told(5))
    checks = [("text after Hi, Ctrl+D, 13", text_of(editor), "Hi,13d"),
              ("caret on the digit cursor", editor.queryText().caretOffset, 5)]
    key("Home")
    events.wait("caret at the start", caret_told(0))
    checks.append(("caret after Home", editor.queryText().caretOffset, 0))
    checks.append(("selection after Home", selection_of(editor), None))
    events.take("object:text-selection-changed")
    key("shift+Right")
    events.wait("selection told after Shift+Right", lambda: events.take("object:text-selection-changed", editor))
    # Shift+Right selects the byte under the cursor and the next: the caret stands after them.
    checks.append(("selection after Shift+Right", selection_of(editor), (0, 2)))
    checks.append(("caret after Shift+Right", editor.queryText().caretOffset, 2))
    key("shift+Right")
    events.wait("selection told after the second Shift+Right",
                lambda: events.take("object:text-selection-changed", editor))
    checks.append(("selection after Shift+Right twice", selection_of(editor), (0, 6)))
    checks.append(("selected text", editor.queryText().getText(0, 6), "Hi,13d"))
    key("BackSpace")
    events.wait("text removed", lambda: events.take("object:text-changed:delete", editor))
    checks.append(("text after Backspace on the selection", text_of(editor), ""))
    for what, got, expected in checks:
        if got != expected:
            fail("%s: %s is %r, should be %r" % (where, what, got, expected))


PORTS_DIALOG = ["Emulated Kiv"] + ["Other path", "Other path, e.g. /dev/ttyACM0"] * 3 + ["OK", "Cancel"]
PORT_ROW = ["1 Emulated Kiv", "1 Emulated Kiv"]  # the option, then the device type it found


def walk(events, app, main_window):
    check_main_window(events, main_window)
    check_byte_editor(events, main_window)
    check_dialog(events, app, "serial settings", press(events, main_window, "Settings"),
                 expected=["Baudrate", "Parity", "Ports…", "Done", "Cancel"])
    check_dialog(events, app, "About", press(events, main_window, "About"), expected=["OK"])
    check_dialog(events, app, "help", lambda: (focus_on(events, main_window, "New"), key("F1")))

    def in_console(console):
        check_dialog(events, app, "Ports dialog from the test console", press(events, console, "Ports…"),
                     expected=PORTS_DIALOG)
        # It opens beside the console; the lamps and the values are read one by one.
        check_dialog(events, app, "emulated Kiv", press(events, console, "Emulated Kiv"), title="Emulated Kiv")
    check_dialog(events, app, "test console", press(events, main_window, "Test"), inside=in_console,
                 ready=lambda w: kiv_found(events, w),
                 expected=["Map", "On", "1", "Serial message"] + PORT_ROW +
                 ["Search for Kiv", "Test all", "On time for Test all", "port 1", "Listen", "Repeat", "every",
                  "Repeat", "Emulated Kiv", "Save log…", "Clear", "Log", "Diagnose", "Ports…", "Done"])

    def in_programming(dialog):
        check_dialog(events, app, "Ports dialog from the programming dialog", press(events, dialog, "Ports…"),
                     expected=PORTS_DIALOG)
    check_dialog(events, app, "programming dialog", press(events, main_window, "Download"),
                 inside=in_programming, ready=lambda w: kiv_found(events, w),
                 expected=PORT_ROW + ["Diagnose", "Ports…", "Search for Kiv", "Program Kiv", "Cancel"])


if __name__ == "__main__":
    sys.exit(main())
