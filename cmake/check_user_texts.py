#!/usr/bin/python3
"""Every text a user reads comes from the user-string table, so that a language file can
translate it.

Run as a test: check_user_texts.py <folder holding src> <allow-list> <still-to-move list>

Fails, naming file and line, on every English literal in src/ (outside comments, #include
lines and the two files of table rows) unless
  - an entry of the allow-list covers it: a text never shown to users as a sentence (a
    keyword or header written into an exchange file, a font name, a compile-time message),
    each entry with its reason; or
  - its file is on the list of files still to move: files whose texts are not yet numbered.
    Even there a literal passed first to a function that shows it (a message box, a
    notice, a grid's hint, a report's bold or italic text) fails, so that no new one comes.
Fails also for a file on the still-to-move list that holds no English literal any more, and
for an allow-list entry that covers none, so that both lists stay exact; the still-to-move
list only shrinks. Prints how many literals and files are still to move.

An English literal holds a word of three letters or more followed by a space ("Error on
line ", "The file is empty."); symbols such as "X1", "Tc 0.00" or "P=" pass. A single word
is one too where it is given as a caption: passed to a call that sets a caption, title,
tip, tab, menu item, button or list choice ("Print", "&Cancel", "Open...", "Monohull"),
or as the caption of an action's entry ({"Print", "Print", ...}: the first is the object
name). Object names, settings keys and symbols are written in other places or otherwise
("ViewBodyPlan", "LCG"), and pass.
"""
import fnmatch
import os
import re
import sys

ROW_FILES = {"src/foundation/user_strings_original_rows.h", "src/foundation/user_strings_added_rows.h"}
ENGLISH = re.compile(r"(?:^|[^A-Za-z])[A-Za-z][a-z]{2,} ")
# The functions that show a text or keep one for showing: the host's and the commands'
# message boxes and questions, the message dialog, notices and warnings, the grids' hints,
# and the report writers' text functions.
SHOWS = (r"MessageDialog|MessageDialogWithCheckBox|ShowMessageDialogPos|ShowErrorDialog|ShowMessageBox|ShowMessage|"
         r"MessageBox|SetEmptyHint|AddWarning|[A-Za-z_]*[Nn]otices(?:\(\))?(?:\.|->)Add|HTMLBold|HTMLItalic|Escape|"
         r"EscapeHTML")
SHOWN_CALL = re.compile(r"(?:^|[^A-Za-z0-9_])(?:" + SHOWS + r")\([ \t]*$")
RAW_OPEN = re.compile(r'R"([^(\s]{0,16})\(')
# One word of three letters or more, with a mnemonic "&", brackets or closing dots.
CAPTION_WORD = re.compile(r"^[&(]?[A-Za-z][a-z&]{2,}(?:\.\.\.|[.:)])?$")
# The code before a literal that gives it as a caption.
CAPTION_CALL = re.compile(
    r"(?:(?:^|[^A-Za-z0-9_])(?:setText|setTitle|setWindowTitle|SetCaption|addMenu|addAction|setToolTip|setStatusTip|"
    r"setPlaceholderText|addItem|addRow|QRadioButton|QGroupBox|QPushButton|QCheckBox|QLabel|QAction|QMenu)\(|"
    r"(?:setItemText|setTabText|addTab)\([^,()]*,)[ \t]*$|"
    r"(?:addItems|HeaderLabels)\(\{.*$|AddFormAction\(.*\{\"[^\"]*\",[ \t]*$")


def literals(text):
    """(line, content, code before the literal on its line) of every string literal outside
    comments and #include lines; adjacent literals stay apart."""
    found = []
    i, n, line = 0, len(text), 1
    line_start = 0
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            line_start = i
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            if "\n" in text[i:end]:
                line_start = text.rfind("\n", i, end) + 1
            i = end
        elif c == "#" and not text[line_start:i].strip() and re.match(r"#\s*include\b", text[i:]):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif c == "'" and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = i + 1
            while end < n and text[end] not in "'\n":
                end += 2 if text[end] == "\\" else 1
            i = end + 1
        elif c == '"':
            raw = RAW_OPEN.match(text, i - 1) if i > 0 and text[i - 1] == "R" else None
            if raw:
                close = ")" + raw.group(1) + '"'
                end = text.find(close, raw.end())
                end = n if end < 0 else end
                found.append((line, text[raw.end():end], text[line_start:i - 1]))
                line += text.count("\n", i, end)
                if "\n" in text[i:end]:
                    line_start = text.rfind("\n", i, end) + 1
                i = end + len(close)
                continue
            end = i + 1
            while end < n and text[end] not in '"\n':
                end += 2 if text[end] == "\\" else 1
            found.append((line, text[i + 1:end], text[line_start:i]))
            i = end + 1
        else:
            i += 1
    return found


def read_list(path, fields):
    """The entries of a list file: one a line, fields parted by " | ", "#" opening a comment line."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            parts = [p.strip() for p in line.split(" | ")]
            if len(parts) != fields or not all(parts):
                sys.exit(f"{path}:{number}: an entry is {fields} field(s) parted by \" | \": {line}")
            entries.append((number, parts))
    return entries


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: check_user_texts.py <folder holding src> <allow-list> <still-to-move list>")
    root, allowed_path, to_move_path = sys.argv[1:]
    allowed = [(number, glob, re.compile(pattern), reason)
               for number, (glob, pattern, reason) in read_list(allowed_path, 3)]
    to_move = {}
    for number, (path,) in read_list(to_move_path, 1):
        if path in to_move:
            sys.exit(f"{to_move_path}:{number}: {path} is listed twice")
        to_move[path] = number

    files = []
    for folder, _, names in os.walk(os.path.join(root, "src")):
        for name in names:
            if name.endswith((".h", ".cpp")):
                files.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    files = sorted(set(files) - ROW_FILES)

    failures = []
    used = set()
    still = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        lines = text.split("\n")
        left = []
        for line, content, before in literals(text):
            if not ENGLISH.search(content) and not (CAPTION_WORD.match(content) and CAPTION_CALL.search(before)):
                continue
            source = lines[line - 1]
            entry = next((a for a in allowed if fnmatch.fnmatchcase(path, a[1]) and a[2].search(source)), None)
            if entry:
                used.add(entry[0])
                continue
            shown = SHOWN_CALL.search(before) or (
                not before.strip() and line > 1 and SHOWN_CALL.search(lines[line - 2]))
            left.append((line, content, bool(shown)))
        if path not in to_move:
            for line, content, _ in left:
                failures.append(f"{path}:{line}: the English literal \"{content}\" is shown to users: give it a number "
                                "in the user-string table and read it with GetUserString")
        elif not left:
            failures.append(f"{path} holds no English literal any more: take it off {to_move_path}")
        else:
            still[path] = len(left)
            for line, content, shown in left:
                if shown:
                    failures.append(f"{path}:{line}: the English literal \"{content}\" is shown to users: give it a "
                                    "number in the user-string table and read it with GetUserString")
    for path, number in sorted(to_move.items(), key=lambda e: e[1]):
        if path not in files:
            failures.append(f"{to_move_path}:{number}: {path} is no source file of src/: take it off the list")
    for number, glob, pattern, _ in allowed:
        if number not in used:
            failures.append(f"{allowed_path}:{number}: the entry {glob} | {pattern.pattern} covers no English literal "
                            "any more: take it off the list")

    print(f"{sum(still.values())} English literal(s) in {len(still)} file(s) still to move to the user-string table")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} fault(s) in the texts shown to users")
        return 1
    print("Every shown text outside the files still to move comes from the user-string table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
