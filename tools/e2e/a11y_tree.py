#!/usr/bin/python3
"""What a screen reader gets of the running program over AT-SPI.

  a11y_tree.py dump APP
      Every object of the application APP, one line each:
      role<TAB>name<TAB>description, with a description's lines joined by " | ".
      Fails when APP is not (yet) on the accessibility bus.

  a11y_tree.py listen APP LOG
      Until it is stopped: appends to LOG each change of an accessible name or
      description that APP announces, as "name" or "description", a tab,
      "focused" or "unfocused" (a screen reader speaks such a change only on
      the object with the focus), a tab and the object's line as above; and
      each object that gets the focus, as "focus", a tab, "focused" and its
      line. Writes "listening" first, once the accessibility registry knows of
      the listener: a program started after that sends these events from its
      start.

Every dump is a fresh connection: what it prints is what the program says
now, not what an earlier query cached.
"""
import sys

import pyatspi


def joined(text):
    return " | ".join((text or "").splitlines())


def line(acc):
    return "\t".join([acc.getRoleName(), joined(acc.name), joined(acc.description)])


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(acc, out, depth=0):
    if acc is None or depth > 40:
        return
    out.append(line(acc))
    for child in acc:
        walk(child, out, depth + 1)


def dump(app_name):
    app = find_app(app_name)
    if app is None:
        print(f"no application {app_name} on the accessibility bus", file=sys.stderr)
        return 1
    out = []
    walk(app, out)
    print("\n".join(out))
    return 0


def belongs_to(acc, app_name):
    try:
        app = acc.getApplication()
        return app is not None and app.name == app_name
    except Exception:  # an object gone while the event travelled
        return False


def listen(app_name, log):
    """Appends every change of an object's accessible name or description
    that APP reports: "name" or "description", then the object's line."""
    out = open(log, "a", buffering=1, encoding="utf-8")

    def focused(acc):
        try:
            return acc.getState().contains(pyatspi.STATE_FOCUSED)
        except Exception:  # an object gone while the event travelled
            return False

    def heard(ev):
        acc = ev.source
        if acc is None or not belongs_to(acc, app_name):
            return
        if ev.type.startswith("object:state-changed:focused"):
            if not ev.detail1:
                return
            what = "focus"
        else:
            what = "name" if ev.type.endswith("accessible-name") else "description"
        where = "focused" if focused(acc) else "unfocused"
        try:
            out.write(what + "\t" + where + "\t" + line(acc) + "\n")
        except Exception:  # an object gone while the event travelled
            pass

    for what in ("name", "description"):
        pyatspi.Registry.registerEventListener(heard, f"object:property-change:accessible-{what}")
    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    # The registry knows of the listeners now; a program that starts after
    # this line asks it which events to send and sends these.
    out.write("listening\n")
    pyatspi.Registry.start()
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "dump":
        return dump(argv[2])
    if len(argv) >= 4 and argv[1] == "listen":
        return listen(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
