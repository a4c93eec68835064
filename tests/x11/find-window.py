"""Waits for a visible X window whose title and size are the ones asked for, and
prints its id, width and height. Windows come and go while a program starts
(wine makes and destroys several): one that vanishes between being listed and
being asked for its attributes is passed over, never taken for a failure, and
the search goes on until its deadline. A window is taken only when two looks in
a row find it with the title and size asked for. When nothing fits in time, it says which
visible windows there were and exits with status 1.

    find-window.py --name REGEX [--min-size WxH] [--not ID]... [--timeout SECONDS] [--pid PID]

With --pid, the search also ends, as a failure, once that process has ended.
"""
import argparse
import os
import ctypes
import ctypes.util
import re
import sys
import time

IsViewable = 2
AnyPropertyType = 0


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong),
        ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class XErrorEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("resourceid", ctypes.c_ulong),
        ("serial", ctypes.c_ulong),
        ("error_code", ctypes.c_ubyte),
        ("request_code", ctypes.c_ubyte),
        ("minor_code", ctypes.c_ubyte),
    ]


ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(XErrorEvent))


class Display:
    def __init__(self):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XSetErrorHandler.argtypes = [ErrorHandler]
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 + [
            ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
            ctypes.POINTER(ctypes.c_uint),
        ]
        x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
        ]
        x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("find-window: cannot open the display")
        # The default handler ends the process at the first error; a window that
        # is gone makes the request fail and answer 0, which the walk passes over.
        self.handler = ErrorHandler(lambda display, event: 0)
        x11.XSetErrorHandler(self.handler)
        self.root = x11.XDefaultRootWindow(self.display)
        self.names = [x11.XInternAtom(self.display, b"_NET_WM_NAME", False),
                      x11.XInternAtom(self.display, b"WM_NAME", False)]

    def children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x11.XFree(children)
        return found

    def attributes(self, window):
        attributes = XWindowAttributes()
        if not self.x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return attributes

    def title(self, window):
        for atom in self.names:
            kind, size, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
            data = ctypes.c_void_p()
            status = self.x11.XGetWindowProperty(self.display, window, atom, 0, 1024, False, AnyPropertyType,
                                                 ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                                 ctypes.byref(left), ctypes.byref(data))
            if status != 0:
                return None  # gone
            if data.value:
                text = ctypes.string_at(data.value, count.value) if size.value == 8 else b""
                self.x11.XFree(data)
                if size.value == 8:
                    return text.decode("utf-8", "replace")
        return ""

    def visible(self):
        """Every viewable window under the root, as (id, title, width, height)."""
        found, pending = [], [self.root]
        while pending:
            window = pending.pop()
            for child in self.children(window):
                attributes = self.attributes(child)
                if attributes is None or attributes.map_state != IsViewable:
                    continue
                title = self.title(child)
                if title is None:
                    continue
                found.append((child, title, attributes.width, attributes.height))
                pending.append(child)
        return found


def running(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    try:  # a child that has ended but not been waited for is gone too
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def size(text):
    match = re.fullmatch(r"(\d+)x(\d+)", text)
    if not match:
        raise argparse.ArgumentTypeError(f"not a size WxH: {text}")
    return int(match.group(1)), int(match.group(2))


def main():
    parser = argparse.ArgumentParser(description="Waits for a visible X window of a given title and size.")
    parser.add_argument("--name", required=True, help="a regular expression the whole title must match")
    parser.add_argument("--min-size", type=size, default=(1, 1), metavar="WxH")
    parser.add_argument("--not", dest="excluded", type=lambda t: int(t, 0), action="append", default=[],
                        metavar="ID", help="a window not to take (may be repeated)")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--pid", type=int, help="the program that should show the window")
    args = parser.parse_args()
    pattern = re.compile(args.name)
    minWidth, minHeight = args.min_size

    display = Display()
    deadline = time.monotonic() + args.timeout
    seen = {}
    fitting = set()  # what the last look found
    while True:
        windows = display.visible()
        fitted = set()
        for window, title, width, height in windows:
            seen[window] = (title, width, height)
            if (window not in args.excluded and pattern.fullmatch(title)
                    and width >= minWidth and height >= minHeight):
                if window in fitting:
                    print(window, width, height)
                    return 0
                fitted.add(window)
        fitting = fitted
        if time.monotonic() >= deadline:
            why = f"in {args.timeout:g} s"
            break
        if args.pid and not running(args.pid):
            why = f"before its program (process {args.pid}) ended"
            break
        time.sleep(0.2)

    wanted = f"titled /{args.name}/ of at least {minWidth}x{minHeight}"
    print(f"find-window: no visible window {wanted} appeared {why}", file=sys.stderr)
    # The windows seen, alike ones counted together: those visible at the end,
    # then those that came and went.
    last = {window for window, *_ in windows}
    groups = {}
    for window, (title, width, height) in seen.items():
        key = (window not in last, title, width, height)
        groups.setdefault(key, []).append(window)
    if not seen:
        print("find-window: no window was visible at any time", file=sys.stderr)
    for (gone, title, width, height), found in sorted(groups.items()):
        state = "gone or hidden by the end" if gone else "visible at the end"
        ids = " ".join(f"0x{w:x}" for w in found[:3]) + (" …" if len(found) > 3 else "")
        print(f"find-window:   {len(found)} x {title!r} {width}x{height}, {state} ({ids})", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
