#!/usr/bin/env python3
"""The installed program: `cmake --install` into a staging root, the Debian
package made by CPack and unpacked with `dpkg -x`, and the installed program
started on a private X server with a program directory it may not write.

Usage: install_test.py BUILD_DIR APP_ID CMAKE CPACK [unittest options]
"""
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = ""
APP_ID = ""
CMAKE = "cmake"
CPACK = "cpack"
PROGRAM_DIR = "usr/lib/tavrel"
COMPANIONS = ["data.kxs", "index.kxp", "bkDLControl.ocx", "COMDLG32.OCX", "tabctl32.OCX",
              "asAssistantPopup.ocx", "xpbutton.ocx", "VsMenu.ocx", "程序配置.kxp"]
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(args, **kw):
    return subprocess.run(args, capture_output=True, timeout=kw.pop("timeout", 300), **kw)


def install(prefix, destdir):
    env = dict(os.environ, DESTDIR=destdir)
    r = run([CMAKE, "--install", BUILD, "--prefix", prefix], env=env)
    if r.returncode != 0:
        raise AssertionError("cmake --install failed:\n" + r.stderr.decode(errors="replace"))


def tree(root):
    """Every path under root, relative, with its kind: 'l -> target', 'd' or 'f'."""
    out = {}
    for base, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(base, name)
            rel = os.path.relpath(path, root)
            if os.path.islink(path):
                out[rel] = "l -> " + os.readlink(path)
            else:
                out[rel] = "d" if os.path.isdir(path) else "f"
    return out


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def lookup(program, cwd):
    return run([program, "--lookup", "doc"], cwd=cwd, timeout=60)


class InstallTree(unittest.TestCase):
    """`cmake --install` with a prefix and DESTDIR."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.roots = {}
        for prefix in ("/usr", "/opt/tavrel"):
            root = os.path.join(cls.tmp.name, prefix.strip("/").replace("/", "_"))
            install(prefix, root)
            cls.roots[prefix] = root
        cls.usr = cls.roots["/usr"]

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_program_directory_with_a_relative_link_under_each_prefix(self):
        reference = lookup(os.path.join(BUILD, "bin", "tavrel"), BUILD)
        self.assertEqual(reference.returncode, 0, reference.stderr)
        for prefix, root in self.roots.items():
            with self.subTest(prefix=prefix):
                top = os.path.join(root, prefix.strip("/"))
                program_dir = os.path.join(top, "lib/tavrel")
                for name in COMPANIONS + ["tavrel", "帮助.chm", "help/index.html"]:
                    path = os.path.join(program_dir, name)
                    self.assertTrue(os.path.isfile(path) and os.path.getsize(path) > 0, name)
                self.assertTrue(os.access(os.path.join(program_dir, "tavrel"), os.X_OK))
                link = os.path.join(top, "bin/tavrel")
                self.assertEqual(os.readlink(link), "../lib/tavrel/tavrel")
                # Through the link, from a folder that holds none of its files:
                # the same bytes as the build's program.
                r = lookup(link, self.tmp.name)
                self.assertEqual((r.returncode, r.stdout), (0, reference.stdout), r.stderr)

    def test_desktop_entry_and_metainfo_validate(self):
        share = os.path.join(self.usr, "usr/share")
        desktop = os.path.join(share, "applications", APP_ID + ".desktop")
        metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
        r = run(["desktop-file-validate", desktop])
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, b""))
        r = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        entry = dict(line.split("=", 1) for line in read(desktop).decode().splitlines() if "=" in line)
        self.assertEqual(entry["Exec"].strip(), "tavrel %f")
        self.assertEqual(entry["StartupWMClass"].strip(), "Tavrel")
        self.assertEqual(entry["Icon"].strip(), APP_ID)
        self.assertEqual(entry["GenericName[zh_CN]"].strip(), "扩展名查询")
        self.assertIn("Utility;", entry["Categories"])
        text = read(metainfo).decode()
        self.assertIn("<launchable type=\"desktop-id\">%s.desktop</launchable>" % APP_ID, text)
        self.assertRegex(text, r'<summary xml:lang="zh-CN">[^<]*扩展名')
        self.assertRegex(text, r'<caption xml:lang="zh-CN">[^<]+</caption>')

    def test_icon_in_every_size_and_scalable(self):
        icons = os.path.join(self.usr, "usr/share/icons/hicolor")
        self.assertTrue(read(os.path.join(icons, "scalable/apps", APP_ID + ".svg")).startswith(b"<?xml"))
        for size in ICON_SIZES:
            with self.subTest(size=size):
                png = os.path.join(icons, "%dx%d/apps/%s.png" % (size, size, APP_ID))
                self.assertEqual(png_size(png), (size, size))

    def test_manual_page_renders_and_names_every_option_of_help(self):
        page = os.path.join(self.usr, "usr/share/man/man1/tavrel.1.gz")
        source = gzip.open(page).read().decode("utf-8")
        r = run(["groff", "-k", "-man", "-Tutf8", "-ww", "-z"], input=source.encode())
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        usage = run([os.path.join(self.usr, "usr/bin/tavrel"), "--help"]).stdout.decode()
        options = set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", usage))
        self.assertIn("--lookup", options)
        plain = source.replace("\\-", "-")
        for option in sorted(options):
            self.assertIn(option, plain, "the manual page does not mention " + option)


class DebianPackage(unittest.TestCase):
    """`cpack -G DEB`, unpacked with `dpkg -x`."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        out = os.path.join(cls.tmp.name, "out")
        r = run([CPACK, "-G", "DEB", "-B", out], cwd=BUILD, timeout=600)
        if r.returncode != 0:
            raise AssertionError("cpack failed:\n" + (r.stdout + r.stderr).decode(errors="replace"))
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(out, debs[0])
        cls.root = os.path.join(cls.tmp.name, "root")
        subprocess.run(["dpkg", "-x", cls.deb, cls.root], check=True)
        cls.staged = os.path.join(cls.tmp.name, "staged")
        install("/usr", cls.staged)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.decode().strip()

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "tavrel")
        self.assertEqual(self.field("Architecture"),
                         run(["dpkg", "--print-architecture"]).stdout.decode().strip())
        depends = self.field("Depends")
        # Computed from the linked libraries, plus the platform plugin. The
        # pictures are PNG drawn at build time: Qt Svg is not needed.
        for name in ("libqt6widgets6", "libsqlite3-0", "libc6", "qt6-qpa-plugins"):
            self.assertRegex(depends, r"(^|, )%s\b" % re.escape(name))
        self.assertNotRegex(depends, r"(^|, )libqt6svg6\b")
        description = self.field("Description")
        self.assertIn("扩展名查询", description.splitlines()[0])
        self.assertIn("file extension", description.splitlines()[0])

    def test_holds_what_cmake_install_stages(self):
        unpacked, staged = tree(self.root), tree(self.staged)
        self.assertEqual(sorted(unpacked), sorted(staged))
        self.assertEqual(unpacked["usr/bin/tavrel"], "l -> ../lib/tavrel/tavrel")
        # The program is stripped in the package.
        r = run(["file", "-b", os.path.join(self.root, PROGRAM_DIR, "tavrel")])
        self.assertIn(b"stripped", r.stdout)
        self.assertNotIn(b"not stripped", r.stdout)

    def test_installed_program_looks_up_from_another_folder(self):
        reference = lookup(os.path.join(BUILD, "bin", "tavrel"), BUILD)
        r = lookup(os.path.join(self.root, "usr/bin/tavrel"), "/")
        self.assertEqual((r.returncode, r.stdout), (0, reference.stdout), r.stderr)

    def test_windows_keep_the_settings_in_the_users_folder(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            self.skipTest("Xvfb or xdotool is not installed")
        InstalledWindows(self).check()


class InstalledWindows:
    """Starts the unpacked program as a user who may not write its folder."""

    def __init__(self, case):
        self.case = case
        self.root = case.root

    def check(self):
        case = self.case
        work = tempfile.mkdtemp(dir=case.tmp.name)
        os.chmod(case.tmp.name, 0o755)
        os.chmod(work, 0o755)
        program_dir = os.path.join(self.root, PROGRAM_DIR)
        installed_config = read(os.path.join(program_dir, "程序配置.kxp"))
        before = tree(program_dir)
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "run")
        for d in (home, runtime):
            os.mkdir(d, 0o700)
        prefix = []
        if os.geteuid() == 0:
            # Root may write anywhere: run as nobody, as an ordinary user would.
            for d in (home, runtime):
                os.chown(d, 65534, 65534)
            for d in (case.tmp.name, self.root):
                os.chmod(d, 0o755)
            prefix = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        else:
            os.chmod(program_dir, 0o555)
            case.addCleanup(os.chmod, program_dir, 0o755)
        display_r, display_w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(display_w), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"], pass_fds=[display_w],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(display_w)
        case.addCleanup(xvfb.wait)
        case.addCleanup(xvfb.terminate)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(display_r, 16)
            if not chunk:
                break
            number += chunk
        os.close(display_r)
        display = ":" + number.decode().strip()
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_RUNTIME_DIR": runtime, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
               "LANG": "C.UTF-8"}
        x = dict(os.environ, DISPLAY=display)
        program = subprocess.Popen(prefix + [os.path.join(self.root, "usr/bin/tavrel")], env=env,
                                   cwd="/", stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        case.addCleanup(program.stdout.close)
        case.addCleanup(lambda: program.poll() is None and program.kill())

        def main_window():
            r = run(["xdotool", "search", "--onlyvisible", "--class", "^Tavrel$"], env=x, timeout=10)
            for wid in r.stdout.split():
                g = run(["xdotool", "getwindowgeometry", wid], env=x, timeout=10).stdout
                if b"424x292" in g:
                    return wid
            return None

        wid = None
        deadline = time.monotonic() + 30
        while wid is None and time.monotonic() < deadline and program.poll() is None:
            time.sleep(0.3)
            wid = main_window()
        case.assertIsNotNone(wid, "no main window; program said: %r" % (
            program.stdout.read() if program.poll() is not None else b""))
        wm_class = run(["xprop", "-id", wid, "WM_CLASS"], env=x).stdout.decode()
        case.assertIn('"Tavrel", "Tavrel"', wm_class)

        own = os.path.join(home, ".config", "Tavrel", "程序配置.kxp")
        case.assertEqual(read(own), installed_config)
        run(["xdotool", "windowfocus", "--sync", wid], env=x, timeout=10)
        run(["xdotool", "key", "--clearmodifiers", "ctrl+q"], env=x, timeout=10)
        case.assertEqual(program.wait(timeout=30), 0)
        written = read(own)
        case.assertEqual(written.count(b"\r\n"), 13)
        # The program directory is as installed: no file added, none changed.
        case.assertEqual(tree(program_dir), before)
        case.assertEqual(read(os.path.join(program_dir, "程序配置.kxp")), installed_config)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv[1])
    APP_ID, CMAKE, CPACK = sys.argv[2:5]
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)
