#!/usr/bin/env python3
"""tindrel-blink's bash completion, loaded into a real bash and asked as
bash asks it; its options are those --help tells of.

usage: bash_completion_test.py COMPLETION_FILE TINDREL_BLINK
"""

import re
import subprocess
import sys
import unittest

COMPLETION, BLINK = sys.argv[1], sys.argv[2]


def completions(line):
    """What the completion offers for the command line typed so far."""
    script = f"""
source {COMPLETION}
read -ra COMP_WORDS <<< "$LINE"
[[ $LINE == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
$(complete -p tindrel-blink | sed -E 's/.*-F ([^ ]+).*/\\1/') tindrel-blink
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    done = subprocess.run(["bash", "-c", script], env={"LINE": line}, capture_output=True, text=True,
                          timeout=10, check=True)
    return sorted(done.stdout.split())


class Completion(unittest.TestCase):
    def test_offers_every_long_option_of_the_help_and_nothing_else(self):
        helped = re.findall(r"^\s+(?:-\w, )?(--\w[\w-]*)", subprocess.run(
            [BLINK, "--help"], capture_output=True, text=True, timeout=10).stdout, re.M)
        self.assertEqual(completions("tindrel-blink "), sorted(helped))

    def test_completes_what_the_command_line_so_far_allows(self):
        cases = [  # typed so far, offered
            ("tindrel-blink --st", ["--status"]),
            ("tindrel-blink --caps --t", ["--times"]),
            ("tindrel-blink --status ", ["--caps", "--num", "--scroll"]),
            ("tindrel-blink --pause ", []),
            ("tindrel-blink -t ", []),
            ("tindrel-blink --help ", []),
            ("tindrel-blink -- ", []),
        ]
        for typed, offered in cases:
            with self.subTest(typed=typed):
                self.assertEqual(completions(typed), sorted(offered))


if __name__ == "__main__":
    del sys.argv[1:3]
    unittest.main(verbosity=2)
