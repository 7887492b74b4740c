"""A private headless KDE Plasma session for the Wayland tests: KWin with
XWayland on a private session bus, the real xdg-desktop-portal with KDE's
real portal backend (xdg-desktop-portal-kde) behind it, and wev to report
the session's locked modifiers.

/usr/bin/kwin_wayland carries a file capability (cap_sys_resource) that a
container may not grant; a plain copy of it has none and runs. XWayland's
listening sockets are made here, as kwin_wayland_wrapper would make them."""

import os
import re
import shutil
import socket
import subprocess

from headless_desktop import ObservedSession
from waiting import wait_for

WAYLAND_DISPLAY = "wl-tindrel-kde"
KDE_BACKEND = "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde"
# Plasma's dialogs, unpacked from plasma-workspace by scripts/setup.
PLASMA_DIALOGS = "/var/cache/tindrel-tests/plasma-workspace"
BACKEND_NAME = "org.freedesktop.impl.portal.desktop.kde"
PORTAL_NAME = "org.freedesktop.portal.Desktop"


def take_x_display():
    """A free X display number, its lock file made (so no other server
    takes it), and its two listening sockets."""
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    for number in range(200, 400):
        try:
            lock = os.open(f"/tmp/.X{number}-lock", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(lock, f"{os.getpid():10d}\n".encode())
        os.close(lock)
        sockets = []
        try:
            for address in (f"\0/tmp/.X11-unix/X{number}", f"/tmp/.X11-unix/X{number}"):
                listening = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                sockets.append(listening)
                listening.bind(address)
                listening.listen()
        except OSError:
            for listening in sockets:
                listening.close()
            release_x_display(number)
            continue
        return number, sockets
    raise RuntimeError("no free X display number")


def release_x_display(number):
    for path in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock"):
        try:
            os.remove(path)
        except FileNotFoundError:
            pass


KEY_STATES_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                                "kwin-key-states.desktop.in")


def trust_with_key_states(data_home, program):
    """The desktop entry the package installs to let the program read
    KWin's lock states, made for the program at this path."""
    applications = os.path.join(data_home, "applications")
    os.makedirs(applications, exist_ok=True)
    name = os.path.basename(program)
    with open(KEY_STATES_ENTRY) as template:
        entry = template.read().replace("@program@", name).replace("@path@", program)
    with open(os.path.join(applications, f"net.quenvar.{name}.key-states.desktop"), "w") as file:
        file.write(entry)


class HeadlessKde(ObservedSession):
    """trusted_programs: paths of the programs KWin lets read its lock
    states (org_kde_kwin_keystate)."""

    def __init__(self, trusted_programs=()):
        super().__init__(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="KDE", WAYLAND_DISPLAY=WAYLAND_DISPLAY)
        for name in ("DISPLAY", "XAUTHORITY"):  # X clients get XWayland's
            self.env.pop(name, None)
        self.modifiers = None
        for program in trusted_programs:
            trust_with_key_states(os.path.join(self.home, ".local", "share"), program)
        self.x_number, self.x_sockets = take_x_display()
        try:
            self.xauthority = os.path.join(self.runtime, "xauthority")
            cookie = subprocess.run(["mcookie"], check=True, capture_output=True, text=True).stdout.strip()
            subprocess.run(["xauth", "-q", "-f", self.xauthority, "add", self.x_display(), ".", cookie],
                           check=True, capture_output=True)
            self.start_kwin()
            self.start_kde_backend()
            self.wait_for_name(BACKEND_NAME, 30)
            self.start("portal", ["/usr/libexec/xdg-desktop-portal", "-r"])
            self.wait_for_name(PORTAL_NAME)
        except BaseException:
            self.close()
            raise

    def start_kwin(self):
        kwin = os.path.join(self.folder, "kwin_wayland")
        shutil.copy("/usr/bin/kwin_wayland", kwin)
        fds = [str(listening.fileno()) for listening in self.x_sockets]
        command = [kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts", "--socket", WAYLAND_DISPLAY,
                   "--width", "800", "--height", "600", "--xwayland", "--xwayland-fd", fds[0], "--xwayland-fd",
                   fds[1], "--xwayland-display", self.x_display(), "--xwayland-xauthority", self.xauthority]
        log = open(os.path.join(self.folder, "kwin.log"), "w")
        self.logs["kwin"] = log.name
        self.processes["kwin"] = subprocess.Popen(
            command, env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True,
            pass_fds=[listening.fileno() for listening in self.x_sockets])
        log.close()
        socket_path = os.path.join(self.runtime, WAYLAND_DISPLAY)

        def up():
            if self.processes["kwin"].poll() is not None:
                raise RuntimeError("kwin_wayland ended:\n" + self.log_of("kwin"))
            return os.path.exists(socket_path)
        wait_for(up, 30, "kwin_wayland opened no Wayland display")

    def start_kde_backend(self):
        """A Qt 5 program, on Qt's Wayland platform (qtwayland5), with
        Plasma's dialogs; its protocol log tells when a dialog of its has
        the keyboard."""
        if not os.path.isdir(PLASMA_DIALOGS):
            raise RuntimeError(f"no {PLASMA_DIALOGS}: run scripts/setup")
        qt5 = os.path.join(PLASMA_DIALOGS, "usr", "lib", "x86_64-linux-gnu", "qt5")
        self.start("kde-backend", [
            "env", "QT_QPA_PLATFORM=wayland", "WAYLAND_DEBUG=1", "QML2_IMPORT_PATH=" + os.path.join(qt5, "qml"),
            "QT_PLUGIN_PATH=" + os.path.join(qt5, "plugins"),
            "XDG_DATA_DIRS=" + os.path.join(PLASMA_DIALOGS, "usr", "share") + ":/usr/local/share:/usr/share",
            KDE_BACKEND])

    def dialog_focus_count(self):
        """How often a window of KDE's portal backend got the keyboard."""
        return len(re.findall(r"wl_keyboard@\d+\.enter\(", self.log_of("kde-backend")))

    def dialogs_open(self):
        """How many windows of KDE's portal backend are open."""
        log = self.log_of("kde-backend")
        return len(re.findall(r"-> xdg_surface@\d+\.get_toplevel\(", log)) - len(
            re.findall(r"-> xdg_toplevel@\d+\.destroy\(\)", log))

    def x_display(self):
        return f":{self.x_number}"

    def x_env(self):
        """The environment of an X client of XWayland."""
        return dict(self.env, DISPLAY=self.x_display(), XAUTHORITY=self.xauthority)

    def close(self):
        super().close()
        for listening in self.x_sockets:
            listening.close()
        release_x_display(self.x_number)
