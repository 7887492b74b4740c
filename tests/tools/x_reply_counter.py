"""A display of its own in front of the X server of $DISPLAY: it passes
every connection's bytes (and file descriptors) on both ways as they are, and counts the replies
(and errors) the server sends back, and the key releases clients send
through XTest. A client waits for each reply, so their count bounds its
round trips from above.

    with XReplyCounter() as counter:
        run a client with DISPLAY=counter.display
        counter.counts()  # (replies, key releases sent)
"""

import os
import socket
import struct
import threading

SOCKET_FOLDER = "/tmp/.X11-unix"


def _display_number(display):
    return int(display.rsplit(":", 1)[1].split(".", 1)[0])


def _free_display_number():
    # Numbers from a base of the process's own, skipping those a server or
    # another counter holds (its socket or lock file).
    for number in range(5000 + os.getpid() % 2000, 10000):
        if not os.path.exists(f"{SOCKET_FOLDER}/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    raise RuntimeError("no free display number")


class _ServerStream:
    """Splits what the server sends one client into its messages: the
    connection's setup, then 32-byte events, errors and replies, replies and
    generic events with their extra length."""

    def __init__(self):
        self.buffer = b""
        self.set_up = False
        self.replies = 0

    def feed(self, data):
        self.buffer += data
        while True:
            if not self.set_up:
                if len(self.buffer) < 8:
                    return
                size = 8 + 4 * struct.unpack_from("<H", self.buffer, 6)[0]
                if len(self.buffer) < size:
                    return
                self.buffer = self.buffer[size:]
                self.set_up = True
                continue
            if len(self.buffer) < 32:
                return
            kind = self.buffer[0] & 0x7F
            size = 32
            if kind in (1, 35):  # a reply, a generic event
                size += 4 * struct.unpack_from("<I", self.buffer, 4)[0]
            if len(self.buffer) < size:
                return
            if kind in (0, 1):
                self.replies += 1
            self.buffer = self.buffer[size:]


def _pad4(size):
    return (size + 3) & ~3


class _ClientStream:
    """Splits what one client sends into its requests: the connection's
    setup, then requests of the length each gives (BIG-REQUESTS' too)."""

    KEY_RELEASE = 3
    FAKE_INPUT = 2  # XTest's request

    def __init__(self, xtest_opcode):
        self.xtest = xtest_opcode
        self.buffer = b""
        self.set_up = False
        self.key_releases = 0

    def feed(self, data):
        self.buffer += data
        while True:
            if not self.set_up:
                if len(self.buffer) < 12:
                    return
                name, data_size = struct.unpack_from("<HH", self.buffer, 6)
                size = 12 + _pad4(name) + _pad4(data_size)
                if len(self.buffer) < size:
                    return
                self.buffer = self.buffer[size:]
                self.set_up = True
                continue
            if len(self.buffer) < 8:
                return
            size = 4 * struct.unpack_from("<H", self.buffer, 2)[0]
            if size == 0:
                size = 4 * struct.unpack_from("<I", self.buffer, 4)[0]
            if len(self.buffer) < size:
                return
            if (self.buffer[0], self.buffer[1], self.buffer[4]) == (self.xtest, self.FAKE_INPUT, self.KEY_RELEASE):
                self.key_releases += 1
            self.buffer = self.buffer[size:]


def _query_extension(path, name):
    """The major opcode of the server's extension, asked on a connection of
    its own (little-endian, no authorisation, as with-xvfb's servers take)."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as server:
        server.connect(path)
        server.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        stream = _ServerStream()
        encoded = name.encode()
        server.sendall(struct.pack("<BxHHxx", 98, 2 + _pad4(len(encoded)) // 4, len(encoded))
                       + encoded.ljust(_pad4(len(encoded)), b"\0"))
        received = b""
        while stream.replies == 0:
            data = server.recv(65536)
            if not data:
                raise RuntimeError("the X server closed the connection")
            received += data
            stream.feed(data)
        reply = received[len(received) - 32:]
        if not reply[8]:
            raise RuntimeError(f"the X server has no {name}")
        return reply[9]


class XReplyCounter:
    def __init__(self, display=None):
        server = _display_number(display or os.environ["DISPLAY"])
        self.server_path = f"{SOCKET_FOLDER}/X{server}"
        self.number = _free_display_number()
        self.display = f":{self.number}"
        self.lock_path = f"/tmp/.X{self.number}-lock"
        with open(self.lock_path, "x") as lock:
            lock.write(f"{os.getpid():10d}\n")
        self.path = f"{SOCKET_FOLDER}/X{self.number}"
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(16)
        self.xtest = _query_extension(self.server_path, "XTEST")
        self.streams = []
        self.lock = threading.Lock()
        threading.Thread(target=self._accept, daemon=True).start()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        self.listener.close()
        for path in (self.path, self.lock_path):
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass

    def counts(self):
        """The replies and errors sent to all clients so far, and the key
        releases they sent through XTest."""
        with self.lock:
            return (sum(replies.replies for replies, _ in self.streams),
                    sum(requests.key_releases for _, requests in self.streams))

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.server_path)
            replies, requests = _ServerStream(), _ClientStream(self.xtest)
            with self.lock:
                self.streams.append((replies, requests))
            threading.Thread(target=self._pass, args=(client, server, requests), daemon=True).start()
            threading.Thread(target=self._pass, args=(server, client, replies), daemon=True).start()

    # File descriptors go along (MIT-SHM's segments, for one).
    def _pass(self, source, target, stream):
        try:
            while True:
                data, fds, _, _ = socket.recv_fds(source, 65536, 16)
                if not data:
                    break
                with self.lock:
                    stream.feed(data)
                sent = socket.send_fds(target, [data], fds) if fds else target.send(data)
                for fd in fds:
                    os.close(fd)
                if sent < len(data):
                    target.sendall(data[sent:])
        except OSError:
            pass
        for end in (source, target):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
