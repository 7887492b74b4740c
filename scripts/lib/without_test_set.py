#!/usr/bin/env python3
"""Runs a command as on a machine that has only the run set installed.

    unshare -m python3 scripts/lib/without_test_set.py RUN_LIST TEST_LIST -- COMMAND...

RUN_LIST and TEST_LIST are files of package names, one a line (what
`scripts/setup list run` and `scripts/setup list test` print). Every package
the test set brings (with its dependencies) that the run set does not is
hidden from COMMAND: its programs, headers, CMake package files and
pkg-config files are covered, a file by /dev/null and a folder of its own by
an empty folder, in this process's mount namespace. GoogleTest stays
visible: the machine image ships it. Must run as root in a private mount
namespace (unshare -m), so that nothing outside it is touched.
"""
import ctypes
import glob
import os
import subprocess
import sys
import tempfile

# The image this project runs on comes with GoogleTest.
SHIPPED_WITH_THE_IMAGE = {"libgtest-dev", "libgmock-dev", "googletest"}

MS_BIND = 0x1000
MS_REC = 0x4000
MS_PRIVATE = 1 << 18


def installed_packages():
    """Maps each installed package (and each name it provides) to its dependencies."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f=${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n"],
        check=True, capture_output=True, text=True).stdout
    depends, provided_by = {}, {}
    for line in out.splitlines():
        status, package, provides, relations = line.split("\t")
        if not status.startswith("ii"):
            continue
        names = set()
        for relation in relations.split(","):
            for alternative in relation.split("|"):
                name = alternative.strip().split(" ")[0].split(":")[0]
                if name:
                    names.add(name)
        depends[package] = names
        for provided in provides.split(","):
            name = provided.strip().split(" ")[0]
            if name:
                provided_by.setdefault(name, set()).add(package)
    return depends, provided_by


def closure(packages, depends, provided_by):
    """The installed packages among `packages` and everything they depend on."""
    seen, todo = set(), list(packages)
    while todo:
        name = todo.pop()
        for package in ({name} if name in depends else set()) | provided_by.get(name, set()):
            if package not in seen:
                seen.add(package)
                todo.extend(depends[package])
    return seen


def files_of_packages():
    """Maps each installed path to the packages that list it."""
    owners = {}
    for listing in glob.glob("/var/lib/dpkg/info/*.list"):
        package = os.path.basename(listing)[:-len(".list")].split(":")[0]
        with open(listing, encoding="utf-8", errors="surrogateescape") as f:
            for path in f.read().splitlines():
                owners.setdefault(path, set()).add(package)
    return owners


INPUT_FOLDERS = {"bin", "sbin", "libexec", "include", "cmake"}


def is_build_or_run_input(path, is_folder):
    """A program, a header, a CMake package file or a pkg-config file, or a
    folder of them."""
    folders = path.split("/") if is_folder else path.split("/")[:-1]
    return bool(INPUT_FOLDERS.intersection(folders)) or (
        not is_folder and path.endswith((".pc", "Config.cmake", "-config.cmake")))


def paths_to_hide(run_packages, test_packages):
    depends, provided_by = installed_packages()
    visible = closure(run_packages, depends, provided_by) | SHIPPED_WITH_THE_IMAGE
    hidden = closure(test_packages, depends, provided_by) - visible
    owners = files_of_packages()

    def only_hidden_own(path):
        return path in owners and owners[path] <= hidden

    folders, files = [], []
    for path in sorted(p for p, pkgs in owners.items() if pkgs & hidden):
        is_folder = os.path.isdir(path) and not os.path.islink(path)
        if not is_build_or_run_input(path, is_folder) or not only_hidden_own(path):
            continue
        if any(path.startswith(folder + "/") for folder in folders):
            continue  # inside a folder already covered
        if is_folder:
            folders.append(path)
        elif os.path.lexists(path):
            target = os.path.realpath(path)
            # Mounting over a link covers its target: only one the test set owns.
            if os.path.isfile(target) and (target == path or not owners.get(target, set()) - hidden):
                files.append(target)
    return folders, sorted({path for path in files
                            if not any(path.startswith(folder + "/") for folder in folders)})


def mount_over(source, target):
    if ctypes.CDLL(None, use_errno=True).mount(
            source.encode(), target.encode(), None, MS_BIND, None) != 0:
        raise OSError(ctypes.get_errno(), f"cannot cover {target}")


def main():
    separator = sys.argv.index("--")
    run_list, test_list = sys.argv[1:separator]
    command = sys.argv[separator + 1:]
    read = lambda name: [line.strip() for line in open(name) if line.strip()]
    folders, files = paths_to_hide(read(run_list), read(test_list))

    libc = ctypes.CDLL(None, use_errno=True)
    if libc.mount(None, b"/", None, MS_REC | MS_PRIVATE, None) != 0:
        sys.exit("without_test_set: needs root in a private mount namespace (unshare -m)")
    empty = tempfile.mkdtemp(prefix="empty-")
    os.chmod(empty, 0o755)
    for folder in folders:
        mount_over(empty, folder)
    for path in files:
        mount_over("/dev/null", path)
    print(f"without_test_set: {len(folders)} folders and {len(files)} files of the test set hidden",
          flush=True)
    os.execvp(command[0], command)


if __name__ == "__main__":
    main()
