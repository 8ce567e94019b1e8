"""Prints where the middle of one control of the running program is on the
screen, as "X Y", from what the program tells the AT-SPI bus; for the
session tests, which click there, wherever fonts and layout put it.
Usage: control-centre.py ROLE NAME   (ROLE as AT-SPI names it, e.g. text)
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PROGRAM = "random-string-generator"
WAIT_SECONDS = 20


def descendants(root):
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def find(role, name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == PROGRAM:
            for node in descendants(app):
                if node.get_role_name() == role and node.get_name() == name:
                    return node
    return None


def main():
    role, name = sys.argv[1:]
    # The program joins the bus a moment after its window shows.
    deadline = time.monotonic() + WAIT_SECONDS
    while (node := find(role, name)) is None:
        if time.monotonic() > deadline:
            sys.exit(f"control-centre: no {role} named {name!r} of {PROGRAM} on the AT-SPI bus")
        time.sleep(0.1)
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    if box.width <= 0 or box.height <= 0:
        sys.exit(f"control-centre: the {role} {name!r} has no area ({box.width}x{box.height})")
    print(box.x + box.width // 2, box.y + box.height // 2)


if __name__ == "__main__":
    main()
