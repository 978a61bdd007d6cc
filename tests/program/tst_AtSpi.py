#!/usr/bin/python3
"""Reads a running program's controls over AT-SPI, as Orca and every Linux
screen reader do, through Qt's platform bridge: every control a user acts on
has a name, the names are the ones the window says, and the press actions
work from outside the program.

    tst_AtSpi.py krapik|krapik-pro PROGRAM AT_SPI_BUS_LAUNCHER

Runs on an X server and a D-Bus session bus of its own (xvfb-run, with
-noreset so that the server takes connections all along, and dbus-run-session
around it); starts the accessibility bus and the program itself and ends
both. Needs xclip to read the clipboard.
"""

import os
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# get_action_name's successor has no binding under a name of its own.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Seconds for any one condition: the programs run under ASan.
TIMEOUT = int(os.environ.get("KRAPIK_ATSPI_TIMEOUT", "60"))

R = Atspi.Role
# The kinds of control a screen reader offers to operate.
INTERACTIVE_ROLES = {
    R.PUSH_BUTTON, R.TOGGLE_BUTTON, R.CHECK_BOX, R.RADIO_BUTTON, R.COMBO_BOX,
    R.SPIN_BUTTON, R.SLIDER, R.SCROLL_BAR, R.TEXT, R.ENTRY, R.PASSWORD_TEXT,
    R.LINK, R.MENU_ITEM, R.PAGE_TAB,
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def wait_for(what, condition):
    """Polls a condition until it holds or the time runs out."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.05)  # the polling step, not a wait for anything


class Node:
    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.get_role()
        self.name = accessible.get_name() or ""
        states = accessible.get_state_set()
        self.showing = states.contains(Atspi.StateType.SHOWING)
        self.focusable = states.contains(Atspi.StateType.FOCUSABLE)
        self.actions = []
        if "Action" in accessible.get_interfaces():
            self.actions = [Atspi.Action.get_action_name(accessible, i)
                            for i in range(Atspi.Action.get_n_actions(accessible))]

    def interactive(self):
        return (self.role in INTERACTIVE_ROLES or self.focusable
                or any(action != "SetFocus" for action in self.actions))

    def __str__(self):
        return "%s %r" % (self.accessible.get_role_name(), self.name)


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def shown_nodes(app):
    """Every node shown under the application, read afresh from the program."""
    app.clear_cache()
    nodes = []
    todo = [app]
    while todo:
        accessible = todo.pop()
        try:
            node = Node(accessible)
        except GLib.Error:
            continue  # gone while walking
        if accessible is not app and not node.showing:
            continue
        nodes.append(node)
        for i in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(i)
            if child is not None:
                todo.append(child)
    return nodes


def find(nodes, role, name):
    return next((n for n in nodes if n.role == role and n.name == name), None)


def check_window(app, expected, what):
    """Waits until every expected (role, name) is shown, then checks that no
    shown control a user acts on is nameless."""
    def all_there():
        nodes = shown_nodes(app)
        return nodes if all(find(nodes, role, name) for role, name in expected) else None
    try:
        nodes = wait_for(what, all_there)
    except TimeoutError as error:
        nodes = shown_nodes(app)
        for role, name in expected:
            if not find(nodes, role, name):
                fail("%s: no %s named %r" % (what, role.value_nick, name))
        print("shown: " + ", ".join(str(n) for n in nodes if n.interactive()))
        raise error
    controls = [node for node in nodes if node.interactive()]
    for node in controls:
        if not node.name.strip():
            fail("%s: %s has no name" % (what, node))
    print("%s: %d controls: %s" % (what, len(controls), ", ".join(str(n) for n in controls)),
          flush=True)
    return nodes


def press(app, role, name):
    node = find(shown_nodes(app), role, name)
    if node is None:
        raise AssertionError("no %s named %r to press" % (role.value_nick, name))
    if "Press" not in node.actions:
        raise AssertionError("%s has no press action: %s" % (node, node.actions))
    Atspi.Action.do_action(node.accessible, node.actions.index("Press"))


def clipboard_is(text):
    def read():
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                capture_output=True, timeout=10)
        return result.returncode == 0 and result.stdout.decode() == text
    wait_for("the clipboard to hold " + text, read)


def test_krapik(app, program):
    channels = ["Красный", "Зеленый", "Синий"]
    expected = [(R.SCROLL_BAR, c) for c in channels]
    expected += [(R.TEXT, "%s, %s" % (c, n)) for c in channels for n in ("Dec", "Hex")]
    expected += [(R.SLIDER, "Яркость"), (R.TEXT, "Код цвета"),
                 (R.RADIO_BUTTON, "Dec"), (R.RADIO_BUTTON, "Hex"),
                 (R.PUSH_BUTTON, "Копировать"), (R.PUSH_BUTTON, "Закрыть")]
    check_window(app, expected, "krapik")

    press(app, R.PUSH_BUTTON, "Копировать")
    clipboard_is("000000")

    # "Закрыть" ends the program, as a click does.
    press(app, R.PUSH_BUTTON, "Закрыть")
    wait_for("krapik to end", lambda: program.poll() is not None)
    if program.returncode != 0:
        fail("krapik ended with status %d" % program.returncode)


def test_krapik_pro(app, program):
    tools = ["Копировать код в буфер", "Вставить код из буфера", "Настройка цвета",
             "Выбор из палитры", "Лупа", "Справка", "О программе"]
    window = [(R.PUSH_BUTTON, t) for t in tools]
    window += [(R.PUSH_BUTTON, n) for n in ("Переключение общего фона", "Цвет обрамления",
                                             "Цвет фона")]
    window += [(R.TEXT, "Красный, DEC"), (R.TEXT, "Зелёный, DEC"), (R.TEXT, "Синий, DEC")]
    adjustment = [(R.SLIDER, n) for n in ("Красный", "Зелёный", "Синий", "Яркость")]
    adjustment += [(R.TEXT, "Яркость"), (R.TEXT, "Код цвета, HEX"), (R.PUSH_BUTTON, "HEX")]
    check_window(app, window + adjustment, "krapik-pro, adjustment")

    press(app, R.PUSH_BUTTON, "Копировать код в буфер")
    clipboard_is("7D7D7D")

    # The names follow the notation.
    press(app, R.PUSH_BUTTON, "HEX")
    window = [(r, n.replace("DEC", "HEX")) for r, n in window]
    check_window(app, window + [(R.TEXT, "Код цвета, DEC"), (R.PUSH_BUTTON, "DEC")],
                 "krapik-pro, DEC")

    press(app, R.PUSH_BUTTON, "Выбор из палитры")
    check_window(app, window + [(R.SLIDER, "Насыщенность"), (R.FILLER, "Выбор из палитры")],
                 "krapik-pro, palette")
    press(app, R.PUSH_BUTTON, "Лупа")
    check_window(app, window + [(R.SLIDER, "Увеличение"), (R.TEXT, "Увеличение"),
                                (R.FILLER, "Лупа")], "krapik-pro, loupe")
    press(app, R.PUSH_BUTTON, "Справка")
    check_window(app, [(R.TEXT, "Справка")], "krapik-pro, help")
    press(app, R.PUSH_BUTTON, "О программе")
    nodes = check_window(app, [], "krapik-pro, about")
    links = [n for n in nodes if n.role == R.LINK]
    if len(links) != 3 or any("Press" not in n.actions for n in links):
        fail("krapik-pro, about: links %s" % ", ".join("%s %s" % (n, n.actions) for n in links))


def name_owned(bus, name):
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameHasOwner", GLib.Variant("(s)", (name,)),
                          GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    which, program_path, launcher_path = sys.argv[1:4]
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        print("needs a session bus and an X display of its own (dbus-run-session, xvfb-run)")
        return 2
    started = []
    try:
        # The accessibility bus and its registry, as a desktop session starts them.
        started.append(subprocess.Popen([launcher_path, "--launch-immediately"]))
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        wait_for("the accessibility bus", lambda: name_owned(bus, "org.a11y.Bus"))

        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        program = subprocess.Popen([program_path], env=environment)
        started.append(program)
        app = wait_for(which + " on the accessibility bus", lambda: application(which))
        if which == "krapik":
            test_krapik(app, program)
        else:
            test_krapik_pro(app, program)
    except (TimeoutError, AssertionError, GLib.Error) as error:
        fail(str(error))
    finally:
        for process in reversed(started):
            stop(process)
    print("%s: %s" % (which, "FAILED" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
