"""What assistive technology gets from the running program over AT-SPI.

Run by accessibility-test.sh with the program already open, its window
focused, and a stand-in opener on PATH that appends each address it is given
to OPENED_FILE.
Usage: accessibility-test.py LINK_ADDRESS OPENED_FILE
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = "random-string-generator"
# How long a query may take before the program counts as frozen.
QUERY_TIMEOUT_MS = 1000
WAIT_SECONDS = 20

CAPTION = "랜덤문자열생성기"
LENGTH = "생성문자길이"
OUTPUT = "생성된 문자열"
OWN = "사용자정의"

R = Atspi.Role
S = Atspi.StateType


def fail(message):
    print(f"accessibility-test: {message}", file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(what, probe):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        pump()
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    fail(f"timed out waiting for {what}")


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)


class Events:
    """The text insertions the program reports, as (source, text)."""

    def __init__(self):
        self.inserted = []
        self.listener = Atspi.EventListener.new(self._received)
        self.listener.register("object:text-changed:insert")

    def _received(self, event):
        self.inserted.append((event.source, event.any_data))

    def wait_for_insertion(self, source, text):
        wait_until(
            f"the insertion of {text!r} into {source.get_name()!r}",
            lambda: any(s == source and t == text for s, t in self.inserted),
        )


def application():
    def find():
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app and app.get_name() == PROGRAM:
                return app
        return None

    return wait_until(f"{PROGRAM} on the AT-SPI bus", find)


def descendants(root):
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for node in descendants(root):
        if node.get_role() == role and node.get_name() == name:
            return node
    fail(f"no {Atspi.role_get_name(role)} named {name!r}")


def states(node):
    return set(node.get_state_set().get_states())


def relation_targets(node, relation):
    targets = []
    for found in node.get_relation_set():
        if found.get_relation_type() == relation:
            targets += [found.get_target(i) for i in range(found.get_n_targets())]
    return targets


def actions(node):
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def press(node, action):
    names = actions(node)
    if action not in names:
        fail(f"{node.get_name()!r} offers no {action!r} action, only {names}")
    Atspi.Action.do_action(node, names.index(action))


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def check_controls(window, link):
    """Names, roles, states and relations of every control."""
    # (role, name, states it has, states it lacks)
    controls = [
        (R.PUSH_BUTTON, "생성하기..", {S.ENABLED, S.FOCUSABLE, S.FOCUSED}, set()),
        (R.TEXT, OUTPUT, {S.ENABLED, S.EDITABLE, S.FOCUSABLE}, {S.FOCUSED}),
        (R.LABEL, LENGTH, {S.ENABLED}, {S.FOCUSABLE}),
        (R.COMBO_BOX, LENGTH, {S.ENABLED, S.FOCUSABLE, S.EXPANDABLE, S.COLLAPSED}, {S.EXPANDED}),
        (R.CHECK_BOX, "숫자", {S.ENABLED, S.FOCUSABLE, S.CHECKED}, set()),
        (R.CHECK_BOX, "특수문자", {S.ENABLED, S.FOCUSABLE}, {S.CHECKED}),
        (R.CHECK_BOX, "영문 대문자", {S.ENABLED, S.FOCUSABLE}, {S.CHECKED}),
        (R.CHECK_BOX, "영문 소문자", {S.ENABLED, S.FOCUSABLE, S.CHECKED}, set()),
        (R.CHECK_BOX, OWN, {S.ENABLED, S.FOCUSABLE}, {S.CHECKED}),
        (R.TEXT, OWN, {S.EDITABLE, S.FOCUSABLE}, {S.ENABLED, S.SENSITIVE}),
        (R.PUSH_BUTTON, "프로그램종료..", {S.ENABLED, S.FOCUSABLE}, {S.FOCUSED}),
        (R.STATUS_BAR, f"웹호스팅은 뮤라소 {link}", {S.ENABLED}, {S.FOCUSABLE}),
        (R.LINK, f"웹호스팅은 뮤라소 {link}", {S.ENABLED}, {S.FOCUSABLE}),
    ]
    for role, name, present, absent in controls:
        node = find(window, role, name)
        have = states(node)
        if not present <= have or have & absent:
            fail(
                f"{Atspi.role_get_name(role)} {name!r} has states "
                f"{sorted(s.value_nick for s in have)}; wants {sorted(s.value_nick for s in present)}"
                f" and none of {sorted(s.value_nick for s in absent)}"
            )

    caption = find(window, R.LABEL, LENGTH)
    length = find(window, R.COMBO_BOX, LENGTH)
    if relation_targets(length, Atspi.RelationType.LABELLED_BY) != [caption]:
        fail("the length list is not labelled by its caption")
    if relation_targets(caption, Atspi.RelationType.LABEL_FOR) != [length]:
        fail("the caption does not label the length list")
    options = find(window, R.FRAME, "문자 종류")
    if options.get_child_count() != 6:
        fail(f"the options frame holds {options.get_child_count()} controls, not 6")


def check_length_list(window, events):
    """Its caption and value, before and after an arrow key."""
    length = find(window, R.COMBO_BOX, LENGTH)
    if text_of(length) != "8":
        fail(f"the length list shows {text_of(length)!r}, not '8'")
    # From the generate button: the output field, then the length list.
    key("Tab", "Tab")
    wait_until("the length list to take the focus", lambda: S.FOCUSED in states(length))
    key("Down")
    events.wait_for_insertion(length, "9")
    if length.get_name() != LENGTH or text_of(length) != "9":
        fail(f"after Down the list is {length.get_name()!r} showing {text_of(length)!r}")
    if Atspi.Text.get_selection(length, 0).end_offset != 1:
        fail("the new entry is not reported as the selected text")


def check_generate(window, events):
    """Its press action makes a new string, which the button then presents."""
    button = find(window, R.PUSH_BUTTON, "생성하기..")
    output = find(window, R.TEXT, OUTPUT)
    before = text_of(output)
    press(button, "Press")
    after = wait_until("a new string", lambda: text_of(output) != before and text_of(output))
    if len(after) != 9:
        fail(f"the new string {after!r} does not have the chosen length 9")
    presented = f"{OUTPUT} {after}"
    events.wait_for_insertion(button, presented)
    if text_of(button) != presented:
        fail(f"the generate button presents {text_of(button)!r}, not {presented!r}")


def check_link(window, link, opened_file):
    """The status bar and its link open the address through the desktop's opener."""
    bar = find(window, R.STATUS_BAR, f"웹호스팅은 뮤라소 {link}")
    panel = find(bar, R.LINK, f"웹호스팅은 뮤라소 {link}")

    def opened():
        try:
            with open(opened_file, encoding="utf-8") as file:
                return file.read().splitlines()
        except FileNotFoundError:
            return []

    for count, node in enumerate([bar, panel], start=1):
        press(node, "Press")
        wait_until(f"the opener to be run by the {node.get_role_name()}", lambda: len(opened()) >= count)
    if opened() != [link, link]:
        fail(f"the opener was given {opened()}, not {link!r} twice")


# The queries Qt implements; newer clients ask get_string_at_offset, which
# Qt 6.4 does not answer.
warnings.filterwarnings("ignore", category=DeprecationWarning, message=".*is deprecated")
QUERIES = [
    ("getTextAtOffset", Atspi.Text.get_text_at_offset),
    ("getTextBeforeOffset", Atspi.Text.get_text_before_offset),
    ("getTextAfterOffset", Atspi.Text.get_text_after_offset),
]
BOUNDARIES = [
    Atspi.TextBoundaryType.CHAR,
    Atspi.TextBoundaryType.WORD_START,
    Atspi.TextBoundaryType.WORD_END,
    Atspi.TextBoundaryType.SENTENCE_START,
    Atspi.TextBoundaryType.SENTENCE_END,
    Atspi.TextBoundaryType.LINE_START,
    Atspi.TextBoundaryType.LINE_END,
]


def check_text_queries(window):
    """Every text query on every text answers at once, wherever it points."""
    own_box = find(window, R.CHECK_BOX, OWN)
    own_field = find(window, R.TEXT, OWN)
    press(own_box, "Toggle")
    wait_until("the own-characters field to be enabled", lambda: S.ENABLED in states(own_field))
    Atspi.EditableText.set_text_contents(own_field, "ab cd. ef")
    if text_of(own_field) != "ab cd. ef":
        fail(f"the own-characters field took {text_of(own_field)!r}")

    texts = [node for node in descendants(window) if "Text" in node.get_interfaces()]
    names = sorted(f"{node.get_role_name()} {node.get_name()!r}" for node in texts)
    if len(texts) != 4:
        fail(f"expected four texts (two fields, the length list, the button), found {names}")
    Atspi.set_timeout(QUERY_TIMEOUT_MS, -1)
    for node in texts:
        # Named beforehand: a frozen program answers nothing.
        label = f"{node.get_role_name()} {node.get_name()!r}"
        count = Atspi.Text.get_character_count(node)
        # The start, the end, past the end, and -1, which also means the end.
        for offset in [0, count, count + 1, -1]:
            for name, query in QUERIES:
                for boundary in BOUNDARIES:
                    try:
                        query(node, offset, boundary)
                    except GLib.Error as error:
                        fail(
                            f"{name}({offset}, {boundary.value_nick}) on {label} did not "
                            f"answer within {QUERY_TIMEOUT_MS} ms: {error.message}"
                        )
    print(f"accessibility-test: all text queries answered on {names}")


INT_MIN, INT_MAX = -(2**31), 2**31 - 1
START = "abcdef12"
E = Atspi.EditableText


def read(node, start, end):
    return Atspi.Text.get_text(node, start, end)


def selection(node):
    found = Atspi.Text.get_selection(node, 0)
    return (found.start_offset, found.end_offset)


# Calls another program may make on a field's text, with offsets of every
# kind, and what the field then holds (or what the call gives back). Each
# starts from START; the offsets are those of the calls over the bus.
# (name, call, text afterwards or the call's answer)
EDITS = [
    ("reversed delete far before the start", lambda n: E.delete_text(n, 8, 8 - 20000), START),
    ("reversed delete inside", lambda n: E.delete_text(n, 6, 2), START),
    ("delete from the whole int range", lambda n: E.delete_text(n, INT_MIN, INT_MAX), ""),
    ("delete from a negative start", lambda n: E.delete_text(n, -5, 2), "cdef12"),
    ("delete past the end", lambda n: E.delete_text(n, 6, 1000), "abcdef"),
    ("delete up to -1, the end", lambda n: E.delete_text(n, 2, -1), "ab"),
    ("delete wholly past the end", lambda n: E.delete_text(n, 100, 200), START),
    ("insert before the start", lambda n: E.insert_text(n, -100, "xy", 2), "xy" + START),
    ("insert past the end", lambda n: E.insert_text(n, INT_MAX, "xy", 2), START + "xy"),
    ("insert at -1, the end", lambda n: E.insert_text(n, -1, "xy", 2), START + "xy"),
    ("replace the whole text", lambda n: E.set_text_contents(n, "q r"), "q r"),
]
# (name, query, expected answer)
READS = [
    ("text of a reversed range", lambda n: read(n, 5, 2), ""),
    ("text from a negative start", lambda n: read(n, -10, 3), "abc"),
    ("text of the whole int range", lambda n: read(n, INT_MIN, INT_MAX), START),
    ("text wholly past the end", lambda n: read(n, 100, 200), ""),
    ("reversed selection", lambda n: Atspi.Text.set_selection(n, 0, 100, -100) and selection(n), (0, 8)),
    ("selection past the end", lambda n: Atspi.Text.set_selection(n, 0, 2, INT_MAX) and selection(n), (2, 8)),
    ("caret past the end", lambda n: Atspi.Text.set_caret_offset(n, INT_MAX) and Atspi.Text.get_caret_offset(n), 8),
    ("caret before the start", lambda n: Atspi.Text.set_caret_offset(n, INT_MIN) and Atspi.Text.get_caret_offset(n), 0),
]


def check_edits(window):
    """Edits and reads from outside stay within the text, whatever the offsets."""
    Atspi.set_timeout(QUERY_TIMEOUT_MS, -1)
    fields = [find(window, R.TEXT, OUTPUT), find(window, R.TEXT, OWN)]
    for field in fields:
        rows = [(row, True) for row in EDITS] + [(row, False) for row in READS]
        for (name, call, expected), edits in rows:
            label = f"{name} on {field.get_name()!r}"
            E.set_text_contents(field, START)
            if text_of(field) != START:
                fail(f"set-up of {label}: the field holds {text_of(field)!r}, not {START!r}")
            try:
                answer = call(field)
            except GLib.Error as error:
                fail(f"{label}: no answer: {error.message}")
            got = text_of(field) if edits else answer
            if got != expected:
                fail(f"{label}: expected {expected!r}, got {got!r}")

    # The own-characters field takes only printable ASCII, from anyone, and
    # nothing while its option is off.
    own = fields[1]
    E.set_text_contents(own, START)
    E.insert_text(own, 0, "한\t글 ~", 5)
    if text_of(own) != " ~" + START:
        fail(f"inserting Hangul and a tab left the own-characters field {text_of(own)!r}")
    press(find(window, R.CHECK_BOX, OWN), "Toggle")
    wait_until("the own-characters field to be disabled", lambda: S.ENABLED not in states(own))
    E.insert_text(own, 0, "zz", 2)
    E.delete_text(own, 0, 2)
    if text_of(own) != " ~" + START:
        fail(f"the disabled own-characters field was edited to {text_of(own)!r}")
    print(f"accessibility-test: {len(EDITS) + len(READS)} edit and read cases on both fields")


def clipboard(target):
    return subprocess.run(
        ["xclip", "-o", "-selection", "clipboard", "-t", target],
        capture_output=True, text=True, timeout=5,
    ).stdout


def check_copies(window):
    """Copies and cuts made over the bus carry the mark clipboard managers honour."""
    output = find(window, R.TEXT, OUTPUT)
    E.set_text_contents(output, START)
    for name, call, copied, left in [
        ("copy", lambda: E.copy_text(output, 2, 6), "cdef", START),
        ("cut", lambda: E.cut_text(output, 0, 3), "abc", "def12"),
    ]:
        call()
        pump()
        if clipboard("UTF8_STRING") != copied:
            fail(f"after a {name} over the bus the clipboard holds {clipboard('UTF8_STRING')!r}, not {copied!r}")
        targets = clipboard("TARGETS").split()
        if "x-kde-passwordManagerHint" not in targets or clipboard("x-kde-passwordManagerHint") != "secret":
            fail(f"a {name} over the bus is not marked secret; the clipboard offers {targets}")
        if text_of(output) != left:
            fail(f"after a {name} over the bus the output holds {text_of(output)!r}, not {left!r}")


def main():
    link, opened_file = sys.argv[1:]
    app = application()
    window = wait_until(
        "the window", lambda: next((w for w in descendants(app) if w.get_name() == CAPTION), None)
    )
    events = Events()
    check_controls(window, link)
    check_length_list(window, events)
    check_generate(window, events)
    check_link(window, link, opened_file)
    check_text_queries(window)
    check_edits(window)
    check_copies(window)
    # Back to the generate button, where the exit is one Shift+Tab away.
    button = find(window, R.PUSH_BUTTON, "생성하기..")
    Atspi.Component.grab_focus(button)
    wait_until("the generate button to take the focus", lambda: S.FOCUSED in states(button))


if __name__ == "__main__":
    main()
