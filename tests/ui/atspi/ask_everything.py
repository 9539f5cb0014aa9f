"""Asks every text object of the console every question a reader may ask.

    run-atspi-client ask_everything.py path/to/strevona

Through the AT-SPI bus, with a short reply timeout: every Text query (pieces
at, before and after an offset for every boundary type, characters, extents,
offsets at points, attributes, selections) at offsets -2 .. length + 2, and
the actions, children and relations of every object by out-of-range indexes
too; then all again once a display shows two digits. Each answer must come within the timeout and every range must lie within
the text; afterwards the console must still answer. Ends with a failure code
listing what went wrong.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

from console_session import action_names, running_console, text_of, walk

REPLY_TIMEOUT_MS = 1000  # one question of a reader; the console answers in far less
BOUNDARIES = {
    "CHAR": pyatspi.TEXT_BOUNDARY_CHAR,
    "WORD_START": pyatspi.TEXT_BOUNDARY_WORD_START,
    "WORD_END": pyatspi.TEXT_BOUNDARY_WORD_END,
    "SENTENCE_START": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "SENTENCE_END": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "LINE_START": pyatspi.TEXT_BOUNDARY_LINE_START,
    "LINE_END": pyatspi.TEXT_BOUNDARY_LINE_END,
}
# The bridge of Qt 6.4 may not know the newer granularity call: an error
# reply is an answer, only a missing one is a fault.
GRANULARITIES = {"CHAR": 0, "WORD": 1, "SENTENCE": 2, "LINE": 3, "PARAGRAPH": 4}


class Unanswered(Exception):
    pass


class Questioner:
    def __init__(self):
        self.failures = []
        self.asked = 0

    def ask(self, what, call):
        """Calls call(); a reply timeout is a failure, any other error an answer."""
        self.asked += 1
        try:
            return call()
        except GLib.GError as error:
            message = str(error).lower()
            if "timed out" in message or "timeout" in message:
                self.failures.append(f"no answer within {REPLY_TIMEOUT_MS} ms: {what}")
                raise Unanswered() from error
            if "no longer exists" in message:
                self.failures.append(f"the console is gone (noticed at: {what})")
                raise Unanswered() from error
            return None
        except (NotImplementedError, LookupError, RuntimeError):
            return None

    def check_range(self, what, answer, length, containing=None):
        if answer is None:
            return
        text, start, end = answer
        if not 0 <= start <= end <= length:
            self.failures.append(f"{what} gave the range {start}..{end} outside 0..{length}")
        elif containing is not None and 0 <= containing < length and not start <= containing < end:
            self.failures.append(f"{what} gave {start}..{end}, which does not hold the offset")
        elif len(text) != end - start:
            self.failures.append(f"{what} gave {text!r} for {start}..{end}")

    def ask_text(self, accessible):
        text = accessible.queryText()
        length = text.characterCount
        name = f"{accessible.name!r}"
        for offset in range(-2, length + 3):
            for label, boundary in BOUNDARIES.items():
                for side, call in (("At", text.getTextAtOffset), ("Before", text.getTextBeforeOffset),
                                   ("After", text.getTextAfterOffset)):
                    what = f"getText{side}Offset({offset}, {label}) on {name}"
                    answer = self.ask(what, lambda: call(offset, boundary))
                    self.check_range(what, answer, length, offset if side == "At" else None)
            for label, granularity in GRANULARITIES.items():
                what = f"getStringAtOffset({offset}, {label}) on {name}"
                self.ask(what, lambda: text.getStringAtOffset(offset, granularity))
            self.ask(f"getCharacterAtOffset({offset}) on {name}", lambda: text.getCharacterAtOffset(offset))
            for coords in (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS):
                extents = self.ask(f"getCharacterExtents({offset}) on {name}",
                                   lambda: text.getCharacterExtents(offset, coords))
                if extents is not None:
                    x, y, width, height = extents
                    self.ask(f"getOffsetAtPoint({x}, {y}) on {name}",
                             lambda: text.getOffsetAtPoint(x + width // 2, y + height // 2, coords))
                self.ask(f"getRangeExtents({offset}, {offset + 2}) on {name}",
                         lambda: text.getRangeExtents(offset, offset + 2, coords))
            self.ask(f"getAttributes({offset}) on {name}", lambda: text.getAttributes(offset))
            self.ask(f"getAttributeRun({offset}) on {name}", lambda: text.getAttributeRun(offset))
            self.ask(f"getSelection({offset}) on {name}", lambda: text.getSelection(offset))
            for end in range(-2, length + 3):
                self.ask(f"getText({offset}, {end}) on {name}", lambda: text.getText(offset, end))
        self.ask(f"getDefaultAttributes() on {name}", text.getDefaultAttributes)
        self.ask(f"getNSelections() on {name}", text.getNSelections)
        self.ask(f"caretOffset on {name}", lambda: text.caretOffset)
        self.ask(f"getOffsetAtPoint(-1, -1) on {name}",
                 lambda: text.getOffsetAtPoint(-1, -1, pyatspi.DESKTOP_COORDS))

    def ask_object(self, accessible):
        name = self.ask("role and name", lambda: f"{accessible.getRoleName()} {accessible.name!r}")
        count = accessible.childCount
        for index in (-2, -1, count, count + 1):
            self.ask(f"getChildAtIndex({index}) on {name}", lambda: accessible.getChildAtIndex(index))
        self.ask(f"getRelationSet() on {name}", accessible.getRelationSet)
        self.ask(f"getState() on {name}", accessible.getState)
        self.ask(f"description on {name}", lambda: accessible.description)
        action = self.ask(f"queryAction() on {name}", accessible.queryAction)
        if action is not None:
            actions = action.nActions
            # Only the indexes past the ends: the ones inside do what the mouse does.
            for index in (-2, -1, actions, actions + 1):
                self.ask(f"action getName({index}) on {name}", lambda: action.getName(index))
                self.ask(f"action getDescription({index}) on {name}", lambda: action.getDescription(index))
                self.ask(f"action getKeyBinding({index}) on {name}", lambda: action.getKeyBinding(index))
                self.ask(f"doAction({index}) on {name}", lambda: action.doAction(index))
        value = self.ask(f"queryValue() on {name}", accessible.queryValue)
        if value is not None:
            self.ask(f"currentValue on {name}", lambda: value.currentValue)
        component = self.ask(f"queryComponent() on {name}", accessible.queryComponent)
        if component is not None:
            self.ask(f"getAccessibleAtPoint on {name}",
                     lambda: component.getAccessibleAtPoint(-1, -1, pyatspi.DESKTOP_COORDS))


def ask_everything(questioner, objects):
    """Every question to every object; the text objects found."""
    texts = []
    for accessible in objects:
        questioner.ask_object(accessible)
        if "Text" in pyatspi.utils.listInterfaces(accessible):
            texts.append(accessible)
            questioner.ask_text(accessible)
    return texts


def main():
    pyatspi.setTimeout(REPLY_TIMEOUT_MS, REPLY_TIMEOUT_MS)
    questioner = Questioner()
    texts = []
    with running_console(sys.argv[1]) as console:
        objects = [accessible for accessible, _ in walk(console)]
        try:
            texts = ask_everything(questioner, objects)
            # Once more with two digits on the "Brandeggio" display.
            marker = next(a for a in objects if a.name == "30 Telecamera + Brandeggio")
            marker.queryAction().doAction(action_names(marker).index("Press"))
            display = next(t for t in texts if t.name == "Brandeggio")
            deadline = time.monotonic() + 10
            while text_of(display) != "30" and time.monotonic() < deadline:
                time.sleep(0.05)
            if text_of(display) != "30":
                questioner.failures.append(f"'Brandeggio' reads {text_of(display)!r} after pressing 30")
            ask_everything(questioner, objects)
        except Unanswered:
            pass
        # Still alive: the console answers a plain question at once.
        try:
            questioner.ask("the name of the console afterwards", lambda: console.name)
        except Unanswered:
            questioner.failures.append("the console no longer answers")
        shown = [] if questioner.failures else [(t.name, t.queryText().getText(0, -1)) for t in texts]
    if not texts:
        questioner.failures.append("no text objects found")
    if questioner.failures:
        print("\n".join(f"FAIL: {failure}" for failure in questioner.failures[:40]))
        sys.exit(f"{len(questioner.failures)} faults in {questioner.asked} questions")
    print(f"PASS: {questioner.asked} questions to {len(objects)} objects, {len(texts)} texts "
          f"{shown} answered in time; the console still answers")


if __name__ == "__main__":
    main()
