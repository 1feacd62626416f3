#!/usr/bin/env python3
"""resources_test.py <zettori.exe> [<setup.exe>]

What Windows reads from the program's file before it runs it, and from the installer's: the
oldest Windows named in the PE header and what else it says of the program, the program's
manifest, the language of its resources, and the version blocks that Explorer's Properties and
the Task Manager show.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24
LANGUAGE_NEUTRAL = 0
LANGUAGE_JAPANESE = 0x411
IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE = 0x8000
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class PortableExecutable:
    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        header = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[header:header + 4] != b"PE\0\0":
            raise SystemExit(f"{path}: no PE file")
        sections, optional_size = struct.unpack_from("<H12xH", self.data, header + 6)
        self.optional = header + 24
        # PE32+: the data directories start at 112, the resources' is the third.
        self.resources_rva = struct.unpack_from("<I", self.data, self.optional + 112 + 2 * 8)[0]
        self.sections = []
        table = self.optional + optional_size
        for i in range(sections):
            size, rva, _, raw = struct.unpack_from("<8xIIII", self.data, table + 40 * i)
            self.sections.append((rva, size, raw))

    def versions(self):
        """The oldest Windows and subsystem the header names, as (major, minor) pairs."""
        system = struct.unpack_from("<HH", self.data, self.optional + 40)
        subsystem = struct.unpack_from("<HH", self.data, self.optional + 48)
        return system, subsystem

    def dll_characteristics(self):
        return struct.unpack_from("<H", self.data, self.optional + 70)[0]

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise SystemExit(f"address {rva:#x} in no section")

    def _entries(self, directory):
        named, numbered = struct.unpack_from("<12xHH", self.data, directory)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
            yield ident, target

    def resources(self, kind):
        """Every resource of the kind, as (language, bytes)."""
        base = self.offset(self.resources_rva)
        for ident, names in self._entries(base):
            if ident != kind:
                continue
            for _, languages in self._entries(base + (names & 0x7FFFFFFF)):
                for language, entry in self._entries(base + (languages & 0x7FFFFFFF)):
                    rva, size = struct.unpack_from("<II", self.data, base + entry)
                    start = self.offset(rva)
                    yield language, self.data[start:start + size]


def version_strings(block):
    """The strings of a VS_VERSIONINFO block, by the name of their language block and key."""
    found = {}

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value = (key_end + 2 + 3) & ~3
        value_size = value_length if kind == 0 else 2 * value_length
        return length, key, value, value_size

    def walk(at, end, path):
        while at + 6 <= end:
            length, key, value, value_size = node(at)
            if length == 0:
                return
            if len(path) == 2 and path[0] == "StringFileInfo":
                text = block[value:value + value_size].decode("utf-16-le")
                found.setdefault(path[1], {})[key] = text.rstrip("\0")
            else:
                walk((value + value_size + 3) & ~3, at + length, path + [key])
            at = (at + length + 3) & ~3

    length, _, value, value_size = node(0)
    walk((value + value_size + 3) & ~3, length, [])
    return found


def all_version_strings(program):
    tables = {}
    for _, block in program.resources(RT_VERSION):
        tables.update(version_strings(block))
    return tables


def icon_images(program):
    """The images of each icon group: width, height and bits a pixel, 256 written as such."""
    groups = []
    for _, group in program.resources(RT_GROUP_ICON):
        count = struct.unpack_from("<H", group, 4)[0]
        images = []
        for i in range(count):
            width, height, _, _, _, bits = struct.unpack_from("<BBBBHH", group, 6 + 14 * i)
            images.append((width or 256, height or 256, bits))
        groups.append(sorted(images))
    return groups


# The picture itself, 48 x 48 in 16 colours, and the sizes made from it that Windows draws.
ICON_IMAGES = [(16, 16, 32), (32, 32, 32), (48, 48, 4), (256, 256, 32)]


def check_program(path):
    program = PortableExecutable(path)
    system, subsystem = program.versions()
    check(system == (10, 0), f"the PE header names Windows {system}, not 10.0")
    check(subsystem == (10, 0), f"the PE header names subsystem {subsystem}, not 10.0")

    check(program.dll_characteristics() & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE,
          "the PE header does not say the program is terminal-server aware")
    # The texts are Japanese, so are the resources that carry them; the manifest has no language.
    for kind, expected in ((RT_VERSION, LANGUAGE_JAPANESE), (RT_GROUP_ICON, LANGUAGE_JAPANESE),
                           (RT_ICON, LANGUAGE_JAPANESE), (RT_MANIFEST, LANGUAGE_NEUTRAL)):
        languages = {language for language, _ in program.resources(kind)}
        check(languages == {expected},
              f"resources of type {kind} in languages {sorted(map(hex, languages))}, not {expected:#x}")

    check(icon_images(program) == [ICON_IMAGES], f"program icons {icon_images(program)}")

    manifests = [data for _, data in program.resources(RT_MANIFEST)]
    check(len(manifests) == 1, f"{len(manifests)} manifests in {path}")
    if not manifests:
        return
    root = ElementTree.fromstring(manifests[0])
    windows10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    supported = [e.get("Id") for e in root.iter() if e.tag.endswith("}supportedOS")]
    check(supported == [windows10], f"supportedOS {supported}, not Windows 10 and 11 alone")

    def setting(name):
        return [e.text for e in root.iter() if e.tag.endswith("}" + name)]

    check(setting("dpiAwareness") == ["PerMonitorV2"], f"dpiAwareness {setting('dpiAwareness')}")
    check(setting("dpiAware") == ["true/pm"], f"dpiAware {setting('dpiAware')}")
    check(setting("longPathAware") == ["true"], f"longPathAware {setting('longPathAware')}")
    # The program's files are in the system's ANSI code page, never a code page of its own.
    check(setting("activeCodePage") == [], f"activeCodePage {setting('activeCodePage')}")
    controls = [e.attrib for e in root.iter() if e.tag.endswith("}assemblyIdentity")
                and e.get("name") == "Microsoft.Windows.Common-Controls"]
    check([c.get("version") for c in controls] == ["6.0.0.0"], f"common controls {controls}")

    strings = all_version_strings(program)
    check(strings.get("041104B0", {}).get("FileDescription") == "EXEﾌｧｲﾙ・ﾍｯﾀﾞｰｴﾃﾞｨﾀｰ",
          f"program version block {strings}")


def check_installer(path):
    installer = PortableExecutable(path)
    check(icon_images(installer) == [ICON_IMAGES], f"installer icons {icon_images(installer)}")
    strings = all_version_strings(installer)
    expected = {"040904e4": "Zettori setup", "041103a4": "Zettori セットアップ"}
    check(sorted(strings) == sorted(expected), f"installer version blocks {sorted(strings)}")
    for language, description in expected.items():
        block = strings.get(language, {})
        check(block.get("FileDescription") == description,
              f"installer description in {language}: {block.get('FileDescription')!r}")
        check(block.get("ProductName") == "Zettori", f"installer product in {language}: {block}")
        check(block.get("FileVersion") == "1.1.0", f"installer version in {language}: {block}")


check_program(sys.argv[1])
if len(sys.argv) > 2:
    check_installer(sys.argv[2])
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
