#!/usr/bin/python3
# graph2d as a screen reader meets it, through the real accessibility bus
# (AT-SPI): the names of the six edits and the links from their static texts,
# the picture's name and its description before any Draw, after a Draw, and
# after each kind of error, with the change announced as an event. Draw is
# pressed through the button's own action and the formula typed through the
# edit's text interface, as assistive technologies do.
#
# usage: accessibility.py TREE_DUMP_FILE
# Run by accessibility.sh, with graph2d already started on the bus.
import sys
import time

import pyatspi
from gi.repository import GLib

STEP_SECONDS = 15
DEFAULTS = "x from -2 to 2; y from -0.5 to 2.5; 500 segments; axes on"

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def pump():
    """Lets the bus deliver what has arrived, events included."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(find, what):
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.05)
    check(False, what + " (not within %d s)" % STEP_SECONDS)
    sys.exit(1)


def children(node):
    try:
        return [child for child in node if child is not None]
    except Exception:  # a window closing under us
        return []


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "graph2d":
            return app
    return None


def find(root, role, name):
    for node in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def relation_targets(node, kind):
    for relation in node.getRelationSet():
        if relation.getRelationType() == kind:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def dump(node, out, depth=0):
    out.write("%s[%s] %r" % ("  " * depth, node.getRoleName(), node.name))
    if node.description:
        out.write(" description=%r" % node.description)
    labels = relation_targets(node, pyatspi.RELATION_LABELLED_BY)
    if labels:
        out.write(" labelled-by=%r" % labels)
    out.write("\n")
    for child in children(node):
        dump(child, out, depth + 1)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


# The objects whose description changed, as a screen reader hears of them
# (Qt's event carries no text: the reader asks the object for it).
announced = []
pyatspi.Registry.registerEventListener(lambda event: announced.append(event.source.name),
                                       "object:property-change:accessible-description")

app = wait_for(application, "graph2d is on the accessibility bus")
panel = wait_for(lambda: find(app, "frame", "y=f(x) control panel"),
                 "the control panel is a frame named 'y=f(x) control panel'")
plane = wait_for(lambda: find(app, "frame", "Function y=f(x)"),
                 "the plane window is a frame named 'Function y=f(x)'")

# The six edits by name, each with the static text that labels it, if any.
edits = {}
for name, label in [("f(x)", "f(x)="), ("x1", "x"), ("x2", None), ("y1", "y"), ("y2", None),
                    ("Number of Segments", "Number of Segments")]:
    edit = find(panel, "text", name)
    if check(edit is not None, "an edit is named %r" % name):
        edits[name] = edit
        if label is not None:
            check(relation_targets(edit, pyatspi.RELATION_LABELLED_BY) == [label],
                  "the edit %r is labelled by the static text %r" % (name, label))
        check(bool(edit.description), "the edit %r has a description: %r" % (name, edit.description))
check(len([node for node in walk(panel) if node.getRoleName() == "text"]) == 6,
      "the panel has six edits")

picture = find(plane, "image", "Plot of y=f(x)")
check(picture is not None, "the plane window holds an image named 'Plot of y=f(x)'")
if picture is None:
    sys.exit(1)
check(picture.description == "empty", "before any Draw the picture is described as 'empty' "
      "(it is %r)" % picture.description)

with open(sys.argv[1], "w") as out:
    out.write("--- at start\n")
    dump(app, out)

draw = find(panel, "push button", "Draw")
check(draw is not None, "the panel has a button named 'Draw'")

# Draw with the defaults, then with a formula the engine refuses and with one
# whose evaluation faults; each error box is closed with its OK button.
cases = [
    ("defaults", None, "f(x) = sqrt(4.1-x^2)*abs(sin(15*x)); " + DEFAULTS, None),
    ("engine message", "sinx", "f(x) = sinx; " + DEFAULTS + "; ended by the error: Chybny vyraz",
     "Error"),
    ("arithmetic fault", "0^(-1)", "f(x) = 0^(-1); " + DEFAULTS +
     "; ended by the error: Floating point division by zero.", "graph2d"),
]
for case, formula, expected, box_caption in cases:
    if formula is not None:
        edits["f(x)"].queryEditableText().setTextContents(formula)
        wait_for(lambda: edits["f(x)"].queryText().getText(0, -1) == formula,
                 "%s: the formula edit took %r" % (case, formula))
    del announced[:]
    press(draw)
    wait_for(lambda: picture.description == expected,
             "%s: after Draw the picture is described as %r" % (case, expected))
    check(True, "%s: after Draw the picture is described as %r" % (case, expected))
    wait_for(lambda: "Plot of y=f(x)" in announced,
             "%s: the new description was announced" % case)
    check(True, "%s: the new description was announced" % case)
    if box_caption is not None:
        box = wait_for(lambda: next((node for node in children(app)
                                     if node.name == box_caption), None),
                       "%s: the error box %r is on the bus" % (case, box_caption))
        check(box.getRoleName() in ("dialog", "alert"),
              "%s: the box %r is a %s" % (case, box_caption, box.getRoleName()))
        with open(sys.argv[1], "a") as out:
            out.write("--- with the box %r\n" % box_caption)
            dump(app, out)
        press(wait_for(lambda: find(box, "push button", "OK"), "%s: the box has OK" % case))
        wait_for(lambda: all(node.name != box_caption for node in children(app)),
                 "%s: OK closed the box" % case)

with open(sys.argv[1], "a") as out:
    out.write("--- at the end\n")
    dump(app, out)

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
