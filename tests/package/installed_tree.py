"""`cmake --install` of a build into a throwaway root, as a user's install
would go, leaving the build's own install_manifest.txt as it was (tests
that use this take the ctest resource lock tindrel_install_manifest)."""

import contextlib
import os
import shutil
import subprocess
import tempfile


@contextlib.contextmanager
def installed(build, prefix):
    """The root (DESTDIR) holding the build installed under the prefix, and
    the environment that names it."""
    manifest = os.path.join(build, "install_manifest.txt")
    kept = manifest + ".kept"
    had_manifest = os.path.exists(manifest)
    if had_manifest:
        shutil.copy2(manifest, kept)
    try:
        with tempfile.TemporaryDirectory(prefix="tindrel-install-") as root:
            environment = dict(os.environ, DESTDIR=root)
            subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, timeout=120,
                           stdout=subprocess.DEVNULL, env=environment)
            yield root, environment
    finally:
        if had_manifest:
            os.replace(kept, manifest)
        elif os.path.exists(manifest):
            os.remove(manifest)


def files_under(root):
    """The paths of the files under the root, as seen from inside it."""
    return {os.path.join(folder, name)[len(root):] for folder, _, names in os.walk(root) for name in names}
