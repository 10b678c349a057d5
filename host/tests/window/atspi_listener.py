"""Listens on the accessibility bus for the event types given as arguments and
prints each event as one JSON line: its type, the source's role and object
attributes, and the text it carries (what was inserted, the added child's
text or name, the new name, or the announcement). With --read-tree instead,
reads every object of every application once, as a screen reader does, and
exits; with --menu-items, prints the names of the menu items on screen as one
JSON list; with --required, prints the element ids of the objects in the required
state as one JSON list; with --roles NAME, the roles of the objects of that name.
Runs in Debian's Python, which has pyatspi."""

import json
import sys

import pyatspi


EMBEDDED = "\ufffc"  # where an object's text holds a child object (a button, a block)


def text_of(accessible, depth=0):
    """An object's text with each child object in it replaced by that child's text or name, as
    a screen reader reads it."""
    if accessible is None or depth > 20:
        return ""
    try:
        text = accessible.queryText()
        content = text.getText(0, text.characterCount)
    except Exception:  # an object without text, or one that left the tree
        content = ""
    if not content:
        return accessible.name or ""
    children = iter(list(accessible))
    return "".join(text_of(next(children, None), depth + 1) if c == EMBEDDED else c for c in content)


def attributes_of(accessible):
    try:
        return dict(pair.split(":", 1) for pair in accessible.getAttributes() if ":" in pair)
    except Exception:  # the object left the tree before it was asked
        return {}


def carried_text(event):
    if event.type.startswith("object:text-changed") or event.type.startswith("object:announcement"):
        return str(event.any_data or "")
    if event.type.startswith("object:children-changed"):
        return text_of(event.any_data)
    if event.type.startswith("object:property-change:accessible-name"):
        return event.source.name if event.source else ""
    return ""


def report(event):
    source = event.source
    try:
        role = source.getRoleName() if source else ""
    except Exception:
        role = ""
    print(json.dumps({"type": event.type, "role": role, "attributes": attributes_of(source) if source else {},
                      "text": carried_text(event)}), flush=True)


def read_tree(accessible, visit=lambda accessible: None, depth=0):
    if accessible is None or depth > 60:
        return
    try:
        accessible.getRoleName()
        visit(accessible)
        children = list(accessible)
    except Exception:  # an object that left the tree while it was read
        return
    for child in children:
        read_tree(child, visit, depth + 1)


def required_ids():
    found = []

    def visit(accessible):
        if accessible.getState().contains(pyatspi.STATE_REQUIRED):
            found.append(attributes_of(accessible).get("id", ""))

    read_tree(pyatspi.Registry.getDesktop(0), visit)
    return found


def menu_items():
    """The names of the menu items on screen (an open popup menu's; a page's list boxes have
    menu items of their own, inside its document)."""
    found = []

    def in_document(accessible):
        for _ in range(60):
            accessible = accessible.parent
            if accessible is None:
                return False
            if accessible.getRoleName().startswith("document"):
                return True
        return False

    def visit(accessible):
        if ("menu item" in accessible.getRoleName() and accessible.getState().contains(pyatspi.STATE_SHOWING)
                and not in_document(accessible)):
            found.append(accessible.name)

    read_tree(pyatspi.Registry.getDesktop(0), visit)
    return found


def roles_named(name):
    found = []

    def visit(accessible):
        if accessible.name == name:
            found.append(accessible.getRoleName())

    read_tree(pyatspi.Registry.getDesktop(0), visit)
    return found


def main():
    if sys.argv[1:] == ["--menu-items"]:
        print(json.dumps(menu_items()), flush=True)
        return
    if sys.argv[1:] == ["--read-tree"]:
        read_tree(pyatspi.Registry.getDesktop(0))
        return
    if sys.argv[1:] == ["--required"]:
        print(json.dumps(required_ids()), flush=True)
        return
    if sys.argv[1:2] == ["--roles"] and len(sys.argv) == 3:
        print(json.dumps(roles_named(sys.argv[2])), flush=True)
        return
    for event_type in sys.argv[1:]:
        pyatspi.Registry.registerEventListener(report, event_type)
    print(json.dumps({"type": "listening"}), flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
