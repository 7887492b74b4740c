#!/usr/bin/env python3
"""The manual pages against the programs they describe: each page's options
are the ones its program's --help lists, every installed file its FILES
names is one `cmake --install` puts there, and the keyboards its
TINDREL_KEYBOARD entry names are the ones its program can choose from.

usage: man_pages_test.py BUILD_DIR MAN_FOLDER TINDREL TINDREL_BLINK WINDOW_KEYBOARDS
  WINDOW_KEYBOARDS: the window's keyboard names, separated by commas
  (tindrel-blink tells its own).
"""

import fnmatch
import os
import re
import subprocess
import sys
import unittest

from installed_tree import files_under, installed

BUILD, MAN_FOLDER, TINDREL, BLINK, WINDOW_KEYBOARDS = sys.argv[1:6]
PREFIX = "/usr"


def roff_words(line):
    """The words of one line of roff source, quotes and escapes undone."""
    words = re.findall(r'"[^"]*"|\S+', line)
    return [word.strip('"').replace("\\-", "-").replace("\\(lq", "").replace("\\(rq", "") for word in words]


def bold_words(line):
    """The words a font macro line (.B, .BR, .RB, ...) sets in bold."""
    macro, *words = roff_words(line)
    if macro == ".B":
        return words
    if macro in (".BR", ".BI"):
        return words[0::2]
    if macro in (".RB", ".IB"):
        return words[1::2]
    return []


def italic_words(line):
    """The words a font macro line (.I, .IR, .RI, ...) sets in italics."""
    macro, *words = roff_words(line)
    if macro == ".I":
        return words
    if macro in (".IR", ".IB"):
        return words[0::2]
    if macro in (".RI", ".BI"):
        return words[1::2]
    return []


def sections(page):
    """The page's sections by heading, each a list of its source lines."""
    found, current = {}, None
    with open(os.path.join(MAN_FOLDER, page + ".1"), encoding="utf-8") as file:
        for line in file.read().splitlines():
            if line.startswith(".SH "):
                current = found.setdefault(" ".join(roff_words(line)[1:]), [])
            elif current is not None:
                current.append(line)
    return found


def tagged_paragraphs(lines):
    """The .TP paragraphs of a section: (tag line, body lines)."""
    paragraphs = []
    for index, line in enumerate(lines):
        if line == ".TP" and index + 1 < len(lines):
            body = []
            for following in lines[index + 2:]:
                if following in (".TP", ".PP") or following.startswith(".SH"):
                    break
                body.append(following)
            paragraphs.append((lines[index + 1], body))
    return paragraphs


def page_options(page):
    """The options the OPTIONS section's tags name."""
    return {word for tag, _ in tagged_paragraphs(sections(page)["OPTIONS"])
            for word in bold_words(tag) if word.startswith("-")}


def help_options(program):
    """The options of the table the program's --help prints."""
    text = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=10,
                          check=True, env=dict(os.environ, DISPLAY="")).stdout
    options = set()
    for line in text.splitlines():
        table_row = re.match(r"\s+((?:-\w|--[\w-]+)(?:, --[\w-]+)?)\s", line)
        if table_row:
            options.update(table_row.group(1).split(", "))
    return options


def blink_keyboards():
    """The keyboards tindrel-blink names when asked for one it does not have."""
    unknown = "no-such-keyboard"
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE")}
    told = subprocess.run([BLINK, "--status"], capture_output=True, text=True, timeout=10,
                          env=dict(environment, TINDREL_KEYBOARD=unknown)).stderr
    has = re.search(r'"%s".*\(it has: ([^)]*)\)' % unknown, told)
    assert has, told
    return set(has.group(1).split(", "))


def page_keyboards(page):
    """The keyboard names the ENVIRONMENT section gives TINDREL_KEYBOARD."""
    for tag, body in tagged_paragraphs(sections(page)["ENVIRONMENT"]):
        if bold_words(tag) == ["TINDREL_KEYBOARD"]:
            return {word for line in body for word in bold_words(line) if re.fullmatch(r"[a-z0-9]+", word)}
    return set()


def page_installed_files(page):
    """The paths under the prefix that the FILES section names."""
    return {word.rstrip("/") for line in sections(page)["FILES"]
            for word in italic_words(line) if word.startswith(PREFIX + "/")}


class ManPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with installed(BUILD, PREFIX) as (root, _):
            cls.installed = files_under(root)

    def test_each_page_has_the_options_of_its_program(self):
        for page, program in [("tindrel", TINDREL), ("tindrel-blink", BLINK)]:
            with self.subTest(page=page):
                self.assertEqual(page_options(page), help_options(program))

    def test_each_installed_file_a_page_names_is_installed(self):
        folders = {os.path.dirname(path) for path in self.installed}
        for page in ("tindrel", "tindrel-blink"):
            named = page_installed_files(page)
            with self.subTest(page=page):
                self.assertTrue(named, "FILES names no installed file")
                missing = {path for path in named
                           if not fnmatch.filter(self.installed | folders, path)}
                self.assertEqual(missing, set(), sorted(self.installed))

    def test_each_page_names_the_keyboards_of_its_program(self):
        for page, keyboards in [("tindrel", set(WINDOW_KEYBOARDS.split(","))),
                                ("tindrel-blink", blink_keyboards())]:
            with self.subTest(page=page):
                self.assertEqual(page_keyboards(page), keyboards)


if __name__ == "__main__":
    del sys.argv[1:6]
    unittest.main(verbosity=2)
