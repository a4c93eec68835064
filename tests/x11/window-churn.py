"""Keeps making and destroying small titled windows, as wine does while a
program starts, so that a search for windows meets ones that are gone before
it can ask for their attributes. After DELAY seconds it also shows one lasting
window of the given title and size and prints its id on standard output; one
lasting window titled "ZORVIK 2" stands from the start. Runs until it is killed.

    window-churn.py DELAY [TITLE WIDTH HEIGHT]
"""
import ctypes
import ctypes.util
import sys
import time


def main():
    delay = float(sys.argv[1])
    target = (sys.argv[2].encode(), int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) == 5 else None
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [
        ctypes.c_ulong] * 2
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    for name in ("XMapWindow", "XDestroyWindow"):
        getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("window-churn: cannot open the display")
    root = x11.XDefaultRootWindow(display)

    def window(title, width, height):
        made = x11.XCreateSimpleWindow(display, root, 0, 0, width, height, 0, 0, 0xffffff)
        x11.XStoreName(display, made, title)
        x11.XMapWindow(display, made)
        return made

    # A lasting window titled only like the real one, which a failed search
    # must name among the windows it saw.
    window(b"ZORVIK 2", 900, 700)
    start = time.monotonic()
    while True:
        if target and time.monotonic() - start >= delay:
            print(window(*target), flush=True)
            target = None
        # Like the lasting one but gone at once, or like it in all but one
        # respect: no title, a title that only begins like it, too small.
        passing = [window(title, width, height) for _ in range(5)
                   for title, width, height in ((b"ZORVIK", 900, 700), (b"", 900, 700), (b"ZORVIK 2", 900, 700),
                                                (b"ZORVIK", 200, 100))]
        x11.XFlush(display)
        for made in passing:
            x11.XDestroyWindow(display, made)
        x11.XFlush(display)


if __name__ == "__main__":
    main()
