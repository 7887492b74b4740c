#!/usr/bin/env python3
"""The README's uninstall after `cmake --install`: packaging/uninstall.cmake
removes every installed file and every folder the install leaves empty,
and keeps the prefix's shared folders (bin, lib, share, share/man,
share/doc), which other programs use too.

usage: uninstall_test.py BUILD_DIR UNINSTALL_SCRIPT
"""

import os
import subprocess
import sys
import unittest

from installed_tree import files_under, installed

BUILD, UNINSTALL = sys.argv[1:3]
PREFIX = "/usr/local"
SHARED = {"/usr", PREFIX, *(f"{PREFIX}/{folder}" for folder in ("bin", "lib", "share", "share/man", "share/doc"))}


class Uninstall(unittest.TestCase):
    def test_uninstall_leaves_only_the_shared_folders(self):
        with installed(BUILD, PREFIX) as (root, environment):
            self.assertIn(f"{PREFIX}/bin/tindrel-blink", files_under(root))
            subprocess.run(["cmake", "-DMANIFEST=" + os.path.join(BUILD, "install_manifest.txt"), "-P", UNINSTALL],
                           check=True, timeout=120, stdout=subprocess.DEVNULL, env=environment)
            left = {folder[len(root):] for folder, _, _ in os.walk(root)} - {""}
            self.assertEqual((files_under(root), left - SHARED), (set(), set()))


if __name__ == "__main__":
    del sys.argv[1:3]
    unittest.main(verbosity=2)
