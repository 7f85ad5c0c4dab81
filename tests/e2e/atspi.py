"""Reads the running program the way a screen reader does: through the
desktop's accessibility bus (AT-SPI), with Debian's pyatspi. Drives it with
the accessible actions and, where a person would, with keys (xdotool).

Usage: atspi.py PID   (the program, already showing its window on DISPLAY)
Prints the tree it saw; exits 1 with a message on the first fault.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
events = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, check, seconds=20):
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            result = check()
        except Exception:  # an object that is going away answers with an error
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            fail(what)
        time.sleep(0.05)


def keys(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def role(node):
    return node.getRoleName()


def states(node):
    have = node.getState()
    return {pyatspi.stateToString(s) for s in have.getStates()}


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def find(root, role_name, name=None):
    for node in walk(root):
        if role(node) == role_name and (name is None or node.name == name):
            return node
    return None


def must_find(root, role_name, name):
    node = find(root, role_name, name)
    if node is None:
        fail(f'no {role_name} named "{name}" in {describe(root)}')
    return node


def describe(node):
    text = f'{role(node)} "{node.name}"'
    if node.description:
        text += f' ({node.description})'
    try:
        value = node.queryValue()
        text += f' value {value.currentValue:g} of {value.minimumValue:g}..{value.maximumValue:g}'
    except NotImplementedError:
        pass
    marks = sorted(states(node) & {"focused", "selected", "modal", "active", "focusable", "selectable"})
    if marks:
        text += " [" + ", ".join(marks) + "]"
    return text


def show(node, depth=0, limit=3):
    """The tree as a person would read it; a table shows its first cells and
    those selected or focused."""
    print("  " * depth + describe(node))
    kids = children(node)
    if role(node) == "table":
        kids = [k for i, k in enumerate(kids) if i < limit or states(k) & {"selected", "focused"}]
    for child in kids:
        show(child, depth + 1)
    if len(kids) < node.childCount:
        print("  " * (depth + 1) + f"... {node.childCount - len(kids)} more cells")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def top_level(app, role_name):
    return next((w for w in children(app) if role(w) == role_name), None)


def on_event(event):
    try:
        events.append((event.type, role(event.source), event.source.name, event.detail1))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "object:state-changed:selected")

app = wait_for("the program does not appear on the accessibility bus", application)

# --- The main window ---
frame = wait_for("the main window should be a frame", lambda: top_level(app, "frame"))
if frame.name != "Doverar":
    fail(f'the frame should be named "Doverar", it is "{frame.name}"')
print("The main window:")
show(frame)
choose = must_find(frame, "push button", "Farbe wählen")
apply_button = must_find(frame, "push button", "Übernehmen")
field = must_find(frame, "text", "Wert:")
swatch = must_find(frame, "color chooser", "Farbe")
must_find(frame, "label", "Wert:")
if swatch.description != "16777215":
    fail(f'at start the swatch should be described as 16777215, it is "{swatch.description}"')

# Apply a value as a screen reader user can: the field's editable text, the
# button's action.
field.queryEditableText().setTextContents("255")
action = apply_button.queryAction()
press = next(i for i in range(action.nActions) if action.getName(i) == "Press")
action.doAction(press)
wait_for("after applying 255 the swatch should be described as 255", lambda: swatch.description == "255")

# --- The chooser, opened by the keyboard (its modal loop would hold an action's answer) ---
subprocess.run(["xdotool", "windowfocus", "--sync", sys.argv[2]], check=True)
keys("Return")
dialog = wait_for("Enter should open the chooser, a dialog", lambda: top_level(app, "dialog"))
if dialog.name != "Farbe":
    fail(f'the chooser should be named by its caption "Farbe", it is "{dialog.name}"')
if "modal" not in states(dialog):
    fail("the chooser should be modal")
basic = must_find(dialog, "table", "Grundfarben:")
custom = must_find(dialog, "table", "Benutzerdefinierte Farben:")

table = basic.queryTable()
if (table.nRows, table.nColumns, basic.childCount) != (6, 8, 48):
    fail(f"the basic colors should be 6 x 8 cells, they are {table.nRows} x {table.nColumns}, {basic.childCount} children")
if custom.childCount != 16:
    fail(f"there should be 16 custom wells, there are {custom.childCount}")
cells = children(basic)
for index, cell in enumerate(cells):
    if role(cell) != "table cell" or not cell.name.startswith("Rot "):
        fail(f"every well should be a table cell named by its color, one is {describe(cell)}")
    at = (table.getRowAtIndex(index), table.getColumnAtIndex(index))
    if at != divmod(index, 8):
        fail(f"well {index} should be at row {index // 8}, column {index % 8}; it says row {at[0]}, column {at[1]}")
red = cells[8]
if red.name != "Rot 255, Grün 0, Blau 0":
    fail(f'the first well of the second row should be "Rot 255, Grün 0, Blau 0", it is "{red.name}"')
if table.getAccessibleAt(1, 0) != red:
    fail("the table's cell at row 1, column 0 should be that well")
if children(custom)[0].name != "Rot 255, Grün 255, Blau 255":
    fail(f"an unset custom well shows white, the first one is {describe(children(custom)[0])}")

# The chooser opened on red: that well is selected, and only that one.
selected = [c.name for c in cells if "selected" in states(c)]
if selected != [red.name]:
    fail(f"the chooser opened on red: exactly its well should be selected, selected are {selected}")

# The keyboard is in the basic colors, on the selected well.
wait_for("the selected well should have the focus", lambda: "focused" in states(red))
events.clear()
keys("Right")
yellow = cells[9]
wait_for("Right should move the focus to the next well", lambda: "focused" in states(yellow) and "focused" not in states(red))
wait_for("moving the focus should announce the well it reached",
         lambda: ("object:state-changed:focused", "table cell", yellow.name, 1) in events)
keys("space")
wait_for("Space should select the well with the focus",
         lambda: "selected" in states(yellow) and "selected" not in states(red))
wait_for("the new selection should be announced",
         lambda: ("object:state-changed:selected", "table cell", yellow.name, 1) in events)
print("The chooser's basic colors after Right and Space:")
show(basic)

# --- Picking from the screen: the loupe says the color under the pointer ---
pick = must_find(dialog, "push button", "Vom Bildschirm")
action = pick.queryAction()
action.doAction(next(i for i in range(action.nActions) if action.getName(i) == "Press"))
loupe = wait_for("\"Vom Bildschirm\" should show the loupe, a color field",
                 lambda: find(app, "color chooser", "Farbe vom Bildschirm"))
wait_for("the loupe should be described by the color under the pointer", lambda: loupe.description.startswith("Rot "))
keys("Escape")
wait_for("Escape should close the loupe", lambda: find(app, "color chooser", "Farbe vom Bildschirm") is None)

# --- The defining part ---
define = must_find(dialog, "push button", "Farben definieren >>")
action = define.queryAction()
action.doAction(next(i for i in range(action.nActions) if action.getName(i) == "Press"))
hue_sat = wait_for("the defining part should show a slider for hue and saturation",
                   lambda: find(dialog, "slider", "Farbton und Sättigung"))
lum = must_find(dialog, "slider", "Helligkeit")
# Yellow (255, 255, 0): hue 40, saturation 240, luminance 120.
for slider, want in ((hue_sat, 40), (lum, 120)):
    value = slider.queryValue()
    if value.currentValue != want:
        fail(f"{describe(slider)} should have the value {want}")
if hue_sat.description != "Farbton 40, Sättigung 240":
    fail(f'the hue/saturation field should describe "Farbton 40, Sättigung 240", it says "{hue_sat.description}"')
for name, want in (("Farbton:", 40), ("Sätt.:", 240), ("Hell.:", 120), ("Rot:", 255), ("Grün:", 255), ("Blau:", 0)):
    box = find(dialog, "spin button", name)
    if box is None:
        fail(f'the number field "{name}" should be a spin button named by its label')
    if box.queryValue().currentValue != want:
        fail(f"{describe(box)} should have the value {want}")
# A screen reader can set a slider's value; the color follows.
lum.queryValue().currentValue = 60
wait_for("setting the luminance slider should change the red, green and blue fields",
         lambda: find(dialog, "spin button", "Rot:").queryValue().currentValue == 128)
hex_field = must_find(dialog, "text", "Hex:")
hex_text = hex_field.queryText()
wait_for(f'the Hex: field should show "#808000"', lambda: hex_text.getText(0, -1) == "#808000")
# Set through its editable text, as a screen reader does, the color follows.
hex_field.queryEditableText().setTextContents("#0000FF")
wait_for("a color set in the Hex: field should reach the blue field",
         lambda: find(dialog, "spin button", "Blau:").queryValue().currentValue == 255)
hex_field.queryEditableText().setTextContents("#808000")
wait_for("the Hex: field set back should reach the red field",
         lambda: find(dialog, "spin button", "Rot:").queryValue().currentValue == 128)
preview = must_find(dialog, "color chooser", "Farbe|Basis")
if preview.description != "Rot 128, Grün 128, Blau 0":
    fail(f'the preview should be described by its color "Rot 128, Grün 128, Blau 0", it is "{preview.description}"')
must_find(dialog, "push button", "Farben hinzufügen")
must_find(dialog, "push button", "OK")
must_find(dialog, "push button", "Abbrechen")

print("The chooser, expanded:")
show(dialog)

keys("Escape")
wait_for("Escape should close the chooser", lambda: top_level(app, "dialog") is None)
print("atspi ok")
