#!/usr/bin/python3
"""Reads the sheets' DXF exports back with ezdxf, a reader of its own.

Usage: check_dxf.py EXPORT_CASES_PROGRAM. The program writes the files and
cases.json (what each file should hold) into a temporary folder; every case is
one row of the table below.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import warnings

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode
from ezdxf.tools import fonts

LAYERS = {"FRAME", "DRAWING", "DIMENSIONS", "VALUES"}
A4 = (297.0, 210.0)
TOLERANCE_MM = 0.5


def page_of(case):
    """The A4 sheet in millimetres, in the orientation of the sheet."""
    return A4 if case["width"] > case["height"] else (A4[1], A4[0])


def to_mm(case, x, y):
    """A point of the sheet in template pixels on its page, y upwards."""
    width, height = page_of(case)
    return (x * width / case["width"], height - y * height / case["height"])


def points_of(entity):
    kind = entity.dxftype()
    if kind == "LINE":
        return [entity.dxf.start, entity.dxf.end]
    if kind == "LWPOLYLINE":
        return [(p[0], p[1]) for p in entity.get_points()]
    if kind == "CIRCLE":
        c, r = entity.dxf.center, entity.dxf.radius
        return [(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)]
    if kind == "TEXT":
        return [entity.dxf.insert]
    raise AssertionError("unexpected entity " + kind)


class ExportedDxf(unittest.TestCase):
    folder = None
    cases = []

    def each_case(self, check):
        self.assertTrue(self.cases)
        for case in self.cases:
            with self.subTest(case=case["name"]):
                check(case, ezdxf.readfile(os.path.join(self.folder, case["file"])))

    def test_audits_clean_in_millimetres(self):
        def check(case, doc):
            auditor = doc.audit()
            self.assertEqual([e.message for e in auditor.errors], [])
            self.assertEqual([e.message for e in auditor.fixes], [])
            self.assertGreaterEqual(doc.dxfversion, "AC1015")
            self.assertEqual(doc.header["$INSUNITS"], 4)

        self.each_case(check)

    def test_file_is_ascii_with_ascii_layers(self):
        def check(case, doc):
            with open(os.path.join(self.folder, case["file"]), "rb") as file:
                self.assertTrue(all(byte < 0x80 for byte in file.read()))
            names = {layer.dxf.name for layer in doc.layers}
            self.assertTrue(LAYERS <= names, names)
            self.assertTrue(all(name.isascii() for name in names), names)

        self.each_case(check)

    def test_values_layer_holds_the_rows(self):
        def check(case, doc):
            texts = list(doc.modelspace().query('TEXT[layer=="VALUES"]'))
            self.assertEqual(len(texts), len(case["rows"]))
            self.assertEqual(len(doc.modelspace().query('*[layer=="VALUES"]')), len(texts))
            for text, row in zip(texts, case["rows"]):
                self.assertEqual(decode_dxf_unicode(text.dxf.text), row["text"])
                x, y = to_mm(case, row["x"], row["baseline"])
                self.assertAlmostEqual(text.dxf.insert[0], x, delta=TOLERANCE_MM)
                self.assertAlmostEqual(text.dxf.insert[1], y, delta=TOLERANCE_MM)

        self.each_case(check)

    def test_drawing_layers_are_not_empty(self):
        def check(case, doc):
            msp = doc.modelspace()
            for layer in ("FRAME", "DRAWING", "DIMENSIONS"):
                self.assertTrue(msp.query(f'LINE LWPOLYLINE[layer=="{layer}"]'), layer)
            self.assertEqual(len(msp.query('*[layer=="0"]')), 0)

        self.each_case(check)

    def test_cyrillic_reads_back_as_cyrillic(self):
        def check(case, doc):
            texts = [decode_dxf_unicode(t.dxf.text) for t in doc.modelspace().query("TEXT")]
            self.assertIn("Условные обозначения", texts)
            self.assertIn("Лист", texts)
            self.assertTrue(any(t.startswith("РАСЧЁТ КОМПЕНСАЦИИ") for t in texts))

        self.each_case(check)

    # Everything, the widest values too, stays on the sheet: every point, and
    # every value's text as wide as an Arial-like face makes it.
    def test_everything_inside_the_sheet(self):
        def check(case, doc):
            width, height = page_of(case)
            for entity in doc.modelspace():
                for point in points_of(entity):
                    self.assertTrue(0 <= point[0] <= width and 0 <= point[1] <= height, (entity, point))
            for text in doc.modelspace().query('TEXT[layer=="VALUES"]'):
                font = fonts.make_font("LiberationSans-Regular.ttf", text.dxf.height, 1.0)
                right = text.dxf.insert[0] + font.text_width(decode_dxf_unicode(text.dxf.text))
                self.assertLessEqual(right, width, decode_dxf_unicode(text.dxf.text))

        self.each_case(check)


def main():
    program = sys.argv.pop(1)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([program, folder], check=True)
        with open(os.path.join(folder, "cases.json"), encoding="utf-8") as file:
            ExportedDxf.cases = json.load(file)
        ExportedDxf.folder = folder
        # Matplotlib names every family it looks for and misses.
        warnings.simplefilter("ignore")
        unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
