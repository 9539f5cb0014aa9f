"""Prints the console's accessibility tree as an AT-SPI client reads it.

    run-atspi-client dump_tree.py path/to/strevona

One line per object: role, name, description, text, actions, labelled-by
and a few states.
"""

import sys

import pyatspi

from console_session import action_names, running_console, text_of, walk

# States worth seeing here: whether anything but the window can take the
# focus, which objects are out of service and which texts are read only.
SHOWN_STATES = {
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_READ_ONLY: "read-only",
}


def describe(accessible):
    parts = [accessible.getRoleName()]
    if accessible.name:
        parts.append(f"name={accessible.name!r}")
    if accessible.description:
        parts.append(f"description={accessible.description!r}")
    text = text_of(accessible)
    if text:
        parts.append(f"text={text!r}")
    actions = action_names(accessible)
    if actions:
        parts.append(f"actions={actions}")
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
            parts.append("labelled-by=" + ",".join(repr(t.name or t.getRoleName()) for t in targets))
    states = accessible.getState()
    shown = [word for state, word in SHOWN_STATES.items() if states.contains(state)]
    if not states.contains(pyatspi.STATE_ENABLED):
        shown.append("disabled")
    if shown:
        parts.append("[" + " ".join(shown) + "]")
    return " ".join(parts)


def main():
    with running_console(sys.argv[1]) as application:
        count = 0
        for accessible, depth in walk(application):
            print("  " * depth + describe(accessible))
            count += 1
        print(f"-- {count} objects")


if __name__ == "__main__":
    main()
