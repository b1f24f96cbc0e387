#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
"""The running program as a screen reader sees it, through the AT-SPI bus.

Run inside its own session bus (dbus-run-session); the AT-SPI bus starts from it on the first
request. The script starts its own Xvfb and the program on it, then checks:
  names    - the named controls, the matrix values and the Euler case list at start-up;
  action   - the accessible press action of a step button turns the new frame;
  keyboard - Tab reaches a step button and Space turns the new frame;
  tools    - Ctrl+T opens the other tools' panel: a named panel whose lines are buttons that
             carry their code, and a line's press action puts its code on the clipboard.
Usage: atspi_test.py PROGRAM [names|action|keyboard|tools ...]
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
CHECKS = sys.argv[2:] or ["names", "action", "keyboard", "tools"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def wait_for(predicate, seconds=20.0, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = predicate()
        except Exception:  # the tree may change under the reader
            value = None
        if value:
            return value
        time.sleep(step)
    return None


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            break
        number += chunk
    os.close(r)
    return xvfb, ":" + number.decode().strip()


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name in ("lumastra", "Vantorel"):
            return app
    return None


def by_name(app, name, role=None):
    for node in walk(app):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def value_of(node):
    return node.queryValue().currentValue


def main():
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LANG="pl_PL.UTF-8", LC_ALL="C.UTF-8", LIBGL_ALWAYS_SOFTWARE="1")
    env.pop("WAYLAND_DISPLAY", None)
    program = subprocess.Popen([PROGRAM, "--keep-display"], env=env)
    try:
        app = wait_for(find_app, 30)
        check(app is not None, "the program appears on the AT-SPI bus")
        if app is None:
            return
        frame = wait_for(lambda: by_name(app, "T11", pyatspi.ROLE_SPIN_BUTTON), 20)
        check(frame is not None, "the matrix cell T11 is a spin button")
        if frame is None:
            return

        if "names" in CHECKS:
            nodes = [n for n in walk(app) if n.name]
            named = {n.name: n for n in nodes}
            for name, role in [("X+, wokół osi układu nowego", pyatspi.ROLE_PUSH_BUTTON),
                               ("Z−, wokół osi układu bazowego", pyatspi.ROLE_PUSH_BUTTON),
                               ("Wyzeruj układ nowy", pyatspi.ROLE_PUSH_BUTTON),
                               ("Wyjście", pyatspi.ROLE_PUSH_BUTTON),
                               ("Objaśnienie: kąty Eulera", pyatspi.ROLE_PUSH_BUTTON),
                               ("θ", pyatspi.ROLE_SPIN_BUTTON),
                               ("α₁", pyatspi.ROLE_SPIN_BUTTON),
                               ("macierz kosinusów kierunkowych", pyatspi.ROLE_PANEL),
                               ("Przypadek kątów Eulera", pyatspi.ROLE_LIST),
                               ("Widok trójwymiarowy układów", pyatspi.ROLE_IMAGE)]:
                node = next((n for n in nodes if n.name == name and n.getRole() == role), None)
                check(node is not None, "%r with role %s" % (name, role))
            for cell, expected in [("T11", 1.0), ("T22", 1.0), ("T33", 1.0), ("T12", 0.0), ("T31", 0.0)]:
                node = by_name(app, cell, pyatspi.ROLE_SPIN_BUTTON)
                check(node is not None and abs(value_of(node) - expected) < 1e-6, "%s reads %s" % (cell, expected))
            theta = named.get("θ")
            if theta is not None:
                v = theta.queryValue()
                check(v.minimumValue == -180 and v.maximumValue == 180, "θ runs from -180 to 180")
            cases = named.get("Przypadek kątów Eulera")
            if cases is not None:
                check(cases.childCount == 24, "the case list has 24 items (%d)" % cases.childCount)
                selected = [cases.getChildAtIndex(i).name for i in range(cases.childCount)
                            if cases.getChildAtIndex(i).getState().contains(pyatspi.STATE_SELECTED)]
                check(selected == ["X Y Z"], "the selected case is X Y Z (%s)" % selected)
            view = named.get("Widok trójwymiarowy układów")
            if view is not None:
                check("pokrywa się" in view.description, "the view says the frames coincide: %r" % view.description)

        t23 = by_name(app, "T23", pyatspi.ROLE_SPIN_BUTTON)
        if "action" in CHECKS:
            # A screen reader following the cells hears their new values: the change events.
            heard = []
            listener = lambda event: heard.append(event.source.name)
            pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-value")
            time.sleep(1)  # the program learns of the new listener through the registry
            button = by_name(app, "X+, wokół osi układu nowego", pyatspi.ROLE_PUSH_BUTTON)
            action = button.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            check(any(n.lower() == "press" for n in names), "the step button has a press action: %s" % names)
            before = value_of(t23)
            action.doAction([n.lower() for n in names].index("press"))
            check(wait_for(lambda: abs(value_of(t23) - before) > 0.005, 10) is not None,
                  "the press action turns the new frame (T23 %s -> %s)" % (before, value_of(t23)))
            GLib.timeout_add(2000, lambda: pyatspi.Registry.stop() or False)
            pyatspi.Registry.start()
            check("T23" in heard, "the value change of T23 is announced (heard %s)" % sorted(set(heard)))
            pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-value")
            view = by_name(app, "Widok trójwymiarowy układów")
            check(view is not None and "obrócony" in view.description,
                  "the view's description follows the turn: %r" % (view.description if view else None))

        if "keyboard" in CHECKS:
            env_x = dict(os.environ, DISPLAY=display)
            subprocess.run(["xdotool", "search", "--sync", "--name", "Vantorel", "windowfocus", "--sync"],
                           env=env_x, check=False, timeout=20)
            target = None
            for _ in range(60):
                subprocess.run(["xdotool", "key", "Tab"], env=env_x, check=True)
                focused = wait_for(lambda: next((n for n in walk(app)
                                                 if n.getState().contains(pyatspi.STATE_FOCUSED)), None), 3)
                if focused is not None and focused.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
                        focused.name.startswith("X+, wokół osi układu bazowego"):
                    target = focused
                    break
            check(target is not None, "Tab reaches the step button X+ of the base frame")
            if target is not None:
                before = value_of(t23)
                subprocess.run(["xdotool", "key", "space"], env=env_x, check=True)
                check(wait_for(lambda: abs(value_of(t23) - before) > 0.005, 10) is not None,
                      "Space on the step button turns the new frame (T23 %s -> %s)" % (before, value_of(t23)))
        if "tools" in CHECKS:
            env_x = dict(os.environ, DISPLAY=display)
            subprocess.run(["xdotool", "search", "--sync", "--name", "Vantorel", "windowfocus", "--sync"],
                           env=env_x, check=False, timeout=20)
            subprocess.run(["xdotool", "key", "ctrl+t"], env=env_x, check=True)
            panel = wait_for(lambda: by_name(app, "Inne programy", pyatspi.ROLE_PANEL), 10)
            check(panel is not None, "Ctrl+T opens the panel \"Inne programy\"")
            line = panel and wait_for(lambda: next((n for n in walk(panel)
                                                    if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                                                    n.name.startswith("scipy, from_euler, wewnętrzne")), None), 5)
            check(line is not None, "its first line is a button named by its tool and form")
            # The case selected at the start is X Y Z, about the base axes: scipy's extrinsic line
            # writes its angles and says so; the intrinsic one does not.
            marked = panel and next((n for n in walk(panel) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                                     n.name.startswith("scipy, from_euler, zewnętrzne")), None)
            check(marked is not None and marked.name.endswith(" — wybrany przypadek"),
                  "the selected case's line says so: %r" % (marked and marked.name))
            check(line is None or "wybrany przypadek" not in line.name,
                  "another case's line does not: %r" % (line and line.name))
            if line is not None:
                code = line.description
                check(code.startswith("Rotation.from_euler('XYZ', [0, 0, 0]"), "the line carries its code: %r" % code)
                action = line.queryAction()
                names = [action.getName(i).lower() for i in range(action.nActions)]
                check("press" in names, "the line has a press action: %s" % names)
                if "press" in names:
                    action.doAction(names.index("press"))
                    clip = lambda: subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=env_x,
                                                  capture_output=True, text=True, timeout=5).stdout
                    check(wait_for(lambda: clip() == code, 10) is not None,
                          "the press action copies the code (clipboard %r)" % clip())
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        xvfb.terminate()
        xvfb.wait(10)


main()
if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("all checks passed")
